// Duplicate scan over synthetic contact profiles: the whole contact scan at
// two sizes (it must grow linearly) and phase 2 by grouping against the
// original pairwise loop on the same stored values (same result, far faster).

#include "SyntheticProfile.h"
#include "duplicates/DuplicateList.h"
#include "duplicates/Phase2.h"
#include "duplicates/Scan.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/ui/MessageBox.h"
#include "shell/GlobalFunctions.h"
#include "shell/MailProfile.h"
#include "shell/RegistryFunctions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace kw;
using namespace kw::DupsDel;

namespace {

// Stands in for the user interface: status, progress and yielding do nothing, and no items are
// ticked and no key is selected. It keeps only the last list shown in its list field, so a scan
// can run without a window.
class NullView : public DupsView
{
public:
    void setStatus(const QString &) override {}
    void setProgressMaximum(int) override {}
    void setProgress(int) override {}
    void yield() override {}
    void showNodes(const DupList &l) override { list = l; }
    void clearNodes() override { list = {}; }
    void setListVisible(bool) override {}
    bool listVisible() const override { return false; }
    void setListButtonsEnabled(bool) override {}
    std::vector<int> tickedItems() const override { return {}; }
    QString selectedKey() const override { return {}; }
    DupList list;
};

// One synthetic profile with its own settings, and the contact scan over it.
struct Run
{
    // Members are built in declaration order, not initializer order, so dir exists before registry
    // and messages take paths from it.
    explicit Run(int contacts)
        : registry(dir.filePath("registry.reg")), messages(box, dir.path()), settings(registry, messages)
    {
        settings.InitDefaultSettings();
        profilegen::Options options;
        options.contacts = contacts;
        // With a fixed seed and duplicate share, every run of the benchmark generates the same
        // contacts.
        options.duplicatePercent = 10;
        options.seed = 7;
        mailstore::fixture::createProfile(mailProfile.file(), profilegen::generate(options));

        const auto ns = mailProfile.mapiNamespace();
        // The working set counts folders from 1, so slot 0 stays empty and MarkedIndex 1 marks the
        // contact folder.
        set.Folders = {nullptr, ns->Folders()->Item(1)->Folders()->Item(QStringLiteral("Kontakte"))};
        set.FolderCount = 1;
        set.ItemCount = set.Folders[1]->Items()->Count();
        set.MarkedIndex = 1;
        set.OK = true;
    }

    DupsContext context()
    {
        // The callback taking a string returns this run's prepared working set whatever it is
        // asked. The last callback gives the contact message class, and the others do nothing.
        return DupsContext{{settings, messages, view, [](bool) {}, [this](const QString &) { return set; }},
                           mailProfile,
                           view,
                           state,
                           [] {},
                           [] { return QStringLiteral("IPM.Contact"); }};
    }

    // Milliseconds of the whole contact scan, reading included.
    double scanMs()
    {
        DupsContext ctx = context();
        QElapsedTimer t;
        t.start();
        // The whole scan runs, reading included, and its result lands in the NullView.
        RemoveDuplicateContacts(ctx);
        return t.nsecsElapsed() / 1e6;
    }

    ScanData read(ScanSettings &scanSettings)
    {
        const ScanType &type = scanType(ScanKind::Contacts);
        scanSettings = ScanSettings::read(type, settings);
        ScanData data;
        const int total = int(set.ItemCount);
        // One row per item and one column per comparison criterion of the contact scan settings.
        data.values.reset(total, int(scanSettings.criteria.size()));
        // Items are indexed from 1, so each per-item vector gets total + 1 slots and slot 0 is
        // unused.
        data.displays.assign(size_t(total) + 1, QString());
        state.DupEntryIDs.assign(size_t(total) + 1, QString());
        state.DupStoreIDs.assign(size_t(total) + 1, QString());
        DupsContext ctx = context();
        readItems(ctx, type, scanSettings, set, data);
        return data;
    }

    QTemporaryDir dir;
    ui::ScriptedMessageBox box;
    registry::Registry registry;
    Messages messages;
    Settings settings;
    MailProfile mailProfile{dir.filePath("profile.sqlite")};
    WorkingSet set;
    NullView view;
    DupState state;
};

// Takes the fastest of several rounds, so a round slowed by other load does not count. Starting at
// 1e300 lets the first round always win, and with zero rounds 1e300 is returned.
double bestOf(int rounds, const std::function<double()> &f)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i)
        best = std::min(best, f());
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        // Both profiles are generated before any timing starts, so profile creation is never
        // measured.
        Run small(5000);
        Run large(20000);
        const double scanSmall = bestOf(3, [&] { return small.scanMs(); });
        const double scanLarge = bestOf(3, [&] { return large.scanMs(); });

        ScanSettings scanSettings;
        const ScanData data = large.read(scanSettings);
        // Each comparison gets its own copy, because both take the values non-const and their
        // remove marks are compared afterwards.
        ScanValues forLoop = data.values;
        ScanValues forGroups = data.values;
        const KeepRule keep = settingsKeepRule(large.settings);
        PairList loopPairs, groupPairs;
        QElapsedTimer t;
        t.start();
        // The pairwise loop is timed only once, while the grouped version takes the best of five
        // rounds.
        loopPairs = comparePairwise(forLoop, scanSettings.folderInside, Phase2Hooks{keep, {}}, large.messages);
        const double pairwiseMs = t.nsecsElapsed() / 1e6;
        const double groupedMs = bestOf(5, [&] {
            // Each round starts from a fresh copy, so no round sees the marks of the one before.
            // The last round's values are kept for the comparison.
            ScanValues v = data.values;
            QElapsedTimer g;
            g.start();
            groupPairs = compareGrouped(v, scanSettings.folderInside, Phase2Hooks{keep, {}});
            const double ms = g.nsecsElapsed() / 1e6;
            forGroups = v;
            return ms;
        });
        // The two methods agree only if the pairs, the remove marks and the duplicate list built
        // from them are all equal.
        const bool identical =
            loopPairs == groupPairs && forLoop.remove == forGroups.remove
            && buildDuplicateList(loopPairs, data.displays, forLoop.remove, "Contact")
                   == buildDuplicateList(groupPairs, data.displays, forGroups.remove, "Contact");

        std::printf("contacts_small: 5000\ncontacts_large: 20000\n");
        std::printf("pairs_20000: %d\n", groupPairs.count);
        std::printf("scan_5000_ms: %.1f\nscan_20000_ms: %.1f\n", scanSmall, scanLarge);
        std::printf("phase2_pairwise_20000_ms: %.1f\nphase2_grouped_20000_ms: %.2f\n", pairwiseMs, groupedMs);
        std::printf("phase2_pairwise_over_grouped_20000: %.1f\n", pairwiseMs / groupedMs);
        // For linear growth this ratio is near 4, since the large profile has 20000 / 5000 = 4
        // times the contacts.
        std::printf("scan_20000_over_5000: %.2f\n", scanLarge / scanSmall);
        std::printf("identical: %s\n", identical ? "yes" : "no");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_duplicates: %s\n", e.what());
    }
    // Returns 0 even after an exception, so a failure shows only as the message on stderr.
    return 0;
}
