/*
 * Builds tables of texts by id from tab-separated UTF-8 and answers lookups from them. The first
 * call of Instance fills the English table from a compiled resource, and LoadLanguage parses a
 * second table that Get asks first, falling back to English id by id. Resources and side files go
 * through the same Parse, so they follow the same line rules.
 */
#include "framework/StringTable.h"

#include <QFile>
#include "framework/RegularFile.h"

// Stands at global scope because Q_INIT_RESOURCE cannot be used inside a namespace; the
// constructor must call it before it opens the resource.
static void InitStringResources()
{
    Q_INIT_RESOURCE(strings);
}

CStringTable& CStringTable::Instance()
{
    static CStringTable table;
    return table;
}

CStringTable::CStringTable()
{
    InitStringResources();
    QFile f(QStringLiteral(":/strings/en.tsv"));
    if (f.open(QIODevice::ReadOnly))
        m_english = Parse(f.readAll());
}

namespace {
// Plain decimal ids, as the tables hold them; anything else goes through QString's reading.
UINT ReadId(QStringView digits, bool* ok)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit id, so the loop needs no overflow
    // check.
    if (digits.size() > 0 && digits.size() < 10) {
        UINT id = 0;
        for (QChar c : digits) {
            if (c < u'0' || c > u'9')
                return digits.toUInt(ok);
            id = id * 10 + UINT(c.unicode() - u'0');
        }
        *ok = true;
        return id;
    }
    return digits.toUInt(ok);
}
} // namespace

QHash<UINT, QString> CStringTable::Parse(const QByteArray& utf8)
{
    QHash<UINT, QString> out;
    const QString all = QString::fromUtf8(utf8);
    const char16_t* const text = reinterpret_cast<const char16_t*>(all.constData());
    const qsizetype size = all.size();
    // Read at every start before the window shows: one pass over the
    // characters, no per-character appends.
    out.reserve(QStringView(all).count(u'\n') + 1);
    for (qsizetype pos = 0; pos < size;) {
        qsizetype end = pos;
        qsizetype tab = -1;
        bool escaped = false;
        for (; end < size && text[end] != u'\n'; ++end) {
            if (text[end] == u'\t' && tab < 0)
                tab = end;
            else if (text[end] == u'\\' && tab >= 0)
                escaped = true;
        }
        QStringView line(text + pos, end - pos);
        const qsizetype start = pos;
        pos = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Turns the tab's offset in the whole text into one within the line: a line starting at 50
        // with its tab at 54 gives 4, the length of the id. A line with no tab, or with nothing
        // before it, is skipped.
        tab = tab < 0 || tab - start >= line.size() ? -1 : tab - start;
        if (tab <= 0)
            continue;
        bool ok = false;
        const UINT id = ReadId(line.first(tab), &ok);
        if (!ok)
            continue;
        const QStringView raw = line.sliced(tab + 1);
        if (!escaped) {
            // A repeated id keeps its last text, since insert replaces the earlier one.
            out.insert(id, raw.toString());
            continue;
        }
        // Unescaping never lengthens a text, so the raw size is enough room and the rest is cut
        // off afterwards. A backslash before any other character yields that character, and one at
        // the very end stays.
        QString value(raw.size(), Qt::Uninitialized);
        QChar* to = value.data();
        for (qsizetype i = 0; i < raw.size(); ++i) {
            QChar c = raw[i];
            if (c == u'\\' && i + 1 < raw.size()) {
                const QChar n = raw[++i];
                c = n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n == u'r' ? QChar(u'\r') : n;
            }
            *to++ = c;
        }
        value.truncate(to - value.constData());
        out.insert(id, value);
    }
    return out;
}

bool CStringTable::LoadLanguage(const QString& languageOrPath)
{
    QString path = languageOrPath;
    if (!path.contains(QLatin1Char('/')))
        path = QStringLiteral(":/strings/%1.tsv").arg(languageOrPath.toLower());
    // A language file beside the program is a side file like any other.
    QByteArray bytes;
    if (path.startsWith(u':')) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        bytes = f.readAll();
    } else if (!ReadRegularFile(path, kMaxSideFileBytes, &bytes)) {
        return false;
    }
    // Replaced only after the bytes were read, so a failed load leaves the previous language in
    // force.
    m_language_texts = Parse(bytes);
    m_language = languageOrPath;
    return true;
}

void CStringTable::ResetToEnglish()
{
    m_language_texts.clear();
    m_language.clear();
}

bool CStringTable::Has(UINT id) const
{
    return m_language_texts.contains(id) || m_english.contains(id);
}

QString CStringTable::Get(UINT id) const
{
    // An id present with an empty text counts as found and does not fall back to English.
    auto it = m_language_texts.constFind(id);
    if (it != m_language_texts.constEnd())
        return *it;
    return m_english.value(id);
}

QString LoadQuorString(UINT id)
{
    return CStringTable::Instance().Get(id);
}
