/*
 * Implements validators that both check typing in line edits and state their rule in words, plus
 * helpers that install them. DigitsValidator bounds length, characters and optionally the value.
 * SeparatorValidator defers to the telephone settings check. inputRuleProblem runs a box's
 * RuleValidator again on its current text, so values that did not come from typing are judged by
 * the same rule.
 */
#include "options/InputRules.h"

#include "contacts/telephone/TelSettingsCheck.h"
#include "shell/SettingRules.h"

#include <QLineEdit>

namespace kw::options {

DigitsValidator::DigitsValidator(int maxDigits, int maxValue, QObject *parent)
    : RuleValidator(parent), m_maxDigits(maxDigits), m_maxValue(maxValue)
{
}

QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    if (input.size() > m_maxDigits)
        return Invalid;
    for (const QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    // Worked case with maxDigits 3 and maxValue 255: "256" passes the length and digit checks,
    // toInt gives 256 > 255, and it is Invalid. "" skips this check and is Acceptable. A negative
    // maxValue, -1 by default, means no upper bound.
    if (m_maxValue >= 0 && !input.isEmpty() && input.toInt() > m_maxValue)
        return Invalid;
    // Intermediate is never returned, so a keystroke that breaks the rule is rejected outright.
    return Acceptable;
}

QString DigitsValidator::rule() const
{
    if (m_maxValue >= 0)
        return QString::fromUtf8("erlaubt ist eine ganze Zahl von 0 bis %1.").arg(m_maxValue);
    return QString::fromUtf8("erlaubt sind nur Ziffern, höchstens %1.").arg(m_maxDigits);
}

void acceptDigits(QLineEdit *box, int maxDigits, int maxValue)
{
    // The max length matches the validator's length bound, so the box stops overlong input before
    // validation.
    box->setMaxLength(maxDigits);
    box->setValidator(new DigitsValidator(maxDigits, maxValue, box));
}

namespace {

class SeparatorValidator : public RuleValidator
{
public:
    using RuleValidator::RuleValidator;
    State validate(QString &input, int &) const override
    {
        return contacts::telephone::recognisedSeparatorProblem(input).isEmpty() ? Acceptable : Invalid;
    }
    QString rule() const override { return contacts::telephone::recognisedSeparatorRule(); }
};

} // namespace

void acceptExtensionSeparator(QLineEdit *box)
{
    box->setMaxLength(1);
    box->setValidator(new SeparatorValidator(box));
}

QString inputRuleProblem(const QLineEdit *box, const QString &caption)
{
    // A box without a RuleValidator has no rule that can be put in words, so no problem is
    // reported for it.
    const auto *validator = dynamic_cast<const RuleValidator *>(box->validator());
    if (!validator)
        return QString();
    QString text = box->text();
    int pos = 0;
    // validate takes a non-const reference, so it is given a copy, and the box's text is never
    // altered by the check.
    if (validator->validate(text, pos) == QValidator::Acceptable)
        return QString();
    return refusalText(caption, box->text(), validator->rule());
}

} // namespace kw::options
