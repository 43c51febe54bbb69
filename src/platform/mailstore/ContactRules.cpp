#include "platform/mailstore/ContactRules.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kw::mailstore::contactrules {

namespace {

struct Composite
{
    QString field;
    QStringList parts; // field names, in the order the split gives them
    QString (*compose)(const QStringList &);
    QStringList (*split)(const QString &);
};

struct Member
{
    const Composite *composite = nullptr;
    int part = -1; // -1: the composite itself
};

const std::array<Composite, 4> &composites()
{
    static const std::array<Composite, 4> all = [] {
        std::array<Composite, 4> c;
        c[0] = {QStringLiteral("FullName"),
                {QStringLiteral("Title"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                 QStringLiteral("LastName"), QStringLiteral("Suffix")},
                composeFullName,
                splitFullName};
        int k = 1;
        for (const char *prefix : {"BusinessAddress", "HomeAddress", "OtherAddress"}) {
            QStringList parts;
            for (const char *part : {"Street", "PostalCode", "City", "State", "Country"})
                parts.append(QLatin1String(prefix) + QLatin1String(part));
            c[k++] = {QLatin1String(prefix), parts, composeAddress, splitAddress};
        }
        return c;
    }();
    return all;
}

// The object model asks this for every field a contact is given: a scan of
// the 24 names, most of which differ in length, costs less than hashing one.
Member memberOf(const QString &name)
{
    for (const Composite &c : composites()) {
        if (c.field == name)
            return {&c, -1};
        for (int p = 0; p < c.parts.size(); ++p)
            if (c.parts[p] == name)
                return {&c, p};
    }
    return {};
}

// A text's words: the runs of text between blanks and line breaks.
class Words
{
public:
    explicit Words(const QString &text) : m_text(text)
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0;;) {
            while (i < n && text[i].isSpace())
                ++i;
            if (i == n)
                break;
            const qsizetype begin = i;
            while (i < n && !text[i].isSpace())
                ++i;
            m_at.push_back({begin, i});
        }
    }

    qsizetype size() const { return qsizetype(m_at.size()); }
    qsizetype begin(qsizetype i) const { return m_at[size_t(i)].first; }
    qsizetype end(qsizetype i) const { return m_at[size_t(i)].second; }
    QStringView word(qsizetype i) const { return QStringView(m_text).mid(begin(i), end(i) - begin(i)); }
    // The words first to last - 1 with what stands between them.
    QString span(qsizetype first, qsizetype last) const
    {
        return first < last ? m_text.mid(begin(first), end(last - 1) - begin(first)) : QString();
    }
    // Whether the words of `other` stand here from word `at` on.
    bool holds(const Words &other, qsizetype at) const
    {
        if (at + other.size() > size())
            return false;
        for (qsizetype i = 0; i < other.size(); ++i)
            if (word(at + i) != other.word(i))
                return false;
        return true;
    }

private:
    QString m_text;
    std::vector<std::pair<qsizetype, qsizetype>> m_at;
};

struct Range
{
    qsizetype first = -1; // -1: the part is empty or the composite does not hold it
    qsizetype last = -1;
};

// Where each part's words stand in the composite, each word given to one
// part: first after the part before it, else anywhere still free.
QList<Range> locateParts(const Words &composite, const QStringList &parts)
{
    QList<Range> out(parts.size());
    std::vector<bool> taken(size_t(composite.size()));
    const auto free = [&](qsizetype at, qsizetype n) {
        return std::none_of(taken.begin() + at, taken.begin() + at + n, [](bool t) { return t; });
    };
    qsizetype cursor = 0;
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const Words part(parts[p]);
        if (part.size() == 0)
            continue;
        qsizetype at = -1;
        for (qsizetype from : {cursor, qsizetype(0)}) {
            for (qsizetype i = from; at < 0 && i + part.size() <= composite.size(); ++i)
                if (composite.holds(part, i) && free(i, part.size()))
                    at = i;
        }
        if (at < 0)
            continue;
        out[p] = {at, at + part.size()};
        std::fill(taken.begin() + at, taken.begin() + at + part.size(), true);
        cursor = at + part.size();
    }
    return out;
}

// The parts after the composite went from `was` to `now`, when the words that
// changed lie in one part or in none; nothing when it must be split afresh.
std::optional<QStringList> partsAfterEdit(const QString &was, const QString &now, const QStringList &parts)
{
    const Words o(was), n(now);
    const qsizetype shorter = std::min(o.size(), n.size());
    qsizetype a = 0;
    while (a < shorter && o.word(a) == n.word(a))
        ++a;
    qsizetype same = 0;
    while (same < shorter - a && o.word(o.size() - 1 - same) == n.word(n.size() - 1 - same))
        ++same;
    // Words a..oEnd - 1 of the old text became words a..nEnd - 1 of the new.
    const qsizetype oEnd = o.size() - same;
    const qsizetype nEnd = n.size() - same;
    QStringList out = parts;
    if (a == oEnd && a == nEnd)
        return out; // only blanks or line breaks differ
    const bool inserted = a == oEnd;
    const QList<Range> at = locateParts(o, parts);
    qsizetype hit = -1;
    for (qsizetype p = 0; p < at.size(); ++p) {
        const Range &r = at[p];
        const bool touched = r.first >= 0 && (inserted ? r.first < a && a < r.last : r.first < oEnd && a < r.last);
        if (!touched)
            continue;
        if (hit >= 0 || r.first > a || r.last < oEnd)
            return std::nullopt; // more than one part, or a part and words beside it
        hit = p;
    }
    if (hit < 0) // new words between parts have no part yet; changed ones outside them need none
        return inserted ? std::nullopt : std::optional(out);
    out[hit] = n.span(at[hit].first, at[hit].last + nEnd - oEnd);
    return out;
}

bool holdsLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// `composite` with the one place where the words of `was` stand given `now`;
// nothing when they stand there not exactly once. An emptied place takes a
// separator next to it along, a blank rather than a line break.
std::optional<QString> replaceOnce(const QString &composite, const QString &was, const QString &now)
{
    const Words w(was);
    if (w.size() == 0)
        return std::nullopt;
    const Words c(composite);
    qsizetype at = -1;
    for (qsizetype i = 0; i + w.size() <= c.size(); ++i) {
        if (!c.holds(w, i))
            continue;
        if (at >= 0)
            return std::nullopt;
        at = i;
    }
    if (at < 0)
        return std::nullopt;
    const qsizetype next = at + w.size();
    qsizetype begin = c.begin(at);
    qsizetype end = c.end(next - 1);
    const QString put = now.trimmed();
    if (put.isEmpty()) {
        const bool before = at > 0;
        const bool after = next < c.size();
        const QStringView sepBefore =
            before ? QStringView(composite).mid(c.end(at - 1), begin - c.end(at - 1)) : QStringView();
        const QStringView sepAfter = after ? QStringView(composite).mid(end, c.begin(next) - end) : QStringView();
        if (after && (!before || !holdsLineBreak(sepAfter) || holdsLineBreak(sepBefore)))
            end = c.begin(next);
        else if (before)
            begin = c.end(at - 1);
    }
    const QString out = composite.left(begin) + put + composite.mid(end);
    return out.trimmed().isEmpty() ? QStringLiteral("") : out;
}

QStringList readParts(const Composite &c, const Access &a)
{
    QStringList parts;
    for (const QString &p : c.parts)
        parts.append(a.get(p));
    return parts;
}

void writeComposite(const Composite &c, const QString &value, const Access &a)
{
    const QString was = a.get(c.field);
    if (value == was)
        return;
    QStringList parts(c.parts.size());
    const bool blank = value.trimmed().isEmpty();
    if (!blank) {
        const std::optional<QStringList> edited = partsAfterEdit(was, value, readParts(c, a));
        parts = edited ? *edited : c.split(value);
    }
    for (qsizetype i = 0; i < c.parts.size(); ++i)
        a.set(c.parts[i], parts[i]);
    a.set(c.field, blank ? QStringLiteral("") : value);
}

void writePart(const Composite &c, int part, const QString &value, const Access &a)
{
    const QString was = a.get(c.parts[part]);
    if (value == was)
        return;
    a.set(c.parts[part], value);
    const std::optional<QString> edited = replaceOnce(a.get(c.field), was, value);
    a.set(c.field, edited ? *edited : c.compose(readParts(c, a)));
}

} // namespace

bool isComposite(const QString &name)
{
    return memberOf(name).composite != nullptr;
}

void write(const QString &name, const QString &value, const Access &a)
{
    const Member m = memberOf(name);
    if (!m.composite)
        a.set(name, value);
    else if (m.part < 0)
        writeComposite(*m.composite, value, a);
    else
        writePart(*m.composite, m.part, value, a);
}

} // namespace kw::mailstore::contactrules
