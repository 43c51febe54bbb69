/*
 * Wraps the QtSql SQLite connection of a profile. Every failed statement goes through fail(),
 * which turns SQLite's result code into a PlatformError carrying the user's message. Transaction
 * nests per connection name, the outermost as BEGIN IMMEDIATE and inner ones as savepoints.
 * waitForLocks installs a busy handler that retries in short steps, and FastStatement drives a
 * prepared sqlite3 statement directly.
 */
#include "platform/mailstore/SqlUtil.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/ProfileErrors.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <thread>

namespace kw::mailstore::sql {

namespace {

// QSqlDriver::handle() holds the sqlite3 pointer for the SQLite driver; any other driver, or none,
// gives null.
sqlite3 *rawHandle(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.constData())
        : nullptr;
}

// SQLite's text, with the system's own words where it gave any:
// "unable to open database file (Permission denied)".
QString technicalText(sqlite3 *raw, const QString &text)
{
    const int systemError = raw ? sqlite3_system_errno(raw) : 0;
    return systemError ? QStringLiteral("%1 (%2)").arg(text, QString::fromLocal8Bit(std::strerror(systemError))) : text;
}

// The one place that turns SQLite's result codes into the user's message.
[[noreturn]] void fail(sqlite3 *raw, int code, const QString &text)
{
    const QString path = raw ? QString::fromUtf8(sqlite3_db_filename(raw, "main")) : QString();
    // The low byte is the primary code, so extended codes such as SQLITE_BUSY_SNAPSHOT are handled
    // as SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
        profileerror::inUse(path, text);
    case SQLITE_READONLY:
        profileerror::readOnly(path, technicalText(raw, text));
    default:
        throw PlatformError(errors::kOperationFailed, QStringLiteral("Profilzugriff fehlgeschlagen: %1").arg(text));
    }
}

// SQLite's own words, without what QtSql adds ("Unable to fetch row").
QString sqliteText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

[[noreturn]] void fail(const QSqlDriver *driver, const QSqlError &error)
{
    // An empty or non-numeric native code reads as 0 and so gets the default message.
    fail(rawHandle(driver), error.nativeErrorCode().toInt(), sqliteText(error));
}

// Open Transaction depth per connection name, shared by every Transaction on that connection.
QHash<QString, int> &depths()
{
    static QHash<QString, int> d;
    return d;
}

// SQLite's own wait sleeps up to 100 ms between tries and so would rarely
// find the lock free when another writer gives it up for a moment only.
constexpr std::chrono::microseconds kLockRetry{250};

// SQLite's busy handler: returning 1 retries, 0 gives up with SQLITE_BUSY. The first try of a wait
// restarts the timer, and the timeout rides in the user pointer; 5000 ms at 250 µs sleeps allows
// at most about 20000 tries.
int waitForLock(void *timeoutMs, int tries)
{
    // Waits are on one connection at a time per thread.
    thread_local QElapsedTimer waited;
    if (tries == 0)
        waited.start();
    if (waited.elapsed() >= reinterpret_cast<intptr_t>(timeoutMs))
        return 0;
    std::this_thread::sleep_for(kLockRetry);
    return 1;
}

} // namespace

void execPlain(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        fail(db.driver(), q.lastError());
}

void exec(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        fail(query.driver(), query.lastError());
}

bool meansForeignContent(const QSqlError &error)
{
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_OK:
    // An empty native code also parses as 0, so an error without one counts as foreign content
    // too.
    case SQLITE_ERROR: // e.g. no such table
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

QString technicalText(QSqlDatabase &db, const QSqlError &error)
{
    return technicalText(rawHandle(db.driver()), sqliteText(error));
}

void fail(QSqlDatabase &db, const QSqlError &error)
{
    fail(db.driver(), error);
}

void waitForLocks(QSqlDatabase &db, int timeoutMs)
{
    // Replaces any busy timeout the connection had; without a raw handle nothing is set.
    if (sqlite3 *raw = rawHandle(db.driver()))
        sqlite3_busy_handler(raw, &waitForLock, reinterpret_cast<void *>(intptr_t(timeoutMs)));
}

bool inTransaction(QSqlDatabase &db)
{
    sqlite3 *raw = rawHandle(db.driver());
    return raw && !sqlite3_get_autocommit(raw);
}

Transaction::Transaction(QSqlDatabase &db) : m_db(db)
{
    // Depth 0 opens the real transaction; deeper ones become savepoints named by depth, kw_1, kw_2
    // and so on. BEGIN IMMEDIATE takes the write lock at once, so a busy profile fails here rather
    // than midway through the writes.
    int &depth = depths()[db.connectionName()];
    m_outer = depth == 0;
    m_savepoint = m_outer ? QString() : QStringLiteral("kw_%1").arg(depth);
    execPlain(m_db, m_outer ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + m_savepoint);
    ++depth;
}

Transaction::~Transaction()
{
    int &depth = depths()[m_db.connectionName()];
    --depth;
    if (m_outer && !m_done)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    // ROLLBACK TO leaves the savepoint open, so RELEASE then removes it; errors of both are
    // ignored.
    if (!m_outer && !m_done) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        QSqlQuery(m_db).exec(QStringLiteral("RELEASE ") + m_savepoint);
    }
    if (depth == 0)
        depths().remove(m_db.connectionName());
}

void Transaction::commit()
{
    // Set first, so that a failed COMMIT is not rolled back a second time by the destructor.
    m_done = true;
    if (!m_outer) {
        execPlain(m_db, QStringLiteral("RELEASE ") + m_savepoint);
        return;
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        // A failed COMMIT can leave the transaction open, so it is rolled back before the error is
        // raised.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        fail(m_db.driver(), error);
    }
}

FastStatement::FastStatement(QSqlDatabase &db, const char *sqlText)
{
    sqlite3 *raw = rawHandle(db.driver());
    if (!raw)
        fail(raw, SQLITE_MISUSE, QStringLiteral("kein SQLite"));
    if (const int rc = sqlite3_prepare_v2(raw, sqlText, -1, &m_stmt, nullptr); rc != SQLITE_OK)
        fail(raw, rc, QString::fromUtf8(sqlite3_errmsg(raw)));
    // One text buffer per parameter, reused by bind().
    m_texts.resize(size_t(sqlite3_bind_parameter_count(m_stmt)));
}

FastStatement::~FastStatement()
{
    sqlite3_finalize(m_stmt);
}

void FastStatement::start(qint64 value)
{
    sqlite3_reset(m_stmt);
    sqlite3_bind_int64(m_stmt, 1, value);
}

void FastStatement::bind(int parameter, qint64 value)
{
    sqlite3_bind_int64(m_stmt, parameter, value);
}

void FastStatement::bind(int parameter, const QString &value)
{
    // Encoded into a buffer kept per parameter: no allocation once it has
    // grown, and SQLite needs no UTF-16 conversion of its own.
    if (size_t(parameter) > m_texts.size())
        m_texts.resize(size_t(parameter)); // SQLite itself refuses the number
    QByteArray &buffer = m_texts[size_t(parameter - 1)];
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype room = utf8.requiredSpace(value.size());
    if (buffer.size() < room)
        buffer.resize(room);
    const char *end = utf8.appendToBuffer(buffer.data(), value);
    // SQLITE_STATIC makes SQLite read the buffer in place, so it must stay unchanged until the
    // parameter is bound again; m_texts keeps it alive.
    sqlite3_bind_text(m_stmt, parameter, buffer.constData(), int(end - buffer.constData()), SQLITE_STATIC);
}

int FastStatement::run()
{
    while (step()) {
    }
    // sqlite3_changes counts the rows changed by the connection's most recent finished write.
    return sqlite3_changes(sqlite3_db_handle(m_stmt));
}

qint64 FastStatement::lastInsertId() const
{
    return sqlite3_last_insert_rowid(sqlite3_db_handle(m_stmt));
}

bool FastStatement::inTransaction() const
{
    return !sqlite3_get_autocommit(sqlite3_db_handle(m_stmt));
}

bool FastStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(m_stmt); // releases the read lock at once
        return false;
    }
    // The message is read before the reset, which could replace it.
    sqlite3 *raw = sqlite3_db_handle(m_stmt);
    const QString message = QString::fromUtf8(sqlite3_errmsg(raw));
    sqlite3_reset(m_stmt);
    fail(raw, rc, message);
}

void FastStatement::reset()
{
    sqlite3_reset(m_stmt);
}

bool FastStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 FastStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::string_view FastStatement::utf8(int column) const
{
    // The view points into SQLite's memory and lasts only until the next step or reset; NULL gives
    // an empty view.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return data ? std::string_view(data, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

QString FastStatement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a null QString.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

} // namespace kw::mailstore::sql
