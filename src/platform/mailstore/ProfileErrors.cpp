#include "platform/mailstore/ProfileErrors.h"

#include "platform/core/PlatformError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kw::mailstore::profileerror {

namespace {

// 0 when this process may read (R_OK) or write (W_OK) the path, else the
// errno. Judged with the effective ids, as open() judges.
int accessError(const QString &path, int mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, native.constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Why nothing can be written into the folder, from the errno of a refused write.
QString folderRefuses(const QString &folder, int systemError)
{
    switch (systemError) {
    case EROFS:
        return QStringLiteral("Der Ordner \"%1\" liegt auf einem schreibgeschützten Datenträger.").arg(folder);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger des Ordners \"%1\" ist kein Platz mehr.").arg(folder);
    default:
        return QStringLiteral("In den Ordner \"%1\" darf nicht geschrieben werden.").arg(folder);
    }
}

// The nearest part of the path that exists, e.g. "/home/a/notes.txt" for
// "/home/a/notes.txt/kontorwerk/profile.sqlite".
QString nearestExisting(const QString &path)
{
    QFileInfo info(folderOf(path));
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    return info.absoluteFilePath();
}

// Why the profile's folder could not be made.
QString folderNotMade(const QString &path)
{
    const QString existing = nearestExisting(path);
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("\"%1\" ist eine Datei, kein Ordner.").arg(existing);
    return folderRefuses(existing, accessError(existing, W_OK));
}

// What the file system says is in the way of an existing profile; empty
// when it sees nothing.
QString obstacle(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("\"%1\" ist ein Ordner, keine Datei.").arg(path);
    // SQLite keeps its log and index beside the profile.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo(side).isDir())
            return QStringLiteral("An der Stelle seiner Hilfsdatei \"%1\" steht ein Ordner.").arg(side);
    }
    if (accessError(path, R_OK))
        return QStringLiteral("Die Datei darf nicht gelesen werden.");
    const QString folder = folderOf(path);
    if (const int error = accessError(folder, W_OK))
        return folderRefuses(folder, error);
    if (const int error = accessError(path, W_OK))
        return error == EROFS ? QStringLiteral("Sie liegt auf einem schreibgeschützten Datenträger.")
                              : QStringLiteral("Die Datei ist schreibgeschützt.");
    return {};
}

const QString &seeErrorLog()
{
    static const QString text = QStringLiteral("Der Grund steht im Fehlerprotokoll.");
    return text;
}

} // namespace

void inUse(const QString &path, const QString &detail)
{
    throw PlatformError(errors::kOperationFailed,
                        QStringLiteral("Das Profil \"%1\" wird gerade von einem anderen Programm verwendet. "
                                       "Bitte versuchen Sie es später noch einmal.")
                            .arg(path),
                        detail);
}

void readOnly(const QString &path, const QString &detail)
{
    const QString why = obstacle(path);
    throw PlatformError(errors::kPermissionDenied,
                        QStringLiteral("Das Profil \"%1\" kann nicht geändert werden. %2")
                            .arg(path, why.isEmpty() ? QStringLiteral("Es ist schreibgeschützt.") : why),
                        detail);
}

void cannotOpen(const QString &path, const QString &detail)
{
    const QString why = obstacle(path);
    throw PlatformError(errors::kPermissionDenied,
                        QStringLiteral("Das Profil \"%1\" kann nicht geöffnet oder gelesen werden. %2")
                            .arg(path, why.isEmpty() ? seeErrorLog() : why),
                        detail);
}

void cannotCreate(const QString &path, int systemError, const QString &detail)
{
    QString why;
    long number = errors::kPermissionDenied;
    switch (systemError) {
    case 0: // the folder could not be made
    case ENOTDIR:
        why = folderNotMade(path);
        number = errors::kPathNotFound;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
        why = folderRefuses(folderOf(path), systemError);
        break;
    default:
        why = seeErrorLog();
        number = errors::kOperationFailed;
        break;
    }
    throw PlatformError(
        number, QStringLiteral("Das Profil \"%1\" fehlt und kann nicht angelegt werden. %2").arg(path, why), detail);
}

void notAProfile(const QString &path, const QString &why)
{
    throw PlatformError(errors::kOperationFailed,
                        QStringLiteral("Die Datei %1 ist kein Profil (%2). Sie bleibt unverändert.").arg(path, why));
}

} // namespace kw::mailstore::profileerror
