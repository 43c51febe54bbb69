// Search and replace over 50,000 synthetic contacts: "straße" -> "Str." in
// the three street fields, and its undo, each against a bare read of the same
// contacts and fields through the object model in the same process.
// Usage: bench_replace [CONTACTS]

#include "SyntheticProfile.h"
#include "platform/mailstore/Application.h"
#include "platform/mailstore/Fixture.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "replace/ReplaceRun.h"
#include "replace/ReplaceUndo.h"
#include "shell/FolderFunctions.h"
#include "shell/GlobalFunctions.h"
#include "shell/RegistryFunctions.h"
#include "shell/RunFrame.h"
#include "shell/RunView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace kw;
using namespace kw::replace;

namespace {

// Matched against the captions of the contact type's fields, so the replace and the bare read use
// the same three fields.
const QStringList kStreetFields = {"Straße geschäftlich", "Straße privat", "Straße weitere"};

double msSince(const QElapsedTimer &t)
{
    // Converts nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
    return double(t.nsecsElapsed()) / 1e6;
}

// Reads the three fields of every contact as a tool that only looks would.
double readMs(const mailstore::FolderPtr &folder, const QStringList &properties, qint64 &chars)
{
    QElapsedTimer t;
    t.start();
    // The total length of every text read, compared after the last undo to check the restore.
    chars = 0;
    const mailstore::ItemsPtr items = folder->Items();
    const int count = items->Count();
    // Items are numbered from 1 to count.
    for (int j = 1; j <= count; ++j) {
        const mailstore::ItemPtr item = items->Item(j);
        for (const QString &p : properties)
            chars += item->text(p).size();
    }
    return msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and that is raised to 1.
    const int contacts = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    try {
        QTemporaryDir dir;
        profilegen::Options options;
        options.contacts = contacts;
        options.seed = 11;
        const QString profile = dir.filePath(QStringLiteral("profile.sqlite"));
        mailstore::fixture::createProfile(profile, profilegen::generate(options));
        const mailstore::NameSpacePtr ns = mailstore::Application::open(profile)->GetNamespace(QStringLiteral("MAPI"));
        const mailstore::FolderPtr folder = ns->Folders()->Item(1)->Folders()->Item(QStringLiteral("Kontakte"));

        ReplaceRequest request;
        request.type = replaceItemType(QStringLiteral("IPM.Contact"));
        QStringList properties;
        // Collects both the index of each street field in the type's field list, for the request,
        // and its property name, for the baseline read.
        for (int k = 0; k < request.type->fields.size(); ++k) {
            if (kStreetFields.contains(request.type->fields[k].caption)) {
                request.selectedFields.append(k);
                properties.append(request.type->fields[k].property);
            }
        }
        request.options.find = QStringLiteral("straße");
        request.options.replacement = QStringLiteral("Str.");
        WorkingSet set;
        set.Folders = {nullptr, folder};
        set.FolderCount = 1;
        set.OK = true;

        ui::ScriptedMessageBox box;
        Messages messages(box, dir.path());
        registry::Registry registry(dir.filePath(QStringLiteral("registry.reg")));
        Settings settings(registry, messages);
        StatusBarView view(nullptr, nullptr); // yields as in the program
        RunFrame frame{settings, messages, view, {}, {}};
        qint64 chars = 0;
        // Start values high enough that the first round's time always becomes the minimum.
        double read = 1e300, replaced = 1e300, undone = 1e300;
        ReplaceSummary summary;
        UndoSummary undoSummary;
        // Each round restores what it changed, so every round starts alike.
        for (int round = 0; round < 3; ++round) {
            read = std::min(read, readMs(folder, properties, chars));
            UndoRecord record;
            QElapsedTimer t;
            t.start();
            summary = ReplaceInFolders(frame, request, set, record);
            replaced = std::min(replaced, msSince(t));
            t.restart();
            // The undo is handed a getter for the namespace that was opened above.
            undoSummary = UndoReplace(frame, record, [&ns] { return ns; });
            undone = std::min(undone, msSince(t));
        }
        qint64 charsAfter = 0;
        // If the last round's undo put every street text back, this total equals chars, which was
        // read just before that round's replace.
        readMs(folder, properties, charsAfter);

        std::printf("contacts: %d\n", contacts);
        std::printf("replacements: %d\n", summary.replaced);
        std::printf("restored: %d\n", undoSummary.restored);
        std::printf("read_ms: %.1f\n", read);
        std::printf("replace_ms: %.1f\n", replaced);
        std::printf("undo_ms: %.1f\n", undone);
        // Replace time relative to a bare read: 300 ms against 100 ms prints 3.00.
        std::printf("replace_over_read_ratio: %.2f\n", replaced / read);
        std::printf("undo_over_read_ratio: %.2f\n", undone / read);
        // Only total lengths are compared, so this line checks the sizes of the restored texts and
        // that no restore failed.
        std::printf("restored_as_read: %s\n", chars == charsAfter && undoSummary.failed == 0 ? "yes" : "no");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_replace: %s\n", e.what());
    }
    // Returns 0 in every case; an error shows only as the message on stderr.
    return 0;
}
