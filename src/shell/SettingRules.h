#pragma once

#include <QString>

// Rules for setting values that the options check on OK and a tool checks
// again before it uses the value: the settings file may hold what no dialog
// saved (written by hand or by an older version).
namespace kw {

// The message that refuses `value` in the box captioned `caption`:
// Im Feld "Eigene Ländervorwahl" ist "abc" nicht möglich: <reason>
QString refusalText(const QString &caption, const QString &value, const QString &reason);

// The caption of the export folder's box (AttPath) in the options.
QString attachmentFolderCaption();

// The export folder: empty (not chosen yet) or a whole path. A relative one
// would make the export write relative links, which the import cannot find
// once the program starts from another folder. The message, or "".
QString attachmentFolderProblem(const QString &path, const QString &caption = attachmentFolderCaption());

} // namespace kw
