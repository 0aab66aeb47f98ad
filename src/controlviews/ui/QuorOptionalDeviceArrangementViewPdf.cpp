// Export PDF of the arrangement: the picture on pages as the system PDF
// lays its diagram out, each page with the optional logo and header table,
// every page at one scale. Pages are measured from the layout and drawn
// once, straight into the document, so lines and texts stay vector.
// The document is made in memory first, then the path is asked; the
// clipboard is never touched.
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "reports/PdfPage.h"
#include "reports/SystemPdfExport.h"

namespace {

constexpr UINT kPdfFailedText = 374;
constexpr UINT kFormatText = 268;
constexpr int kBandGap = 200;

int Setting(int (CQuorPipingApp::*get)(int*) const)
{
    int v = 0;
    if (CQuorPipingApp* app = QuorApp())
        (app->*get)(&v);
    return v;
}

// Draws the whole picture into the document's own painter; the page's clip
// decides what shows. The sheet is looked at again when the page is
// painted: a page outliving it draws nothing.
CPdfPage::Drawer PictureDrawer(CODAViewFpSpread* sheet)
{
    return [sheet = QPointer<CODAViewFpSpread>(sheet)](QPainter& painter) {
        if (sheet)
            sheet->DrawArrangement(&painter);
    };
}

} // namespace

QByteArray CQuorOptionalDeviceArrangementView::BuildPdf()
{
    return CPdfPage::ToPdf(ComposePdfPages());
}

std::vector<CPdfPage> CQuorOptionalDeviceArrangementView::ComposePdfPages()
{
    const QSize picture(m_sheet->GetPictureWidth(), m_sheet->GetPictureHeight());
    if (picture.isEmpty())
        return {};
    CheckControlNetwork();
    const bool showLogo = Setting(&CQuorPipingApp::GetPdfLogoMark) != 0;
    // A missing or unreadable logo is left out.
    const QImage logo = showLogo ? QImage(QuorPaths::ProgramDir() + QStringLiteral("/corp_logo.bmp")) : QImage();
    const QImage header = CSystemPdfExport::HeaderBox(m_doc ? m_doc->GetProjectProperty() : nullptr);
    constexpr int k = CPdfPage::kTwipsPerPixel;
    // The band above the picture: the logo, the header table beside it and a gap under both.
    int band = logo.isNull() ? 0 : logo.height() * k;
    if (showLogo || !header.isNull())
        band = std::max(band, header.isNull() ? 0 : header.height() * k) + kBandGap;
    // Cut and scaled by the rule of every printed picture, its texts at the
    // system PDF's least size or larger: whole on one page where it reads
    // there, else in parts between the groups (a group taller than a part
    // between its units' rows, never through its name) and between the item
    // columns, the column headers above every part.
    const int heading = m_sheet->PictureHeading();
    std::vector<QRect> cells = m_sheet->PictureRows();
    const std::vector<QRect> columns = m_sheet->PictureColumns();
    cells.insert(cells.end(), columns.begin(), columns.end());
    const CSystemPdfExport::Plan plan = CSystemPdfExport::PlanPages(picture, cells, m_sheet->PictureTextPixels(),
                                                                    CPdfPage().Paper(), band, heading, 0);
    const QString scale = QString::asprintf("%d%%", plan.scale);
    const CPdfPage::Drawer draw = PictureDrawer(m_sheet);
    std::vector<CPdfPage> pages;
    for (int part = 0; part < plan.Count(); ++part) {
        CPdfPage page;
        page.SetLandscape(plan.landscape);
        const int left = page.LeftEdge(), top = page.TopEdge();
        if (!logo.isNull())
            page.PlacePicture(logo, left, top, QStringLiteral("100%"), QStringLiteral("100%"));
        if (!header.isNull())
            page.PlacePicture(header, page.PageWidth() - page.RightMargin() - CSystemPdfExport::kBoxWidth * k, top,
                              QStringLiteral("100%"), QStringLiteral("100%"));
        int y = top + band;
        const QRect above = plan.HeadingOver(part);
        if (!above.isEmpty()) {
            page.PlaceDrawing(above.size(), draw, left, y, scale, scale, above.topLeft());
            y += int(qint64(above.height()) * k * plan.scale / 100);
        }
        const QRect shown = plan.Part(part);
        page.PlaceDrawing(shown.size(), draw, left, y, scale, scale, shown.topLeft());
        pages.push_back(std::move(page));
    }
    return pages;
}

void CQuorOptionalDeviceArrangementView::OnExportPdf()
{
    try {
        const QByteArray pdf = BuildPdf();
        if (pdf.isEmpty()) {
            QuorMessageBoxId(kPdfFailedText, kMbOk | kMbIconError);
            return;
        }
        const QString path =
            AskExportPath(QStringLiteral("pdf"), QStringList{QStringLiteral("PDF Files (*.pdf)|*.pdf")});
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
            QuorMessageBoxId(kFormatText, kMbOk | kMbIconError);
            return;
        }
        try {
            CSaveFile::WriteWhole(path, pdf);
        } catch (const CFileException& e) {
            QuorMessageBox(FailedWriteText(LoadQuorString(kPdfFailedText), e), kMbOk | kMbIconError);
            return;
        }
        if (QuorApp())
            QuorApp()->SetImageLastPath(QFileInfo(path).absolutePath());
    } catch (const std::exception& e) {
        ReportException(e);
    }
}
