/*
 * Checks the item-kind table against a fixed list. For each class number it expects a name, a base
 * message class and a safe item class. It also expects lookups by message class to ignore case and
 * accept a dotted suffix, and ItemSchema to accept the class. A second test expects exactly eight
 * kinds, and expects unknown numbers to find nothing, give empty strings and make itemKind throw
 * PlatformError.
 */
#include "platform/core/PlatformError.h"
#include "platform/mailstore/ItemKinds.h"
#include "platform/mailstore/ItemSchema.h"

#include <QTest>

using namespace kw::mailstore;

// The classes, message classes and safe items the tools and stored profiles
// have always used, written out here so a slip in the table shows.
class TestItemKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKind_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("safeItem");
        QTest::newRow("appointment") << 26 << "Appointment" << "IPM.Appointment" << "KWSafe3.SafeAppointmentItem";
        QTest::newRow("contact") << 40 << "Contact" << "IPM.Contact" << "KWSafe3.SafeContactItem";
        QTest::newRow("journal") << 42 << "Journal" << "IPM.Activity" << "KWSafe3.SafeJournalItem";
        QTest::newRow("mail") << 43 << "Mail" << "IPM.Note" << "KWSafe3.SafeMailItem";
        // The note kind shares the post item's safe class, so safeItemClass does not give each
        // kind its own value.
        QTest::newRow("note read through the post item") << 44 << "Note" << "IPM.StickyNote" << "KWSafe3.SafePostItem";
        QTest::newRow("post") << 45 << "Post" << "IPM.Post" << "KWSafe3.SafePostItem";
        QTest::newRow("task") << 48 << "Task" << "IPM.Task" << "KWSafe3.SafeTaskItem";
        // An empty safe item here means safeItemClass must return an empty string for this known
        // class, just as it does for unknown ones.
        QTest::newRow("distribution list without safe item") << 69 << "DistList" << "IPM.DistList" << "";
    }
    void everyKind()
    {
        QFETCH(int, cls);
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(QString, safeItem);
        const ItemKind &kind = itemKind(cls);
        QCOMPARE(kind.itemClass, cls);
        QCOMPARE(kind.name, name);
        QCOMPARE(baseMessageClass(cls), base);
        QCOMPARE(safeItemClass(cls), safeItem);
        QCOMPARE(classForMessageClass(base), cls);
        // A custom form class, written as the base plus a dotted suffix, must map back to the
        // kind's class number, and the upper-cased base must as well.
        QCOMPARE(classForMessageClass(base + ".Kunde"), cls);
        QCOMPARE(classForMessageClass(base.toUpper()), cls);
        QVERIFY(ItemSchema::isItemClass(cls));
    }

    void noOtherKind()
    {
        QCOMPARE(itemKinds().size(), std::size_t(8));
        // Covers zero, numbers in the gaps between listed classes, and one above all of them.
        for (int cls : {0, 41, 46, 99}) {
            // findItemKind signals absence through its return value, while itemKind throws, so
            // both lookup styles are checked on the same numbers.
            QVERIFY(!findItemKind(cls));
            QVERIFY(baseMessageClass(cls).isEmpty());
            QVERIFY(safeItemClass(cls).isEmpty());
            QVERIFY_THROWS_EXCEPTION(kw::PlatformError, itemKind(cls));
        }
    }
};

QTEST_GUILESS_MAIN(TestItemKinds)
#include "tst_itemkinds.moc"
