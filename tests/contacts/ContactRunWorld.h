/*
 * Builds a throwaway world for the contact runs and their undo. The constructor clears injected
 * mailstore faults, writes default settings, builds a reference database file from the two
 * telephone code tables, and opens a profile store holding one contact folder. Tests add raw items
 * with add(), read fields and undo backups back through the namespace, and pass context() to the
 * code under test. Its callbacks record operation starts and ends in calls and hand back a working
 * set of just that folder. Faults are reset again on destruction, so one world's injected failures
 * do not reach the next.
 */
#pragma once

// A profile with one contact folder, the frozen telephone tables, settings
// and a recorded main window for the contact runs and the undo.

#include "contacts/ContactRun.h"
#include "contacts/undo/UndoFunctions.h"
#include "platform/mailstore/Application.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/Folder.h"
#include "platform/mailstore/Item.h"
#include "platform/mailstore/ItemSchema.h"
#include "platform/mailstore/Items.h"
#include "platform/mailstore/NameSpace.h"
#include "platform/mailstore/ProfileDb.h"
#include "platform/mailstore/UserProperties.h"
#include "platform/refdb/Database.h"
#include "platform/refdb/FixtureDatabase.h"
#include "platform/ui/HelpViewer.h"
#include "support/ItemFixture.h"
#include "support/RecordingRunView.h"
#include "support/StoreAccess.h"
#include "support/TestEnv.h"

#include <QVariantMap>

namespace kw::test {

struct ContactWorld
{
    ContactWorld()
    {
        // Clears fault injection left over from an earlier world before anything touches the
        // store.
        mailstore::faults::reset();
        env.settings.InitDefaultSettings();
        buildFixtureDatabase(databasePath(), {QStringLiteral("T_CountryCodes"), QStringLiteral("T_CountryAndAreaCodes")});
        db = mailstore::ProfileDb::open(env.profileFile());
        const mailstore::FolderRecord store = db->addStore(QStringLiteral("Testspeicher"), true);
        // The folder record kept here supplies the entry and store ids that context() later uses
        // to find the folder again.
        folder = db->addFolder(store, QStringLiteral("Kontakte"), QStringLiteral("IPF.Contact"),
                               QStringLiteral("IPM.Contact"));
    }
    ~ContactWorld() { mailstore::faults::reset(); }

    QString databasePath() const { return env.programFolder() + QStringLiteral("/KontorwerkPub.db"); }

    // Saves a contact (or another class) with fields as given, bypassing the
    // composite rules; "user:Name" keys become text user properties.
    QString add(const QVariantMap &fields, int itemClass = mailstore::itemclass::Contact)
    {
        // Every item gets the same fixed timestamp, so results never depend on the clock;
        // FieldWrite::Raw stores the values as given.
        return addItem(db, folder, itemClass, fields, QDateTime(QDate(2025, 5, 1), QTime(10, 0)), {}, FieldWrite::Raw);
    }

    mailstore::ItemPtr item(const QString &entryId) { return env.ns()->GetItemFromID(entryId); }
    QString field(const QString &entryId, const QString &name) { return item(entryId)->text(name); }
    // The backup's text, or a null string when there is none.
    QString backup(const QString &entryId, const QString &name)
    {
        // The property name comes from UndoFunctions::backupName, so the lookup follows whatever
        // naming the undo code uses.
        const auto property = item(entryId)->UserProperties()->Find(contacts::undo::UndoFunctions::backupName(name));
        // A null string tells "no backup" apart from a backup whose value is empty.
        return property ? property->Value() : QString();
    }
    // Counts every user property carrying the backup prefix, whichever field it backs up.
    int backupCount(const QString &entryId)
    {
        const auto properties = item(entryId)->UserProperties();
        int n = 0;
        // UserProperties is indexed from 1 to Count inclusive, hence the loop bounds.
        for (int i = 1; i <= properties->Count(); ++i)
            n += properties->Item(i)->Name().startsWith(QLatin1String("KW Backup ")) ? 1 : 0;
        return n;
    }

    void set(const QString &name, const QString &value) { env.settings.SaveSetting(name, value); }

    contacts::ContactRunContext context()
    {
        // The first callback appends "BeginEndOperation(yes)" or "(no)" to calls, so tests can
        // check the order of starts and ends; the second ignores its text and returns a working
        // set of the one contact folder.
        return contacts::ContactRunContext{
            {env.settings, env.messages, view,
             [this](bool starting) { calls << (starting ? "BeginEndOperation(yes)" : "BeginEndOperation(no)"); },
             [this](const QString &) {
                 // The folder is looked up through the profile namespace on every call rather than
                 // cached.
                 const auto ns = env.mailProfile.mapiNamespace();
                 const mailstore::FolderPtr contacts = ns->GetFolderFromID(folder.entryId, folder.storeId);
                 return workingSetOf({contacts});
             }},
            database};
    }

    TestEnv env;
    // Declared after env because members initialise in declaration order, and databasePath() reads
    // env.programFolder().
    refdb::Database database{databasePath()};
    mailstore::ProfileDbPtr db;
    mailstore::FolderRecord folder;
    RecordingRunView view;
    ui::RecordingHelpViewer help;
    QStringList calls;
};

} // namespace kw::test
