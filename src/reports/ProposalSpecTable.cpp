// The proposal spec table "propspec.csv" of the proposal data folder.
#include "reports/ProposalCSVGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueUtils.h"
#include "framework/SettingsDefaults.h"
#include "framework/TextCodec.h"

namespace {

// The leading decimal number of a text ("12.5mm" is 12.5); 0 when it does not start with one.
double LeadingDouble(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps the scan to 0-9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point passes the scan without a digit and counts as no number.
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

// The leading decimal integer with an optional sign; 0 when there is none or it overflows.
int LeadingInt(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsAt = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i == digitsAt)
        return 0;
    bool ok = false;
    const int v = text.mid(start, i - start).toInt(&ok);
    return ok ? v : 0;
}

// An empty field becomes "-" so that its cell in the output says there is no value. The parser
// applies it to some columns and leaves the others empty as read.
QString OrDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Takes its argument by value, so the caller's text is untouched. The match is case-sensitive and
// removes the mark wherever it stands: "AB-BS-C" becomes "AB-C".
QString StripBs(QString text)
{
    return text.remove(QStringLiteral("-BS"));
}

} // namespace

// The folder comes from the application when the setting "plan_select" is 0, and from the setting
// "plan_path" otherwise. The result is 1 with `folder` set, or 0 with `folder` as it was, so
// callers must test the result before using it.
int CProposalCSVGenerator::GetProposalDataFolder(QString& folder)
{
    QString candidate;
    CQuorPipingApp* app = QuorApp();
    if (ReadSettingIntOrDefault(QStringLiteral("plan_select")) == 0) {
        if (!app || !app->GetPlanDataPath(&candidate))
            return 0;
    } else {
        candidate = ReadSettingTextOrDefault(QStringLiteral("plan_path"));
    }
    // A configured path that is missing or names a file is refused here, before a file name is
    // built on it.
    if (candidate.isEmpty() || !QFileInfo(candidate).isDir())
        return 0;
    folder = candidate;
    return 1;
}

// Builds <data folder>/CSV/propspec.csv and accepts it only as an existing file of at most
// kMaxSpecFileBytes. `path` is written on success alone, as in GetProposalDataFolder.
int CProposalCSVGenerator::GetProposalSpecFilePath(QString& path)
{
    QString folder;
    if (!GetProposalDataFolder(folder))
        return 0;
    // With native separators first, a folder that ends in "/" on Windows is seen as ending in the
    // separator and gets no second one.
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    const QString candidate = folder + QStringLiteral("CSV") + QDir::separator() + QStringLiteral("propspec.csv");
    const QFileInfo info(candidate);
    if (!info.isFile() || info.size() > kMaxSpecFileBytes)
        return 0;
    path = candidate;
    return 1;
}

// Tests the file's place and size without reading it, so 1 does not promise that the table holds
// any rows.
int CProposalCSVGenerator::HasProposalSpecFile()
{
    QString path;
    return GetProposalSpecFilePath(path);
}

// Both tables are emptied before the file is looked for: when there is none, the lookups below
// return null instead of rows from an earlier load.
void CProposalCSVGenerator::LoadProposalSpecs()
{
    m_specs.clear();
    m_irregular.clear();
    QString path;
    if (GetProposalSpecFilePath(path))
        ReadProposalSpecs(path);
    // The parser does the same at its end, but it does not run when the file is absent or cannot
    // be read.
    for (int& first : m_firstRow)
        if (first < 0)
            first = 0;
    ReadUnitChoices();
}

// When the read fails nothing is parsed, and the tables stay as LoadProposalSpecs left them:
// empty.
void CProposalCSVGenerator::ReadProposalSpecs(const QString& path)
{
    QByteArray bytes;
    if (ReadRegularFile(path, kMaxSpecFileBytes, &bytes))
        ParseProposalSpecs(bytes);
}

// Replaces both tables with the records of `bytes`. A line whose first field is "irr" becomes an
// irregular size, any other non-empty line a spec. Fields are known by their position alone.
void CProposalCSVGenerator::ParseProposalSpecs(const QByteArray& bytes)
{
    m_specs.clear();
    m_irregular.clear();
    // -1 means that the kind's first row has not been met. Outdoor rows have no key word of their
    // own, so their search starts at row 0.
    for (int& first : m_firstRow)
        first = -1;
    m_firstRow[0] = 0;
    const QString tab = QStringLiteral("\t");
    const QString text = CTextCodec::Current().Decode(bytes);
    // Lines are taken one at a time; empty ones hold no record, and the
    // table keeps at most kMaxSpecRecords of each kind, so that no file
    // costs more memory than the table it can be.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        int pos = 0;
        // Successive calls walk along the line through the shared `pos`. The calls below therefore
        // spell out the file's column order: adding, dropping or swapping one shifts what the
        // later members receive.
        auto next = [&line, &tab, &pos] {
            QString field;
            ExtractCsvField(field, line, &tab, pos);
            return field;
        };
        const QString first = next();
        if (first.compare(QLatin1String("irr"), Qt::CaseInsensitive) == 0) {
            // A full table skips the line rather than ending the loop, since lines of the other
            // kind may still follow.
            if (m_irregular.size() >= size_t(kMaxSpecRecords))
                continue;
            auto irr = std::make_unique<CIrregularSize>();
            irr->key1 = next();
            irr->key2 = next();
            for (int i = 1; i <= 4; ++i)
                irr->text[i] = OrDash(next());
            irr->text[5] = next();
            irr->text[6] = next();
            irr->number = LeadingDouble(next());
            irr->text[7] = next();
            m_irregular.push_back(std::move(irr));
            continue;
        }
        if (m_specs.size() >= size_t(kMaxSpecRecords))
            continue;
        const QString key = next();
        auto s = std::make_unique<CProposalSpec>();
        s->model = next();
        s->ulChoice = LeadingInt(next());
        for (int i = 1; i <= 9; ++i)
            s->text[i] = next();
        for (int i = 10; i <= 15; ++i)
            s->text[i] = OrDash(next());
        s->powerWiring = next();
        s->powerItem = next();
        s->powerOrder = LeadingDouble(next());
        s->text[16] = next();
        for (QString& part : s->trans)
            part = OrDash(next());
        for (int i = 17; i <= 19; ++i)
            s->text[i] = OrDash(next());
        s->transWiring = next();
        s->transItem = next();
        s->transOrder = LeadingDouble(next());
        // Specifications, external dimensions, electrical wiring, catalogue.
        for (int d = 0; d < 4; ++d) {
            s->docNumber[d] = LeadingInt(next());
            s->docText1[d] = next();
            s->docText2[d] = next();
        }
        s->text[20] = next();
        s->text[21] = next();
        s->variant = LeadingInt(next());
        static const char* const kKinds[] = {"indoor", "bccon", "aerwyn", "sc"};
        // The index is taken before the row is appended, so it is this row's own: with three specs
        // stored, a first "indoor" row sets m_firstRow[1] to 3. Later rows with the same key leave
        // it alone. "irr" lines are not counted.
        for (int k = 0; k < 4; ++k) {
            if (key.compare(QLatin1String(kKinds[k]), Qt::CaseInsensitive) == 0 && m_firstRow[k + 1] < 0)
                m_firstRow[k + 1] = int(m_specs.size());
        }
        m_specs.push_back(std::move(s));
    }
    // A kind whose key word did not occur is searched from the top of the table.
    for (int& first : m_firstRow)
        if (first < 0)
            first = 0;
}

int CProposalCSVGenerator::FirstRowOfKind(int kind) const
{
    switch (kind) {
    case kSpecOutdoorKind: return m_firstRow[0];
    case kSpecIndoorKind: return m_firstRow[1];
    case kSpecBcconKind: return m_firstRow[2];
    case kSpecAerwynKind: return m_firstRow[3];
    default: return m_firstRow[4];
    }
}

// Returns the first match from the kind's first row to the end of the table. The scan does not
// stop where the next kind begins, so row order in the file decides between equal models. The
// pointer belongs to m_specs and dies with the next load.
const CProposalCSVGenerator::CProposalSpec* CProposalCSVGenerator::FindProposalSpec(const QString& model, int kind,
                                                                                     int variant, int ulChoice) const
{
    const QString name = StripBs(model);
    for (size_t i = size_t(std::max(0, FirstRowOfKind(kind))); i < m_specs.size(); ++i) {
        const CProposalSpec* s = m_specs[i].get();
        if (s->variant != variant || s->model.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A negative `ulChoice` accepts any row, and a row holding -1 fits any choice. Asked for
        // 1, a row with 0 is passed over and one with 1 or -1 is returned. An empty field in the
        // file reads as 0, not -1.
        if (ulChoice < 0 || s->ulChoice == -1 || s->ulChoice == ulChoice)
            return s;
    }
    return nullptr;
}

// The keys are compared in their order, so (a, b) does not find a record stored as (b, a). "-BS"
// is removed from the keys asked for, not from the stored ones.
const CProposalCSVGenerator::CIrregularSize* CProposalCSVGenerator::FindIrregularSize(const QString& key1,
                                                                                      const QString& key2) const
{
    const QString a = StripBs(key1);
    const QString b = StripBs(key2);
    for (const auto& irr : m_irregular)
        if (irr->key1.compare(a, Qt::CaseInsensitive) == 0 && irr->key2.compare(b, Qt::CaseInsensitive) == 0)
            return irr.get();
    return nullptr;
}

QString CProposalCSVGenerator::FormatDocumentColumns(const CProposalSpec* spec) const
{
    // Catalogue, specifications, external dimensions, electrical wiring.
    const int order[4] = {3, 0, 1, 2};
    // Listed in output order, like `order`: group 0 is the catalogue, whose data the parser stored
    // last, at index 3.
    const int options[4] = {m_docCatalogue, m_docSpec, m_docExternal, m_docElectrical};
    QString text;
    for (int g = 0; g < 4; ++g) {
        if (spec && options[g]) {
            const int d = order[g];
            text += QString::number(spec->docNumber[d]) + QLatin1Char('\t') + spec->docText1[d] + QLatin1Char('\t') +
                    spec->docText2[d] + QLatin1Char('\t');
        } else {
            // The same three tabs as a filled group, so the columns behind it keep their places
            // when a document is switched off or there is no spec.
            text += QStringLiteral("0\t\t\t");
        }
    }
    return text;
}
