/*
 * Builds the German refusal text for a setting value and checks that the attachment export folder
 * is either empty or an absolute path.
 */
#include "shell/SettingRules.h"

#include <QDir>

namespace kw {

QString refusalText(const QString &caption, const QString &value, const QString &reason)
{
    return QString::fromUtf8("Im Feld \"%1\" ist \"%2\" nicht möglich: %3").arg(caption, value, reason);
}

QString attachmentFolderCaption()
{
    return QString::fromUtf8("Ordner für exportierte Anlagen");
}

QString attachmentFolderProblem(const QString &path, const QString &caption)
{
    // Empty and absolute paths give an empty result; a relative one such as "Anlagen" gets the
    // refusal naming the caption.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QString();
    return refusalText(caption, path,
                       QString::fromUtf8("der Ordner muss mit seinem vollständigen Pfad angegeben sein. Bitte "
                                         "wählen Sie ihn mit der Schaltfläche \"...\" aus."));
}

} // namespace kw
