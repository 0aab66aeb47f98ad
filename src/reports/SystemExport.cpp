/*
 * Checks a refrigerant system and puts it out as CSV files, a picture file or a clipboard image.
 * The drawing comes in two kinds, and both end in DrawParts. Render takes its size from the view
 * and the stored extent and draws once. RenderDrawn draws the diagram alone with spare room, crops
 * it to its ink, then adds the corner boxes, growing the picture where they would cover it.
 * MeasureDrawn runs those same steps for the sizes, which DrawDrawn needs to repeat the picture on
 * another painter. A failed check stops the CSV exports, while the picture exports show its
 * message and go on.
 */
#include "reports/SystemExport.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include "services/FileNameRequest.h"
#include "services/QuorPipingApp.h"
#include "calclib/interface/Corvalis.h"
#include "systems/SystemFamily.h"
#include "control/Group.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "reports/ExportFile.h"
#include "reports/SystemPdfExport.h"
#include "systems/CheckSystemMessages.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

namespace {

constexpr UINT kMsgIncomplete = 2002;
constexpr UINT kMsgUnexpected = 2003;
// Larger pictures than this are refused rather than allocated.
constexpr qint64 kMaxPicturePixels = qint64(1) << 28;
// Room right of and below the measured extent that a drawn picture starts
// with, the most it grows to, and the white it keeps round its ink.
constexpr int kDrawnRoomRight = 320;
constexpr int kDrawnRoomBelow = 96;
constexpr int kMaxDrawnRoom = 8192;
constexpr int kDrawnMargin = 20;

// Room for the legend and the design-condition box in their corners of a
// picture: a little more than either takes.
constexpr QSize kLegendRoom(240, 130);
constexpr QSize kConditionRoom(150, 190);

// Whether something drawn in `after` covers what `before` held: a pixel of
// the diagram (not white) that the boxes changed.
bool Covers(const QImage& before, const QImage& after)
{
    // Both images are read as 32-bit rows over the size of `before`, so `after` must be at least
    // as large and in the same format. A box drawn on white paper does not count; a diagram pixel
    // redrawn in its own colour does not either.
    for (int y = 0; y < before.height(); ++y) {
        const QRgb* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* a = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x)
            if ((b[x] & 0xffffff) != 0xffffff && b[x] != a[x])
                return true;
    }
    return false;
}

// What the units cover, laid out now, whether or not a view shows the system.
CRect UnitsExtent(CSystem& system)
{
    // A system without a root keeps this one-pixel box, so the canvas built from it is not empty.
    CRect extent(0, 0, 1, 1);
    if (CDevice* root = system.GetRoot()) {
        CRect last;
        root->AddToExtent(&last, &extent);
    }
    return extent;
}

// The box round every pixel that is not white in a 32-bit image; empty for
// a blank one.
QRect InkBox(const QImage& image)
{
    const int w = image.width(), h = image.height();
    // The bounds start inside out, so the first ink pixel sets them all; `right` still at -1 after
    // the scan means that no ink was found.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((line[x] & 0xffffff) == 0xffffff)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // A QRect made from two points includes both, so right() and bottom() are the last ink column
    // and row, and a width taken from them needs one more.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The member pointer picks which remembered folder is read; without an application object the
// folder stays empty.
QString ReadFolder(int (CQuorPipingApp::*get)(QString*) const)
{
    QString folder;
    if (CQuorPipingApp* app = QuorApp())
        (app->*get)(&folder);
    return folder;
}

// Keeps the folder of `path`, not the file name. The exports call it after the file is written, so
// a failed export leaves the remembered folder alone.
void StoreFolder(int (CQuorPipingApp::*set)(const QString&), const QString& path)
{
    if (CQuorPipingApp* app = QuorApp())
        (app->*set)(export_file::FolderOf(path));
}

// The file of a CSV export, after a passed check; empty on cancel.
QString AskCsvFile(CSystem& system, int (CQuorPipingApp::*getFolder)(QString*) const)
{
    // A failed check and a cancelled dialog both give an empty path, so the callers need one test
    // only. The check has already shown its message by then.
    if (CSystemExport::CheckAndShow(system) != CSystemExport::kCheckPassed)
        return {};
    // The units are numbered before the dialog opens, so the numbering has taken place even when
    // the user then cancels.
    if (CProject* project = system.GetProject())
        project->NumberIndoorUnits();
    return export_file::AskSaveFile(export_file::CsvFilters(), QStringLiteral("csv"), ReadFolder(getFolder),
                                    kOfnOverwritePrompt);
}

} // namespace

int CSystemExport::RunCheck(CSystem& system, BYTE* flags)
{
    return system.RunCheckRules(flags);
}

int CSystemExport::CheckAndShow(CSystem& system)
{
    // Only a failed rule reads the flags; the other results are told by a fixed message. The
    // result goes back to the caller, which decides whether to go on.
    BYTE flags[kCheckResultFlagCount] = {};
    const int result = RunCheck(system, flags);
    switch (result) {
    case kCheckPassed: break;
    case kCheckIncomplete: QuorMessageBoxId(kMsgIncomplete, kMbOk | kMbIconError); break;
    case kCheckRuleFailed: ShowCheckSystemErrors(flags, system.GetUlFlag()); break;
    case kCheckNoSystem: QuorMessageBoxId(kMsgUnexpected, kMbOk | kMbIconError); break;
    default: break;
    }
    return result;
}

void CSystemExport::ExportUnitQuantity(CSystem& system)
{
    const QString path = AskCsvFile(system, &CQuorPipingApp::GetUnitQtyLastPath);
    if (path.isEmpty())
        return;
    CProject* project = system.GetProject();
    CTextFile file;
    // A file that cannot be opened leaves by an exception, which skips the store of the folder
    // below.
    export_file::OpenOrThrow(file, path);
    OutputUnitQty(system.GetRoot(), &file, project ? project->GetName() : QString(), -1,
                  project ? &project->m_groups.List() : nullptr);
    file.Close();
    StoreFolder(&CQuorPipingApp::SetUnitQtyLastPath, path);
}

void CSystemExport::ExportCsv(CSystem& system)
{
    const QString path = AskCsvFile(system, &CQuorPipingApp::GetCsvLastPath);
    if (path.isEmpty())
        return;
    CProject* project = system.GetProject();
    // The same list is handed to both writers and then to RemoveCommentMessage, so it has to stay
    // alive until the end of the export.
    QStringList comments;
    CTextFile file;
    export_file::OpenOrThrow(file, path);
    OutputCSV(system.GetRoot(), &file, project ? project->GetName() : QString(), &comments,
              project ? &project->m_groups.List() : nullptr);
    OutputSettingInfomation(project, &file, system.NeedsOutdoorWetBulb(), &comments,
                            IsWaterCooledSystem(&system) ? 1 : 0);
    file.Close();
    StoreFolder(&CQuorPipingApp::SetCsvLastPath, path);
    RemoveCommentMessage(&comments);
}

CRect CSystemExport::PictureRect(const CSystem& system)
{
    // The view's client area counts here, so the size of Render's picture can change with the
    // window. RenderDrawn avoids this by measuring the units itself.
    CRect client = system.GetView() ? system.GetView()->GetClientRect() : CRect();
    CRect rect;
    rect.UnionRect(client, system.GetExtent());
    return rect;
}

QImage CSystemExport::Render(CSystem& system)
{
    return RenderRect(system, PictureRect(system));
}

QImage CSystemExport::RenderDrawn(CSystem& system, std::vector<QRect>* labels)
{
    // The list is emptied first because the steps below add to it: the diagram's texts come first,
    // then those of the boxes.
    if (labels)
        labels->clear();
    const QImage diagram = DrawnDiagram(system, labels);
    return diagram.isNull() ? QImage() : WithBoxes(system, diagram, labels);
}

CSystemExport::DrawnLayout CSystemExport::MeasureDrawn(CSystem& system, std::vector<QRect>* labels)
{
    if (labels)
        labels->clear();
    // The pictures are drawn in full just to learn their sizes and text boxes, then dropped; this
    // costs as much as RenderDrawn.
    const QImage diagram = DrawnDiagram(system, labels);
    if (diagram.isNull())
        return {};
    const QImage picture = WithBoxes(system, diagram, labels);
    if (picture.isNull())
        return {};
    return {diagram.size(), picture.size()};
}

void CSystemExport::DrawDrawn(CSystem& system, QPainter& painter, const DrawnLayout& layout)
{
    // The two passes need different rectangles, since the boxes take their corners from the
    // rectangle given. For a 600 x 400 diagram whose picture grew to 840 x 400, the legend goes
    // into the corner of the 840, beside the diagram.
    DrawParts(system, painter, CRect(0, 0, layout.diagram.width(), layout.diagram.height()), true, false);
    DrawParts(system, painter, CRect(0, 0, layout.picture.width(), layout.picture.height()), false, true);
}

QImage CSystemExport::DrawnDiagram(CSystem& system, std::vector<QRect>* labels)
{
    // Pipe texts and unit labels reach past what the extent measures: the
    // diagram is drawn with room to spare (more when its ink reaches the
    // edge), and the picture is what the ink covers and the extent's margin.
    const CRect extent = UnitsExtent(system);
    int right = kDrawnRoomRight, below = kDrawnRoomBelow;
    for (;;) {
        const CRect canvas(0, 0, extent.right + right, extent.bottom + below);
        // Tested on every round, as the canvas grows with the room. The product is taken in 64
        // bits because two int sides can overflow; the limit equals 16384 x 16384 pixels.
        if (qint64(canvas.Width()) * canvas.Height() > kMaxPicturePixels)
            return {};
        // The painter's own format: drawn, scanned and saved (as 24-bit
        // BMP) without a conversion.
        QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
        if (image.isNull())
            return {};
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            // The boxes are taken while the collector is still in scope. Assigning them replaces
            // those of an earlier, too small canvas, so texts are not listed twice.
            CTextBoxes texts;
            DrawParts(system, painter, canvas, true, false);
            if (labels)
                *labels = std::move(texts.boxes);
        }
        // The painter has to be finished before the pixels are scanned.
        painter.end();
        const QRect ink = InkBox(image);
        // Ink in the last column may have been cut off there. The limit is tested before doubling,
        // so the room right runs 320, 640, 1280, 2560, 5120, 10240; ink still at the edge after
        // that is accepted as it is.
        const bool cutRight = !ink.isEmpty() && ink.right() >= image.width() - 1 && right < kMaxDrawnRoom;
        const bool cutBelow = !ink.isEmpty() && ink.bottom() >= image.height() - 1 && below < kMaxDrawnRoom;
        if (cutRight || cutBelow) {
            right *= cutRight ? 2 : 1;
            below *= cutBelow ? 2 : 1;
            continue;
        }
        // Ink whose last column is 499 gives 499 + 1 + 20 = 520 pixels, or the canvas width if
        // that is less. A blank drawing gives a picture of one pixel, which is not null and so
        // does not count as a failure.
        const int width = std::min(image.width(), ink.isEmpty() ? 1 : ink.right() + 1 + kDrawnMargin);
        const int height = std::min(image.height(), ink.isEmpty() ? 1 : ink.bottom() + 1 + kDrawnMargin);
        // Only the right and bottom are cropped. The origin stays put, so the text boxes collected
        // above remain valid.
        return image.copy(0, 0, width, height);
    }
}

QImage CSystemExport::WithBoxes(CSystem& system, const QImage& diagram, std::vector<QRect>* labels)
{
    // The count of the diagram's own texts, to which the list is cut back on each attempt before
    // the boxes' texts are added again.
    const size_t diagramLabels = labels ? labels->size() : 0;
    // The legend sits in the top right corner and the design condition in
    // the bottom left one; where either would cover the diagram (a small
    // system's labels), the picture grows by the room of that box.
    int wider = 0, taller = 0;
    for (int attempt = 0;; ++attempt) {
        QImage picture(diagram.width() + wider, diagram.height() + taller, QImage::Format_RGB32);
        if (picture.isNull())
            return {};
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, diagram);
        // Clipped to the picture, as a diagram narrower or lower than the room would put part of
        // the corner outside it.
        const QRect legend = QRect(picture.width() - kLegendRoom.width(), 0, kLegendRoom.width(), kLegendRoom.height()) &
                             picture.rect();
        const QRect condition =
            QRect(0, picture.height() - kConditionRoom.height(), kConditionRoom.width(), kConditionRoom.height()) &
            picture.rect();
        // The corners are kept as they look with the diagram alone, to be compared after the boxes
        // are drawn.
        const QImage legendBefore = picture.copy(legend), conditionBefore = picture.copy(condition);
        {
            CTextBoxes texts;
            DrawParts(system, painter, CRect(0, 0, picture.width(), picture.height()), false, true);
            if (labels) {
                labels->resize(diagramLabels);
                labels->insert(labels->end(), texts.boxes.begin(), texts.boxes.end());
            }
        }
        painter.end();
        const bool legendCovers = Covers(legendBefore, picture.copy(legend));
        const bool conditionCovers = Covers(conditionBefore, picture.copy(condition));
        // The third picture is returned whatever it covers, which ends the loop.
        if ((!legendCovers && !conditionCovers) || attempt == 2)
            return picture;
        // A 300-pixel wide diagram has its legend corner from x = 60. If that covers ink, the next
        // picture is 540 wide and the corner starts at x = 300, just past the diagram.
        wider += legendCovers ? kLegendRoom.width() : 0;
        taller += conditionCovers ? kConditionRoom.height() : 0;
    }
}

QImage CSystemExport::RenderRect(CSystem& system, const CRect& rect)
{
    if (rect.IsRectEmpty() || qint64(rect.Width()) * rect.Height() > kMaxPicturePixels)
        return {};
    QImage image(rect.Width(), rect.Height(), QImage::Format_RGB888);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(system, painter, rect);
    painter.end();
    return image;
}

void CSystemExport::Draw(CSystem& system, QPainter& painter, const CRect& rect)
{
    DrawParts(system, painter, rect, true, true);
}

void CSystemExport::DrawParts(CSystem& system, QPainter& painter, const CRect& rect, bool diagram, bool boxes)
{
    painter.save();
    // Moves the rectangle's top left to the painter's origin: a left edge of -30 shifts the
    // drawing 30 pixels to the right. The save and restore keep this from the caller's painter.
    painter.translate(-rect.left, -rect.top);
    CGraphicsContext gc(&painter);
    gc.CreateFonts();
    if (CDevice* root = system.GetRoot(); root && diagram)
        root->Draw(gc);
    // This early way out has to restore the painter too.
    if (!boxes) {
        painter.restore();
        return;
    }
    if (system.GetShowDescriptionBox()) {
        // The box belongs to the system, so the rectangle and view set here remain in it after the
        // drawing.
        CDescriptionBox& box = system.GetDescriptionBox();
        box.SetRect(rect);
        box.SetView(system.GetView());
        box.DrawLegendBitmap(gc, system);
    }
    // Stays 0 without an application object, and the design condition is then drawn; any other
    // value of the setting hides it.
    int capacityCorrect = 0;
    if (QuorApp())
        QuorApp()->GetCapacityCorrect(&capacityCorrect);
    CProject* project = system.GetProject();
    CDesignCondition* condition = project ? project->GetDesignCondition() : nullptr;
    if (condition && capacityCorrect == 0) {
        // The condition belongs to the project, so its fields are set again before each drawing
        // rather than trusted from the system drawn last.
        condition->m_boxRect = rect;
        condition->m_showWater = IsWaterCooledSystem(&system) ? 1 : 0;
        condition->m_showOutdoorHumidity = system.GetRoot() && system.NeedsOutdoorWetBulb() ? 1 : 0;
        condition->DrawBox(gc);
    }
    painter.restore();
}

bool CSystemExport::IsImageExtension(const QString& extension)
{
    // The extension is compared without a dot and in any case: "JPG" passes, ".jpg" does not.
    for (const char* e : {"jpg", "jpeg", "bmp"})
        if (extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int CSystemExport::RenderToImageFile(CSystem& system, const QString& path, CFileException* failure)
{
    // The extension is tested before drawing. `failure` is handed only to the save, so a 0 from
    // here or from a null picture leaves it as the caller passed it.
    const QString extension = export_file::ExtensionOf(path);
    if (!IsImageExtension(extension))
        return 0;
    const QImage image = Render(system);
    if (image.isNull())
        return 0;
    const char* format = extension.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0 ? "BMP" : "JPEG";
    return export_file::SaveImage(image, path, format, failure) ? 1 : 0;
}

int CSystemExport::RenderToClipboard(CSystem& system)
{
    // A process without a GUI application has no clipboard to use, so the cast guards the call and
    // the result is 0.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QClipboard* clipboard = app ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return 0;
    const QImage image = Render(system);
    if (image.isNull())
        return 0;
    clipboard->setImage(image);
    return 1;
}

void CSystemExport::ExportImage(CSystem& system)
{
    // The result is not used: a system that fails the check is still exported after its message.
    CheckAndShow(system);
    const QString path = export_file::AskSaveFile(export_file::ImageFilters(), QStringLiteral("bmp"),
                                                  ReadFolder(&CQuorPipingApp::GetImageLastPath),
                                                  kOfnHideReadOnly | kOfnOverwritePrompt);
    if (path.isEmpty())
        return;
    // The user can type any name in the dialog, so the extension is tested again before anything
    // is drawn.
    if (!IsImageExtension(export_file::ExtensionOf(path))) {
        QuorMessageBoxId(kMsgFormatNotSupported, kMbOk | kMbIconError);
        return;
    }
    CFileException failure;
    if (RenderToImageFile(system, path, &failure) == 0) {
        QuorMessageBox(FailedWriteText(LoadQuorString(kMsgImageFailed), failure), kMbOk | kMbIconError);
        return;
    }
    StoreFolder(&CQuorPipingApp::SetImageLastPath, path);
}

void CSystemExport::CopyToClipboard(CSystem& system)
{
    CheckAndShow(system);
    RenderToClipboard(system);
}

void CSystemExport::ExportPdf(CSystem& system)
{
    CSystemPdfExport::Export(system);
}
