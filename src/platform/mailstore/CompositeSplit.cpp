/*
 * Splits a full name or an address into five parts and joins such parts back together.
 * splitFullName gives title words, first name, middle words, last name with its particles, and
 * suffixes; composeFullName joins any parts with single blanks, skipping blank ones. splitAddress
 * gives the lines before the postcode line, the postcode, the city, the lines between postcode and
 * country, and the country. composeAddress puts these back as lines joined by kCrLf. The word
 * lists are matched as whole words, without regard to case.
 */
#include "platform/mailstore/CompositeSplit.h"

#include "platform/core/Text.h"

#include <QRegularExpression>
#include <QSet>
#include <array>
#include <span>

namespace kw::mailstore::contactrules {

namespace {

// A mail client's own small lists, not the name tool's tables: enough to keep
// the usual German, Austrian and Swiss names and addresses in their places.
// Salutations and titles, before the name.
const char *const kTitles[] = {"Herr",       "Herrn",       "Frau",        "Fräulein",     "Hr.",        "Fr.",
                               "Dr.",        "Prof.",       "Dr.-Ing.",    "Dipl.-Ing.",   "Dipl.-Kfm.", "Dipl.-Kff.",
                               "Dipl.-Inf.", "Dipl.-Phys.", "Dipl.-Chem.", "Dipl.-Psych.", "Dipl.-Päd.", "Dipl.-Vw.",
                               "Ing.",       "Mag.",        "Priv.-Doz.",  "Doz.",         "med.",       "dent.",
                               "vet.",       "rer.",        "nat.",        "pol.",         "phil.",      "jur.",
                               "oec.",       "h.c.",        "habil.",      "mult."};
// Suffixes and degrees, after the name.
const char *const kSuffixes[] = {"jun.",  "sen.",  "jr.",   "sr.",  "d.J.",  "d.Ä.",  "II",     "III",
                                 "IV",    "MBA",   "M.A.",  "B.A.", "M.Sc.", "B.Sc.", "M.Eng.", "B.Eng.",
                                 "LL.M.", "LL.B.", "Ph.D.", "PhD",  "MdB",   "MdL"};
// Particles that belong to the last name.
const char *const kParticles[] = {"von", "vom",   "zu", "zum", "zur", "van", "der", "den", "de",  "des",
                                  "del", "della", "di", "da",  "du",  "la",  "le",  "ten", "ter", "af"};
// Countries, as a whole line. No two-letter codes that are also Swiss
// cantons (BE, FR, LU): a canton stands on the line above the country.
const char *const kCountries[] = {
    "Deutschland", "Germany", "Österreich", "Austria", "Schweiz", "Switzerland", "Suisse", "Svizzera", "Liechtenstein",
    "Luxemburg", "Luxembourg", "Frankreich", "France", "Italien", "Italia", "Italy", "Niederlande", "Nederland",
    "Netherlands", "Belgien", "Belgium", "Dänemark", "Denmark", "Polen", "Poland", "Tschechien", "Czechia", "Ungarn",
    "Hungary", "Spanien", "Spain", "Portugal", "Schweden", "Sweden", "Norwegen", "Norway", "Finnland", "Finland",
    "Großbritannien", "Vereinigtes Königreich", "United Kingdom", "Irland", "Ireland", "USA", "Vereinigte Staaten",
    "United States", "Kanada", "Canada",
    // codes as envelopes have them
    "D", "A", "CH", "DE", "AT", "LI", "NL", "DK", "PL", "CZ", "ES", "IT", "GB", "UK", "US"};

// The order must match the lists array in isKnown, which indexes its sets by these values.
enum Known { Title, Suffix, Particle, Country };

bool isKnown(Known kind, const QString &text)
{
    // Built once on first call: four sets of case-folded words, so "HERR" and "herr" both match
    // "Herr".
    static const std::array<QSet<QString>, 4> sets = [] {
        const std::array<std::span<const char *const>, 4> lists = {kTitles, kSuffixes, kParticles, kCountries};
        std::array<QSet<QString>, 4> out;
        for (size_t k = 0; k < lists.size(); ++k)
            for (const char *word : lists[k])
                out[k].insert(QString::fromUtf8(word).toCaseFolded());
        return out;
    }();
    return sets[kind].contains(text.toCaseFolded());
}

QStringList words(const QString &text)
{
    // A name run writes an empty full name first: no match to run on nothing.
    if (text.isEmpty())
        return {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// Appends a part trimmed, after a blank, unless it is blank.
void appendNamePart(QString &full, QStringView part)
{
    const QStringView kept = part.trimmed();
    if (kept.isEmpty())
        return;
    // Appending "  Meier " to "Hans" gives "Hans Meier"; appended to an empty string it gives
    // "Meier".
    if (!full.isEmpty())
        full += u' ';
    full += kept;
}

QStringList nonEmptyLines(const QString &text)
{
    // Accepts both \n and \r\n endings; each line is trimmed, and blank ones are dropped.
    static const QRegularExpression eol(QStringLiteral("\r?\n"));
    QStringList lines;
    for (const QString &l : text.split(eol))
        if (!l.trimmed().isEmpty())
            lines.append(l.trimmed());
    return lines;
}

// "80331 München", "D-80331 München", "1010 Wien"; not "3. Stock".
bool beginsWithPostcode(const QString &line)
{
    // An optional prefix of one to three letters and a hyphen, then three to six digits ending at
    // a blank or the line end; "3. Stock" has one digit and fails.
    static const QRegularExpression postcode(QStringLiteral("^(?:[A-Za-z]{1,3}-)?\\d{3,6}(?:\\s|$)"));
    return postcode.match(line).hasMatch();
}

} // namespace

QString composeFullName(const QStringList &parts)
{
    QString full;
    for (const QString &p : parts)
        appendNamePart(full, p);
    return full;
}

QStringList splitFullName(const QString &fullName)
{
    const QStringList w = words(fullName);
    QStringList out(5);
    qsizetype begin = 0;
    qsizetype end = w.size();
    // Leading title words are taken off. The suffix loop stops while one word remains between
    // them, so "Herr MBA" keeps MBA as the name.
    while (begin < end && isKnown(Title, w[begin]))
        ++begin;
    while (end - 1 > begin && isKnown(Suffix, w[end - 1]))
        --end;
    out[0] = w.mid(0, begin).join(u' ');
    out[4] = w.mid(end).join(u' ');
    const QStringList name = w.mid(begin, end - begin);
    // A lone name word is a last name when a title or suffix stands beside it ("Herr Meier" puts
    // Meier in part 3), and otherwise a first name ("Anna" goes to part 1).
    if (name.size() == 1) {
        const bool beside = begin > 0 || end < w.size();
        out[beside ? 3 : 1] = name[0];
    } else if (name.size() > 1) {
        // Particles before the last word join the last name, but the first word is never taken:
        // "Hans Peter von Berg" gives Hans, Peter and "von Berg".
        qsizetype last = name.size() - 1;
        while (last > 1 && isKnown(Particle, name[last - 1]))
            --last;
        out[1] = name[0];
        out[2] = name.mid(1, last - 1).join(u' ');
        out[3] = name.mid(last).join(u' ');
    }
    return out;
}

QString composeAddress(const QStringList &parts)
{
    // Postcode and city share one line. Missing parts count as empty, so fewer than five parts are
    // accepted.
    const QString postalCity = composeFullName({parts.value(1), parts.value(2)});
    QStringList lines;
    for (const QString &line : {parts.value(0), postalCity, parts.value(3), parts.value(4)})
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines.join(kCrLf);
}

QStringList splitAddress(const QString &address)
{
    const QStringList lines = nonEmptyLines(address);
    QStringList out(5);
    qsizetype end = lines.size();
    // Only the last line is tested as a country, so a country name on any other line stays where
    // it is.
    if (end > 0 && isKnown(Country, lines[end - 1]))
        out[4] = lines[--end];
    // The search runs upward from the line before the country, so the lowest line that starts with
    // a postcode is taken.
    qsizetype postal = end - 1;
    while (postal >= 0 && !beginsWithPostcode(lines[postal]))
        --postal;
    if (postal >= 0) {
        // The postcode is the text before the first blank: "D-80331 München" gives "D-80331" and
        // "München".
        static const QRegularExpression blank(QStringLiteral("\\s"));
        const QString &line = lines[postal];
        const qsizetype cut = line.indexOf(blank);
        out[0] = lines.mid(0, postal).join(kCrLf);
        out[1] = cut < 0 ? line : line.left(cut);
        out[2] = cut < 0 ? QString() : line.mid(cut).trimmed();
        // Lines between the postcode line and the country, such as "BE" in "3000 Bern / BE /
        // Schweiz", go into part 3.
        out[3] = lines.mid(postal + 1, end - postal - 1).join(kCrLf);
    } else if (end == 1) {
        out[0] = lines[0];
    } else if (end > 1) {
        out[0] = lines.mid(0, end - 1).join(kCrLf);
        out[2] = lines[end - 1];
    }
    return out;
}

} // namespace kw::mailstore::contactrules
