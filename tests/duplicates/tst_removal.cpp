/*
 * Runs the duplicate removal end to end on a test world. RemoveDuplicates scans the ticked folder,
 * fills the list view, and fills the DupEntryIDs and DupStoreIDs state. DeleteDuplicates, or the
 * button handlers, then move or delete the ticked list entries and report through the recorded
 * message box, status lines and error log. Each test builds a fresh World and fills one folder
 * through fillContacts, which also fixes the scan criteria. RemoveDuplicates must run before any
 * removal or click, since those read the state it leaves. With DupEntryIDSave=1 the scan instead
 * writes links and finishes inside RemoveDuplicates.
 */
#include "DupsTestWorld.h"
#include "duplicates/Removal.h"
#include "duplicates/Scan.h"
#include "duplicates/ShowDuplicates.h"
#include "platform/core/PlatformError.h"
#include "platform/mailstore/Fixture.h"
#include "platform/ui/ItemWindow.h"

#include <QtTest>

using namespace kw;
using namespace kw::DupsDel;
using kw::test::at;

namespace {

// Contacts "Name" repeated as given; the first of each name is the oldest
// and so the one kept.
mailstore::FolderRecord fillContacts(test::World &w, const QStringList &names, const QString &folderName = "Kontakte",
                                   const QString &messageClass = "IPM.Contact", int itemClass = 40)
{
    // Both settings are set to 0 before any criterion, so every test starts from the same scan
    // scope whatever the defaults hold.
    w.setAll({"FolderInside=0", "MasterFolder=0"});
    // Only the last-name criterion of the contact scan is on, so two contacts pair exactly when
    // their LastName values are equal; every other criterion is written as 0.
    for (const Criterion &c : scanType(ScanKind::Contacts).criteria)
        w.set(c.setting + (c.setting == "KontakteLastName" ? "=1" : "=0"));
    // The note criteria are set the same way with only the body on. Both scan types are set
    // whatever the folder class, so one helper serves contacts and notes.
    for (const Criterion &c : scanType(ScanKind::Notes).criteria)
        w.set(c.setting + (c.setting == "NotizenBody" ? "=1" : "=0"));
    const auto folder = w.addFolder(folderName, messageClass);
    int minute = 0;
    for (const QString &name : names)
        w.addItem(folder, itemClass, {{itemClass == 40 ? "LastName" : "Body", name}}, at(minute++));
    // The scan works on the ticked folders and the marked message class held by the world, so both
    // must match the new folder.
    w.ticked = {folder};
    w.markedClass = messageClass;
    return folder;
}

// Every item of the profile's top folders as its dump shows it, by EntryID.
QHash<QString, QJsonObject> dumpedItems(test::World &w)
{
    QHash<QString, QJsonObject> items;
    // The dump is read back from the profile file, so it shows what was saved rather than objects
    // held by the test.
    const QJsonObject dump = mailstore::fixture::dumpProfile(w.env.profileFile());
    for (const QJsonValue &store : dump["stores"].toArray()) {
        for (const QJsonValue &folder : store["folders"].toArray()) {
            // Only the folders listed directly under each store are walked, so items in their
            // subfolders do not appear. A repeated EntryID would replace the earlier entry in the
            // hash.
            for (const QJsonValue &item : folder["items"].toArray())
                items.insert(item["entryId"].toString(), item.toObject());
        }
    }
    return items;
}

} // namespace

// Each private slot is one test. A slot ending in _data adds rows that QFETCH reads in the slot of
// the same name.
class TestRemoval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesTickedItems_data();
    void removesTickedItems();
    void secondRemovalReusesTheFolderAndSecondScanFindsNone();
    void failuresAreCountedAndLogged_data();
    void failuresAreCountedAndLogged();
    void notesAreMovedOnce_data();
    void notesAreMovedOnce();
    void noTickedNodeEndsQuietly();
    void unreadableFolderEndsTheRemoval();
    void buttonsDoNothingWhileRemoving();
    void closeEmptiesTheList();
    void viewOpensOnlyASelectedItem_data();
    void viewOpensOnlyASelectedItem();
    void linkModeWritesTheKeptItemsId_data();
    void linkModeWritesTheKeptItemsId();
    void linkModeReportsFailures();
    void linkFailureIsLoggedUnderTheKeptItem_data();
    void linkFailureIsLoggedUnderTheKeptItem();
    void linkLeavesAFieldOfAnotherTypeAlone_data();
    void linkLeavesAFieldOfAnotherTypeAlone();
    void listLimitWarnsOnceAndCountsAllPairs();
};

void TestRemoval::removesTickedItems_data()
{
    QTest::addColumn<QString>("moveSetting");
    QTest::addColumn<QString>("verb");
    // An empty yes-no value must behave like moving, which is why this row expects the same verb
    // as MoveToFolder=1.
    QTest::newRow("move when no yes-no value is stored") << "MoveToFolder=" << "Verschiebe";
    QTest::newRow("move") << "MoveToFolder=1" << "Verschiebe";
    QTest::newRow("delete") << "MoveToFolder=0" << "Lösche";
}

void TestRemoval::removesTickedItems()
{
    QFETCH(QString, moveSetting);
    QFETCH(QString, verb);
    test::World w;
    // Adam is at items 1, 2 and 4, and Berg at 3 and 5. The first of each name stays, so the scan
    // ticks entries 2, 4 and 5.
    const auto folder = fillContacts(w, {"Adam", "Adam", "Berg", "Adam", "Berg"});
    w.set(moveSetting);
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QCOMPARE(tickedItemNumbers(w.view.list), (std::vector<int>{2, 4, 5}));
    // The id of removed item 2 is kept to prove at the end that it no longer resolves in the
    // store.
    const QString kept2 = w.state.DupEntryIDs[2];
    w.view.tick(4, false); // the user keeps one of them after all
    // The call and box records are emptied so the checks below see only what DeleteDuplicates
    // does.
    w.calls.clear();
    w.env.box.shown.clear();

    DeleteDuplicates(ctx);
    // Two are removed: entries 2 and 5, since 4 was unticked.
    QCOMPARE(w.env.box.prompts(), QStringList{"2 Duplikate entfernt."});
    QCOMPARE(w.env.box.shown[0].buttons, 64);
    QCOMPARE(w.env.box.shown[0].title, QString("Fertig!"));
    // What stays, in order: Adam at 1, Berg at 3 and the unticked Adam at 4.
    QCOMPARE(w.fieldOf(folder, "LastName"), (QStringList{"Adam", "Berg", "Adam"}));
    // The status counts within the ticked entries only, so the second of two removals reads "2 von
    // 2".
    QVERIFY(w.view.statuses.contains("Phase 3: " + verb + " Element 2 von 2"));
    QCOMPARE(w.view.statuses.last(), QString("Bereit"));
    QVERIFY(!w.view.visible);
    // The busy switch and the end of the operation are each recorded once, in this order.
    QCOMPARE(w.calls, (QStringList{"SetBusy(yes)", "BeginEndOperation(no)"}));
    // The duplicates folder is looked up by its name among the subfolders of the scanned folder.
    const auto dups = w.ns()->GetFolderFromID(folder.entryId, folder.storeId)->Folders()->find(
        duplicatesFolderName());
    // Deleting must not create the duplicates folder; moving puts both removed items into it.
    if (verb == "Lösche") {
        QVERIFY(!dups);
    } else {
        QVERIFY(dups);
        QCOMPARE(dups->Items()->Count(), 2);
        // Moved items have new identities; the old one no longer resolves.
        QVERIFY(dups->Items()->Item(1)->EntryID() != kept2);
    }
    // In either mode, the remembered id of item 2 now makes the lookup throw PlatformError.
    QVERIFY_THROWS_EXCEPTION(PlatformError, w.ns()->GetItemFromID(kept2, folder.storeId));
}

void TestRemoval::secondRemovalReusesTheFolderAndSecondScanFindsNone()
{
    test::World w;
    const auto folder = fillContacts(w, {"Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    DeleteDuplicates(ctx);
    // The first run moved item 2 away. A new Adam at minute 9 forms a fresh pair with the kept
    // Adam at minute 0.
    w.addItem(folder, 40, {{"LastName", "Adam"}}, at(9));
    w.env.box.shown.clear();
    RemoveDuplicates(ctx);
    DeleteDuplicates(ctx);
    const auto parent = w.ns()->GetFolderFromID(folder.entryId, folder.storeId);
    // The second move found the existing duplicates folder instead of adding another, so one
    // subfolder holds both moved items.
    QCOMPARE(parent->Folders()->Count(), 1);
    QCOMPARE(parent->Folders()->Item(1)->Items()->Count(), 2);
    w.env.box.shown.clear();
    // Only one Adam is left in the scanned folder, and the moved copies in its subfolder form no
    // pair with it. So the third scan reports none and keeps the list hidden.
    RemoveDuplicates(ctx);
    QCOMPARE(w.env.box.prompts(), QStringList{"Keine Duplikate gefunden."});
    QVERIFY(!w.view.visible);
}

void TestRemoval::failuresAreCountedAndLogged_data()
{
    QTest::addColumn<QString>("moveSetting");
    QTest::addColumn<QString>("sub");
    QTest::newRow("move") << "MoveToFolder=1" << "DupsMove";
    QTest::newRow("delete") << "MoveToFolder=0" << "DupsDel";
}

void TestRemoval::failuresAreCountedAndLogged()
{
    QFETCH(QString, moveSetting);
    QFETCH(QString, sub);
    test::World w;
    // Eleven Adams: item 1 stays and items 2 to 11 give ten ticked entries.
    const auto folder = fillContacts(w, QStringList(11, "Adam"));
    w.set(moveSetting);
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QCOMPARE(tickedItemNumbers(w.view.list).size(), size_t(10));
    // Two items vanish after the scan; the removal must not act on the one before them instead.
    w.ns()->GetItemFromID(w.state.DupEntryIDs[4], w.state.DupStoreIDs[4])->Delete();
    // The first fetch of item 7 fails, so that item stays in the folder and is logged.
    mailstore::faults::failFetch(w.state.DupEntryIDs[7], 1);
    w.env.box.shown.clear();
    DeleteDuplicates(ctx);
    // 8 = 10 ticked minus the item deleted after the scan and the one whose fetch failed. These
    // two make up the "2 Elemente" with errors.
    QCOMPARE(w.env.box.prompts(),
             QStringList{"8 Duplikate entfernt.\r\n2 Elemente verursachen einen Fehler. Starten Sie einen weiteren "
                         "Durchlauf, um noch eventuell verbliebene Duplikate zu entfernen."});
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    QCOMPARE(w.env.box.shown[0].title, QString("Hinweis!"));
    // Each of the two failures is logged once, under the sub name of the chosen mode.
    QCOMPARE(int(w.env.errorLog().count("Sub: " + sub)), 2);
    // The item that vanished is logged with the store's not-found error number.
    QVERIFY(w.env.errorLog().contains("Err. No.: " + QString::number(errors::kObjectNotFound) + ", Err. Des.:"));
    // Kept: item 1, plus the one whose fetch failed.
    QCOMPARE(w.fieldOf(folder, "LastName").size(), 2);
}

void TestRemoval::notesAreMovedOnce_data()
{
    QTest::addColumn<bool>("fetchFails");
    QTest::newRow("moved note stays in the duplicates folder") << false;
    QTest::newRow("note that cannot be fetched stays where it was") << true;
}

void TestRemoval::notesAreMovedOnce()
{
    QFETCH(bool, fetchFails);
    test::World w;
    // A notes folder: class 44 fills Body, so the two notes named "Zettel" pair on the body
    // criterion.
    const auto folder = fillContacts(w, {"Zettel", "Zettel"}, "Notizen", "IPM.StickyNote", 44);
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QCOMPARE(tickedItemNumbers(w.view.list), std::vector<int>{2});
    if (fetchFails)
        mailstore::faults::failFetch(w.state.DupEntryIDs[2], 1);
    DeleteDuplicates(ctx);
    const auto parent = w.ns()->GetFolderFromID(folder.entryId, folder.storeId);
    // A moved note leaves one note behind and one in the duplicates folder. A failed fetch leaves
    // both in place, but the duplicates folder was still created and stays empty.
    QCOMPARE(parent->Items()->Count(), fetchFails ? 2 : 1);
    QCOMPARE(parent->Folders()->Item(1)->Items()->Count(), fetchFails ? 0 : 1);
    QCOMPARE(int(w.env.errorLog().count("Sub: DupsMove")), fetchFails ? 1 : 0);
}

void TestRemoval::noTickedNodeEndsQuietly()
{
    test::World w;
    fillContacts(w, {"Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    // Unticking the only entry leaves nothing to remove.
    w.view.tick(2, false);
    w.env.box.shown.clear();
    DeleteDuplicates(ctx);
    // Nothing to do means no box and no error log, yet the window still hides and the status
    // returns to Bereit.
    QVERIFY(w.env.box.shown.isEmpty());
    QVERIFY(!w.view.visible);
    QCOMPARE(w.view.statuses.last(), QString("Bereit"));
    QCOMPARE(w.env.errorLog(), QString());
}

void TestRemoval::unreadableFolderEndsTheRemoval()
{
    test::World w;
    const auto folder = fillContacts(w, {"Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    // The marked folder was deleted from under the list: no folder can be added to it.
    w.state.DupMarkedFolder = std::make_shared<mailstore::Folder>(w.db, mailstore::FolderRecord{});
    w.env.box.shown.clear();
    DeleteDuplicates(ctx);
    // Exactly one error box is shown. The failed folder add is logged under FolderAdd, and both
    // items stay.
    QCOMPARE(w.env.box.shown.size(), 1);
    QCOMPARE(w.env.box.shown[0].buttons, 16);
    QCOMPARE(w.env.box.shown[0].title, QString("Fehler!"));
    QVERIFY(w.env.errorLog().contains("Sub: FolderAdd"));
    QCOMPARE(w.fieldOf(folder, "LastName").size(), 2);
    QVERIFY(!w.view.visible);
    // Even on this early exit the operation is ended last.
    QCOMPARE(w.calls.last(), QString("BeginEndOperation(no)"));
}

void TestRemoval::buttonsDoNothingWhileRemoving()
{
    test::World w;
    const auto folder = fillContacts(w, {"Adam", "Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    int reentered = 0;
    // A click on either button while the removal yields must not touch the list.
    ctx.switchBusy = [&](bool starting) {
        if (!starting)
            return;
        cmdDupDel_Click(ctx);
        cmdDupsClose_Click(ctx);
        // Counts the start calls after which the state still holds more than one id, i.e. the
        // nested close did not empty it mid-run.
        reentered += w.state.DupEntryIDs.size() > 1 ? 1 : 0;
    };
    cmdDupDel_Click(ctx);
    // One start call was made, and the nested clicks left the running removal's list intact.
    QCOMPARE(reentered, 1);
    // Both duplicates of the three Adams were still removed despite the clicks.
    QCOMPARE(w.fieldOf(folder, "LastName").size(), 1);
    QCOMPARE(w.env.box.prompts().last(), QString("2 Duplikate entfernt."));
}

void TestRemoval::closeEmptiesTheList()
{
    test::World w;
    fillContacts(w, {"Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QVERIFY(w.view.visible);
    cmdDupsClose_Click(ctx);
    QVERIFY(!w.view.visible);
    // Closing clears the list nodes. The id arrays are indexed from 1, so size 1 means they hold
    // no entry any more.
    QVERIFY(w.view.list.nodes.isEmpty());
    QCOMPARE(w.state.DupEntryIDs.size(), size_t(1));
    QCOMPARE(w.state.DupStoreIDs.size(), size_t(1));
    QCOMPARE(w.view.statuses.last(), QString("Bereit"));
}

void TestRemoval::viewOpensOnlyASelectedItem_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("sub");
    // key is the view's selected node key, and sub is the sub name expected in the error log,
    // empty when no error is due.
    QTest::newRow("nothing selected") << "" << false << "";
    QTest::newRow("selected item opens") << "K2" << false << "";
    QTest::newRow("item deleted meanwhile") << "K2" << true << "1203";
}

void TestRemoval::viewOpensOnlyASelectedItem()
{
    QFETCH(QString, key);
    QFETCH(bool, deleteFirst);
    QFETCH(QString, sub);
    // The item window must be installed before cmdDupView_Click can open one.
    ui::installItemWindow(); // as the program does at start
    test::World w;
    fillContacts(w, {"Adam", "Adam"});
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    w.env.box.shown.clear();
    if (deleteFirst)
        w.ns()->GetItemFromID(w.state.DupEntryIDs[2], w.state.DupStoreIDs[2])->Delete();
    w.view.selected = key;
    cmdDupView_Click(ctx);
    QCOMPARE(w.env.box.shown.size(), sub.isEmpty() ? 0 : 1);
    QCOMPARE(w.env.errorLog().contains("Sub: 1203"), !sub.isEmpty());
    // Viewing never changes the list; both nodes are still there in every row.
    QCOMPARE(w.view.list.nodes.size(), 2);
    // Any window the click opened is closed so later tests start without it.
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
}

void TestRemoval::linkModeWritesTheKeptItemsId_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("keepOlder");
    QTest::addColumn<QString>("message");
    QTest::newRow("no pairs") << QStringList{"Adam", "Berg"} << true << "Keine Duplikate gefunden.";
    // Adam at 1, 3 and 4 and Berg at 2 and 5: two groups, three links written.
    QTest::newRow("groups of three and two, first member stays")
        << QStringList{"Adam", "Berg", "Adam", "Adam", "Berg"} << true << "Outook ID erfolgreich eingetragen.";
    QTest::newRow("groups of three and two, last member stays")
        << QStringList{"Adam", "Berg", "Adam", "Adam", "Berg"} << false << "Outook ID erfolgreich eingetragen.";
}

void TestRemoval::linkModeWritesTheKeptItemsId()
{
    QFETCH(QStringList, names);
    QFETCH(bool, keepOlder);
    QFETCH(QString, message);
    test::World w;
    const auto folder = fillContacts(w, names);
    // OldDel picks the member of a group that stays: 1 keeps the oldest and 0 the youngest, as
    // keptIndex below computes.
    w.set(keepOlder ? "OldDel=1" : "OldDel=0");
    w.setAll({"DupEntryIDSave=1", "FieldNameEntryID=Dublette von"});
    // A property of that name from an earlier run is reused, not doubled.
    if (names.size() >= 3) {
        // Item 3 is an Adam that is removed in both rows. It gets an old value "alt" under the
        // link's name before the scan.
        auto third = w.ns()->GetFolderFromID(folder.entryId, folder.storeId)->Items()->Item(3);
        third->UserProperties()->Add("Dublette von", 1)->setValue("alt");
        third->Save();
    }
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QCOMPARE(w.env.box.prompts(), QStringList{message});
    QVERIFY(!w.view.visible);
    const auto items = w.ns()->GetFolderFromID(folder.entryId, folder.storeId)->Items();
    for (int j = 1; j <= items->Count(); ++j) {
        const auto item = items->Item(j);
        const auto prop = item->UserProperties()->Find("Dublette von");
        // The oldest or the youngest of the same name stays.
        const int keptIndex = (keepOlder ? names.indexOf(names[j - 1]) : names.lastIndexOf(names[j - 1])) + 1;
        const bool removed = keptIndex != j;
        if (!removed) {
            // A kept item carries no link, except item 3 with its "alt" value.
            QVERIFY(!prop || j == 3);
            continue;
        }
        QVERIFY(prop);
        // The link holds the kept item's EntryID, read from the folder after the run.
        QCOMPARE(prop->Value(), items->Item(keptIndex)->EntryID());
        int count = 0;
        for (int p = 1; p <= item->UserProperties()->Count(); ++p)
            count += item->UserProperties()->Item(p)->Name() == "Dublette von";
        QCOMPARE(count, 1);
    }
}

void TestRemoval::linkModeReportsFailures()
{
    test::World w;
    fillContacts(w, {"Adam", "Adam", "Adam"});
    w.set("DupEntryIDSave=1");
    auto ctx = w.context();
    auto activated = ctx.GetActivatedFolders;
    // The wrapped call arms the save fault only after the working set is built, so the first save
    // made after that fails.
    ctx.GetActivatedFolders = [&](const QString &mode) {
        const WorkingSet set = activated(mode);
        mailstore::faults::failSave({}, 1); // the first write fails
        return set;
    };
    RemoveDuplicates(ctx);
    QCOMPARE(w.env.box.shown.size(), 1);
    // Three Adams give two links; one fails, and the single box opens with the error count.
    QVERIFY(w.env.box.shown[0].prompt.startsWith("1 Elemente verursachen einen Fehler"));
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    const QString log = w.env.errorLog();
    QCOMPARE(int(log.count("Sub: Save Outlook ID")), 1);
    QVERIFY(log.contains("Error No.: "));
    QVERIFY(log.contains(", Outlook ID: " + w.state.DupEntryIDs[1])); // the kept item's, as the link holds
}

void TestRemoval::linkFailureIsLoggedUnderTheKeptItem_data()
{
    QTest::addColumn<bool>("keepOlder");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("failing");
    // kept and failing are 1-based item numbers among the three Adams.
    QTest::newRow("oldest kept, second fails") << true << 1 << 2;
    QTest::newRow("youngest kept, first fails") << false << 3 << 1;
}

void TestRemoval::linkFailureIsLoggedUnderTheKeptItem()
{
    QFETCH(bool, keepOlder);
    QFETCH(int, kept);
    QFETCH(int, failing);
    test::World w;
    const auto folder = fillContacts(w, {"Adam", "Adam", "Adam"});
    w.setAll({"DupEntryIDSave=1", keepOlder ? "OldDel=1" : "OldDel=0"});
    const auto items = w.ns()->GetFolderFromID(folder.entryId, folder.storeId)->Items();
    const QString keptId = items->Item(kept)->EntryID();
    const QString failingId = items->Item(failing)->EntryID();
    // Only the failing item's next save fails. When the youngest is kept, that is item 1, a
    // removed one.
    mailstore::faults::failSave(failingId, 1);
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    // The fault is reset at once so it cannot reach later saves.
    mailstore::faults::reset();
    const QString log = w.env.errorLog();
    QCOMPARE(int(log.count("Error No.: ")), 1);
    // The log entry ends with CRLF after the kept item's id, and the failing item's own id appears
    // nowhere in it.
    QVERIFY2(log.contains(", Outlook ID: " + keptId + "\r\n"), qPrintable(log));
    QVERIFY(!log.contains(failingId));
}

void TestRemoval::linkLeavesAFieldOfAnotherTypeAlone_data()
{
    QTest::addColumn<QString>("setting"); // FieldNameEntryID
    QTest::addColumn<QString>("name"); // of the field one duplicate has already
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    using namespace mailstore::userproptype;
    QTest::newRow("customer number") << "Kundennummer" << "Kundennummer" << Number << "4712";
    QTest::newRow("yes/no field") << "Newsletter" << "Newsletter" << YesNo << "Wahr";
    // The setting differs from the existing field only in case; the field is still matched and
    // left as it is.
    QTest::newRow("number field, name in other case") << "kundennummer" << "Kundennummer" << Number << "4712";
    // Only a text field of that name is overwritten with the link.
    QTest::newRow("text field: written as before") << "Kundennummer" << "Kundennummer" << Text << "K-4712";
}

// Two pairs; the duplicate of the first has the field, the other one none.
void TestRemoval::linkLeavesAFieldOfAnotherTypeAlone()
{
    QFETCH(QString, setting);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, value);
    test::World w;
    // Adam is at items 1 and 3, and Berg at 2 and 4. ids is 0-based, so ids[2] is item 3, the Adam
    // duplicate, and ids[3] is item 4, the Berg duplicate.
    const auto folder = fillContacts(w, {"Adam", "Berg", "Adam", "Berg"});
    w.setAll({"DupEntryIDSave=1", "FieldNameEntryID=" + setting});
    const auto items = w.ns()->GetFolderFromID(folder.entryId, folder.storeId)->Items();
    QStringList ids;
    for (int j = 1; j <= items->Count(); ++j)
        ids << items->Item(j)->EntryID();
    const auto withField = items->Item(3);
    withField->UserProperties()->Add(name, type)->setValue(value);
    withField->Save();
    // Each item's dumped form before the run, compared field by field afterwards.
    const QHash<QString, QJsonObject> before = dumpedItems(w);
    auto ctx = w.context();
    RemoveDuplicates(ctx);
    QHash<QString, QJsonObject> after = dumpedItems(w);

    const bool text = type == mailstore::userproptype::Text;
    // The duplicate without the field gets the link as a text field, and
    // nothing else of it changes.
    const QJsonArray link = after[ids[3]].take("userProperties").toArray();
    QCOMPARE(link.size(), 1);
    QCOMPARE(link[0]["name"].toString(), setting);
    QCOMPARE(link[0]["type"].toInt(1), 1);
    // Item 4 links to the kept Berg, ids[1].
    QCOMPARE(link[0]["value"].toString(), ids[1]);
    QJsonObject expected = before[ids[2]];
    // For a text field, item 3's existing field now holds ids[0], the kept Adam. For other types
    // item 3 must match its dump from before.
    if (text) {
        QJsonArray props = expected["userProperties"].toArray();
        QJsonObject prop = props[0].toObject();
        prop["value"] = ids[0];
        props[0] = prop;
        expected["userProperties"] = props;
    }
    QCOMPARE(after[ids[2]], expected);
    QCOMPARE(after[ids[0]], before[ids[0]]);
    QCOMPARE(after[ids[1]], before[ids[1]]);
    QCOMPARE(after[ids[3]], before[ids[3]]);
    // The run neither adds nor drops an item.
    QCOMPARE(after.size(), before.size());

    const QString log = w.env.errorLog();
    if (text) {
        QCOMPARE(w.env.box.prompts(), QStringList{"Outook ID erfolgreich eingetragen."});
        QCOMPARE(log, QString());
    } else {
        QCOMPARE(w.env.box.prompts(),
                 QStringList{QString::fromUtf8("1 Elemente verursachen einen Fehler; bei ihnen wurde keine ID "
                                               "eingetragen. Näheres steht im Fehlerprotokoll.")});
        QCOMPARE(int(log.count("Sub: Save Outlook ID")), 1);
        QCOMPARE(int(log.count("Error No.: ")), 1);
        // The non-text case logs error 13 under the kept Adam's id and names the field in quotes.
        QVERIFY2(log.contains("Error No.: 13, Outlook ID: " + ids[0]), qPrintable(log));
        QVERIFY2(log.contains('"' + name + QString::fromUtf8("\" ist kein Textfeld")), qPrintable(log));
    }
}

void TestRemoval::listLimitWarnsOnceAndCountsAllPairs()
{
    test::World w;
    // 20000 pairs give 40000 items, more than the view's list may show.
    const int pairs = 20000;
    PairList list;
    // The arrays are indexed from 1 with slot 0 unused. Pair k joins parent 2k-1 with child 2k;
    // pair 3 is items 5 and 6.
    list.parents.assign(size_t(2 * pairs) + 1, 0);
    list.children.assign(size_t(2 * pairs) + 1, 0);
    for (int k = 1; k <= pairs; ++k) {
        list.parents[size_t(k)] = 2 * k - 1;
        list.children[size_t(k)] = 2 * k;
    }
    list.count = pairs;
    const std::vector<QString> displays(size_t(2 * pairs) + 1, QStringLiteral("x"));
    const std::vector<char> remove(size_t(2 * pairs) + 1, 0);
    auto ctx = w.context();
    ShowDuplicates(ctx, list, displays, remove, pairs, "Task");
    QCOMPARE(w.env.box.prompts(),
             QStringList{"Es werden nur die ersten 32.767 Elemente angezeigt. Starten Sie nach der Bereinigung "
                         "dieser Elemente einen weiteren Durchlauf um alle Duplikate zu entfernen."});
    QCOMPARE(w.env.box.shown[0].buttons, 48);
    QCOMPARE(w.view.statuses.last(), QString("20000 Duplikate gefunden..."));
    // The warning comes once, the view stops at 32768 nodes, and the status still counts all 20000
    // pairs.
    QCOMPARE(w.view.list.nodes.size(), 32768);
    QVERIFY(w.view.visible);
}

QTEST_MAIN(TestRemoval)
#include "tst_removal.moc"
