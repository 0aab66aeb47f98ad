/*
 * Turns a model name into the data-sheet PDFs listed for it in a tab-separated list, with one list
 * file per interface language. FindCollection has to succeed first, because it sets the folders
 * and the m_select value that the later calls build on. Read then loads the list and hands its
 * text to ReadText, which fills parallel lists of captions, files and versions. DocumentPath takes
 * an index into those lists and checks the name before it gives a full path.
 */
#include "reports/UnitDataPdfList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueUtils.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"

namespace {

QStringList Fields(const QString& line)
{
    static const QString tab = QStringLiteral("\t");
    QStringList out;
    int pos = 0;
    // The loop ends when ExtractCsvField leaves pos negative, so even an empty line yields one
    // field.
    while (pos >= 0) {
        QString field;
        ExtractCsvField(field, line, &tab, pos);
        out.append(field);
    }
    return out;
}

} // namespace

QString CUnitDataPdfList::LanguageCode(int index)
{
    static const char* const kCodes[] = {"EN", "FR", "DE", "IT", "ES", "CN", "PT", "RU", "BG", "PL", "SK", "CS", "HU"};
    return QString::fromLatin1(index >= 0 && index < 13 ? kCodes[index] : kCodes[0]);
}

QString CUnitDataPdfList::LookupName(const QString& modelName)
{
    const qsizetype at = modelName.indexOf(QLatin1Char('('));
    // Both -1 (no bracket) and 0 keep the whole name, so the key is never cut to nothing: "AB(C)"
    // gives "AB", while "(C)" stays "(C)".
    return at > 0 ? modelName.left(at) : modelName;
}

QString CUnitDataPdfList::ListFile() const
{
    return m_collection + QStringLiteral("LIST/pdflist_") + LanguageCode(m_languageIndex) + QStringLiteral(".csv");
}

int CUnitDataPdfList::FindCollection(UINT* message)
{
    CQuorPipingApp* app = QuorApp();
    m_select = 0;
    if (app)
        app->GetPdfSelect(&m_select);
    QString folder;
    if (m_select == 0) {
        if (app)
            app->GetUnitPdfDataPath(&folder);
        if (folder.isEmpty()) {
            *message = kMsgNotInstalled;
            return 0;
        }
    } else {
        if (app)
            app->GetPdfPath(&folder);
        if (folder.isEmpty()) {
            *message = kMsgFolderIncorrect;
            return 0;
        }
    }
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    m_collection = folder;
    m_documents = folder + QStringLiteral("UnitDataPDF/");
    return 1;
}

void CUnitDataPdfList::ReadText(const QString& text, const QString& modelName)
{
    // Cleared before the search, so a model without a row ends with no entries rather than those
    // of the model read before.
    m_captions.clear();
    m_files.clear();
    m_versions.clear();
    const QString name = LookupName(modelName);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList captions;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = Fields(line);
        if (i == 0) {
            // After the first field, fields go in pairs: 1 and 2 belong to column 0, 3 and 4 to
            // column 1. The header holds a caption at the odd index, a model's row the file name
            // there and its version next to it.
            for (qsizetype f = 1; f < fields.size(); f += 2)
                captions.append(fields[f]);
            continue;
        }
        if (fields.value(0) != name)
            continue;
        for (qsizetype f = 1, column = 0; f < fields.size(); f += 2, ++column) {
            // The column still advances past an empty file name, so with files in columns 0 and 2
            // the second entry gets captions[2].
            if (fields[f].isEmpty())
                continue;
            m_files.append(fields[f]);
            m_versions.append(fields.value(f + 1));
            // A document beyond the header's captions stays without one.
            if (column < captions.size())
                m_captions.append(captions[column]);
        }
        // The first row with the name wins; later duplicates are not read.
        break;
    }
}

int CUnitDataPdfList::Read(const QString& modelName, UINT* message)
{
    const QString list = ListFile();
    if (!QFileInfo(list).isFile()) {
        *message = m_select == 1 ? kMsgFolderIncorrect : kMsgNotInstalled;
        return 0;
    }
    QByteArray bytes;
    if (!ReadRegularFile(list, kMaxListBytes, &bytes)) {
        *message = kMsgNoUnitData;
        return 0;
    }
    ReadText(CTextCodec::Current().Decode(bytes), modelName);
    if (EntryCount() == 0) {
        *message = kMsgNoUnitData;
        return 0;
    }
    return 1;
}

int CUnitDataPdfList::EntryCount() const
{
    return int(m_captions.size());
}

QString CUnitDataPdfList::DocumentPath(int entry, QString* message) const
{
    if (entry < 0 || entry >= m_files.size())
        return {};
    const QString file = m_files[entry];
    const QString path = m_documents + file;
    const QString shown = QDir::toNativeSeparators(path);
    // Judged on the text alone, before the disk is asked. Splitting at both slashes refuses ".."
    // only as a whole path part: "a..b.pdf" passes, "x\..\b.pdf" does not.
    const bool unsafe = QDir::isAbsolutePath(file) || file.startsWith(QLatin1Char('\\')) ||
                        file.contains(QLatin1Char(':')) ||
                        file.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")) ||
                        !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (unsafe) {
        *message = FormatQuorString(kMsgFileNotFound, {shown});
        return {};
    }
    QString local = file;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = m_documents + local;
    const QFileInfo info(full);
    if (!info.isFile()) {
        const QString version = m_versions.value(entry);
        *message = FormatQuorString(kMsgInstallVersion, {version.isEmpty() ? QStringLiteral("unknown") : version});
        return {};
    }
    // A link may not lead out of the document folder either.
    const QString root = QFileInfo(m_documents).canonicalFilePath() + QLatin1Char('/');
    // The root ends in a slash, so a sibling folder whose name merely begins the same does not
    // match.
    if (!info.canonicalFilePath().startsWith(root)) {
        *message = FormatQuorString(kMsgFileNotFound, {shown});
        return {};
    }
    return full;
}
