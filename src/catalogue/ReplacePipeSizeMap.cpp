/*
 * Loads the table of reusable pipe sizes, offers the sizes for a model and key pair to a combo
 * box, and words the status line of an existing pipe. Loading appends, so reading the same text
 * twice lists each size twice. The status line depends on its arguments alone, not on the table.
 */
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/CsvRow.h"
#include "framework/RegularFile.h"
#include "services/GraphicsContext.h"

#include <QFile>

CReplacePipeSizeMap::CReplacePipeSizeMap() = default;
CReplacePipeSizeMap::~CReplacePipeSizeMap() = default;

int CReplacePipeSizeMap::Load(const QString& path)
{
    QByteArray text;
    if (!ReadRegularFile(path, kMaxSideFileBytes, &text))
        return 0;
    LoadText(text);
    return 1;
}

void CReplacePipeSizeMap::LoadText(const QByteArray& text)
{
    CCatalogueLines lines(std::string_view(text.constData(), size_t(text.size())));
    CCsvRow row;
    std::string_view line;
    while (lines.Next(&line)) {
        row.Parse(line);
        auto data = std::make_unique<CPipeSizeData>();
        data->model = row.Text(0);
        data->firstKey = row.Int(1);
        data->secondKey = row.Int(2);
        // The size stays text so that the millimetre list shows it as written; it is parsed only
        // when inches are asked for.
        data->size = row.Text(3);
        m_rows.push_back(std::move(data));
    }
}

void CReplacePipeSizeMap::FillSizeCombo(QStringList* combo, const QString& model, int firstKey, int secondKey,
                                        bool inchUnits) const
{
    for (const auto& row : m_rows) {
        if (row->firstKey != firstKey || row->secondKey != secondKey ||
            row->model.compare(model, Qt::CaseInsensitive) != 0)
            continue;
        combo->append(inchUnits ? FormatPipeSizeInch(ParseCatalogueReal(row->size)) : row->size);
    }
}

// Bit 0x01 chooses the NG wording, and the first matching bit then picks the one reason given.
// Flags 0x09 give NG with the unusable piping-length text; 0x0A give OK with Standard, because
// 0x02 is tested before 0x08.
QString CReplacePipeSizeMap::FormatReuseStatus(int flags, int liquid)
{
    if (flags == 0)
        return QString();
    QString text = liquid ? QStringLiteral("Liquid pipe:") : QStringLiteral("Gas pipe   :");
    if (flags & 0x01) {
        text += QStringLiteral(" NG ") + FormatErrorMark(flags);
        if (flags & 0x20)
            text += QStringLiteral(" Unusable");
        else if (flags & 0x08)
            text += QStringLiteral(" Unusable (Piping length limitation will not apply.)");
        else if (flags & 0x10)
            text += QStringLiteral(" Unusable (Refrigerant charge amount limit will not apply.)");
        return text;
    }
    // 0x40 drops the OK, but its own text appears only when 0x02, 0x08, 0x10 and 0x04 are all
    // clear: 0x44 reads as usable with affected performance.
    text += (flags & 0x40) ? QStringLiteral(" ") : QStringLiteral(" OK ");
    text += FormatErrorMark(flags);
    if (flags & 0x02)
        text += QStringLiteral(" Standard");
    else if (flags & 0x08)
        text += QStringLiteral(" Usable (Piping length limitation will apply.)");
    else if (flags & 0x10)
        text += QStringLiteral(" Usable (Refrigerant charge amount limit will apply.)");
    else if (flags & 0x04)
        text += QStringLiteral(" Usable (Unit performance will be affected.)");
    else if (flags & 0x40)
        text += QStringLiteral(" For the limitation on piping length and vertical separation, please contact the "
                               "department in charge of the products.");
    return text;
}
