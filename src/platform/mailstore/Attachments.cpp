/*
 * Reads and changes the attachments of a mail item through handles. Each Attachment holds the item
 * and a serial number and looks its record up anew on every access. A handle therefore stays right
 * when other attachments are removed or added, and throws kObjectNotFound once its own record is
 * gone. Attachments counts, indexes from 1 and adds records; readAttachmentSource supplies the
 * bytes of a file added by value and of a by-reference attachment being saved. Field changes mark
 * the item dirty, while a removal goes through markAttachmentRemoved.
 */
#include "platform/mailstore/Attachments.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/Item.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw::mailstore {

namespace {

// The whole content of the regular file at path. Opened without waiting, so
// that a pipe is refused rather than waited on; a device (/dev/zero) is
// refused rather than read without end.
QByteArray readAttachmentSource(const QString &path)
{
    // Open failures are told apart only by EACCES; any other errno is reported as not found.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES)
            throw PlatformError(errors::kPermissionDenied, QStringLiteral("Zugriff verweigert: %1").arg(path));
        throw PlatformError(errors::kFileNotFound, QStringLiteral("Datei nicht gefunden: %1").arg(path));
    }
    QFile file;
    // The QFile takes over the descriptor and closes it when it goes. If it refuses, the
    // descriptor is closed by hand, and the throw below is reached before fstat would use it.
    const bool opened = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!opened)
        ::close(fd);
    struct stat st;
    if (!opened || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw PlatformError(errors::kPathFileAccessError,
                            QStringLiteral("Keine gewöhnliche Datei: %1").arg(path));
    const auto tooLarge = [&path] {
        return PlatformError(errors::kPathFileAccessError,
                             QStringLiteral("Die Datei ist größer als %1 Bytes: %2").arg(kMaxAttachmentBytes).arg(path));
    };
    // Checked before reading, so an oversized file is refused without loading it.
    if (st.st_size > kMaxAttachmentBytes)
        throw tooLarge();
    // Sized by the file, not the limit: a buffer of the limit would be reserved
    // for every small file. One byte more shows that it grew while read; then
    // the rest is read up to just past the limit.
    QByteArray content = file.read(qint64(st.st_size) + 1);
    // With a 100-byte file the first read asks for 101 bytes. Getting 101 means it grew, and the
    // second read asks for the limit + 1 - 101 more, so the total can reach limit + 1 and be
    // refused below.
    if (content.size() > st.st_size)
        content += file.read(kMaxAttachmentBytes + 1 - content.size());
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(errors::kPathFileAccessError,
                            QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
    if (content.size() > kMaxAttachmentBytes)
        throw tooLarge();
    return content;
}

// Linear search for the record with this serial; the index it returns is valid only until the list
// changes.
int positionOf(QList<AttachmentRecord> &atts, int serial)
{
    for (int i = 0; i < atts.size(); ++i)
        if (atts[i].serial == serial)
            return i;
    throw PlatformError(errors::kObjectNotFound, QStringLiteral("Die Anlage existiert nicht mehr."));
}

} // namespace

int Attachment::position() const
{
    return positionOf(m_item->attachmentRecords(), m_serial);
}

QString Attachment::FileName() const
{
    return m_item->attachmentRecords()[position()].fileName;
}

QString Attachment::DisplayName() const
{
    return m_item->attachmentRecords()[position()].displayName;
}

int Attachment::Type() const
{
    return m_item->attachmentRecords()[position()].type;
}

qint64 Attachment::Size() const
{
    return m_item->attachmentRecords()[position()].size;
}

QString Attachment::PathName() const
{
    return m_item->attachmentRecords()[position()].pathName;
}

// An unset flag comes back as a null QVariant, so callers can tell it from false.
QVariant Attachment::hidden() const
{
    const std::optional<bool> h = m_item->attachmentRecords()[position()].hidden;
    return h ? QVariant(*h) : QVariant();
}

void Attachment::setHidden(bool value)
{
    m_item->attachmentRecords()[position()].hidden = value;
    m_item->markDirty();
}

void Attachment::SaveAsFile(const QString &path) const
{
    const int pos = position();
    const AttachmentRecord rec = m_item->attachmentRecords()[pos];
    const QFileInfo target(path);
    // Only the target's folder is checked; the file itself need not exist.
    if (!target.absoluteDir().exists())
        throw PlatformError(errors::kPathNotFound,
                            QStringLiteral("Pfad nicht gefunden: %1").arg(path));
    QByteArray content;
    // A by-reference attachment is read from its source path now, so the saved bytes are those of
    // that file at save time, and the limits of readAttachmentSource apply.
    if (rec.type == attachtype::ByReference) {
        content = readAttachmentSource(rec.pathName);
    } else {
        content = m_item->attachmentContent(pos);
    }
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file untouched. Every failure here is reported as permission
    // denied.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        throw PlatformError(errors::kPermissionDenied,
                            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path));
}

void Attachment::Delete()
{
    QList<AttachmentRecord> &atts = m_item->attachmentRecords();
    const int pos = position();
    // The id is handed on before the record leaves the list; after this, position() on this handle
    // throws.
    m_item->markAttachmentRemoved(atts[pos].id);
    atts.removeAt(pos);
}

QByteArray Attachment::content() const
{
    const int pos = position();
    // For a by-reference attachment no bytes are read, and the result is empty.
    if (m_item->attachmentRecords()[pos].type == attachtype::ByReference)
        return {};
    return m_item->attachmentContent(pos);
}

void Attachment::setFileName(const QString &name)
{
    m_item->attachmentRecords()[position()].fileName = name;
    m_item->markDirty();
}

int Attachments::Count() const
{
    return int(m_item->attachmentRecords().size());
}

AttachmentPtr Attachments::Item(int index) const
{
    const QList<AttachmentRecord> &atts = m_item->attachmentRecords();
    // The index is 1-based: valid values run from 1 to Count(), so 0 throws.
    if (index < 1 || index > atts.size())
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Anlagenindex %1 außerhalb des gültigen Bereichs.").arg(index));
    return std::make_shared<Attachment>(m_item, atts[index - 1].serial);
}

// The third argument is ignored. Type 0 is treated as by value: the file is read now and its size
// stored. By reference stores only the path, leaving size at the record's default.
AttachmentPtr Attachments::Add(const QString &source, int type, int, const QString &displayName)
{
    AttachmentRecord rec;
    const QFileInfo info(source);
    rec.fileName = info.fileName();
    rec.displayName = displayName.isEmpty() ? rec.fileName : displayName;
    if (type == attachtype::ByReference) {
        rec.type = attachtype::ByReference;
        rec.pathName = source;
    } else if (type == attachtype::ByValue || type == 0) {
        rec.type = attachtype::ByValue;
        rec.content = readAttachmentSource(source);
        rec.size = rec.content.size();
    } else {
        throw PlatformError(errors::kInvalidArgument,
                            QStringLiteral("Anlagentyp %1 wird nicht unterstützt.").arg(type));
    }
    rec.contentLoaded = true;
    QList<AttachmentRecord> &atts = m_item->attachmentRecords();
    int serial = 0;
    // The new serial is one above the largest present: with serials 1, 2 and 5 it is 6, and with
    // no attachments it is 1.
    for (const AttachmentRecord &a : atts)
        serial = std::max(serial, a.serial);
    rec.serial = serial + 1;
    atts.append(rec);
    m_item->markDirty();
    return std::make_shared<Attachment>(m_item, rec.serial);
}

} // namespace kw::mailstore
