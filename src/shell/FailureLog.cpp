/*
 * Collects the per-item failures of one run. add keeps one formatted line and raises the count,
 * and addUnlogged only raises the count. handle reports at once through Messages, and only the
 * first failure it sees gets the caller's place code. write sends every kept line as one error-log
 * entry, and tell puts the count into %1.
 */
#include "shell/FailureLog.h"

#include "platform/core/PlatformError.h"
#include "shell/GlobalFunctions.h"

namespace kw {

void FailureLog::add(const QString &what, const PlatformError &error, int items)
{
    m_count += items;
    if (m_style == Lines::Element)
        m_lines << errorLogLine(error.number(), error.description(), what);
    else
        m_lines
            << QStringLiteral("%1: Err. No.: %2, Err. Des.: %3").arg(what).arg(error.number()).arg(error.description());
}

void FailureLog::handle(Messages &messages, int placeCode, const QString &info, const PlatformError &error)
{
    // m_handled is set only after the call, so the first failure uses placeCode and every later
    // one place::LogOnly.
    messages.HandleError(error, m_handled ? place::LogOnly : placeCode, info);
    m_handled = true;
    ++m_count;
}

void FailureLog::write(Messages &messages, const QString &subName) const
{
    if (m_lines.isEmpty())
        return;
    // Element lines carry their own line ends.
    messages.WriteErrorLog(m_lines.join(m_style == Lines::Element ? QString() : QStringLiteral("\n")), subName);
}

void FailureLog::tell(Messages &messages, const QString &text) const
{
    // With a count of 3 and "%1 Elemente …" the box reads "3 Elemente …"; a count of 0 shows
    // nothing.
    if (m_count > 0)
        messages.ShowMessage(text.arg(m_count), ui::mb::Critical, titles::Fehler);
}

} // namespace kw
