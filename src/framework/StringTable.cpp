#include "framework/StringTable.h"

#include <QFile>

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

QHash<UINT, QString> CStringTable::Parse(const QByteArray& utf8)
{
    QHash<UINT, QString> out;
    const QString all = QString::fromUtf8(utf8);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const UINT id = line.left(tab).toUInt(&ok);
        if (!ok)
            continue;
        QString text;
        const QStringView raw = line.mid(tab + 1);
        text.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            QChar c = raw[i];
            if (c == u'\\' && i + 1 < raw.size()) {
                QChar n = raw[++i];
                if (n == u'n') text += u'\n';
                else if (n == u't') text += u'\t';
                else if (n == u'r') text += u'\r';
                else text += n;
            } else {
                text += c;
            }
        }
        out.insert(id, text);
    }
    return out;
}

bool CStringTable::LoadLanguage(const QString& languageOrPath)
{
    QString path = languageOrPath;
    if (!path.contains(QLatin1Char('/')))
        path = QStringLiteral(":/strings/%1.tsv").arg(languageOrPath.toLower());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    m_language_texts = Parse(f.readAll());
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
    auto it = m_language_texts.constFind(id);
    if (it != m_language_texts.constEnd())
        return *it;
    return m_english.value(id);
}

QString LoadQuorString(UINT id)
{
    return CStringTable::Instance().Get(id);
}
