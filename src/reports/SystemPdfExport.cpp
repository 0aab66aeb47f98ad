/*
 * Lays a system's diagram out on one or more PDF pages and writes them to a file the user picks.
 * ComposePages measures the drawing, builds the band above it from the logo and header box, and
 * lets PlanPages choose the page's turn, the scale and the cuts. It then places the same drawing
 * on each page, shifted to that page's part. Page measures are in twips and picture measures in
 * pixels, joined by kTwipsPerPixel. Export shows the check's message, composes the pages and only
 * then asks for a path.
 */
#include "reports/SystemPdfExport.h"

#include <algorithm>
#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "reports/DiagramCut.h"
#include "reports/ExportFile.h"
#include "reports/PdfPage.h"
#include "reports/SystemExport.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

namespace {

constexpr int kRowGap = 5;

// Gives 0 without an application object, so the logo and the rows of the header box are then left
// out.
int Setting(int (CQuorPipingApp::*get)(int*) const)
{
    int v = 0;
    if (CQuorPipingApp* app = QuorApp())
        (app->*get)(&v);
    return v;
}

QFont HeaderFont()
{
    // An index outside the language table falls back to its first entry.
    const int index = QuorApp() ? QuorApp()->LanguageIndex : 0;
    const UiLanguageInfo& lang = UiLanguage[index >= 0 && index < kUiLanguageCount ? index : 0];
    QFont font(QString::fromLatin1(lang.fontFace));
    // Qt accepts only pixel sizes above 0, hence the lower bound.
    font.setPixelSize(std::max(1, lang.fontHeight - 1));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString ShortDate(const QString& stored)
{
    // A text that does not parse as year, month and day, an empty one included, is shown as it is
    // stored.
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : stored;
}

const CProjectProperty* PropertyOf(CSystem& system)
{
    CProject* project = system.GetProject();
    return project ? project->GetProjectProperty() : nullptr;
}

} // namespace

QStringList CSystemPdfExport::BreakIntoLines(const QString& text, int width, const QFontMetrics& metrics)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one step, so a line break cannot split a character in two.
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString next = line + text.mid(i, len);
        // With a width of 100 and characters 30 wide, the fourth would reach 120, so seven
        // characters break into 3, 3 and 1. A character wider than the whole width still gets a
        // line, because an empty line accepts it; without that test the loop would not end.
        if (!line.isEmpty() && metrics.horizontalAdvance(next) > width) {
            lines.append(line);
            line.clear();
            // `i` has not moved, so the same character is tried again on the new line.
            continue;
        }
        line = next;
        i += len;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QImage CSystemPdfExport::HeaderBox(CSystem& system)
{
    return HeaderBox(PropertyOf(system));
}

QImage CSystemPdfExport::HeaderBox(const CProjectProperty* prop)
{
    const bool contract = Setting(&CQuorPipingApp::GetPdfContNo) != 0;
    const bool customer = Setting(&CQuorPipingApp::GetPdfCustomer) != 0;
    const bool prepared = Setting(&CQuorPipingApp::GetPdfPrepared) != 0;
    // With no row asked for the image is null, which ComposePages reads as no header box.
    if (!contract && !customer && !prepared)
        return {};
    // The rows are drawn on a square and cropped at the end, so whatever runs below kBoxWidth is
    // lost.
    QImage box(kBoxWidth, kBoxWidth, QImage::Format_RGB888);
    box.fill(Qt::white);
    QPainter painter(&box);
    painter.setPen(QPen(Qt::black, 1));
    const QFont font = HeaderFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int valueWidth = kBoxWidth - kLabelWidth;
    int top = 0;
    // Draws one row from `top` and moves `top` past it. The height comes from what was really
    // drawn, so the rows have to be drawn in order.
    auto row = [&](const QString& label, const QString& value, bool byHand) {
        const QRect labelRect(0, top, kLabelWidth, kBoxWidth - top);
        const QRect valueRect(kLabelWidth, top, valueWidth, kBoxWidth - top);
        QRect labelDrawn, valueDrawn;
        painter.drawText(labelRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label, &labelDrawn);
        const QRect wrapped = metrics.boundingRect(valueRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value);
        int valueHeight = 0;
        // Word wrap cannot break a single long word, so a value still too wide after wrapping is
        // broken between characters instead.
        if (byHand && wrapped.width() > valueWidth) {
            for (const QString& line : BreakIntoLines(value, valueWidth, metrics)) {
                painter.drawText(QRect(kLabelWidth, top + valueHeight, valueWidth, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
                valueHeight += metrics.height();
            }
        } else {
            painter.drawText(valueRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value, &valueDrawn);
            // An empty value still takes the height of one line.
            valueHeight = value.isEmpty() ? metrics.height() : valueDrawn.height();
        }
        // The taller side sets the rule: a label 12 high beside a value 24 high puts it at top +
        // 24, and the next row begins at top + 29.
        const int height = std::max(labelDrawn.height(), valueHeight);
        painter.drawLine(0, top + height, kBoxWidth, top + height);
        top += height + kRowGap;
    };
    if (contract)
        row(QStringLiteral("No:"), prop ? prop->m_contractNo : QString(), false);
    if (customer)
        row(QStringLiteral("Project:"), prop ? prop->m_customerName1 : QString(), true);
    if (prepared)
        row(QStringLiteral("Date:"), ShortDate(prop ? prop->m_date : QString()), false);
    painter.end();
    // Cropped to the rows in use, so the band in ComposePages is no higher than the box needs.
    return box.copy(0, 0, kBoxWidth, std::min(top, kBoxWidth));
}

int CSystemPdfExport::ReadableScale(int textPixels)
{
    // A pixel of the drawing is 15 twips, three quarters of a point, at 100 %.
    const int pixels = std::max(1, textPixels);
    // A text of p pixels prints 3p/4 points high at 100 %, so the scale is 400 * points / 3p,
    // rounded up to stay on the readable side. Were the least size 6 points, 12-pixel texts would
    // give (2400 + 35) / 36 = 67 %.
    return (400 * kLeastTextPoints + 3 * pixels - 1) / (3 * pixels);
}

QRect CSystemPdfExport::Plan::Part(int k) const
{
    // Parts count left to right, then down: with three columns, k = 4 is column 1 of row 1, both
    // counted from 0. The lower bound keeps the division defined when there are no columns.
    const int across = std::max(1, int(lefts.size()));
    const size_t i = size_t(k % across), j = size_t(k / across);
    if (k < 0 || i >= lefts.size() || j >= tops.size())
        return {};
    QSize size = piece;
    // A table's rows share their rule: a part ends on the one its neighbour
    // begins with, neither short of it nor into the neighbour's first row.
    if (table && i + 1 < lefts.size())
        size.rwidth() = lefts[i + 1] - lefts[i] + 1;
    // With tops at 10 and 50 the height is 41, so the part covers rows 10 to 50 and shares row 50
    // with the next one.
    if (table && j + 1 < tops.size())
        size.rheight() = tops[j + 1] - tops[j] + 1;
    // The last part of a row or column may reach past the picture and is trimmed to its edge.
    return QRect(QPoint(lefts[i], tops[j]), size) & QRect(QPoint(0, 0), picture);
}

QRect CSystemPdfExport::Plan::HeadingOver(int k) const
{
    const QRect part = Part(k);
    if (part.isEmpty() || heading <= 0)
        return {};
    // The strip at the top of the picture over the part's own columns, so a repeated heading lines
    // up with what stands below it.
    return QRect(part.left(), 0, part.width(), heading);
}

CSystemPdfExport::Plan CSystemPdfExport::PlanPages(QSize picture, const std::vector<QRect>& labels, int textPixels,
                                                   PaperSize paper, int bandTwips, int heading, int overlap)
{
    // The free lengths are in twips and at least 1, so margins or a band that use up the page do
    // not give zero or a negative room.
    const auto freeWidth = [](const CPdfPage& page) {
        return std::max<qint64>(1, page.PageWidth() - page.LeftEdge() - page.RightMargin());
    };
    const auto freeHeight = [bandTwips](const CPdfPage& page) {
        return std::max<qint64>(1, page.PageHeight() - page.TopEdge() - page.BottomMargin() - bandTwips);
    };
    Plan whole;
    whole.picture = picture;
    whole.piece = picture;
    CPdfPage upright(paper);
    upright.SetLandscape(CPdfPage::SuitsLandscape(picture));
    whole.landscape = upright.IsLandscape();
    whole.scale = CPdfPage::FillingScale(picture, freeWidth(upright), freeHeight(upright));
    const int readable = ReadableScale(textPixels);
    // One page is enough when the picture filling it keeps its texts readable; the cuts below are
    // for the rest.
    if (picture.isEmpty() || whole.scale >= readable)
        return whole;
    // Below the heading, which every part down prints again above itself.
    heading = std::clamp(heading, 0, picture.height() - 1);
    // At least 1: the picture is not empty here, and the heading was limited to one row less than
    // its height.
    const int body = picture.height() - heading;
    std::vector<diagram_cut::Span> across, down;
    // The spans are half-open, with the end one past the last pixel. Those down are measured from
    // below the heading, as the body alone is cut.
    for (const QRect& r : labels) {
        across.emplace_back(r.left(), r.left() + r.width());
        down.emplace_back(r.top() - heading, r.top() - heading + r.height());
    }
    Plan cut;
    cut.picture = picture;
    cut.heading = heading;
    cut.table = overlap == 0;
    // 0 means that no page turn has given a plan yet.
    int fewest = 0;
    for (const bool landscape : {true, false}) {
        CPdfPage page(paper);
        page.SetLandscape(landscape);
        // The most pixels a page holds each way at the readable scale.
        const qint64 room = qint64(CPdfPage::kTwipsPerPixel) * readable;
        // The pixels that fit at the readable scale: with 15 twips a pixel and a scale of 60 %,
        // 9000 free twips hold 9000 * 100 / 900 = 1000 pixels. The heading takes its share of the
        // height on every part.
        const qint64 roomAcross = freeWidth(page) * 100 / room, roomDown = freeHeight(page) * 100 / room - heading;
        if (roomAcross <= overlap + 1 || roomDown <= overlap + 1)
            continue;
        const int most = int(std::min<qint64>(roomAcross, picture.width()));
        const int mostDown = int(std::min<qint64>(roomDown, body));
        auto [lefts, pieceWidth] = diagram_cut::CutSide(picture.width(), most, across, overlap);
        auto [tops, pieceHeight] = diagram_cut::CutSide(body, mostDown, down, overlap);
        const int parts = int(lefts.size() * tops.size());
        // A table's part may end on the rule one past its length.
        const int rule = overlap == 0 ? 1 : 0;
        // The shared rule and the heading print with the part, so they count in the size that has
        // to fit.
        const QSize printed(pieceWidth + (lefts.size() > 1 ? rule : 0),
                            pieceHeight + (tops.size() > 1 ? rule : 0) + heading);
        const int scale = CPdfPage::FillingScale(printed, freeWidth(page), freeHeight(page));
        // Fewer parts win first, then the larger scale: 3 parts at 65 % beat 4 at 70 %. On a full
        // tie landscape stays, as it is tried first.
        if (fewest > 0 && (parts > fewest || (parts == fewest && scale <= cut.scale)))
            continue;
        fewest = parts;
        cut.landscape = landscape;
        cut.scale = scale;
        cut.piece = QSize(pieceWidth, pieceHeight);
        cut.lefts = std::move(lefts);
        cut.tops = std::move(tops);
        // The cuts were made in the body, so they are moved back to the picture's own rows: with a
        // heading of 30, a top of 0 becomes 30.
        for (int& top : cut.tops)
            top += heading;
    }
    // When neither turn has room for a part, the whole picture goes on one page below the readable
    // scale.
    return fewest > 0 ? cut : whole;
}

std::vector<CPdfPage> CSystemPdfExport::ComposePages(CSystem& system)
{
    // The pages show what the system draws and its boxes, whatever the size
    // of a window showing it: a view's empty part would only shrink it.
    std::vector<QRect> labels;
    const CSystemExport::DrawnLayout layout = CSystemExport::MeasureDrawn(system, &labels);
    if (layout.picture.isEmpty())
        return {};
    const bool logo = Setting(&CQuorPipingApp::GetPdfLogoMark) != 0;
    // A logo file that cannot be read gives a null image of height 0; the page is still framed.
    const QImage logoPicture = logo ? QImage(QuorPaths::ProgramDir() + QStringLiteral("/corp_logo.bmp")) : QImage();
    const int logoHeight = logoPicture.height() * CPdfPage::kTwipsPerPixel;
    const QImage box = HeaderBox(system);
    const int boxHeight = box.isNull() ? 0 : box.height() * CPdfPage::kTwipsPerPixel;
    const bool framed = logo || !box.isNull();
    // The band above the diagram: the logo and the header box, and the rule
    // under them with room each side.
    const int band = framed ? std::max(logoHeight, boxHeight) + 800 : logoHeight;
    const Plan plan = PlanPages(layout.picture, labels, CGraphicsContext::DiagramFont(kFontNormal).pixelSize(),
                                CPdfPage().Paper(), band);
    const QString scale = QString::asprintf("%d%%", plan.scale);
    // The drawer holds a pointer to the system but its own copy of the layout, so the system has
    // to outlive any page that still uses the drawer.
    CSystem* drawn = &system;
    const CPdfPage::Drawer draw = [drawn, layout](QPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), layout.picture), Qt::white);
        CSystemExport::DrawDrawn(*drawn, painter, layout);
    };
    std::vector<CPdfPage> pages;
    for (int k = 0; k < plan.Count(); ++k) {
        CPdfPage page;
        // The turn is set before the edges are read, as the page's width and height depend on it.
        page.SetLandscape(plan.landscape);
        const int left = page.LeftEdge(), top = page.TopEdge();
        const int right = page.PageWidth() - page.RightMargin();
        const int bottom = page.PageHeight() - page.BottomMargin();
        if (logo)
            page.PlacePicture(logoPicture, left, top, QStringLiteral("100%"), QStringLiteral("100%"));
        if (!box.isNull())
            page.PlacePicture(box, right - kBoxWidth * CPdfPage::kTwipsPerPixel, top, QStringLiteral("100%"),
                              QStringLiteral("100%"));
        // With a logo 900 twips high and a box of 1200, the band is 2000: the rule lies at 1600,
        // 400 below the box and 400 above the diagram.
        if (framed)
            page.DrawLine(left, top + band - 400, right, top + band - 400);
        // The diagram is drawn into the page, not placed as a bitmap: its
        // lines stay sharp at any scale and its texts can be searched.
        const QRect part = plan.Part(k);
        // The full drawing is given to each page; the part's size and top left choose what of it
        // shows there.
        page.PlaceDrawing(part.size(), draw, left, top + band, scale, scale, part.topLeft());
        if (framed)
            page.DrawLine(left, bottom, right, bottom);
        pages.push_back(std::move(page));
    }
    return pages;
}

bool CSystemPdfExport::Compose(CSystem& system, CPdfPage& page)
{
    std::vector<CPdfPage> pages = ComposePages(system);
    if (pages.empty())
        return false;
    // Only the first page is handed over, even when the plan has several parts; on failure `page`
    // is left as it was.
    page = std::move(pages.front());
    return true;
}

void CSystemPdfExport::Export(CSystem& system)
{
    CSystemExport::CheckAndShow(system);
    // Composed before the dialog, so a system that cannot be drawn is reported without asking for
    // a name first.
    const std::vector<CPdfPage> pages = ComposePages(system);
    if (pages.empty()) {
        QuorMessageBoxId(kMsgPdfFailed, kMbOk | kMbIconError);
        return;
    }
    QString folder;
    // The PDF shares its remembered folder with the picture export, and stores it again only after
    // the file is written.
    if (CQuorPipingApp* app = QuorApp())
        app->GetImageLastPath(&folder);
    const QString path = export_file::AskSaveFile(export_file::PdfFilters(), QStringLiteral("pdf"), folder,
                                                  kOfnHideReadOnly | kOfnOverwritePrompt);
    if (path.isEmpty())
        return;
    if (export_file::ExtensionOf(path).compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        QuorMessageBoxId(CSystemExport::kMsgFormatNotSupported, kMbOk | kMbIconError);
        return;
    }
    CFileException failure;
    if (!CPdfPage::WritePdf(pages, path, &failure)) {
        QuorMessageBox(FailedWriteText(LoadQuorString(kMsgPdfFailed), failure), kMbOk | kMbIconError);
        return;
    }
    if (CQuorPipingApp* app = QuorApp())
        app->SetImageLastPath(export_file::FolderOf(path));
}
