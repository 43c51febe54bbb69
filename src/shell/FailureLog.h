#pragma once

#include <QString>
#include <QStringList>

namespace kw {

class Messages;
class PlatformError;

// The single items of one run that failed while the run went on. Each is
// counted and its line kept; at the end the lines go into one error-log
// entry under the run's name, so that none is lost behind the last one, and
// the user is told once how many failed.
//   FailureLog failures;
//   ... failures.add(folderAndSubject, error); ...
//   failures.write(messages, QStringLiteral("ChangeMessageClass"));
//   failures.tell(messages, QStringLiteral("%1 Elemente konnten nicht geändert werden."));
class FailureLog
{
public:
    // How the lines of the entry read.
    enum class Lines {
        // "<what>: Err. No.: 5, Err. Des.: text", joined by line feeds.
        Named,
        // errorLogLine's "Err No.: 5, Err Des: text, Element: <what>", each
        // ending in CR LF.
        Element,
    };

    FailureLog() = default;
    explicit FailureLog(Lines lines) : m_style(lines) {}

    // `items` failed for `error`, with one line; `what` names them (folder
    // and subject, an attachment, an EntryID).
    void add(const QString &what, const PlatformError &error, int items = 1);
    // `items` failed without a line of their own.
    void addUnlogged(int items) { m_count += items; }

    // For a run that tells of each failure as it happens: the first goes to
    // HandleError with `placeCode` (a box), later ones are logged only
    // (place::LogOnly); each names the item in `info` and is counted. Such
    // failures have their own log entries and none in write().
    void handle(Messages &messages, int placeCode, const QString &info, const PlatformError &error);

    int count() const { return m_count; }

    // Writes the one entry of the kept lines; nothing when there are none.
    void write(Messages &messages, const QString &subName) const;
    // Shows `text`, with %1 the count, as an error; nothing when none failed.
    void tell(Messages &messages, const QString &text) const;

private:
    Lines m_style = Lines::Named;
    QStringList m_lines;
    int m_count = 0;
    bool m_handled = false;
};

} // namespace kw
