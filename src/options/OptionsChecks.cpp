/*
 * Checks pending option values before they are saved. firstRefusedBox shows a message for each
 * refused box and returns the first one. refusedTelephoneControl hands all pending values to the
 * telephone settings check and maps the setting it refuses back to its control.
 */
#include "options/OptionsChecks.h"

#include "contacts/telephone/TelSettingsCheck.h"
#include "options/InputRules.h"
#include "platform/refdb/Database.h"
#include "shell/GlobalFunctions.h"
#include "shell/RegistryFunctions.h"
#include "shell/SettingNames.h"
#include "shell/SettingRules.h"

#include <QLineEdit>

namespace kw::options {

// For example, " Vorwahl: " becomes "Vorwahl" for use in messages.
QString captionOf(const QString &labelText)
{
    QString caption = labelText.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

QLineEdit *firstRefusedBox(Messages &messages, const QList<RuledBox> &boxes)
{
    QLineEdit *first = nullptr;
    for (const RuledBox &ruled : boxes) {
        // The AttPath box is judged as a folder path by attachmentFolderProblem, not by its
        // validator.
        const QString problem = settingNameOf(ruled.box) == setting::AttPath
                                    ? attachmentFolderProblem(ruled.box->text(), ruled.caption)
                                    : inputRuleProblem(ruled.box, ruled.caption);
        if (problem.isEmpty())
            continue;
        // Every refused box gets its message, so all problems are shown in one pass, while only
        // the first box is returned for focusing.
        messages.ShowMessage(problem, ui::mb::Exclamation, titles::Hinweis);
        if (!first)
            first = ruled.box;
    }
    return first;
}

std::optional<QWidget *> refusedTelephoneControl(Settings &settings, Messages &messages,
                                                 refdb::Database *referenceDatabase, const QList<QWidget *> &controls,
                                                 const SettingValues &values)
{
    // Without a reference database the telephone check is skipped and nullopt means that nothing
    // was refused.
    if (!referenceDatabase)
        return std::nullopt;
    contacts::telephone::SettingTexts pending;
    for (const auto &[name, value] : values)
        pending.insert(name, value);
    const std::optional<contacts::telephone::SettingsProblem> problem =
        contacts::telephone::refusePendingTelSettings(settings, messages, *referenceDatabase, pending);
    if (!problem)
        return std::nullopt;
    for (QWidget *control : controls) {
        if (settingNameOf(control) == problem->setting)
            return control;
    }
    // When a setting is refused but no control carries its name, an engaged optional holding
    // nullptr is returned. Callers still treat that as refused, and showControl ignores null.
    return nullptr;
}

} // namespace kw::options
