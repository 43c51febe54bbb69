/*
 * Keeps one parsed hive in memory for one settings file. refresh() compares a stat() snapshot of
 * the file with the one taken at the last load or write, and parses the file again only when they
 * differ; each open, create, query and set runs it first. Writes copy the hive, change the copy
 * and have persist() replace the file through QSaveFile. The copy becomes the hive only when that
 * commit succeeds. Handles are plain numbers mapped to lower-case key paths, and a process-wide
 * counter stamps each reload or write.
 */
#include "platform/registry/Registry.h"

#include "platform/core/Paths.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace kw::registry {
namespace {

quint64 nextChangeStamp()
{
    // The counter is shared by every Registry in the process and starts at 1, so no load or write
    // ever yields 0, the stamp before the first refresh.
    static quint64 last = 0;
    return ++last;
}

} // namespace

Registry::Registry(QString filePath)
    : m_filePath(std::move(filePath)), m_encodedPath(QFile::encodeName(m_filePath))
{
}

Registry::FileState Registry::fileState() const
{
    struct stat info {};
    // A file that stat() cannot reach counts as absent: exists false and all other fields at their
    // defaults.
    if (::stat(m_encodedPath.constData(), &info) != 0)
        return {};
    // For example, tv_sec 12 and tv_nsec 500 give modifiedNs 12000000500.
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

QString Registry::rootName(HKEY root)
{
    switch (root) {
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    default:
        return {};
    }
}

QString Registry::joinPath(HKEY root, const QString &subKey)
{
    const QString rootText = rootName(root);
    if (rootText.isEmpty())
        return {};
    QString sub = subKey;
    // Leading and trailing backslashes are dropped, so "\\Software\\Kw\\" and "Software\\Kw" name
    // one key. An empty subKey gives the root itself.
    while (sub.startsWith(u'\\'))
        sub.remove(0, 1);
    while (sub.endsWith(u'\\'))
        sub.chop(1);
    return sub.isEmpty() ? rootText : rootText + u'\\' + sub;
}

void Registry::refresh()
{
    const FileState now = fileState();
    if (!now.exists) {
        // A file that was already missing at the last look needs no new stamp; the empty hive
        // stands.
        if (m_loaded && !m_loadedState.exists)
            return;
        m_hive.clear();
        m_loaded = true;
        m_loadedState = now;
        m_changeStamp = nextChangeStamp();
        return;
    }
    // An unchanged stat snapshot lets the parsed hive be reused without reading the file.
    if (m_loaded && now == m_loadedState)
        return;

    QFile file(m_filePath);
    QString problem;
    QString detail;
    std::optional<Hive> parsed;
    if (file.open(QIODevice::ReadOnly)) {
        parsed = parse(file.readAll(), &problem);
        file.close();
    } else {
        // The system's words go to the error log; the user reads German.
        problem = QFileInfo(m_filePath).isDir() ? QStringLiteral("sie ist ein Ordner")
                                                : QStringLiteral("sie kann nicht geöffnet werden");
        detail = file.errorString();
    }
    if (parsed) {
        m_hive = std::move(*parsed);
    } else {
        // Keep the user's file for inspection; start from an empty hive.
        const QString aside = m_filePath + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // The new name carries the time to the second, so two failures within one second would aim
        // at the same name.
        const bool moved = QFile::rename(m_filePath, aside);
        m_loadProblem = moved
            ? QStringLiteral("Die Einstellungsdatei \"%1\" ist nicht lesbar (%2) und wurde als \"%3\" beiseitegelegt.")
                  .arg(m_filePath, problem, aside)
            : QStringLiteral("Die Einstellungsdatei \"%1\" ist nicht lesbar (%2).").arg(m_filePath, problem);
        m_loadProblemDetail = detail;
        m_hive.clear();
        // If the rename failed, the unreadable file still sits at the path. Blocking writes keeps
        // later calls from overwriting it; they answer ERROR_ACCESS_DENIED.
        if (!moved) {
            // Never overwrite it: behave as if every write fails.
            m_failWrites = true;
        }
    }
    m_changeStamp = nextChangeStamp();
    m_loaded = true;
    // The snapshot is taken after any rename. A file set aside then reads as missing, so the next
    // refresh returns at once instead of clearing again.
    m_loadedState = fileState();
}

bool Registry::persist(const Hive &next)
{
    // On any failure m_hive stays as it was, so memory never holds values the file lacks.
    if (m_failWrites)
        return false;
    if (!paths::ensureParentFolder(m_filePath))
        return false;
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(serialize(next));
    if (!file.commit())
        return false;
    m_hive = next;
    m_changeStamp = nextChangeStamp();
    // Taking the snapshot after the commit keeps this process's own write from looking like
    // someone else's change and being parsed again.
    m_loadedState = fileState();
    m_loaded = true;
    return true;
}

quint64 Registry::changeStamp()
{
    refresh();
    return m_changeStamp;
}

HKEY Registry::newHandle(const QString &keyPath)
{
    // Handles start at 0x100 and only grow, so they are never 0 (the value a failed open returns)
    // and a closed handle is never handed out again.
    const HKEY handle = m_nextHandle++;
    m_handles.insert(handle, keyPath.toLower());
    return handle;
}

long Registry::RegOpenKey(HKEY root, const QString &subKey, HKEY *result)
{
    if (result)
        *result = 0;
    const QString path = joinPath(root, subKey);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    refresh();
    // Opening never creates a key; a missing key gives ERROR_FILE_NOT_FOUND.
    if (!m_hive.contains(path.toLower()))
        return ERROR_FILE_NOT_FOUND;
    if (result)
        *result = newHandle(path);
    return ERROR_SUCCESS;
}

long Registry::RegCreateKey(HKEY root, const QString &subKey, HKEY *result)
{
    if (result)
        *result = 0;
    const QString path = joinPath(root, subKey);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    refresh();
    if (!m_hive.contains(path.toLower())) {
        Hive next = m_hive;
        next.insert(path.toLower(), Key{path, {}});
        if (!persist(next))
            return m_failWrites ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    }
    if (result)
        *result = newHandle(path);
    return ERROR_SUCCESS;
}

long Registry::RegQueryValueEx(HKEY key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size)
{
    const auto handle = m_handles.constFind(key);
    if (handle == m_handles.cend())
        return ERROR_INVALID_HANDLE;
    refresh();
    // A handle keeps only a path, so a key that another process removed from the file gives
    // ERROR_FILE_NOT_FOUND here.
    const auto keyIt = m_hive.constFind(*handle);
    if (keyIt == m_hive.cend())
        return ERROR_FILE_NOT_FOUND;
    const auto valueIt = keyIt->values.constFind(valueName.toLower());
    if (valueIt == keyIt->values.cend())
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = valueIt->type;
    const auto needed = static_cast<quint32>(valueIt->data.size());
    if (data) {
        // For example, a 10-byte value and *size 4 give *size 10 and ERROR_MORE_DATA, and leave
        // *data untouched. With data null, *size simply becomes 10.
        if (size && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        *data = valueIt->data;
    }
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

void Registry::putValue(Key &key, const Value &value)
{
    const QString lower = value.name.toLower();
    Value stored = value;
    // For example, writing "WIDTH" over an existing "Width" replaces the data under "width" but
    // keeps the name "Width".
    if (const auto old = key.values.constFind(lower); old != key.values.cend())
        stored.name = old->name; // the name keeps its first spelling
    key.values.insert(lower, stored);
}

long Registry::RegSetValueEx(HKEY key, const QString &valueName, quint32 type, const QByteArray &data)
{
    const auto handle = m_handles.constFind(key);
    if (handle == m_handles.cend())
        return ERROR_INVALID_HANDLE;
    // Checked before refresh, so a blocked registry refuses without a stat().
    if (m_failWrites)
        return ERROR_ACCESS_DENIED;
    refresh();
    Hive next = m_hive;
    auto keyIt = next.find(*handle);
    if (keyIt == next.end())
        return ERROR_FILE_NOT_FOUND;
    putValue(*keyIt, Value{valueName, type, data});
    if (!persist(next))
        return m_failWrites ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

long Registry::setValues(HKEY root, const QString &subKey, const QList<Value> &values)
{
    const QString path = joinPath(root, subKey);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    if (m_failWrites)
        return ERROR_ACCESS_DENIED;
    refresh();
    Hive next = m_hive;
    // operator[] adds an empty Key when the path is missing, and its empty path marks it as new.
    // Because each value goes through putValue, a name repeated in the list ends with its last
    // value.
    Key &key = next[path.toLower()];
    if (key.path.isEmpty())
        key.path = path;
    for (const Value &value : values)
        putValue(key, value);
    if (!persist(next))
        return m_failWrites ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

long Registry::RegCloseKey(HKEY key)
{
    // Closing the same handle twice gives ERROR_INVALID_HANDLE the second time.
    return m_handles.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

QString Registry::takeLoadProblem(QString *detail)
{
    // Refreshing first lets a problem found by this very call be reported. Message and detail are
    // cleared together, so a second call returns empty for both.
    refresh();
    if (detail)
        *detail = m_loadProblemDetail;
    m_loadProblemDetail.clear();
    return std::exchange(m_loadProblem, QString());
}

} // namespace kw::registry
