// A profile that another program is writing: the store waits for its lock,
// and says in German when the wait runs out.
#include "platform/mailstore/LockHolder.h"
#include "platform/mailstore/MailStore.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/mailstore/ProfileTestUtil.h"
#include "platform/mailstore/SaveGroup.h"
#include "support/TestEnv.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>
#include <thread>

using namespace kw::mailstore;
using kw::test::folderAt;
using kw::test::LockHolder;

namespace {

// The whole profile, with the IDs that a move draws at random blanked.
QString dump(const QString &profile)
{
    static const QRegularExpression ids(QStringLiteral("\"entryId\": *\"[0-9A-F]+\""));
    return QString::fromUtf8(fixture::canonicalJson(fixture::dumpProfile(profile)))
        .replace(ids, QStringLiteral("\"entryId\""));
}

// What a run does to the contacts of the fixture: each gets a job title,
// saved in a group, with an item read between saves.
void saveAllInAGroup(const FolderPtr &contacts)
{
    SaveGroup group(contacts->db());
    const ItemsPtr items = contacts->Items();
    for (int j = 1; j <= items->Count(); ++j) {
        const ItemPtr item = items->Item(j);
        if (item->Class() != itemclass::Contact)
            continue;
        item->set(u"JobTitle", QStringLiteral("Leiter %1").arg(j));
        item->Save();
        group.saved();
    }
    group.commit();
}

void moveFirst(const FolderPtr &contacts)
{
    contacts->Items()->Item(1)->Move(contacts->Folders()->Add("Ablage"));
}

void deleteFirst(const FolderPtr &contacts)
{
    contacts->Items()->Item(1)->Delete();
}

using Write = void (*)(const FolderPtr &);

} // namespace

Q_DECLARE_METATYPE(Write)

class TestProfileLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ProfileDb::setLockTimeout(ProfileDb::kLockTimeoutMs); }

    // Each write that reads before it writes used to fail at once with
    // "database is locked"; now it waits for the other program.
    void writesWaitForAnotherProgram_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("saves in a group") << Write(&saveAllInAGroup);
        QTest::newRow("move") << Write(&moveFirst);
        QTest::newRow("delete") << Write(&deleteFirst);
    }
    void writesWaitForAnotherProgram()
    {
        QFETCH(Write, write);
        kw::test::TestEnv env;
        const QString twin = env.path("twin.sqlite");
        kw::test::openFixture(twin);
        write(folderAt(Application::open(twin)->GetNamespace("MAPI"), "Persönliche Ordner/Kontakte"));
        const QString expected = dump(twin);

        const NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        const FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        LockHolder other(env.profileFile(), 500);
        QVERIFY(other.locked());
        QVERIFY_THROWS_NO_EXCEPTION(write(contacts));
        QCOMPARE(dump(env.profileFile()), expected);
    }

    // The wait ends: the user reads who is in the way, the error log gets
    // SQLite's own words, and nothing of the run reached the file.
    void lockHeldLongerThanTheWaitIsReportedInGerman()
    {
        kw::test::TestEnv env;
        ProfileDb::setLockTimeout(200);
        const NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        const QString before = dump(env.profileFile());
        QString message;
        QString detail;
        {
            LockHolder other(env.profileFile(), 60000);
            try {
                saveAllInAGroup(folderAt(ns, "Persönliche Ordner/Kontakte"));
            } catch (const kw::PlatformError &e) {
                message = e.description();
                detail = e.detail();
            }
        }
        QCOMPARE(message,
                 QStringLiteral("Das Profil \"%1\" wird gerade von einem anderen Programm verwendet. "
                                "Bitte versuchen Sie es später noch einmal.")
                     .arg(env.profileFile()));
        QCOMPARE(detail, QStringLiteral("database is locked"));
        QCOMPARE(dump(env.profileFile()), before);
    }

    // A run holds the write lock only from its first save, and at most
    // SaveGroup::kHoldMs at a time: another program's write waits for that,
    // not for the end of the run, also in a stretch of items without saves.
    void groupLeavesTheLockToOthers_data()
    {
        QTest::addColumn<bool>("saveFirst");
        QTest::newRow("before its first save") << false;
        QTest::newRow("when its time is up") << true;
    }
    void groupLeavesTheLockToOthers()
    {
        QFETCH(bool, saveFirst);
        kw::test::TestEnv env;
        const NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        const FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        SaveGroup group(contacts->db());
        const ItemPtr item = contacts->Items()->Item(1);
        if (saveFirst) {
            item->set(u"JobTitle", "Leiter");
            item->Save();
            group.saved();
            QTest::qWait(SaveGroup::kHoldMs);
        }
        contacts->Items()->Item(2);
        // Waits as long as this thread does not: the lock is free or never.
        std::thread writer([path = env.profileFile()] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(db, 1000);
            sqlite3_exec(db, "INSERT INTO meta(key, value) VALUES ('other program', 'had its turn')", nullptr,
                         nullptr, nullptr);
            sqlite3_close(db);
        });
        writer.join();
        item->set(u"JobTitle", "Leiterin");
        item->Save();
        group.commit();
        QSqlQuery q(contacts->db()->connection());
        QVERIFY(q.exec("SELECT value FROM meta WHERE key = 'other program'") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("had its turn"));
        QCOMPARE(item->text(u"JobTitle"), QStringLiteral("Leiterin"));
    }
};

QTEST_GUILESS_MAIN(TestProfileLock)
#include "tst_profilelock.moc"
