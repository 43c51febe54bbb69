#include "platform/mailstore/ProfileDb.h"

#include "platform/core/Paths.h"
#include "platform/core/PlatformError.h"
#include "platform/mailstore/Faults.h"
#include "platform/mailstore/ItemWriter.h"
#include "platform/mailstore/ProfileErrors.h"
#include "platform/mailstore/ProfileSchema.h"
#include "platform/mailstore/SqlUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace kw::mailstore {

namespace {

// The display name of the store that createDefaultStore() adds; addStore() also gives it to the
// store's root folder.
const QString kDefaultStore = QStringLiteral("Persönliche Ordner");

struct DefaultFolderEntry
{
    const char *name;
    const char *containerClass;
    const char *messageClass;
    int number;
};

// What a mail client creates in a new profile's store, in display order.
constexpr DefaultFolderEntry kDefaultFolders[] = {
    {"Posteingang", "IPF.Note", "IPM.Note", 6},
    {"Postausgang", "IPF.Note", "IPM.Note", 4},
    {"Gesendete Objekte", "IPF.Note", "IPM.Note", 5},
    {"Gelöschte Objekte", "IPF.Note", "IPM.Note", 3},
    {"Entwürfe", "IPF.Note", "IPM.Note", 16},
    {"Kalender", "IPF.Appointment", "IPM.Appointment", 9},
    {"Kontakte", "IPF.Contact", "IPM.Contact", 10},
    {"Aufgaben", "IPF.Task", "IPM.Task", 13},
    {"Notizen", "IPF.StickyNote", "IPM.StickyNote", 12},
    {"Journal", "IPF.Journal", "IPM.Activity", 11},
};

// Only ever grows, so each connection gets a name that no earlier connection in the process has
// used.
int connectionCounter = 0;
// Counts open() calls, failed ones included, because it is raised before any check; openCount()
// reports it.
int opens = 0;
// Shared by the whole process; connect() reads it only when a connection opens, so
// setLockTimeout() affects later connections.
int lockTimeoutMs = ProfileDb::kLockTimeoutMs;

} // namespace

ProfileDb::ProfileDb(const QString &path, const QString &connectionName)
    : m_path(path), m_connectionName(connectionName)
{
}

ProfileDb::~ProfileDb()
{
    // The cached queries and the objects in m_loadItem and m_writer are released before the
    // connection closes. m_db is then emptied, so no handle is still alive when Qt removes the
    // connection by name.
    m_queries.clear();
    m_loadItem.reset();
    m_writer.reset();
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

ProfileDbPtr ProfileDb::open(const QString &path, bool withDefaultStore)
{
    ++opens;
    // A missing path is created. A directory gives cannot-open with the EISDIR text. Another
    // non-file, or an empty file, gives not-a-profile. withDefaultStore only matters when the file
    // is created.
    const QFileInfo info(path);
    if (!info.exists())
        createFile(path, withDefaultStore);
    else if (info.isDir())
        profileerror::cannotOpen(path, QString::fromLocal8Bit(std::strerror(EISDIR)));
    else if (!info.isFile())
        profileerror::notAProfile(path, QStringLiteral("keine Datei"));
    else if (info.size() == 0)
        profileerror::notAProfile(path, QStringLiteral("leer"));
    ProfileDbPtr db = connect(path);
    db->checkSchema();
    return db;
}

int ProfileDb::openCount()
{
    return opens;
}

void ProfileDb::setLockTimeout(int ms)
{
    lockTimeoutMs = ms;
}

ProfileDbPtr ProfileDb::connect(const QString &path)
{
    // The names run "kw_profile_1", "kw_profile_2", and so on. Qt keeps connections by name, so a
    // repeated name would replace a live connection.
    const QString name = QStringLiteral("kw_profile_%1").arg(++connectionCounter);
    ProfileDbPtr db(new ProfileDb(path, name));
    db->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db->m_db.setDatabaseName(path);
    if (!db->m_db.open()) {
        // SQLite names no system reason here; asking the file does.
        QString detail = db->m_db.lastError().text();
        // Opens the file read-only only to learn errno. On failure, the system message is appended
        // to SQLite's text; on success, the descriptor is closed at once.
        const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (probe < 0)
            detail += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            ::close(probe);
        profileerror::cannotOpen(path, detail);
    }
    sql::waitForLocks(db->m_db, lockTimeoutMs);
    return db;
}

void ProfileDb::createFile(const QString &path, bool withDefaultStore)
{
    if (!paths::ensureParentFolder(path))
        profileerror::cannotCreate(path, 0, {});
    // Made under another name and renamed when complete: a process ended
    // half-way leaves no half-made profile that the next start would refuse.
    // The file is made here rather than by SQLite, which does not say why it
    // could not.
    const QString building = path + QStringLiteral(".new-") + newId(4);
    const int made = ::open(QFile::encodeName(building).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) {
        const int error = errno;
        profileerror::cannotCreate(
            path, error, QStringLiteral("%1: %2").arg(building, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::close(made);
    try {
        // A PlatformError while building becomes a cannot-create error for the final path, naming
        // the temporary file and the most specific text available. Any other exception passes on
        // unchanged. Both paths first remove the temporary file and its side files.
        connect(building)->createSchema(withDefaultStore); // closed again here
    } catch (const PlatformError &e) {
        removeFiles(building);
        profileerror::cannotCreate(
            path, -1, building + QStringLiteral(": ") + (e.detail().isEmpty() ? e.description() : e.detail()));
    } catch (...) {
        removeFiles(building);
        throw;
    }
    // rename() never replaces a file: one made meanwhile by another process wins.
    QFile file(building);
    if (!file.rename(path)) {
        removeFiles(building);
        // When the rename fails but a file now exists at path, no error is raised; open() then
        // connects to that file.
        if (!QFileInfo::exists(path))
            profileerror::cannotCreate(path, -1, file.errorString());
    }
}

void ProfileDb::removeFiles(const QString &path)
{
    // The empty suffix removes the main file; the others are SQLite's rollback journal, WAL log
    // and shared-memory file beside it.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                  QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void ProfileDb::checkSchema()
{
    // Only reads until the file is known to be ours.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'format'"))) {
        // A profile in a folder the user cannot write, say, is still one.
        const QSqlError error = q.lastError();
        // The low byte of an extended SQLite result code is its primary code, so every busy
        // variant is reported through sql::fail.
        if ((error.nativeErrorCode().toInt() & 0xff) == SQLITE_BUSY)
            sql::fail(m_db, error);
        // An error that means foreign content falls through: q then stays inactive, and the test
        // below reports not-a-profile.
        if (!sql::meansForeignContent(error))
            profileerror::cannotOpen(m_path, sql::technicalText(m_db, error));
    }
    // Accepts only a row whose value equals schema::kFormat; a missing row, an empty table or
    // another format all end here.
    if (!q.isActive() || !q.next() || q.value(0).toString() != QLatin1String(schema::kFormat))
        profileerror::notAProfile(m_path, QStringLiteral("unbekanntes Format"));
    q.finish();
    sql::execPlain(m_db, QStringLiteral("PRAGMA journal_mode=WAL"));
    sql::execPlain(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    sql::execPlain(m_db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Where SQLite is built to overwrite deleted content with zeros, taking a
    // 1 MB attachment out wrote 1 MB of zeros through the log and back. FAST
    // still clears what lies on the table's own pages; the pages of large
    // content leave the file with releaseFreeSpace().
    sql::execPlain(m_db, QStringLiteral("PRAGMA secure_delete=FAST"));
}

void ProfileDb::createSchema(bool withDefaultStore)
{
    // Only possible before the first table: lets releaseFreeSpace() shrink
    // the file without rewriting it.
    sql::execPlain(m_db, QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
    // The tables, the default store and the meta rows commit together. Before commit no format row
    // exists, so checkSchema() refuses a file that was left unfinished.
    sql::Transaction tx(m_db);
    for (const char *ddl : schema::kTables)
        sql::execPlain(m_db, QString::fromLatin1(ddl));
    // A nonzero code from the fault hook ends the process here, after the tables are made but
    // before commit.
    if (const int code = faults::takeExitDuringCreate())
        ::_exit(code);
    if (withDefaultStore)
        createDefaultStore();
    // One prepared statement serves both rows, and "format" is written last, inside the same
    // transaction.
    QSqlQuery &q = query(QStringLiteral("INSERT INTO meta(key, value) VALUES (?, ?)"));
    sql::exec(q, {QStringLiteral("version"), QString::number(schema::kVersion)});
    sql::exec(q, {QStringLiteral("format"), QString::fromLatin1(schema::kFormat)});
    tx.commit();
}

void ProfileDb::createDefaultStore()
{
    // Makes the root folder first, then the ten default folders under it in table order, each with
    // its default_folder number.
    const FolderRecord root = addStore(kDefaultStore, true);
    for (const DefaultFolderEntry &f : kDefaultFolders)
        addFolder(root, QString::fromUtf8(f.name), QString::fromLatin1(f.containerClass),
                  QString::fromLatin1(f.messageClass), f.number);
}

namespace {

qint64 pragmaValue(QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + name) || !q.next())
        sql::fail(db, q.lastError());
    return q.value(0).toLongLong();
}

constexpr qint64 kIncrementalVacuum = 2;

} // namespace

void ProfileDb::releaseFreeSpace()
{
    const qint64 free = pragmaValue(m_db, QStringLiteral("freelist_count"));
    if (free == 0)
        return;
    // Freeing page by page costs in proportion to the free pages, rewriting
    // in proportion to the rest: the cheaper one is taken.
    const bool mostlyFree = free * 2 > pragmaValue(m_db, QStringLiteral("page_count"));
    // A file that is not yet in incremental mode takes the rewrite branch, because only VACUUM
    // brings a changed auto_vacuum into effect.
    if (!mostlyFree && pragmaValue(m_db, QStringLiteral("auto_vacuum")) == kIncrementalVacuum) {
        // One page per step, in a statement without result columns, which
        // QtSql would step only once.
        sql::FastStatement vacuum(m_db, "PRAGMA incremental_vacuum");
        vacuum.start(0);
        while (vacuum.step()) {
        }
    } else {
        sql::execPlain(m_db, QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
        sql::execPlain(m_db, QStringLiteral("VACUUM"));
    }
    // In WAL mode the file only shrinks when the log is written back.
    sql::execPlain(m_db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

QSqlQuery &ProfileDb::query(const QString &sqlText)
{
    // Keyed by the exact SQL text. The first call prepares a forward-only query, and a failed
    // prepare goes to sql::fail. Later calls return that same object.
    auto it = m_queries.find(sqlText);
    if (it == m_queries.end()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sqlText))
            sql::fail(m_db, q.lastError());
        it = m_queries.emplace(sqlText, std::move(q)).first;
    }
    return it->second;
}

QString ProfileDb::newId(int bytes)
{
    // Each byte prints as two upper-case hex digits: newId(4) gives 8 characters, newId(24) gives
    // 48 and newId(32) gives 64.
    QByteArray raw(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        raw[i] = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex().toUpper());
}

// ---- stores and folders ----------------------------------------------------

namespace {
// Ends with a space so a WHERE clause can be appended; folderFrom() reads the nine columns by
// position.
const QString kFolderColumns = QStringLiteral(
    "SELECT f.id, f.store, f.parent, f.name, f.entry_id, s.store_id, f.container_class,"
    " f.default_message_class, f.default_folder FROM folders f JOIN stores s ON s.id = f.store ");

FolderRecord folderFrom(const QSqlQuery &q)
{
    FolderRecord r;
    r.id = q.value(0).toLongLong();
    r.storeRowId = q.value(1).toLongLong();
    r.parentId = q.value(2).isNull() ? 0 : q.value(2).toLongLong();
    r.name = q.value(3).toString();
    r.entryId = q.value(4).toString();
    r.storeId = q.value(5).toString();
    if (!q.value(6).isNull())
        r.containerClass = q.value(6).toString();
    r.defaultMessageClass = q.value(7).toString();
    r.defaultFolder = q.value(8).toInt();
    return r;
}

QList<FolderRecord> folderList(QSqlQuery &q)
{
    QList<FolderRecord> out;
    while (q.next())
        out.append(folderFrom(q));
    q.finish();
    return out;
}
} // namespace

QList<FolderRecord> ProfileDb::storeRoots()
{
    QSqlQuery &q = query(kFolderColumns
                         + QStringLiteral("WHERE f.parent IS NULL AND s.visible = 1 ORDER BY s.id"));
    sql::exec(q, {});
    return folderList(q);
}

QList<QPair<FolderRecord, bool>> ProfileDb::allStoreRoots()
{
    // Lists all stores, hidden ones too, with their visibility. The ids are collected and the
    // query finished before folderById() runs.
    QSqlQuery &all = query(QStringLiteral(
        "SELECT s.root, s.visible FROM stores s ORDER BY s.id"));
    sql::exec(all, {});
    QList<QPair<qint64, bool>> ids;
    while (all.next())
        ids.append({all.value(0).toLongLong(), all.value(1).toInt() != 0});
    all.finish();
    QList<QPair<FolderRecord, bool>> out;
    for (const auto &p : ids)
        if (const std::optional<FolderRecord> r = folderById(p.first))
            out.append({*r, p.second});
    return out;
}

QList<FolderRecord> ProfileDb::childFolders(qint64 parentId)
{
    QSqlQuery &q = query(kFolderColumns + QStringLiteral("WHERE f.parent = ? ORDER BY f.id"));
    sql::exec(q, {parentId});
    QList<FolderRecord> out = folderList(q);
    if (const std::optional<FolderRecord> parent = folderById(parentId)) {
        // After the children are read, a delay set up by the fault hook for the store's name may
        // sleep this thread; a missing parent skips it.
        const int delay = faults::storeDelay(storeName(parent->storeRowId));
        if (delay > 0)
            QThread::msleep(ulong(delay));
    }
    return out;
}

std::optional<FolderRecord> ProfileDb::folderById(qint64 id)
{
    QSqlQuery &q = query(kFolderColumns + QStringLiteral("WHERE f.id = ?"));
    sql::exec(q, {id});
    const QList<FolderRecord> l = folderList(q);
    return l.isEmpty() ? std::nullopt : std::optional<FolderRecord>(l.first());
}

std::optional<FolderRecord> ProfileDb::folderByEntryId(const QString &entryId,
                                                        const QString &storeId)
{
    QSqlQuery &q = query(kFolderColumns + QStringLiteral("WHERE f.entry_id = ?"));
    // addFolder() writes entry ids in upper case, so the look-up upper-cases too. An empty storeId
    // accepts a folder from any store.
    sql::exec(q, {entryId.toUpper()});
    const QList<FolderRecord> l = folderList(q);
    if (l.isEmpty() || (!storeId.isEmpty() && l.first().storeId != storeId.toUpper()))
        return std::nullopt;
    return l.first();
}

std::optional<FolderRecord> ProfileDb::defaultFolder(qint64 storeRowId, int folderType)
{
    QSqlQuery &q = query(kFolderColumns
                         + QStringLiteral("WHERE f.store = ? AND f.default_folder = ? ORDER BY f.id"));
    sql::exec(q, {storeRowId, folderType});
    const QList<FolderRecord> l = folderList(q);
    return l.isEmpty() ? std::nullopt : std::optional<FolderRecord>(l.first());
}

FolderRecord ProfileDb::addStore(const QString &name, bool visible, const QString &storeId,
                                 const QString &entryId)
{
    // The store row, the root folder and the stores.root link commit together. An empty store id
    // or entry id is generated; a given one is upper-cased.
    sql::Transaction tx(m_db);
    QSqlQuery &q = query(QStringLiteral(
        "INSERT INTO stores(name, store_id, visible) VALUES (?, ?, ?)"));
    sql::exec(q, {name, storeId.isEmpty() ? newId(32) : storeId.toUpper(), visible ? 1 : 0});
    const qint64 storeRow = q.lastInsertId().toLongLong();
    FolderRecord root;
    root.storeRowId = storeRow;
    // The root has no parent (id 0 is written as NULL), no container class and default_folder 0.
    const FolderRecord made = addFolder(root, name, std::nullopt, QStringLiteral("IPM.Note"), 0,
                                        entryId);
    sql::exec(query(QStringLiteral("UPDATE stores SET root = ? WHERE id = ?")),
              {made.id, storeRow});
    tx.commit();
    // Drops any name cached for this row id, so storeName() reads the new row.
    m_storeNames.remove(storeRow);
    return made;
}

FolderRecord ProfileDb::addFolder(const FolderRecord &parent, const QString &name,
                                  const std::optional<QString> &containerClass,
                                  const QString &defaultMessageClass, int defaultFolder,
                                  const QString &entryId)
{
    QSqlQuery &q = query(QStringLiteral(
        "INSERT INTO folders(store, parent, name, entry_id, container_class,"
        " default_message_class, default_folder) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const QVariant parentValue = parent.id ? QVariant(parent.id) : QVariant(QMetaType(QMetaType::LongLong));
    const QVariant cls = containerClass ? QVariant(*containerClass) : QVariant(QMetaType(QMetaType::QString));
    sql::exec(q, {parent.storeRowId, parentValue, name,
                  entryId.isEmpty() ? newId(24) : entryId.toUpper(), cls, defaultMessageClass,
                  defaultFolder});
    const std::optional<FolderRecord> made = folderById(q.lastInsertId().toLongLong());
    if (!made)
        throw PlatformError(errors::kOperationFailed, QStringLiteral("Ordner nicht angelegt."));
    return *made;
}

QString ProfileDb::storeName(qint64 storeRowId)
{
    auto it = m_storeNames.constFind(storeRowId);
    if (it != m_storeNames.cend())
        return *it;
    QSqlQuery &q = query(QStringLiteral("SELECT name FROM stores WHERE id = ?"));
    sql::exec(q, {storeRowId});
    const QString name = q.next() ? q.value(0).toString() : QString();
    q.finish();
    m_storeNames.insert(storeRowId, name);
    return name;
}

// ---- address book ----------------------------------------------------------

QList<AddressEntry> ProfileDb::addressBook()
{
    // Two passes: the entries first, then their shared folder types, with one prepared query run
    // once per entry.
    QSqlQuery &q = query(QStringLiteral(
        "SELECT id, display_name, address, store FROM address_book ORDER BY id"));
    sql::exec(q, {});
    QList<AddressEntry> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).isNull() ? 0 : q.value(3).toLongLong(), {}});
    q.finish();
    QSqlQuery &s = query(QStringLiteral(
        "SELECT folder_type FROM shares WHERE user = ? ORDER BY folder_type"));
    for (AddressEntry &e : out) {
        sql::exec(s, {e.id});
        while (s.next())
            e.sharedFolders.append(s.value(0).toInt());
        s.finish();
    }
    return out;
}

qint64 ProfileDb::addAddressEntry(const AddressEntry &entry)
{
    sql::Transaction tx(m_db);
    QSqlQuery &q = query(QStringLiteral(
        "INSERT INTO address_book(display_name, address, store) VALUES (?, ?, ?)"));
    sql::exec(q, {entry.displayName, entry.address,
                  entry.storeRowId ? QVariant(entry.storeRowId) : QVariant(QMetaType(QMetaType::LongLong))});
    const qint64 id = q.lastInsertId().toLongLong();
    QSqlQuery &s = query(QStringLiteral("INSERT INTO shares(user, folder_type) VALUES (?, ?)"));
    for (int f : entry.sharedFolders)
        sql::exec(s, {id, f});
    tx.commit();
    return id;
}

} // namespace kw::mailstore
