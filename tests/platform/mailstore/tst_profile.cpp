/*
 * Exercises the mail store's object model against real profile files, each test in its own
 * temporary environment. It covers creating and opening profiles and refusing foreign or
 * unreadable files without touching them. It checks the German messages that name the path at
 * fault, ID lookups, moves, deletes and saves (including two snapshots of one item), and typed
 * field access. Most tests start from the fixture profile. errorNumber runs a lambda and yields
 * the number of the error it raises, which is compared with kw::errors constants or with zero.
 * Tests that rely on file permissions run as an ordinary user and skip when they cannot.
 */
#include "platform/mailstore/MailStore.h"
#include "platform/mailstore/ProfileTestUtil.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace kw::mailstore;
using kw::test::errorNumber;
using kw::test::folderAt;

class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A path with no file behind it is created as a new profile with one root store that holds the
    // German default folders.
    void missingProfileGetsTheDefaultStore()
    {
        kw::test::TestEnv env;
        ApplicationPtr app = Application::open(env.profileFile());
        QCOMPARE(app->Version(), QStringLiteral("16.0"));
        // The file exists only after open, so open creates the profile rather than just reading
        // it.
        QVERIFY(QFile::exists(env.profileFile()));
        FoldersPtr stores = app->GetNamespace("MAPI")->Folders();
        QCOMPARE(stores->Count(), 1);
        FolderPtr root = stores->Item(1);
        QCOMPARE(root->Name(), QStringLiteral("Persönliche Ordner"));
        QStringList names;
        for (FolderPtr f : root->Folders())
            names << f->Name();
        // QVERIFY2 prints the missing folder's name when the check fails.
        for (const char *n : {"Posteingang", "Kalender", "Kontakte", "Aufgaben", "Notizen", "Journal", "Gesendete Objekte"})
            QVERIFY2(names.contains(QString::fromUtf8(n)), n);
        QCOMPARE(root->Folders()->Item("Kontakte")->DefaultMessageClass(), QStringLiteral("IPM.Contact"));
        // The journal folder defaults to IPM.Activity, the same base class the kind table gives
        // the journal kind.
        QCOMPARE(root->Folders()->Item("Journal")->DefaultMessageClass(), QStringLiteral("IPM.Activity"));
    }

    void foreignFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Three kinds of file that are not profiles: plain text, zero bytes, and a valid SQLite
        // file that lacks the profile's tables.
        QTest::newRow("text file") << QByteArray("Adressen\nMax;Mustermann\n");
        QTest::newRow("empty file") << QByteArray();
        QByteArray otherDb;
        {
            // An SQLite database of some other program.
            kw::test::TestEnv env;
            const QString path = env.path("other.db");
            {
                // A named connection keeps the default connection untouched. Closing it inside the
                // inner block lets the QSqlDatabase handle die before removeDatabase, which Qt
                // expects.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
                db.setDatabaseName(path);
                db.open();
                QSqlQuery(db).exec("CREATE TABLE t(x)");
                db.close();
            }
            QSqlDatabase::removeDatabase("other");
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            otherDb = f.readAll();
        }
        QTest::newRow("other sqlite database") << otherDb;
    }
    void foreignFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, content);
        kw::test::TestEnv env;
        QFile f(env.profileFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Any nonzero error number counts as a refusal here; which number is not pinned down.
        QVERIFY(errorNumber([&] { Application::open(env.profileFile()); }) != 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes must be exactly what was written: a refused open neither initialises nor
        // truncates the foreign file.
        QCOMPARE(f.readAll(), content);
    }

    // A valid profile the program cannot open or read is reported as such,
    // in German with the file or folder in the way, and not as a foreign
    // file; the system's reason is the detail for the error log.
    void unreadableProfileIsNotCalledForeign_data()
    {
        QTest::addColumn<QString>("obstacle");
        // The placeholders are filled with replace rather than arg, because arg fills the
        // lowest-numbered placeholder present, so a row holding only %2 would get the profile
        // path.
        QTest::addColumn<QString>("reason"); // %1 the profile, %2 its folder
        QTest::addColumn<QString>("detail");
        QTest::newRow("directory in place of the write-ahead log")
            << "wal directory"
            << "An der Stelle seiner Hilfsdatei \"%1-wal\" steht ein Ordner."
            << "Is a directory";
        QTest::newRow("directory in place of the profile") << "profile directory"
                                                           << "\"%1\" ist ein Ordner, keine Datei."
                                                           << "Is a directory";
        QTest::newRow("no read permission") << "unreadable"
                                            << "Die Datei darf nicht gelesen werden."
                                            << "Permission denied";
        QTest::newRow("folder not writable") << "read-only folder"
                                             << "In den Ordner \"%2\" darf nicht geschrieben werden."
                                             << "";
    }
    void unreadableProfileIsNotCalledForeign()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        kw::test::TestEnv env;
        const QString folder = env.path("profil");
        const QString profile = folder + "/profile.sqlite";
        Application::open(profile); // made and closed again
        QFile file(profile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The original bytes are kept to prove after the failed open that the profile was left
        // untouched.
        const QByteArray before = file.readAll();
        file.close();
        const auto permissions = QFile::permissions(folder);
        // Read and search for everyone but write for no one: the folder stays listable, yet
        // nothing new can be created in it.
        const auto everyone = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        // Each row blocks the open in its own way. The real profile is renamed aside in the
        // directory row so it can be put back.
        if (obstacle == "wal directory")
            QVERIFY(QDir().mkdir(profile + "-wal"));
        else if (obstacle == "profile directory")
            QVERIFY(QFile::rename(profile, profile + ".aside") && QDir().mkdir(profile));
        else if (obstacle == "unreadable")
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        else
            QVERIFY(QFile::setPermissions(folder, everyone));

        QString message;
        QString why;
        long number = 0;
        {
            // Permission bits do not bind root, so without an ordinary user the obstacles would
            // not apply and the test is skipped.
            kw::test::AsOrdinaryUser user(env.path(""));
            if (!user.ok())
                QSKIP("cannot leave root here");
            try {
                Application::open(profile);
            } catch (const kw::PlatformError &e) {
                message = e.description();
                why = e.detail();
                number = e.number();
            }
        }
        // All obstacles are undone before any comparison, because a failing QCOMPARE returns at
        // once and would leave a tree the environment might not remove.
        QFile::setPermissions(folder, permissions);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // rmdir simply fails in rows without that directory, so it runs unconditionally.
        QDir().rmdir(profile + "-wal");
        if (obstacle == "profile directory")
            QVERIFY(QDir().rmdir(profile) && QFile::rename(profile + ".aside", profile));
        // Expected message: the fixed German lead sentence with the profile path, then the row's
        // reason with both placeholders filled.
        QCOMPARE(message,
                 QStringLiteral("Das Profil \"%1\" kann nicht geöffnet oder gelesen werden. ").arg(profile)
                     + QString(reason).replace("%1", profile).replace("%2", folder));
        QVERIFY2(why.contains(detail), qPrintable(why));
        // Every row, the directory cases included, must report kPermissionDenied rather than the
        // error for a foreign file.
        QCOMPARE(number, kw::errors::kPermissionDenied);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // With the obstacle gone the profile opens again with its one store, so the failed attempt
        // damaged nothing.
        QCOMPARE(Application::open(profile)->GetNamespace("MAPI")->Folders()->Count(), 1);
    }

    // A missing profile that cannot be made names the profile the user
    // asked for (not the file it is built under) and what is in its way.
    void missingProfileThatCannotBeMadeSaysWhy_data()
    {
        QTest::addColumn<QString>("place"); // of the profile, below the test's folder
        QTest::addColumn<QString>("reason"); // %1 the test's folder
        QTest::addColumn<long>("number");
        // The folder exists but no one may write to it, so the profile file cannot be created
        // there.
        QTest::newRow("folder not writable")
            << "profil/profile.sqlite"
            << "In den Ordner \"%1/profil\" darf nicht geschrieben werden." << kw::errors::kPermissionDenied;
        // A plain file stands where the profile's folder should be; the number differs from the
        // permission case.
        QTest::newRow("a file in place of its folder")
            << "notes.txt/profile.sqlite"
            << "\"%1/notes.txt\" ist eine Datei, kein Ordner." << kw::errors::kPathNotFound;
        // The blocking file is two levels up. The message must still name that file, not the
        // missing folder directly above the profile.
        QTest::newRow("a file in place of a folder above")
            << "notes.txt/kontorwerk/profile.sqlite"
            << "\"%1/notes.txt\" ist eine Datei, kein Ordner." << kw::errors::kPathNotFound;
    }
    void missingProfileThatCannotBeMadeSaysWhy()
    {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        QFETCH(long, number);
        kw::test::TestEnv env;
        // Made absolute because the expected message contains the profile path exactly as it was
        // passed to open.
        const QString base = QFileInfo(env.path("")).absoluteFilePath();
        QVERIFY(QDir().mkdir(env.path("profil")));
        // The profil folder gets read and search only, while notes.txt is an empty file used as
        // the obstacle in the other two rows.
        QVERIFY(QFile::setPermissions(env.path("profil"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther));
        QFile notes(env.path("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        const QString profile = base + "/" + place;

        QString message;
        long thrown = 0;
        {
            kw::test::AsOrdinaryUser user(env.path(""));
            if (!user.ok())
                QSKIP("cannot leave root here");
            // The inner catch only records the description and rethrows, so errorNumber still sees
            // the error and yields its number.
            thrown = errorNumber([&] {
                try {
                    Application::open(profile);
                } catch (const kw::PlatformError &e) {
                    message = e.description();
                    throw;
                }
            });
        }
        QCOMPARE(message,
                 QStringLiteral("Das Profil \"%1\" fehlt und kann nicht angelegt werden. ").arg(profile)
                     + reason.arg(base));
        QCOMPARE(thrown, number);
        // The read-only folder must stay empty in every row: a failed create leaves no partial
        // file behind.
        QCOMPARE(QDir(env.path("profil")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A profile the user may read but not write opens; the first write
    // says that it cannot be changed, and why, and changes nothing.
    void readOnlyProfileRefusesItsFirstWrite()
    {
        kw::test::TestEnv env;
        const QString profile = env.path("profil/profile.sqlite");
        kw::test::openFixture(profile);
        // Everyone may write to the folder, so only the file's own mode stands in the way.
        QVERIFY(QFile::setPermissions(env.path("profil"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(profile, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        // The profile's content is dumped as canonical JSON before the attempt and compared after
        // it.
        const QByteArray before = kw::mailstore::fixture::canonicalJson(kw::mailstore::fixture::dumpProfile(profile));

        QString message;
        QString why;
        {
            kw::test::AsOrdinaryUser user(env.path(""));
            if (!user.ok())
                QSKIP("cannot leave root here");
            NameSpacePtr ns = Application::open(profile)->GetNamespace("MAPI");
            ItemPtr contact = folderAt(ns, "Persönliche Ordner/Kontakte")->Items()->Item(1);
            // Opening and setting a field in memory both succeed; the failure is expected only
            // when Save writes.
            contact->set(u"JobTitle", "Leiter");
            try {
                contact->Save();
            } catch (const kw::PlatformError &e) {
                message = e.description();
                why = e.detail();
            }
        }
        QCOMPARE(message,
                 QStringLiteral("Das Profil \"%1\" kann nicht geändert werden. Die Datei ist schreibgeschützt.")
                     .arg(profile));
        // The detail carries SQLite's own reason; contains allows for the surrounding text.
        QVERIFY2(why.contains("readonly database"), qPrintable(why));
        // The owner gets write access back so the environment can clean up; the dump compares
        // content, not permissions.
        QFile::setPermissions(profile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(kw::mailstore::fixture::canonicalJson(kw::mailstore::fixture::dumpProfile(profile)), before);
    }

    void itemIdsInEitherCase_data()
    {
        QTest::addColumn<bool>("lowerEntry");
        QTest::addColumn<bool>("lowerStore");
        QTest::addColumn<bool>("withStore");
        QTest::newRow("upper case") << false << false << true;
        QTest::newRow("lower-case entry") << true << false << true;
        QTest::newRow("lower-case store") << false << true << true;
        // Without a store ID the lookup must find the right store by itself; the entry is
        // lower-cased as well.
        QTest::newRow("no store given") << true << false << false;
    }
    void itemIdsInEitherCase()
    {
        QFETCH(bool, lowerEntry);
        QFETCH(bool, lowerStore);
        QFETCH(bool, withStore);
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        ItemPtr first = contacts->Items()->Item(1);
        QString entry = first->EntryID();
        QString store = contacts->StoreID();
        // IDs are handed out in upper case, so lower-casing them below tests that lookups ignore
        // case.
        QCOMPARE(entry, entry.toUpper());
        QCOMPARE(first->storeId(), store);
        if (lowerEntry)
            entry = entry.toLower();
        if (lowerStore)
            store = store.toLower();
        ItemPtr again = ns->GetItemFromID(entry, withStore ? store : QString());
        QCOMPARE(again->EntryID(), first->EntryID());
        QCOMPARE(again->text(u"FullName"), QStringLiteral("Dr. Max Mustermann"));
        // The folder lookup always uses a lower-case ID, with or without the store, in every row.
        FolderPtr f = ns->GetFolderFromID(contacts->EntryID().toLower(), withStore ? store : QString());
        QCOMPARE(f->Name(), QStringLiteral("Kontakte"));
    }

    void unknownIdsFail_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("made-up item") << "item";
        // A real entry ID paired with the Archiv store must fail, so the store argument restricts
        // where the item is looked for.
        QTest::newRow("item in another store") << "wrongstore";
        QTest::newRow("made-up folder") << "folder";
    }
    void unknownIdsFail()
    {
        QFETCH(QString, what);
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        const QString archiveStore = ns->Folders()->Item("Archiv")->StoreID();
        const QString entry = contacts->Items()->Item(1)->EntryID();
        long number = 0;
        if (what == "item")
            number = errorNumber([&] { ns->GetItemFromID("00AB", contacts->StoreID()); });
        else if (what == "wrongstore")
            number = errorNumber([&] { ns->GetItemFromID(entry, archiveStore); });
        else
            number = errorNumber([&] { ns->GetFolderFromID("00AB", contacts->StoreID()); });
        // Each row must yield kObjectNotFound specifically, not just some error.
        QCOMPARE(number, kw::errors::kObjectNotFound);
    }

    void moveGivesANewEntryId()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        FolderPtr target = contacts->Folders()->Add("Duplikate (erstellt von Kontorwerk)");
        const int before = contacts->Items()->Count();
        ItemPtr item = contacts->Items()->Item(2);
        const QString oldId = item->EntryID();
        item->set(u"JobTitle", "Leiter"); // pending change travels with the move
        item->Move(target);
        // A move gives the item a new entry ID, and the old one stops resolving.
        QVERIFY(item->EntryID() != oldId);
        QCOMPARE(errorNumber([&] { ns->GetItemFromID(oldId); }), kw::errors::kObjectNotFound);
        // Found through its new ID, the item carries its stored fields and also the change set
        // before the move, without any Save.
        ItemPtr moved = ns->GetItemFromID(item->EntryID(), target->StoreID());
        QCOMPARE(moved->text(u"LastName"), QStringLiteral("O'Brien"));
        QCOMPARE(moved->text(u"JobTitle"), QStringLiteral("Leiter"));
        QCOMPARE(moved->Parent()->Name(), target->Name());
        QCOMPARE(contacts->Items()->Count(), before - 1);
        // The target was just created, so it holds only the moved item.
        QCOMPARE(target->Items()->Count(), 1);
        // the stale snapshot of the old place cannot be saved back
        QCOMPARE(errorNumber([&] { ns->GetItemFromID(oldId)->Save(); }), kw::errors::kObjectNotFound);
    }

    void moveOfAnItemDeletedMeanwhileFails_data()
    {
        QTest::addColumn<bool>("pendingChange");
        QTest::newRow("unchanged snapshot") << false;
        QTest::newRow("snapshot with a pending change") << true;
    }
    void moveOfAnItemDeletedMeanwhileFails()
    {
        QFETCH(bool, pendingChange);
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr notes = folderAt(ns, "Persönliche Ordner/Notizen");
        FolderPtr target = notes->Folders()->Add("Ziel");
        ItemPtr note = notes->Items()->Item(1);
        // Another connection (another window or program) deletes it for good.
        env.ns()->GetItemFromID(note->EntryID())->Delete();
        // With a pending change, the move must still fail instead of writing the edited snapshot
        // into the target.
        if (pendingChange)
            note->setBody("geändert");
        QString message;
        try {
            note->Move(target);
        } catch (const kw::PlatformError &e) {
            message = e.description();
        }
        // The German message must begin with the not-found text; startsWith leaves room for detail
        // after it.
        QVERIFY2(message.startsWith("Das Element wurde nicht gefunden"), qPrintable(message));
        // In both rows nothing may arrive in the target folder.
        QCOMPARE(target->Items()->Count(), 0);
    }

    // The fixture's store has no deleted items: there a delete is final.
    void deleteRemovesTheItem()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemsPtr items = folderAt(ns, "Persönliche Ordner/Notizen")->Items();
        ItemPtr note = items->Item(1);
        // A second snapshot of the same item, taken before the delete.
        ItemPtr sameNote = ns->GetItemFromID(note->EntryID());
        note->Delete();
        QCOMPARE(folderAt(ns, "Persönliche Ordner/Notizen")->Items()->Count(), 0);
        QCOMPARE(errorNumber([&] { ns->GetItemFromID(note->EntryID()); }), kw::errors::kObjectNotFound);
        // Saving the deleted snapshot itself fails with some error.
        QVERIFY(errorNumber([&] { note->Save(); }) != 0);
        // The other snapshot, though changed, must not bring the item back: its Save fails as not
        // found and the folder stays empty.
        sameNote->setBody("wieder da?");
        QCOMPARE(errorNumber([&] { sameNote->Save(); }), kw::errors::kObjectNotFound);
        QCOMPARE(folderAt(ns, "Persönliche Ordner/Notizen")->Items()->Count(), 0);
    }

    void saveFailingInsideItsTransactionLeavesLaterSavesWorking()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemsPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte")->Items();
        ItemPtr gone = contacts->Item(1);
        ItemPtr other = contacts->Item(2);
        // Deleted through the second connection, so the snapshot in gone still believes the item
        // exists.
        env.ns()->GetItemFromID(gone->EntryID())->Delete();
        gone->set(u"JobTitle", "Leiter");
        // The failing Save runs inside its transaction; the later save on this connection must
        // still commit.
        QCOMPARE(errorNumber([&] { gone->Save(); }), kw::errors::kObjectNotFound);
        other->set(u"JobTitle", "Leiterin");
        other->Save();
        // read through another connection: committed, not left in an open transaction
        ItemPtr back = env.ns()->GetItemFromID(other->EntryID());
        QCOMPARE(back->text(u"JobTitle"), QStringLiteral("Leiterin"));
    }

    void deleteGoesToDeletedItemsFirst()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = Application::open(env.profileFile())->GetNamespace("MAPI"); // a new profile with its default folders
        FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        FolderPtr bin = folderAt(ns, "Persönliche Ordner/Gelöschte Objekte");
        // Add makes an unsaved item; Save stores it and gives it the entry ID recorded below.
        ItemPtr item = contacts->Items()->Add();
        item->set(u"LastName", "Meier");
        item->Save();
        const QString oldId = item->EntryID();

        // In a store with a deleted items folder, Delete moves the item there under a new ID, so
        // the old ID no longer resolves.
        item->Delete();
        QCOMPARE(contacts->Items()->Count(), 0);
        QCOMPARE(errorNumber([&] { ns->GetItemFromID(oldId); }), kw::errors::kObjectNotFound);
        QCOMPARE(bin->Items()->Count(), 1);
        ItemPtr kept = bin->Items()->Item(1);
        QCOMPARE(kept->text(u"LastName"), QStringLiteral("Meier"));
        // The deleted snapshot can no longer be saved.
        QVERIFY(errorNumber([&] { item->Save(); }) != 0);

        // Deleting in the deleted items, or in a folder below them, is final.
        FolderPtr below = bin->Folders()->Add("Alt");
        // Moved into a subfolder of the bin so that final deletion is checked below the bin too.
        kept->Move(below);
        kept->Delete();
        QCOMPARE(below->Items()->Count(), 0);
        QCOMPARE(bin->Items()->Count(), 0);
        QCOMPARE(errorNumber([&] { ns->GetItemFromID(kept->EntryID()); }), kw::errors::kObjectNotFound);
    }

    void savingASnapshotKeepsWhatAnotherSaved_data()
    {
        // Two snapshots of one item: the other one's change is saved first,
        // then this one saves a field of its own.
        QTest::addColumn<QString>("otherChange");
        QTest::newRow("user property added") << "add";
        QTest::newRow("user property deleted") << "delete";
        QTest::newRow("message class changed") << "class";
        QTest::newRow("field this one sets to the text it has") << "field";
    }
    void savingASnapshotKeepsWhatAnotherSaved()
    {
        QFETCH(QString, otherChange);
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemPtr mine = folderAt(ns, "Persönliche Ordner/Kontakte")->Items()->Item(1);
        ItemPtr other = ns->GetItemFromID(mine->EntryID());
        const QString department = mine->text(u"Department");
        // The other snapshot changes one thing and saves first; mine, read earlier, then saves
        // only JobTitle.
        if (otherChange == "field")
            other->set(u"Department", "Einkauf");
        else if (otherChange == "add")
            other->UserProperties()->Add("Outlook ID (created by Kontorwerk)")->setValue("00AB");
        else if (otherChange == "delete")
            other->UserProperties()->Find("KW Backup Fullname")->Delete();
        else
            other->setMessageClass("IPM.Contact.Kunde");
        other->Save();
        mine->set(u"JobTitle", "Leiter");
        mine->set(u"Department", department); // no change: not written
        mine->Save();
        ItemPtr back = ns->GetItemFromID(mine->EntryID());
        QCOMPARE(back->text(u"JobTitle"), QStringLiteral("Leiter"));
        // Each check expects the other snapshot's change to survive. Mine writes only the fields
        // it changed, so the stale values it holds are never written back.
        QCOMPARE(back->text(u"Department"), otherChange == "field" ? QStringLiteral("Einkauf") : department);
        QCOMPARE(bool(back->UserProperties()->Find("Outlook ID (created by Kontorwerk)")), otherChange == "add");
        // The fixture's contact has this user property, and it must stay unless the other snapshot
        // deleted it.
        QCOMPARE(bool(back->UserProperties()->Find("KW Backup Fullname")), otherChange != "delete");
        QCOMPARE(back->MessageClass(),
                 otherChange == "class" ? QStringLiteral("IPM.Contact.Kunde") : QStringLiteral("IPM.Contact"));
    }

    void addedItemTakesTheFolderClass_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("messageClass");
        QTest::newRow("calendar") << "Persönliche Ordner/Kalender" << 26 << "IPM.Appointment";
        // A subfolder whose default is a custom form: the new item takes that message class but
        // the contact kind's class number.
        QTest::newRow("custom contact form") << "Persönliche Ordner/Kontakte/Kunden" << 40 << "IPM.Contact.Kunde";
        QTest::newRow("journal") << "Persönliche Ordner/Journal" << 42 << "IPM.Activity";
    }
    void addedItemTakesTheFolderClass()
    {
        QFETCH(QString, folder);
        QFETCH(int, cls);
        QFETCH(QString, messageClass);
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr f = folderAt(ns, folder);
        const int before = f->Items()->Count();
        // Add takes class and message class from the folder but stores nothing until Save, so the
        // entry ID is still empty.
        ItemPtr item = f->Items()->Add();
        QCOMPARE(item->Class(), cls);
        QCOMPARE(item->MessageClass(), messageClass);
        QVERIFY(item->EntryID().isEmpty());
        QCOMPARE(f->Items()->Count(), before); // nothing stored before Save
        item->setSubject("Neu");
        item->Save();
        // Save assigns an entry ID and a creation time and appends the item. With 1-based
        // numbering it is found at before + 1.
        QVERIFY(!item->EntryID().isEmpty());
        QVERIFY(item->CreationTime().isValid());
        QCOMPARE(f->Items()->Count(), before + 1);
        QCOMPARE(f->Items()->Item(before + 1)->Subject(), QStringLiteral("Neu"));
    }

    void classComesFromTheKind()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemsPtr items = folderAt(ns, "Persönliche Ordner/Kontakte")->Items();
        ItemPtr list = items->Find("[Subject] = 'Team Süd'");
        QVERIFY(list);
        // The fixture's distribution list, found by subject, reports the distribution list class.
        QCOMPARE(list->Class(), 69);
        ItemPtr c = items->Item(1);
        // Changing the message class to a mail class and saving leaves the class at the contact
        // kind's 40, both through Class() and through the class field.
        c->setMessageClass("IPM.Note");
        c->Save();
        ItemPtr back = ns->GetItemFromID(c->EntryID());
        QCOMPARE(back->MessageClass(), QStringLiteral("IPM.Note"));
        QCOMPARE(back->Class(), 40);
        QCOMPARE(back->get(u"class").toInt(), 40);
    }

    void fieldsByNameAndType()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemPtr mail = folderAt(ns, "Persönliche Ordner/Posteingang")->Items()->Item(1);
        // Field names match regardless of case. text gives a date in German day.month.year form
        // with the time, while get gives a UTC QDateTime.
        QCOMPARE(mail->text(u"RECEIVEDTIME"), QStringLiteral("02.03.2024 09:16:30"));
        QCOMPARE(mail->get(u"receivedtime").toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(9, 16, 30), Qt::UTC));
        QCOMPARE(mail->text(u"to"), QStringLiteral("Erika Musterfrau"));
        // An unknown field name is an invalid argument, not an empty value.
        QCOMPARE(errorNumber([&] { mail->text(u"Nonsense"); }), kw::errors::kInvalidArgument);
        ItemPtr appt = folderAt(ns, "Persönliche Ordner/Kalender")->Items()->Item(1);
        QCOMPARE(appt->get(u"AllDayEvent").toBool(), true);
        // A boolean read as text gives the German word for false.
        QCOMPARE(appt->text(u"ReminderSet"), QStringLiteral("Falsch"));
        QCOMPARE(appt->get(u"BusyStatus").toInt(), 0);
        ItemPtr contact = folderAt(ns, "Persönliche Ordner/Kontakte")->Items()->Item(2);
        QCOMPARE(contact->text(u"Birthday"), QStringLiteral("01.01.4501"));
        // a failed write leaves the field as it was
        QCOMPARE(errorNumber([&] { contact->set(u"Birthday", "nächste Woche"); }), kw::errors::kTypeMismatch);
        QCOMPARE(contact->text(u"Birthday"), QStringLiteral("01.01.4501"));
        // The refused write changed nothing, so the item still counts as saved.
        QVERIFY(contact->Saved());
        // A short date without leading zeros is accepted and reads back as 07.01.1980.
        contact->set(u"Birthday", "7.1.1980");
        contact->Save();
        QCOMPARE(ns->GetItemFromID(contact->EntryID())->text(u"Birthday"), QStringLiteral("07.01.1980"));
        // Writing the fixture's value back must also store and read back unchanged.
        contact->set(u"Birthday", "01.01.4501");
        contact->Save();
        QCOMPARE(ns->GetItemFromID(contact->EntryID())->text(u"Birthday"), QStringLiteral("01.01.4501"));
    }

    void folderLookupAndAdd()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        FolderPtr contacts = folderAt(ns, "Persönliche Ordner/Kontakte");
        FoldersPtr subs = contacts->Folders();
        // find returns null for a missing folder, whereas Item throws kObjectNotFound.
        QVERIFY(!subs->find("Duplikate"));
        QCOMPARE(errorNumber([&] { subs->Item("Duplikate"); }), kw::errors::kObjectNotFound);
        FolderPtr made = subs->Add("Duplikate");
        // A new subfolder takes the contacts folder's message class and IPF.Contact container
        // class and lives in the same store.
        QCOMPARE(made->DefaultMessageClass(), QStringLiteral("IPM.Contact"));
        QCOMPARE(made->containerClass().value_or(QString()), QStringLiteral("IPF.Contact"));
        QCOMPARE(made->StoreID(), contacts->StoreID());
        // Item matches folder names regardless of case.
        QCOMPARE(contacts->Folders()->Item("duplikate")->EntryID(), made->EntryID());
        // A second folder with the same name is refused, and so is a new folder at the top level
        // beside the stores.
        QVERIFY(errorNumber([&] { contacts->Folders()->Add("Duplikate"); }) != 0);
        QVERIFY(errorNumber([&] { ns->Folders()->Add("Neu"); }) != 0);
        // A folder without a container class yields an empty optional, not an empty string.
        QVERIFY(!folderAt(ns, "Persönliche Ordner/Ohne Klasse")->containerClass().has_value());
        // other users' stores are not among the roots
        QStringList roots;
        for (FolderPtr f : ns->Folders())
            roots << f->Name();
        QCOMPARE(roots, (QStringList{"Persönliche Ordner", "Archiv"}));
    }

    void folderHeldAfterTheApplicationIsGone()
    {
        kw::test::TestEnv env;
        kw::test::openFixture(env.profileFile());
        FolderPtr held;
        {
            ApplicationPtr app = Application::open(env.profileFile());
            // The application and namespace go out of scope here; the folder must still read its
            // items afterwards.
            held = app->GetNamespace("MAPI")->GetDefaultFolder(defaultfolder::Calendar);
        }
        QCOMPARE(held->Items()->Count(), 2);
        QCOMPARE(held->Items()->Item(2)->Subject(), QStringLiteral("Jour fixe"));
    }

    void versionAndNamespace()
    {
        kw::test::TestEnv env;
        kw::test::openFixture(env.profileFile());
        // The default applies to applications opened afterwards. Each application keeps the
        // version it was opened with, and setVersion changes only that one.
        Application::setDefaultVersion("10.0.6626");
        const ApplicationPtr old = Application::open(env.profileFile());
        Application::setDefaultVersion("16.0");
        QCOMPARE(old->Version(), QStringLiteral("10.0.6626"));
        const ApplicationPtr app = Application::open(env.profileFile());
        QCOMPARE(app->Version(), QStringLiteral("16.0"));
        app->setVersion("11.0");
        QCOMPARE(app->Version(), QStringLiteral("11.0"));
        QCOMPARE(old->Version(), QStringLiteral("10.0.6626"));
        // Only the MAPI namespace is offered; any other name fails.
        QVERIFY(errorNumber([&] { app->GetNamespace("CDO"); }) != 0);
    }

    void inspectorShowsTheItem()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        QStringList shown;
        // The hook is static and is cleared right after use, so later calls never reach this
        // lambda and its reference to the local list.
        Inspector::setDisplayHook([&](const ItemPtr &item) { shown << item->EntryID(); });
        ItemPtr item = ns->GetDefaultFolder(defaultfolder::Tasks)->Items()->Item(1);
        item->GetInspector()->Display();
        Inspector::setDisplayHook({});
        QCOMPARE(shown, QStringList{item->EntryID()});
        // Without a hook nothing would show: that is an error, not a no-op.
        QVERIFY(errorNumber([&] { item->GetInspector()->Display(); }) != 0);
    }

    void itemsInStableOrder()
    {
        kw::test::TestEnv env;
        NameSpacePtr ns = kw::test::openFixture(env.profileFile());
        ItemsPtr items = folderAt(ns, "Persönliche Ordner/Kontakte")->Items();
        QStringList first, second;
        // Records the order before a save, to compare with the order after it.
        for (ItemPtr i : items)
            first << i->EntryID();
        ItemPtr changed = items->Item(1);
        changed->set(u"LastName", "Zuletzt");
        changed->Save(); // saving does not move an item to the end
        for (ItemPtr i : folderAt(ns, "Persönliche Ordner/Kontakte")->Items())
            second << i->EntryID();
        QCOMPARE(second, first);
        // Items are numbered from 1, so both 0 and Count() + 1 are invalid arguments.
        QCOMPARE(errorNumber([&] { items->Item(0); }), kw::errors::kInvalidArgument);
        QCOMPARE(errorNumber([&] { items->Item(items->Count() + 1); }), kw::errors::kInvalidArgument);
    }
};

// Runs the tests without a GUI application. The moc include supplies the meta data that lets QTest
// find the slots.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
