/*
 * Ends a duplicate scan in one of two ways, chosen by the DupEntryIDSave setting. By default it
 * shows the found groups in the window's duplicate list. With the setting on, it shows no list.
 * Instead it writes the entry ID of an item kept in the group into each item marked for removal,
 * as a text user property. Pairs are numbered from 1, and they name item numbers that index the ID
 * vectors the scan filled. Everything runs under trapErrors, so a failure is reported under the
 * ShowDuplicates place code.
 */
#include "duplicates/ShowDuplicates.h"

#include "platform/core/PlatformError.h"
#include "platform/core/Text.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/UserProperties.h"
#include "shell/ErrorTrap.h"
#include "shell/BusyState.h"
#include "shell/GlobalFunctions.h"
#include "shell/MailProfile.h"
#include "shell/RegistryFunctions.h"
#include "shell/SettingNames.h"

#include <QHash>

namespace kw::DupsDel {
namespace {

const QString kNoneFound = QStringLiteral("Keine Duplikate gefunden.");

void showList(DupsContext &ctx, const PairList &pairs, const std::vector<QString> &displays,
              const std::vector<char> &remove, int pairCount, const QString &itemType)
{
    // With no pairs the list is hidden, and clearNodes below still removes any earlier nodes.
    if (pairCount < 1) {
        ctx.view.setStatus(BusyState::readyText());
        ctx.messages.ShowMessage(kNoneFound, ui::mb::Information, titles::Info);
        ctx.dupsView.setListVisible(false);
    } else {
        ctx.view.setStatus(foundStatus(pairCount));
        ctx.dupsView.setListVisible(true);
    }
    ctx.dupsView.clearNodes();
    ctx.view.yield();
    PairList listed = pairs;
    // The list is built from pairCount pairs, which may differ from pairs.count.
    listed.count = pairCount;
    const DupList list = buildDuplicateList(listed, displays, remove, itemType);
    ctx.dupsView.showNodes(list);
    if (list.limitReached)
        ctx.messages.ShowMessage(
            QStringLiteral("Es werden nur die ersten 32.767 Elemente angezeigt. Starten Sie nach der Bereinigung "
                           "dieser Elemente einen weiteren Durchlauf um alle Duplikate zu entfernen."),
            ui::mb::Exclamation, titles::Hinweis);
    ctx.view.setProgress(0);
}

QString errorLine(long number, const QString &entryId, const QString &description)
{
    // Each entry starts with a line break, so entries appended into one log text stay apart.
    return kCrLf + QStringLiteral("Error No.: %1, Outlook ID: ").arg(number) + entryId + kCrLf + description;
}

void writeLink(const mailstore::NameSpacePtr &ns, DupsContext &ctx, int item, const QString &value)
{
    const mailstore::ItemPtr target = ns->GetItemFromID(ctx.state.DupEntryIDs[size_t(item)],
                                                      ctx.state.DupStoreIDs[size_t(item)]);
    const QString name = ctx.settings.GetSetting(setting::FieldNameEntryID,
                                                 QStringLiteral("Outlook ID (created by Kontorwerk)"));
    // A second scan must not give the item a second property of the same name.
    const mailstore::UserPropertiesPtr props = target->UserProperties();
    mailstore::UserPropertyPtr prop = props->Find(name);
    if (!prop)
        prop = props->Add(name, mailstore::userproptype::Text);
    // A field of the user's own that has the name (a customer number, a
    // yes/no flag) keeps its value and its type.
    if (prop->Type() != mailstore::userproptype::Text)
        throw PlatformError(errors::kTypeMismatch,
                            QString::fromUtf8("Das benutzerdefinierte Feld \"%1\" ist kein Textfeld; die Outlook ID "
                                              "wird dort nicht eingetragen.")
                                .arg(prop->Name()));
    prop->setValue(value);
    target->Save();
}

} // namespace

std::vector<std::pair<int, int>> removedWithKeptMember(const PairList &pairs, const std::vector<char> &remove)
{
    QHash<int, int> keptOfRoot;
    // Pairs are 1-based, so slot 0 of parents and children is never read.
    for (int k = 1; k <= pairs.count; ++k) {
        const int r = pairs.parents[size_t(k)];
        for (int member : {r, pairs.children[size_t(k)]}) {
            // insert overwrites, so the group's kept item is the last unremoved member met in pair
            // order.
            if (!remove[size_t(member)])
                keptOfRoot.insert(r, member);
        }
    }
    std::vector<std::pair<int, int>> out;
    QHash<int, bool> done;
    for (int k = 1; k <= pairs.count; ++k) {
        const int r = pairs.parents[size_t(k)];
        // 0 means the group has no kept member, since item numbers start at 1. A group whose
        // members are all marked for removal therefore gets no links.
        const int kept = keptOfRoot.value(r, 0);
        for (int member : {r, pairs.children[size_t(k)]}) {
            // The root appears in each of its pairs, so done limits each removed member to one
            // link. For example, pairs (1,2) and (1,3) with 2 and 3 marked give (2,1) and (3,1).
            if (remove[size_t(member)] && kept > 0 && !done.contains(member)) {
                done.insert(member, true);
                out.emplace_back(member, kept);
            }
        }
    }
    return out;
}

int writeDuplicateLinks(DupsContext &ctx, const PairList &pairs, const std::vector<char> &remove)
{
    const auto links = removedWithKeptMember(pairs, remove);
    // With no links the maximum is left as the scan set it.
    if (!links.empty())
        ctx.view.setProgressMaximum(int(links.size()));
    ctx.view.setStatus(QStringLiteral("Phase 3: Schreibe Outlook ID..."));
    ctx.view.yield();
    const mailstore::NameSpacePtr ns = ctx.profile.mapiNamespace();
    QString log;
    int failed = 0;
    for (size_t k = 0; k < links.size(); ++k) {
        const auto [item, kept] = links[k];
        try {
            // The value written is the kept item's entry ID, not the removed item's own.
            writeLink(ns, ctx, item, ctx.state.DupEntryIDs[size_t(kept)]);
        } catch (const PlatformError &e) {
            ++failed;
            log += errorLine(e.number(), ctx.state.DupEntryIDs[size_t(kept)], e.description());
        }
        // After the last link the bar stands at links.size(), its maximum.
        ctx.view.setProgress(int(k) + 1);
    }
    if (!log.isEmpty())
        ctx.messages.WriteErrorLog(log, QStringLiteral("Save Outlook ID"));
    return failed;
}

void ShowDuplicates(DupsContext &ctx, const PairList &pairs, const std::vector<QString> &displays,
                    const std::vector<char> &remove, int pairCount, const QString &itemType)
{
    trapErrors(ctx.messages, place::ShowDuplicates, QString(), [&] {
        // With the setting off, which is the default, the found groups go to the list.
        if (!ctx.settings.GetSettingBool(setting::DupEntryIDSave, false)) {
            showList(ctx, pairs, displays, remove, pairCount, itemType);
            return;
        }
        // In link mode the list and its visibility are left as they are.
        if (pairCount < 1) {
            ctx.view.setStatus(BusyState::readyText());
            ctx.messages.ShowMessage(kNoneFound, ui::mb::Information, titles::Info);
            return;
        }
        const int failed = writeDuplicateLinks(ctx, pairs, remove);
        ctx.view.setProgress(0);
        ctx.view.setStatus(BusyState::readyText());
        if (failed == 0)
            ctx.messages.ShowMessage(QStringLiteral("Outook ID erfolgreich eingetragen."), ui::mb::Information, titles::Info);
        else
            ctx.messages.ShowMessage(
                QStringLiteral("%1 Elemente verursachen einen Fehler; bei ihnen wurde keine ID eingetragen. "
                               "Näheres steht im Fehlerprotokoll.")
                    .arg(failed),
                ui::mb::Exclamation, titles::Hinweis);
    });
}

} // namespace kw::DupsDel
