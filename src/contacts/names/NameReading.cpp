#include "contacts/names/NameCorrectionFunctions.h"
#include "contacts/names/NameParse.h"
#include "contacts/names/NameTokenTypes.h"

#include "platform/core/PlatformError.h"
#include "platform/mailstore/ContactRules.h"
#include "shell/ErrorTrap.h"
#include "shell/GlobalFunctions.h"

#include <iterator>

namespace kw::contacts::names {
namespace {

// Where a token's part stands in the full name the store builds: salutation,
// the three kinds of title, first, middle and last name, suffix; -1 for a
// token that is dropped.
int placeInFullName(const QString &type)
{
    namespace tt = tokentype;
    static const QString *const order[] = {&tt::Address,   &tt::TitleProf,  &tt::TitleDr,  &tt::TitleDipl,
                                           &tt::FirstName, &tt::MiddleName, &tt::LastName, &tt::Suffix};
    for (int k = 0; k < int(std::size(order)); ++k) {
        if (type == *order[k])
            return k;
    }
    return -1;
}

// Every token kept and already in the order of the built full name: that
// text is the text read, with at most a salutation put in front.
bool keptInOrder(const NameTokens &tokens)
{
    int place = 0;
    for (const QString &type : tokens.type) {
        const int next = placeInFullName(type);
        if (next < place)
            return false;
        place = next;
    }
    return true;
}

// The rebuilt text is the text read, or the same with the salutation that
// the parser derived from a first name put in front. A salutation in front
// changes no rule's reading of the words after it: such a name has no
// salutation of its own, so no "Herr" after it to turn into a surname, and a
// first name keeps its type with a salutation before it or not.
bool readsTheSame(const QString &rebuilt, const QString &read)
{
    if (rebuilt == read)
        return true;
    const qsizetype front = rebuilt.size() - read.size() - 1;
    return front > 0 && rebuilt.endsWith(read) && rebuilt[front] == QLatin1Char(' ')
        && !QStringView(rebuilt).left(front).contains(QLatin1Char(' '));
}

bool sameParts(const ParsedName &a, const ParsedName &b)
{
    return a.Title == b.Title && a.FirstName == b.FirstName && a.MiddleName == b.MiddleName && a.LastName == b.LastName
        && a.Suffix == b.Suffix;
}

// The name run writes the parts, and the store builds the full name from
// them, which the next run reads. The parts are those that read back as
// themselves, so a second run changes nothing: the parser's rules see to that
// for names as people write them; a name whose title words stand apart
// ("Dr. Herr rer. nat.") settles on its second reading. One that does not
// settle (word tables without the salutation the parser adds) keeps its
// first reading.
ParsedName parse(const NameWordTables &words, const QString &fullName, bool checkBusiness)
{
    constexpr int kRereadings = 2;
    QString normalized = NormalizeNameString(fullName);
    const ParsedName first = parseOnce(words, normalized, checkBusiness);
    ParsedName out = first;
    for (int reading = 0; reading < kRereadings; ++reading) {
        if (out.IsBusiness || out.IsCouple || keptInOrder(out.tokens))
            return out;
        const QString rebuilt = NormalizeNameString(mailstore::contactrules::composeFullName(
            {out.Title, out.FirstName, out.MiddleName, out.LastName, out.Suffix}));
        if (readsTheSame(rebuilt, normalized))
            return out;
        ParsedName again = parseOnce(words, rebuilt, checkBusiness);
        if (again.IsBusiness || again.IsCouple || sameParts(again, out))
            return out;
        out = std::move(again);
        normalized = rebuilt;
    }
    return first;
}

} // namespace

std::optional<ParsedName> ParseFullName(const QString &fullName, bool checkBusiness, NameWordSource &words,
                                        Messages &messages)
{
    std::optional<ParsedName> parsed;
    trapErrors(messages, place::ParseFullName, QString(), [&] {
        const std::shared_ptr<const NameWordTables> tables = words.acquire();
        if (!tables)
            throw PlatformError(errors::kDatabase, QStringLiteral("Die Namenstabellen sind nicht verfügbar."));
        parsed = parse(*tables, fullName, checkBusiness);
    });
    return parsed;
}

bool ParseFullName(const QString &fullName, QString &title, QString &firstName, QString &middleName, QString &lastName,
                   QString &suffix, bool &isBusiness, bool checkBusiness, NameWordSource &words, Messages &messages)
{
    const std::optional<ParsedName> parsed = ParseFullName(fullName, checkBusiness, words, messages);
    const ParsedName parts = parsed.value_or(ParsedName());
    title = parts.Title;
    firstName = parts.FirstName;
    middleName = parts.MiddleName;
    lastName = parts.LastName;
    suffix = parts.Suffix;
    isBusiness = parts.IsBusiness;
    return parsed.has_value();
}

} // namespace kw::contacts::names
