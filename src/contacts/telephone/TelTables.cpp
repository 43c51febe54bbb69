/*
 * Loads the country and area code tables into prefix trees once, so that each look-up walks the
 * start of a number a single time instead of going over rows. read() fills the country list and
 * its tree, then the area indexes; a failure while reading the area table is kept and rethrown by
 * the area queries. findCountry takes the lowest table row whose code begins the number, through
 * firstCountryWithPrefix. findAreaCode and sampleAreaCodes pick a country's AreaIndex by its
 * stored CountryCode and choose by row order, so the earliest row wins over the longest code.
 */
#include "contacts/telephone/TelTables.h"

#include "contacts/telephone/TelSettings.h"
#include "platform/core/Text.h"
#include "platform/refdb/Connection.h"

#include <algorithm>
#include <climits>

namespace kw::contacts::telephone {
namespace {

// LIKE compares ASCII letters without regard to case; so does this.
QChar likeFold(QChar c)
{
    // Only the 26 ASCII capitals move, by 32 code units: 'B' (66) becomes 'b' (98); other letters,
    // accented ones included, stay as they are.
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
}

// Keeps the first code of each first character; codes come in AreaCode order.
void addSample(QStringList &samples, const QString &code)
{
    // Samples are never empty, since only non-empty codes are added, and the isEmpty test runs
    // before none_of, so front() is never called on an empty string. With codes "30", "31", "40"
    // in that order the samples are "30" and "40".
    const auto sameStart = [&](const QString &sample) { return sample.front() == code.front(); };
    if (!code.isEmpty() && std::none_of(samples.cbegin(), samples.cend(), sameStart))
        samples.append(code);
}

} // namespace

// Walks the key from the root, adding a node for each missing character, and returns the end
// node's value by reference; the empty key gives the root. The reference points into m_nodes, so
// it is to be used before the next call that may add nodes.
int &TelTables::PrefixTree::valueOf(QStringView key)
{
    int node = 0;
    for (const QChar c : key) {
        int next = child(node, c);
        if (next < 0) {
            next = int(m_nodes.size());
            m_nodes.append(Node{});
            m_nodes[next].c = c;
            // Digit children sit in a fixed slot per digit; other characters are pushed at the
            // head of a list, so their siblings are kept newest first.
            if (c >= u'0' && c <= u'9') {
                m_nodes[node].digits[c.unicode() - u'0'] = next;
            } else {
                m_nodes[next].nextSibling = m_nodes[node].firstOther;
                m_nodes[node].firstOther = next;
            }
        }
        node = next;
    }
    return m_nodes[node].value;
}

int TelTables::PrefixTree::child(int node, QChar c) const
{
    if (c >= u'0' && c <= u'9')
        return m_nodes[node].digits[c.unicode() - u'0'];
    // Non-digits need a linear scan of the sibling list; -1 means no such child.
    for (int n = m_nodes[node].firstOther; n >= 0; n = m_nodes[n].nextSibling) {
        if (m_nodes[n].c == c)
            return n;
    }
    return -1;
}

int TelTables::PrefixTree::valueAt(QStringView key) const
{
    int node = 0;
    for (qsizetype i = 0; i < key.size() && node >= 0; ++i)
        node = child(node, key[i]);
    // -1 comes both for a path that breaks off and for a node that exists only as the start of
    // longer keys.
    return node < 0 ? -1 : m_nodes[node].value;
}

template <class Visit>
void TelTables::PrefixTree::forEachPrefix(QStringView text, Visit visit) const
{
    int node = 0;
    // Length 0 checks the root, so a stored empty key is reported first. With keys "4" and "49"
    // and text "4930", visit gets (1, value of "4") and (2, value of "49"); the walk then stops
    // because no key continues with '3'.
    for (qsizetype length = 0;; ++length) {
        if (m_nodes[node].value >= 0)
            visit(length, m_nodes[node].value);
        if (length == text.size() || (node = child(node, text[length])) < 0)
            return;
    }
}

TelTables TelTables::read(refdb::Connection &db)
{
    TelTables tables;
    // A failure here propagates out of read(); only the area table's failure is caught.
    tables.readCountries(db);
    try {
        tables.readAreas(db);
    } catch (const PlatformError &error) {
        // The half-read area data is dropped so no partial country index is queried; the error
        // alone remains.
        tables.m_areas.clear();
        tables.m_areasByCountry = PrefixTree();
        tables.m_areaError = error;
    }
    return tables;
}

void TelTables::readCountries(refdb::Connection &db)
{
    refdb::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT CountryCode, NationalDDPrefix FROM T_CountryCodes ORDER BY rowid"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const refdb::Field code = rs.Fields(0);
        const int row = int(m_countries.size());
        // Every row gets an entry, NULL codes included, so a list index equals the row position
        // used for ordering.
        m_countries.append({trimBlanks(code.text()), trimBlanks(rs.Fields(1).text())});
        if (code.isNull()) {
            if (m_firstNullCountry < 0)
                m_firstNullCountry = row;
            continue;
        }
        // Duplicate trimmed codes keep their first row; NULL codes stay out of the tree, and only
        // the earliest one's row is remembered.
        int &first = m_countryByCode.valueOf(m_countries.last().code);
        if (first < 0)
            first = row;
    }
    rs.Close();
}

void TelTables::readAreas(refdb::Connection &db)
{
    refdb::Recordset rs = db.OpenRecordset(QStringLiteral(
        "SELECT CountryCode, AreaCode FROM T_CountryAndAreaCodes WHERE CountryCode IS NOT NULL "
        "ORDER BY CountryCode, AreaCode"));
    QString lastCountry;
    int order = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString country = rs.Fields(0).text();
        // order counts rows within one country from 0, in AreaCode order, and is the rank bestArea
        // compares.
        if (country != lastCountry) {
            lastCountry = country;
            order = 0;
        }
        // Countries are keyed by CountryCode untrimmed, as stored; the cc given to sampleAreaCodes
        // and findAreaCode must match that form character for character.
        int &slot = m_areasByCountry.valueOf(country);
        if (slot < 0) {
            slot = int(m_areas.size());
            m_areas.append(AreaIndex());
        }
        AreaIndex &index = m_areas[slot];
        const refdb::Field area = rs.Fields(1);
        if (area.isNull()) {
            if (index.firstNull < 0)
                index.firstNull = order;
        } else if (!area.text().isEmpty()) {
            // An empty text is neither NULL nor LIKE any first character.
            const QString trimmed = trimBlanks(area.text());
            addSample(index.samples, trimmed);
            int &rows = index.byTrimmed.valueOf(trimmed);
            if (rows < 0) {
                rows = int(index.rows.size());
                index.rows.append(QList<AreaRow>());
            }
            // The first character comes from the untrimmed text, so a code stored with a leading
            // blank is filed under its trimmed form yet matches only a number that begins with
            // that blank.
            index.rows[rows].append({order, likeFold(area.text().at(0))});
        }
        // Rows with an empty code are skipped above but still take an order value.
        ++order;
    }
    rs.Close();
}

int TelTables::firstCountryWithPrefix(QStringView text) const
{
    int best = INT_MAX;
    // Every code that begins the text is visited and the lowest row wins, not the longest code:
    // with "1" at row 5 and "12" at row 2, "1234" gives row 2.
    m_countryByCode.forEachPrefix(text, [&](qsizetype, int row) { best = std::min(best, row); });
    return best;
}

std::optional<TelTables::CountryMatch> TelTables::findCountry(QStringView number, QStringView iddp, bool plus) const
{
    // INT_MAX stands for no match in either form.
    const int viaPrefix = hasPrefix(number, iddp) ? firstCountryWithPrefix(number.sliced(iddp.size())) : INT_MAX;
    const int viaPlus = plus ? firstCountryWithPrefix(number) : INT_MAX;
    const int row = std::min(viaPrefix, viaPlus);
    // The original walk stops with an error at a row without a code that it
    // reaches before any match.
    if (m_firstNullCountry >= 0 && m_firstNullCountry < row)
        throw PlatformError(errors::kInvalidUseOfNull, QStringLiteral("Unzulässige Verwendung von Null (T_CountryCodes ohne CountryCode)"));
    // When nothing matched, row is INT_MAX, so any NULL-code row has already thrown above.
    if (row == INT_MAX)
        return std::nullopt;
    const Country &country = m_countries.at(row);
    // On a tie both forms name the same row and the iddp form is counted: iddp "00", number
    // "0049301" and code "49" at row 3 give taken 2 + 2 = 4.
    const qsizetype taken = (row == viaPrefix ? iddp.size() : 0) + country.code.size();
    // code and prefix view strings held in m_countries and stay valid as long as these tables.
    return CountryMatch{country.code, country.prefix, taken};
}

std::optional<QStringView> TelTables::bestArea(const AreaIndex &index, QStringView number, bool includeNull) const
{
    // A NULL row enters as a candidate of length 0, which gives "".
    int best = (includeNull && index.firstNull >= 0) ? index.firstNull : INT_MAX;
    qsizetype length = 0; // a NULL row gives ""
    // number must be non-empty; findAreaCode returns before this for an empty one.
    const QChar first = likeFold(number.front());
    // A row replaces the best only with a lower order: rows "3" (order 1) and "30" (order 0) on
    // "3012" first pick "3" at length 1, then "30" at length 2.
    index.byTrimmed.forEachPrefix(number, [&](qsizetype prefixLength, int rows) {
        for (const AreaRow &row : index.rows[rows]) {
            if (row.first == first && row.order < best) {
                best = row.order;
                length = prefixLength;
            }
        }
    });
    if (best == INT_MAX)
        return std::nullopt;
    // The answer is a view into number, not into the tables.
    return number.first(length);
}

QStringList TelTables::sampleAreaCodes(QStringView cc) const
{
    // The stored read failure is thrown on each call, before any look-up.
    if (m_areaError)
        throw *m_areaError;
    const int areas = m_areasByCountry.valueAt(cc);
    if (areas < 0)
        return {};
    const AreaIndex &index = m_areas.at(areas);
    // A whole-country row replaces every sample with one null string.
    return index.firstNull >= 0 ? QStringList{QString()} : index.samples;
}

std::optional<QStringView> TelTables::findAreaCode(QStringView cc, QStringView number, bool includeNull) const
{
    if (m_areaError)
        throw *m_areaError;
    // Checked before bestArea, which reads the first character.
    if (number.isEmpty())
        return std::nullopt;
    const int areas = m_areasByCountry.valueAt(cc);
    if (areas < 0)
        return std::nullopt;
    return bestArea(m_areas.at(areas), number, includeNull);
}

} // namespace kw::contacts::telephone
