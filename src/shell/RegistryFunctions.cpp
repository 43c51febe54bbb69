/*
 * Reads and writes the tools' settings as text values under one fixed key below HKEY_CURRENT_USER
 * through the injected Registry, and reports failures through Messages. GetSetting and SaveSetting
 * go through GetRegString and SetRegString. Those open or create the key, query or set one REG_SZ
 * value held as UTF-8 bytes, and close the key again. InitSetting and InitDefaultSettings write
 * only values not yet present, the latter all in one setValues call built from the static defaults
 * table.
 */
#include "shell/RegistryFunctions.h"

#include "platform/core/PlatformError.h"
#include "shell/GlobalFunctions.h"
#include "shell/SettingNames.h"

namespace kw {

using namespace registry;

const QString &Settings::settingsKey()
{
    // Built once on first call; every reader shares this one instance.
    static const QString key = QStringLiteral("Software\\Mirotek\\Kontorwerk\\3.0\\Settings");
    return key;
}

Settings::Settings(Registry &registry, Messages &messages)
    : m_registry(registry), m_messages(messages)
{
}

QString Settings::GetSetting(const QString &name, const QString &defaultValue) const
{
    return GetRegString(HKEY_CURRENT_USER, settingsKey(), name, defaultValue);
}

bool Settings::SaveSetting(const QString &name, const QString &value)
{
    return SetRegString(HKEY_CURRENT_USER, settingsKey(), name, value);
}

bool Settings::GetSettingBool(const QString &name, bool defaultValue) const
{
    // An empty default makes a missing value fall through both tests, so e.g. "true", "yes" or ""
    // all give defaultValue.
    const QString text = GetSetting(name, QString());
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return defaultValue;
}

bool Settings::InitSetting(const QString &name, const QString &value, bool quiet)
{
    // GetSetting returns this sentinel only when the value is absent or not REG_SZ, so a value of
    // another type also counts as missing and is overwritten.
    static const QString missing = QStringLiteral("NotExisting");
    if (GetSetting(name, missing) != missing)
        return true;
    // quiet is passed on, so a failed write here can return false without any message.
    return SetRegString(HKEY_CURRENT_USER, settingsKey(), name, value, quiet);
}

bool Settings::InitDefaultSettings()
{
    // Missing as InitSetting counts it. All go into one write: a large
    // settings file is rewritten once, not once per default.
    static const QString missing = QStringLiteral("NotExisting");
    QList<Value> batch;
    // Walks the table in order, so the batch keeps the table's order and leaves out every name
    // already stored.
    for (const auto &[name, value] : defaults())
        if (GetSetting(name, missing) == missing)
            batch.append(Value{name, REG_SZ, value.toUtf8()});
    // Nothing missing means no write at all and success.
    if (batch.isEmpty())
        return true;
    // One setValues call for the whole batch, so a failing store shows the message once, not once
    // per value.
    const bool stored = m_registry.setValues(HKEY_CURRENT_USER, settingsKey(), batch) == ERROR_SUCCESS;
    if (!stored)
        showSaveFailure();
    return stored;
}

QString Settings::GetRegString(HKEY root, const QString &subKey, const QString &valueName,
                               const QString &defaultValue) const
{
    QString result = defaultValue;
    HKEY key = 0;
    m_registry.RegOpenKey(root, subKey, &key);
    quint32 type = REG_NONE;
    quint32 size = 0;
    // The first query passes no buffer and asks only for type and size; a non-text value keeps
    // defaultValue without reading its bytes.
    if (m_registry.RegQueryValueEx(key, valueName, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        QByteArray buffer;
        // The second query reads the data itself; if it fails, the result is still defaultValue.
        if (m_registry.RegQueryValueEx(key, valueName, &type, &buffer, &size) == ERROR_SUCCESS) {
            // Another writer may have stored the terminating NUL with the text.
            const qsizetype nul = buffer.indexOf('\0');
            if (nul >= 0)
                buffer.truncate(nul);
            result = QString::fromUtf8(buffer);
        }
    }
    // The key is closed only when the open produced a handle, on every path including the failing
    // ones.
    if (key)
        m_registry.RegCloseKey(key);
    return result;
}

bool Settings::SetRegString(HKEY root, const QString &subKey, const QString &valueName, const QString &value,
                            bool quiet)
{
    HKEY key = 0;
    m_registry.RegCreateKey(root, subKey, &key);
    // Stored as UTF-8 without a NUL; the length counts bytes, not characters.
    const long result = m_registry.RegSetValueEx(key, valueName, REG_SZ, value.toUtf8());
    // The return value reports failure whether or not quiet suppressed the message.
    if (result != ERROR_SUCCESS && !quiet)
        showSaveFailure();
    if (key)
        m_registry.RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void Settings::reportFileProblem()
{
    QString detail;
    const QString problem = m_registry.takeLoadProblem(&detail);
    // An empty problem text means there is nothing to report, so neither log nor box happens.
    if (problem.isEmpty())
        return;
    // The detail only goes to the log (place::LogOnly); the user sees the shorter problem text in
    // the box that follows.
    if (!detail.isEmpty())
        m_messages.HandleError(PlatformError(errors::kPathFileAccessError, problem, detail), place::LogOnly,
                               QStringLiteral("reportFileProblem"));
    m_messages.ShowMessage(problem, ui::mb::Exclamation, titles::Hinweis);
}

void Settings::showSaveFailure()
{
    m_messages.ShowMessage(QStringLiteral("saf"), ui::mb::OKOnly, QString());
}

const QList<QPair<QString, QString>> &Settings::defaults()
{
    // The lambda runs once, on the first call; later calls return the same list.
    static const QList<QPair<QString, QString>> table = [] {
        using namespace setting;
        struct Row
        {
            QString name;
            // A plain literal keeps the table compact; each value becomes a QString through
            // fromUtf8 when the list is built below.
            const char *value;
        };
        const Row rows[] = {
            {DurchwahlTrenn, "-"}, {Plus, "0"}, {SchweizKonv, "1"}, {IDDPOut, "+"},
            {DurchwahlTrennOut, "-"}, {VorwahlTrennOut1, " ("}, {VorwahlTrennOut2, ") "},
            {VorwahlTrennOutSingle, " "},
            {CountryCode, "49"}, {NDDP, "0"}, {IDDP, "00"}, {HideFax, "0"},
            {KontakteBusinessTelephoneNumber, "0"}, {KontakteHomeTelephoneNumber, "1"},
            {KontakteCompanyName, "1"}, {KontakteEmail1Address, "0"}, {KontakteFileAs, "0"},
            {KontakteFirstName, "1"}, {KontakteLastName, "1"}, {KontakteMobileTelephoneNumber, "1"},
            {KontakteBusinessAddress, "0"}, {KontakteHomeAddress, "1"}, {KontakteFieldName, "0"},
            {TermineStart, "1"}, {TermineEnd, "1"}, {TermineSubject, "1"}, {TermineAllDayEvent, "0"},
            {TermineBusyStatus, "0"}, {TerminSerie, "1"}, {TermineBody, "1"},
            {AufgabenBody, "1"}, {AufgabenOwner, "0"}, {AufgabenStartDate, "1"}, {AufgabenSubject, "1"},
            {EmailBody, "1"}, {EmailSenderName, "0"}, {EmailSubject, "1"}, {EmailTo, "1"},
            {EmailSentOn, "0"}, {EmailReceivedTime, "1"}, {EmailAttachments, "1"},
            {NotizenBody, "1"}, {NotizenColor, "0"}, {JournalBody, "1"}, {JournalDuration, "0"},
            {JournalStart, "1"}, {JournalSubject, "1"},
            // DupDel defaults to "0" (move) so that the options dialog shows
            // what the removal does: moving loses nothing.
            {OldDel, "1"}, {DupDel, "0"}, {MasterFolder, "1"},
            {numbered(Priority, 0), "2"}, {numbered(Priority, 1), "1"}, {numbered(Priority, 2), "0"},
            {numbered(BlockA, 1), " "}, {numbered(BlockA, 2), " "},
            {numbered(BlockS, 1), " "}, {numbered(BlockS, 2), " "}, {numbered(BlockS, 3), " "},
            {numbered(BlockS, 4), " "}, {numbered(BlockS, 5), " "},
            {numbered(BlockT, 1), " "}, {numbered(BlockT, 2), " "}, {numbered(BlockT, 3), " "},
            {numbered(BlockT, 4), " "}, {numbered(BlockT, 5), " "},
            {BlockTrennAreaNo, " "}, {BlockTrennAreaPres, " "},
            {UseNumberBlocksAreaNo, "0"}, {UseNumberBlocksAreaPres, "0"}, {IdleTime, "30"}, {AttSize, "0"},
            {FileAsLayoutEx, "Nachname, Vorname (Firma)"}, {SubjectLayout, "Vorname Nachname Namenszusatz"},
            {SubjectNameCorrect, "0"}, {BusinessNameCheck, "1"},
            // Not in the original table: the removal and the options dialog
            // read these and must agree on them from the first start.
            {MoveToFolder, "1"}, {DupEntryIDSave, "0"},
            {FieldNameEntryID, "Outlook ID (created by Kontorwerk)"},
        };
        QList<QPair<QString, QString>> list;
        // Row order becomes list order, and InitDefaultSettings writes in that order.
        for (const auto &row : rows)
            list.append({row.name, QString::fromUtf8(row.value)});
        return list;
    }();
    return table;
}

} // namespace kw
