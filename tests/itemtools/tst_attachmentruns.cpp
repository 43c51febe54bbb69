// The attachment export, import and move, run end to end on fixture profiles.
#include "ItemRunWorld.h"
#include "itemtools/AttachmentSaveFunctions.h"
#include "platform/mailstore/Attachments.h"
#include "platform/mailstore/Fixture.h"
#include "shell/SettingRules.h"
#include "support/Prompts.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kw;
using namespace kw::itemtools;
using test::att;
using test::bytes;
using test::item;

class TestAttachmentRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportSelects_data();
    void exportSelects();
    void refusesToStart_data();
    void refusesToStart();
    void relativeExportFolderTouchesNothing_data();
    void relativeExportFolderTouchesNothing();
    void exportFolderEndingInSlash_data();
    void exportFolderEndingInSlash();
    void namesOrderAndRoundTrip();
    void failingSaveLosesNothing_data();
    void failingSaveLosesNothing();
    void moves_data();
    void moves();
    void twoLinksToOneFile_data();
    void twoLinksToOneFile();
    void importTakesOnlyRegularFiles_data();
    void importTakesOnlyRegularFiles();
    void exportRemovesItsStaleTemporaries_data();
    void exportRemovesItsStaleTemporaries();
    void killedExportLosesNothing();
    void profileShrinks_data();
    void profileShrinks();
    void cleanFileName_data();
    void cleanFileName();
};

namespace {

QJsonArray inbox(const QJsonArray &items)
{
    return {test::folder("Posteingang", "IPM.Note", items)};
}

// One mail with two attachments of 10 and 20 bytes, shared by the export, move and failure tests.
const QJsonArray kTwoAttachments = inbox({item(43, "IPM.Note", "Eins", {att("A.txt", bytes(10, 'a')),
                                                                      att("B.txt", bytes(20, 'b'))})});

// Each attachment of the item as name, size and bytes, links read through their files.
QStringList contents(test::World &w, const QString &folder, int j)
{
    QStringList out;
    const auto atts = w.itemAt(folder, j)->Attachments();
    for (int i = 1; i <= atts->Count(); ++i) {
        const auto a = atts->Item(i);
        // A link is read through its file and a by-value attachment from the store. So content
        // that moved between the two compares equal as long as no byte changed.
        const QByteArray data = a->Type() == 4 ? test::readFile(a->PathName()) : a->content();
        out << QStringLiteral("%1 %2 %3").arg(a->Type() == 4 ? a->DisplayName() : a->FileName())
                   .arg(data.size()).arg(QString::fromLatin1(data.toBase64()));
    }
    // Sorted, because the runs change the order of attachments within an item.
    out.sort();
    return out;
}

QByteArray profileDump(test::World &w)
{
    // Compared as bytes before and after a run to show the profile did not change at all.
    return mailstore::fixture::canonicalJson(mailstore::fixture::dumpProfile(w.env.profileFile()));
}

// A file that grows while the import reads it, as one that another program
// is still writing. This test program wraps the C library's fstat (below):
// the next fstat of the armed file answers with its size and then lets the
// file grow by a byte, so that the growth falls between the mail store's size
// check and its read.
std::atomic<ino_t> growingInode{0};
QByteArray growingPath;

// Arms the wrapper for this file; if stat fails, QCOMPARE fails the test.
void growAfterNextSizeCheck(const QString &path)
{
    struct stat st;
    QCOMPARE(::stat(qPrintable(path), &st), 0);
    growingPath = QFile::encodeName(path);
    growingInode = st.st_ino;
}

} // namespace

// Replaces the C library's fstat for the whole test program. Each call is passed to the next fstat
// in link order, looked up once through dlsym.
extern "C" int fstat(int fd, struct stat *buf) noexcept
{
    using Fstat = int (*)(int, struct stat *);
    static const auto real = reinterpret_cast<Fstat>(::dlsym(RTLD_NEXT, "fstat"));
    const int result = real(fd, buf);
    // Only a successful fstat of the armed inode triggers. It disarms first, so the file grows
    // exactly once.
    if (result == 0 && growingInode != 0 && buf->st_ino == growingInode) {
        growingInode = 0;
        (void)::truncate(growingPath.constData(), buf->st_size + 1);
    }
    return result;
}

void TestAttachmentRuns::exportSelects_data()
{
    QTest::addColumn<QString>("attSize");
    QTest::addColumn<int>("itemClass");
    QTest::addColumn<QJsonObject>("attachment");
    QTest::addColumn<bool>("exported");
    const QJsonObject hidden{{"hidden", true}};
    const QJsonObject shown{{"hidden", false}};
    // AttSize "1" exports attachments of 1024 bytes or more: 1024 passes and 1023 stays.
    QTest::newRow("exactly the threshold") << "1" << 43 << att("a.txt", bytes(1024)) << true;
    QTest::newRow("one byte below") << "1" << 43 << att("a.txt", bytes(1023)) << false;
    // A size of zero, or none given, takes even an empty attachment.
    QTest::newRow("zero takes an empty one") << "0" << 43 << att("a.txt", {}) << true;
    QTest::newRow("no size given is zero") << "" << 43 << att("a.txt", {}) << true;
    QTest::newRow("hidden") << "0" << 43 << att("a.txt", bytes(10), hidden) << false;
    QTest::newRow("hidden flag cleared") << "0" << 43 << att("a.txt", bytes(10), shown) << true;
    // An attachment that is already a link is never exported again.
    QTest::newRow("link") << "0" << 43 << test::link("a.txt", "/tmp/a.txt") << false;
    QTest::newRow("post") << "0" << 45 << att("a.txt", bytes(10)) << true;
    QTest::newRow("appointment in a mail folder") << "0" << 26 << att("a.txt", bytes(10)) << false;
}

void TestAttachmentRuns::exportSelects()
{
    QFETCH(QString, attSize);
    QFETCH(int, itemClass);
    QFETCH(QJsonObject, attachment);
    QFETCH(bool, exported);
    // The second mail has no attachment but still counts in progress and yields.
    test::World w(inbox({item(itemClass, "IPM.Note", "Eins", {attachment}), item(43, "IPM.Note", "Zwei")}));
    w.env.settings.SaveSetting("AttSize", attSize);
    RunContext ctx = w.context();
    SaveAttachments(ctx);
    const QString name = w.attachments("Posteingang", 1).value(0);
    QCOMPARE(name.contains("->a.txt"), exported);
    QCOMPARE(w.exportedFiles().size(), exported ? 1 : 0);
    QCOMPARE(w.env.box.prompts(), QStringList{QStringLiteral("%1 Anlagen gespeichert.").arg(exported ? 1 : 0)});
    // "OnlyMail" is the mode the run asks its folders for, followed by one busy begin and end.
    QCOMPARE(w.calls, (QStringList{"OnlyMail", "Begin", "End"}));
    QCOMPARE(w.view.statuses.value(0), "Exportiere Anlagen...");
    QCOMPARE(w.view.progress, 2);
    QCOMPARE(w.view.yields, itemClass == 26 ? 1 : 2); // only mail and post items are opened
}

void TestAttachmentRuns::refusesToStart_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("no export folder") << "AttPath" << "" << "Kein Dateiordner gewählt.";
    QTest::newRow("export folder missing") << "AttPath" << "/nicht/da" << "Pfad nicht gefunden: /nicht/da/";
    QTest::newRow("size in letters") << "AttSize" << "zehn" << "\"zehn\"";
    QTest::newRow("negative size") << "AttSize" << "-1" << "\"-1\"";
    QTest::newRow("size past 32 bits") << "AttSize" << "2097152" << "\"2097152\"";
    QTest::newRow("digits split by a blank") << "AttSize" << "1 0" << "\"1 0\"";
}

void TestAttachmentRuns::refusesToStart()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(QString, prompt);
    test::World w(inbox({item(43, "IPM.Note", "Eins", {att("a.txt", bytes(10))})}));
    w.env.settings.SaveSetting(setting, value);
    RunContext ctx = w.context();
    SaveAttachments(ctx);
    // The prompt only has to contain the expected text, for a bad size the rejected value in
    // quotes.
    QVERIFY2(lastPrompt(w.env).contains(prompt), qPrintable(lastPrompt(w.env)));
    // Nothing is recorded: the settings are checked before the run asks for folders or goes busy.
    QCOMPARE(w.calls, QStringList());
    QCOMPARE(w.attachments("Posteingang", 1), QStringList{"a.txt=10"});
}

void TestAttachmentRuns::relativeExportFolderTouchesNothing_data()
{
    QTest::addColumn<QString>("attPath"); // as written into the settings file by hand
    QTest::newRow("folder name only") << "Anlagen";
    QTest::newRow("below the current folder, with a slash at the end") << "./Anlagen/";
    QTest::newRow("home folder abbreviated") << "~/Anlagen";
}

// Started from a folder that holds "Anlagen", the export would write there
// and leave links that resolve only from that folder.
void TestAttachmentRuns::relativeExportFolderTouchesNothing()
{
    QFETCH(QString, attPath);
    test::World w(kTwoAttachments);
    QTemporaryDir start;
    // The start folder holds both "Anlagen" and a literal "~/Anlagen", so each relative value has
    // a real folder it could resolve to.
    QVERIFY(QDir(start.path()).mkpath("Anlagen") && QDir(start.path()).mkpath("~/Anlagen"));
    const QString home = QDir::currentPath();
    // The guard restores the working folder even when a check fails and the test returns early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(home); });
    QVERIFY(QDir::setCurrent(start.path()));
    w.env.settings.SaveSetting("AttPath", attPath);
    const QByteArray before = profileDump(w);
    RunContext ctx = w.context();
    SaveAttachments(ctx);

    // The profile is byte-for-byte the same: no attachment was turned into a link.
    QCOMPARE(profileDump(w), before);
    QCOMPARE(QDir(start.filePath("Anlagen")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(start.filePath("~/Anlagen")).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(w.exportedFiles(), QStringList());
    // The options' own message for that value.
    QCOMPARE(w.env.box.prompts(), QStringList{attachmentFolderProblem(attPath)});
    QVERIFY(lastPrompt(w.env).contains(QString::fromUtf8("\"Ordner für exportierte Anlagen\"")));
    QVERIFY(lastPrompt(w.env).contains('"' + attPath + '"'));
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    QCOMPARE(w.calls, QStringList());
}

void TestAttachmentRuns::exportFolderEndingInSlash_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("without a slash at the end") << "";
    QTest::newRow("with a slash at the end") << "/";
}

// The files go into the folder named, never beside it into its parent.
void TestAttachmentRuns::exportFolderEndingInSlash()
{
    QFETCH(QString, end);
    test::World w(kTwoAttachments);
    const QString folder = w.file("Anlagen");
    QVERIFY(QDir().mkdir(folder));
    w.env.settings.SaveSetting("AttPath", folder + end);
    RunContext ctx = w.context();
    SaveAttachments(ctx);

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"A.txt", "B.txt"}));
    QCOMPARE(w.exportedFiles(), QStringList());
    QStringList links;
    const auto atts = w.itemAt("Posteingang", 1)->Attachments();
    for (int i = 1; i <= atts->Count(); ++i)
        links << atts->Item(i)->PathName();
    // The links come back as B then A: after the export the item lists the two attachments in
    // reverse order.
    QCOMPARE(links, (QStringList{folder + "/B.txt", folder + "/A.txt"}));
    QCOMPARE(lastPrompt(w.env), "2 Anlagen gespeichert.");
}

// Same names within a mail and across mails, a name taken in the folder
// already, a name of forbidden characters, a small attachment that stays;
// then a second export that finds nothing, and the import that gives back
// exactly what was there.
void TestAttachmentRuns::namesOrderAndRoundTrip()
{
    test::World w(inbox({item(43, "IPM.Note", "Eins",
                              {att("A.txt", bytes(1024, 'a')), att("klein.txt", bytes(10)),
                               att("B.txt", bytes(2000, 'b')), att("A.txt", bytes(1500, 'c'))}),
                         item(45, "IPM.Post", "Zwei", {att("A.txt", bytes(1024, 'd')), att("<|>", bytes(1024))})}));
    // With AttSize 1, klein.txt of 10 bytes stays in the mail, and the five attachments of 1024
    // bytes or more are exported.
    w.env.settings.SaveSetting("AttSize", "1");
    // A user's own A.txt already in the export folder pushes the first exported A.txt to A(1).txt.
    QVERIFY(QFile::copy(QFINDTESTDATA("tst_attachmentruns.cpp"), w.file("A.txt")));
    const QStringList before[] = {contents(w, "Posteingang", 1), contents(w, "Posteingang", 2)};
    RunContext ctx = w.context();
    SaveAttachments(ctx);

    // Repeated names count on across both mails as (1), (2), (3), and a name of only forbidden
    // characters becomes ohneName. The attachment that stays is listed first.
    QCOMPARE(w.attachments("Posteingang", 1),
             (QStringList{"klein.txt=10", "A.txt->A(1).txt", "B.txt->B.txt", "A.txt->A(2).txt"}));
    QCOMPARE(w.attachments("Posteingang", 2), (QStringList{"<|>->ohneName", "A.txt->A(3).txt"}));
    QCOMPARE(contents(w, "Posteingang", 1), before[0]);
    QCOMPARE(contents(w, "Posteingang", 2), before[1]);
    QCOMPARE(lastPrompt(w.env), "5 Anlagen gespeichert.");
    // All large attachments are links now, so a second export finds nothing.
    SaveAttachments(ctx);
    QCOMPARE(lastPrompt(w.env), "0 Anlagen gespeichert.");

    // A link to a file the user keeps elsewhere comes in too, and the file stays;
    // a link whose file is gone stays and is reported.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(w.file("B.txt"), elsewhere.filePath("B.txt")));
    {
        auto mail = w.itemAt("Posteingang", 2);
        mail->Attachments()->Add(elsewhere.filePath("B.txt"), 4, 0, "Kopie.txt");
        // weg.txt is never created, so this link points to no file.
        mail->Attachments()->Add(w.file("weg.txt"), 4, 0, "weg.txt");
        mail->Save();
    }
    ImportAttachments(ctx);
    // mid(2) skips the two export prompts. 6 = the 5 exported links plus Kopie.txt, while weg.txt
    // is the one reported.
    QCOMPARE(w.env.box.prompts().mid(2), (QStringList{
        "6 Anlagen importiert.",
        "1 Anlagen konnten nicht importiert werden, weil das verknüpfte Element nicht gefunden wurde."}));
    QCOMPARE(contents(w, "Posteingang", 1), before[0]);
    // Mail 2 now holds A.txt, <|>, Kopie.txt and the dangling weg.txt link.
    QCOMPARE(contents(w, "Posteingang", 2).size(), 4);
    QVERIFY(w.attachments("Posteingang", 2).contains("Kopie.txt=2000"));
    QVERIFY(w.attachments("Posteingang", 2).contains("weg.txt->weg.txt"));
    // The import removed each file it brought back and left only the user's A.txt, which no link
    // points to.
    QCOMPARE(w.exportedFiles(), QStringList{"A.txt"}); // the user's own file
    QVERIFY(QFile::exists(elsewhere.filePath("B.txt")));
}

void TestAttachmentRuns::failingSaveLosesNothing_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("export") << "SaveAttachments";
    QTest::newRow("import") << "ImportAttachments";
    QTest::newRow("move") << "MoveAttachments";
}

// The item's save fails for the attachment handled first; the other one is
// handled, and every file on disk is one a link points to.
void TestAttachmentRuns::failingSaveLosesNothing()
{
    QFETCH(QString, run);
    // Maps each run's name to its function so one test body can drive all three.
    const std::map<QString, void (*)(RunContext &)> runs{{"SaveAttachments", SaveAttachments},
                                                         {"ImportAttachments", ImportAttachments},
                                                         {"MoveAttachments", MoveAttachments}};
    test::World w(kTwoAttachments);
    QTemporaryDir target;
    // Queued for the move's folder prompt.
    w.picks << target.path();
    RunContext ctx = w.context();
    // Import and move need exported links first, so the export runs before the fault is armed.
    if (run != "SaveAttachments")
        SaveAttachments(ctx);
    const QStringList before = contents(w, "Posteingang", 1);
    const QStringList attachmentsBefore = w.attachments("Posteingang", 1);
    // The next save of mail 1 fails once, hitting the attachment the run handles first.
    mailstore::faults::failSave(w.itemAt("Posteingang", 1)->EntryID(), 1);
    runs.at(run)(ctx);

    const QStringList after = w.attachments("Posteingang", 1);
    QCOMPARE(after.first(), attachmentsBefore.last()); // the failed one stays as it was
    QCOMPARE(contents(w, "Posteingang", 1), before);
    QCOMPARE(lastPrompt(w.env), "Bei 1 Anlagen ist ein Fehler aufgetreten. Einzelheiten stehen im Fehlerprotokoll.");
    QVERIFY(w.env.errorLog().contains("Sub: " + run));
    // Each link entry is cut down to its bare file name by removing "name->" and any folder part.
    QStringList linked = after.filter("->").replaceInStrings(QRegularExpression(".*->(.*/)?"), "");
    // Files in the export and target folders together are exactly the linked names: no file is
    // left without a link and none is missing.
    QCOMPARE(w.exportedFiles() + QDir(target.path()).entryList(QDir::Files | QDir::Hidden), linked);
    // The run still ends its busy phase after the failure.
    QCOMPARE(w.calls.last(), "End");
}

void TestAttachmentRuns::moves_data()
{
    QTest::addColumn<QString>("target"); // "" for a folder of its own
    QTest::addColumn<bool>("crossDevice");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<int>("total");
    // %1 becomes the target folder relative to the export folder. The B.txt placed in the target
    // beforehand makes the moved B become B(1).txt.
    const QStringList moved{"A.txt->%1/A.txt", "B.txt->%1/B(1).txt"};
    QTest::newRow("other folder") << "" << false << moved << 2;
    QTest::newRow("across file systems") << "" << true << moved << 2;
    // /dev/shm is used as a second file system where it is one; the test skips otherwise.
    QTest::newRow("to a second file system") << "/dev/shm" << false << moved << 2;
    // Moving to the folder where the files already are moves nothing: the links stay as they were
    // and the count is 0.
    QTest::newRow("to where the files are") << "export" << false << QStringList{"B.txt->B.txt", "A.txt->A.txt"} << 0;
    QTest::newRow("through a symbolic link to where the files are")
        << "link to export" << false << QStringList{"B.txt->B.txt", "A.txt->A.txt"} << 0;
}

void TestAttachmentRuns::moves()
{
    QFETCH(QString, target);
    QFETCH(bool, crossDevice);
    QFETCH(QStringList, links);
    QFETCH(int, total);
    test::World w(kTwoAttachments);
    struct stat here, shm;
    if (target == "/dev/shm" && (::stat("/dev/shm", &shm) != 0 || ::stat(qPrintable(w.exportFolder()), &here) != 0
                                 || here.st_dev == shm.st_dev))
        QSKIP("no second file system at /dev/shm");
    // With target "export", the temporary folder is made but only its B.txt is used, never as the
    // destination.
    QTemporaryDir to(target == "/dev/shm" ? "/dev/shm/kw-move-XXXXXX" : QDir::tempPath() + "/kw-move-XXXXXX");
    QString dest = target == "export" ? w.exportFolder() : to.path();
    if (target == "link to export") {
        dest = to.filePath("Export");
        // The target reaches the export folder through a symbolic link, which must still be seen
        // as the same folder.
        QVERIFY(QFile::link(w.exportFolder(), dest));
    }
    QVERIFY(QFile::copy(QFINDTESTDATA("tst_attachmentruns.cpp"), to.filePath("B.txt")));
    RunContext ctx = w.context();
    SaveAttachments(ctx);
    const QStringList before = contents(w, "Posteingang", 1);
    // Makes the move take the path for a different file system even on one device, per the "across
    // file systems" row.
    files::faults::simulateCrossDevice(crossDevice);
    w.picks << dest;
    MoveAttachments(ctx);

    const QString rel = QDir(w.exportFolder()).relativeFilePath(to.path());
    QCOMPARE(w.attachments("Posteingang", 1), links.replaceInStrings("%1", rel));
    QCOMPARE(contents(w, "Posteingang", 1), before);
    // Each moved file leaves the export folder: 2 - total remain, e.g. 0 after moving both.
    QCOMPARE(w.exportedFiles().size(), 2 - total);
    QCOMPARE(lastPrompt(w.env), QStringLiteral("%1 Anlagen verschoben.").arg(total));
    QCOMPARE(w.env.box.shown.last().buttons, 64);
}

namespace {

// Appended to the prompt when a file stays because a link outside the ticked folders still needs
// it.
const QString kKeptForOthers = QStringLiteral(" 1 Dateien blieben erhalten, weil noch andere Anlagen darauf verweisen.");

// Links by hand, as a mail copied with its link has them.
void addLink(test::World &w, const QString &folder, int j, const QString &path)
{
    auto mail = w.itemAt(folder, j);
    // Type 4 with the file name as display name, the same form the helpers read back as a link.
    mail->Attachments()->Add(path, 4, 0, QFileInfo(path).fileName());
    mail->Save();
}

} // namespace

void TestAttachmentRuns::twoLinksToOneFile_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("second"); // the folder of the second link
    QTest::newRow("import, both links in the ticked folder") << "import" << "Posteingang";
    QTest::newRow("import, second link in a folder not ticked") << "import" << "Archiv";
    QTest::newRow("move, both links in the ticked folder") << "move" << "Posteingang";
    QTest::newRow("move, second link in a folder not ticked") << "move" << "Archiv";
}

// Every link ends with the file's content, and a file goes only with its last link.
void TestAttachmentRuns::twoLinksToOneFile()
{
    QFETCH(QString, run);
    QFETCH(QString, second);
    test::World w({test::folder("Posteingang", "IPM.Note", {item(43, "IPM.Note", "Eins"), item(43, "IPM.Note", "Zwei")}),
                   test::folder("Archiv", "IPM.Note", {item(43, "IPM.Note", "Drei")})});
    QFile file(w.file("F.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Inhalt") == 6);
    file.close();
    addLink(w, "Posteingang", 1, w.file("F.txt"));
    // The second link goes into Archiv item 1, which is not ticked, or into Posteingang item 2.
    addLink(w, second, second == "Archiv" ? 1 : 2, w.file("F.txt"));
    QTemporaryDir target;
    w.picks << target.path();
    RunContext ctx = w.context();
    run == "import" ? ImportAttachments(ctx) : MoveAttachments(ctx);

    // Only with a link in an unticked folder does the file stay, because that link still points to
    // it.
    const bool keep = second == "Archiv";
    const QString moved = "F.txt->" + QDir(w.exportFolder()).relativeFilePath(target.filePath("F.txt"));
    const QString after = run == "import" ? "F.txt=6" : moved;
    QCOMPARE(w.attachments("Posteingang", 1), QStringList{after});
    // With both links ticked, both end with the content or with the file's new path, and the file
    // is handled once.
    QCOMPARE(w.attachments("Posteingang", 2), keep ? QStringList() : QStringList{after});
    QCOMPARE(w.attachments("Archiv", 1), keep ? QStringList{"F.txt->F.txt"} : QStringList());
    QCOMPARE(w.exportedFiles(), keep ? QStringList{"F.txt"} : QStringList());
    // Without a link left to it, the file is gone from the export folder and reads as "<fehlt>".
    QCOMPARE(test::readFile(w.file("F.txt")), keep ? QByteArray("Inhalt") : QByteArray("<fehlt>"));
    if (run == "move")
        QCOMPARE(test::readFile(target.filePath("F.txt")), QByteArray("Inhalt"));
    // Only a move leaves one file in the target; an import leaves it empty.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), run == "move" ? 1 : 0);
    const QString verb = run == "import" ? "importiert" : "verschoben";
    QCOMPARE(w.env.box.prompts(), QStringList{QStringLiteral("%1 Anlagen %2.").arg(keep ? 1 : 2).arg(verb)
                                              + (keep ? kKeptForOthers : QString())});
    QCOMPARE(w.env.errorLog(), QString());
}

void TestAttachmentRuns::importTakesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // in the error log; "" when imported
    QTest::newRow("named pipe") << "fifo" << "Keine gewöhnliche Datei";
    QTest::newRow("device") << "/dev/zero" << "Keine gewöhnliche Datei";
    QTest::newRow("symbolic link to a device") << "link to /dev/zero" << "Keine gewöhnliche Datei";
    // A sparse file one byte past kMaxAttachmentBytes costs almost no disk space to make.
    QTest::newRow("sparse file past the store's limit") << "too large" << "Die Datei ist größer als";
    // Exactly at the limit when checked, then grown by one byte through the fstat wrapper before
    // the read.
    QTest::newRow("file growing past the store's limit while read") << "growing" << "Die Datei ist größer als";
    QTest::newRow("symbolic link to a regular file") << "link to a file" << "";
}

// The other link of the mail comes in whatever happens to this one; the run
// neither hangs on a pipe nor reads a device without end.
void TestAttachmentRuns::importTakesOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    test::World w(inbox({item(43, "IPM.Note", "Eins")}));
    QTemporaryDir elsewhere;
    QFile good(w.file("gut.txt"));
    QVERIFY(good.open(QIODevice::WriteOnly) && good.write("gut") == 3);
    good.close();
    // path is the file under test; every kind except "/dev/zero" places it at elsewhere/x.
    QString path = elsewhere.filePath("x");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(qPrintable(path), 0600), 0);
    else if (kind == "/dev/zero")
        path = "/dev/zero";
    else if (kind == "link to /dev/zero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (kind == "link to a file")
        QVERIFY(QFile::copy(w.file("gut.txt"), elsewhere.filePath("y")) && QFile::link(elsewhere.filePath("y"), path));
    else {
        QFile sparse(path);
        const bool growing = kind == "growing";
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(mailstore::kMaxAttachmentBytes + (growing ? 0 : 1)));
        sparse.close();
        if (growing)
            growAfterNextSizeCheck(path);
    }
    // The ordinary link is added before the one under test.
    addLink(w, "Posteingang", 1, w.file("gut.txt"));
    addLink(w, "Posteingang", 1, path);
    RunContext ctx = w.context();
    ImportAttachments(ctx);

    const bool imported = reason.isEmpty();
    const QString name = QFileInfo(path).fileName();
    // The expected lists use the placeholder x, which the regex replaces with the real file name,
    // e.g. "zero" for /dev/zero.
    QCOMPARE(w.attachments("Posteingang", 1),
             imported ? (QStringList{"x=3", "gut.txt=3"})
                      : (QStringList{"x->" + QDir(w.exportFolder()).relativeFilePath(path), "gut.txt=3"})
                            .replaceInStrings(QRegularExpression("^x"), name));
    QStringList prompts{QStringLiteral("%1 Anlagen importiert.").arg(imported ? 2 : 1)};
    if (!imported)
        prompts << "Bei 1 Anlagen ist ein Fehler aufgetreten. Einzelheiten stehen im Fehlerprotokoll.";
    QCOMPARE(w.env.box.prompts(), prompts);
    // A refused file leaves its reason in the error log; an accepted one leaves the log empty.
    QVERIFY2(imported ? w.env.errorLog().isEmpty() : w.env.errorLog().contains(reason),
             qPrintable(w.env.errorLog()));
    QVERIFY(QFileInfo(path).exists() || kind == "fifo"); // nothing outside the export folder is deleted
    QCOMPARE(w.exportedFiles(), QStringList());
}

void TestAttachmentRuns::exportRemovesItsStaleTemporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder or link
    QTest::addColumn<bool>("removed");
    // Only a hidden regular file named .kw-, hex digits, .part and nothing after is taken as a
    // stale temporary.
    QTest::newRow("left by a killed run") << ".kw-0123456789abcdef.part" << "file" << true;
    // Any number of hex digits counts.
    QTest::newRow("short number") << ".kw-1f.part" << "file" << true;
    QTest::newRow("the user's file") << "Bericht.pdf" << "file" << false;
    QTest::newRow("not hidden") << "kw-1f.part" << "file" << false;
    QTest::newRow("more after the suffix") << ".kw-1f.part.bak" << "file" << false;
    QTest::newRow("no hex number") << ".kw-notes.part" << "file" << false;
    QTest::newRow("other suffix") << ".kw-1f.txt" << "file" << false;
    // A folder or symbolic link of that name is left alone, so a link's target is never deleted
    // through it.
    QTest::newRow("a folder of that name") << ".kw-2f.part" << "folder" << false;
    QTest::newRow("a symbolic link of that name") << ".kw-3f.part" << "link" << false;
}

void TestAttachmentRuns::exportRemovesItsStaleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    test::World w(inbox({item(43, "IPM.Note", "Eins", {att("a.txt", bytes(10))})}));
    QTemporaryDir elsewhere;
    const QString path = w.file(name);
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "link") {
        QVERIFY(QFile::copy(QFINDTESTDATA("tst_attachmentruns.cpp"), elsewhere.filePath("ziel")));
        QVERIFY(QFile::link(elsewhere.filePath("ziel"), path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("halb") == 4);
    }
    RunContext ctx = w.context();
    SaveAttachments(ctx);
    // exists() follows links, so isSymLink() is checked as well to see the link itself.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(w.attachments("Posteingang", 1), QStringList{"a.txt->a.txt"});
    QCOMPARE(lastPrompt(w.env), "1 Anlagen gespeichert.");
    if (kind == "link")
        QVERIFY(QFile::exists(elsewhere.filePath("ziel")));
}

// The export in a child process killed at some point: each attachment is in
// its item or in a file its link points to, whatever the point was.
void TestAttachmentRuns::killedExportLosesNothing()
{
    QJsonArray mails;
    // 150 mails of 64 KiB each make the export long enough for the kill to land partway through.
    for (int i = 0; i < 150; ++i)
        mails.append(item(43, "IPM.Note", QString::number(i), {att("a.bin", bytes(64 * 1024, char('a' + i % 26)))}));
    // Three kill times after the fork cover an early, a middle and a late point of the run.
    for (int delayMs : {40, 150, 400}) {
        test::World w(inbox(mails));
        QList<QStringList> before;
        for (int j = 1; j <= 150; ++j)
            before << contents(w, "Posteingang", j);
        // The child runs the export on the same profile and export folder; the parent kills it
        // without letting it clean up.
        const pid_t child = ::fork();
        if (child == 0) {
            RunContext ctx = w.context();
            // _exit skips the child's destructors, so its copy of the World cannot remove the
            // temporary folders the parent still uses.
            SaveAttachments(ctx);
            ::_exit(0);
        }
        QTest::qSleep(delayMs);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // After the kill, each mail still matches its attachments from before, in the item or
        // through a link.
        for (int j = 1; j <= 150; ++j)
            QCOMPARE(contents(w, "Posteingang", j), before[j - 1]);
        // The next export finishes the work and leaves no temporary of the killed one.
        RunContext ctx = w.context();
        SaveAttachments(ctx);
        // The finishing export removed every .kw-*.part file the killed one left.
        QCOMPARE(w.exportedFiles().filter(QRegularExpression("^\\.kw-.*\\.part$")), QStringList());
        QCOMPARE(contents(w, "Posteingang", 150), before[149]);
    }
}

void TestAttachmentRuns::profileShrinks_data()
{
    QTest::addColumn<bool>("olderProfile");
    QTest::addColumn<int>("keptBytes"); // a hidden attachment beside each exported one
    QTest::newRow("mostly exported") << false << 0;
    // A 1 MiB hidden attachment stays in each mail, so the freed space lies between data that is
    // kept.
    QTest::newRow("partly exported") << false << 1024 * 1024;
    QTest::newRow("profile without incremental vacuum") << true << 1024 * 1024;
}

void TestAttachmentRuns::profileShrinks()
{
    QFETCH(bool, olderProfile);
    QFETCH(int, keptBytes);
    constexpr int kExported = 256 * 1024;
    QJsonArray mails;
    for (int i = 0; i < 8; ++i)
        mails.append(item(43, "IPM.Note", "Groß", {att("h.bin", bytes(keptBytes, 'h'), {{"hidden", true}}),
                                                  att("g.bin", bytes(kExported, char('a' + i)))}));
    test::World w(inbox(mails));
    if (olderProfile) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(w.env.profileFile());
        QVERIFY(db.open());
        // The new auto_vacuum value only takes effect through the VACUUM that follows, which
        // rebuilds the file without it.
        QSqlQuery(db).exec("PRAGMA auto_vacuum=NONE");
        QVERIFY(QSqlQuery(db).exec("VACUUM"));
        db.close();
    }
    // removeDatabase runs after db has left its scope, so no handle to the connection is still
    // alive.
    QSqlDatabase::removeDatabase("older");
    const qint64 size = QFileInfo(w.env.profileFile()).size();
    RunContext ctx = w.context();
    SaveAttachments(ctx);
    QCOMPARE(lastPrompt(w.env), "8 Anlagen gespeichert.");
    const qint64 after = QFileInfo(w.env.profileFile()).size();
    // The file must shrink by more than three quarters of the 8 × 256 KiB exported, i.e. by more
    // than 1,572,864 bytes.
    QVERIFY2(after < size - 8 * kExported * 3 / 4, qPrintable(QStringLiteral("%1 -> %2").arg(size).arg(after)));
    // The last mail still holds its hidden attachment beside the new link.
    QCOMPARE(contents(w, "Posteingang", 8).size(), 2);
}

void TestAttachmentRuns::cleanFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clean");
    QTest::newRow("forbidden characters") << "a\\b/c:d*e?f\"g<h>i|j.pdf" << "abcdefghij.pdf";
    QTest::newRow("control characters") << QString("a\tb\x01" "c.txt") << "abc.txt";
    QTest::newRow("blanks around") << "  Bericht 2024.pdf  " << "Bericht 2024.pdf";
    QTest::newRow("only forbidden") << "<>|" << "ohneName";
    QTest::newRow("only dots") << ".." << "ohneName";
    QTest::newRow("dots and blanks") << " . . " << "ohneName";
    // ä takes two bytes in UTF-8, so 125 of them plus ".pdf" make 254 bytes; 126 would make 256.
    QTest::newRow("too long keeps the extension") << QString(300, u'ä') + ".pdf" << QString(125, u'ä') + ".pdf";
    // Plain ASCII is cut at 255 characters, which is also 255 bytes.
    QTest::newRow("too long without extension") << QString(300, u'x') << QString(255, u'x');
}

void TestAttachmentRuns::cleanFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, clean);
    QCOMPARE(CleanFileName(name), clean);
    // The limit is on the UTF-8 byte length, not the character count.
    QVERIFY(CleanFileName(name).toUtf8().size() <= 255);
}

QTEST_MAIN(TestAttachmentRuns)
#include "tst_attachmentruns.moc"
