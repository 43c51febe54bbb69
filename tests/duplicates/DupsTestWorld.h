/*
 * Builds a throwaway mail profile and the settings the duplicate scans read, and stands in for the
 * duplicate list window with a view that only records what it is told. The World constructor
 * resets injected faults, fills default settings, opens the profile database, adds one store and
 * writes the keep-rule settings, so each test starts from the same state. context() joins
 * settings, messages, the recording view and the shared DupState with lambdas that log each call
 * into `calls`. Tests fill `ticked`, `markedIndex`, `countDelta`, `setOk` and `markedClass` before
 * a run, because those lambdas read them only when the run calls them.
 */
#pragma once

// A profile, settings and a recorded main window for the duplicate runs.

#include "duplicates/DupsContext.h"
#include "platform/mailstore/Application.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/ItemSchema.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/mailstore/UserProperties.h"
#include "support/ItemFixture.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

namespace kw::test {

class RecordingView : public RecordingRunViewOn<DupsDel::DupsView>
{
public:
    void showNodes(const DupsDel::DupList &l) override { list = l; }
    void clearNodes() override { list = {}; }
    void setListVisible(bool v) override { visible = v; }
    bool listVisible() const override { return visible; }
    void setListButtonsEnabled(bool e) override { buttonsEnabled = e; }
    std::vector<int> tickedItems() const override { return DupsDel::tickedItemNumbers(list); }
    QString selectedKey() const override { return selected; }

    // Ticks or unticks the node of an item as the user would.
    void tick(int itemNumber, bool on)
    {
        // Sets every node whose key matches the item's key; if no node matches, the list stays
        // unchanged.
        for (DupsDel::DupNode &n : list.nodes) {
            if (n.key == DupsDel::DupNodeKey(itemNumber))
                n.checked = on;
        }
    }
    // Keys come back in the order of `list.nodes`, not in tree order.
    QStringList nodeKeys() const
    {
        QStringList keys;
        for (const auto &n : list.nodes)
            keys << n.key;
        return keys;
    }

    DupsDel::DupList list;
    bool visible = false;
    // Starts true; the busy callback in context() sets it back to true whenever a run starts.
    bool buttonsEnabled = true;
    QString selected;
};

struct World
{
    World()
    {
        // Faults are reset here and in the destructor, so a fault one test injects cannot reach
        // the next.
        mailstore::faults::reset();
        env.settings.InitDefaultSettings();
        db = mailstore::ProfileDb::open(env.profileFile());
        store = db->addStore(QStringLiteral("Testspeicher"), true);
        // The keep-rule defaults: marked folder first, then series, then age (older stays).
        for (const char *s : {"MasterFolder=1", "TerminSerie=1", "OldDel=1", "Priority.0=2", "Priority.1=1",
                              "Priority.2=0"})
            set(QString::fromLatin1(s));
    }
    ~World() { mailstore::faults::reset(); }

    // "Name=Value"
    void set(const QString &pair)
    {
        // Splits at the first '=': for "Priority.0=2" `at` is 10, so the name is "Priority.0" and
        // the value is "2"; a value may itself contain '='.
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        env.settings.SaveSetting(pair.left(at), pair.mid(at + 1));
    }
    void setAll(const QStringList &pairs)
    {
        for (const QString &p : pairs)
            set(p);
    }

    mailstore::FolderRecord addFolder(const QString &name, const QString &messageClass)
    {
        return db->addFolder(store, name, std::nullopt, messageClass);
    }

    // Saves an item with the given fields and creation time; returns its EntryID.
    QString addItem(const mailstore::FolderRecord &folder, int itemClass, const QVariantMap &fields,
                    const QDateTime &created, const QString &messageClass = {})
    {
        return test::addItem(db, folder, itemClass, fields, created, messageClass);
    }

    mailstore::NameSpacePtr ns() { return env.ns(); }

    // The working set the scans get: these folders ticked, the one at
    // `marked` (1-based) marked; `countDelta` fakes a folder that changed
    // after the count was taken.
    WorkingSet folderSet(const QList<mailstore::FolderRecord> &folders, int marked, int countDelta = 0)
    {
        // Each record is opened again through the namespace, so the set sees the folder as it is
        // at call time.
        QList<mailstore::FolderPtr> opened;
        const auto space = ns();
        for (const auto &rec : folders)
            opened.append(space->GetFolderFromID(rec.entryId, rec.storeId));
        WorkingSet set = workingSetOf(opened, marked);
        // A `countDelta` of 1 makes the set report one item more than its folders hold.
        set.ItemCount += countDelta;
        return set;
    }

    DupsDel::DupsContext context()
    {
        // When a run starts while `state.removing` is set, the busy callback only logs
        // "SetBusy(yes)" and leaves the view alone. Otherwise it hides and empties the list,
        // resets the IDs and enables the buttons when starting, and always zeroes progress and
        // appends the "Bereit" status. The folder callback logs its mode and overrides the set's
        // OK flag with `setOk`.
        return DupsDel::DupsContext{
            {env.settings, env.messages, view,
             [this](bool starting) {
                 if (starting && state.removing) {
                     calls << "SetBusy(yes)";
                     return;
                 }
                 calls << (starting ? "BeginEndOperation(yes)" : "BeginEndOperation(no)");
                 if (starting) {
                     view.visible = false;
                     view.list = {};
                     state.resetIds();
                     view.buttonsEnabled = true;
                 }
                 view.progress = 0;
                 view.statuses << QStringLiteral("Bereit");
             },
             [this](const QString &mode) {
                 calls << "GetActivatedFolders(" + mode + ")";
                 WorkingSet set = folderSet(ticked, markedIndex, countDelta);
                 set.OK = setOk;
                 return set;
             }},
            env.mailProfile,
            view,
            state,
            [this] { calls << "CleanUpMAPI"; },
            [this] { return markedClass; }};
    }

    // Items of a folder by one field, in folder order.
    QStringList fieldOf(const mailstore::FolderRecord &folder, const QString &field)
    {
        QStringList out;
        const auto items = ns()->GetFolderFromID(folder.entryId, folder.storeId)->Items();
        // Item indices are 1-based, running from 1 up to Count().
        for (int j = 1; j <= items->Count(); ++j)
            out << items->Item(j)->text(field);
        return out;
    }

    TestEnv env;
    mailstore::ProfileDbPtr db;
    mailstore::FolderRecord store;
    RecordingView view;
    DupsDel::DupState state;
    QStringList calls;
    QString markedClass;
    QList<mailstore::FolderRecord> ticked;
    // 1-based index into `ticked`, matching the `marked` parameter of folderSet.
    int markedIndex = 1;
    int countDelta = 0;
    bool setOk = true;
};

inline QDateTime at(int minute)
{
    // Minutes after a fixed base moment: at(3) lies 180 seconds after at(0).
    return QDateTime(QDate(2025, 5, 1), QTime(10, 0)).addSecs(60 * minute);
}

} // namespace kw::test
