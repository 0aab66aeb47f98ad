#pragma once
#include <vector>
#include <QRect>
#include <QImage>
#include <QString>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFileException;
class CSystem;
class QPainter;

// The exports of one refrigerant system: the check they all start with, the
// component-list and unit-quantity CSV files, and the diagram as a picture
// file or on the clipboard, and the PDF page (CSystemPdfExport).
class QUORENGINE_API CSystemExport {
public:
    // Check results.
    enum { kCheckPassed = 0, kCheckIncomplete = 1, kCheckRuleFailed = 2, kCheckNoSystem = 3 };
    static constexpr UINT kMsgImageFailed = 267;
    static constexpr UINT kMsgFormatNotSupported = 268;

    // The export check into the 64 result flags (cleared first); its result.
    static int RunCheck(CSystem& system, BYTE* flags);
    // Runs the check and shows its message; the result.
    static int CheckAndShow(CSystem& system);

    static void ExportCsv(CSystem& system);
    static void ExportUnitQuantity(CSystem& system);
    static void ExportImage(CSystem& system);
    static void CopyToClipboard(CSystem& system);
    static void ExportPdf(CSystem& system);

    // The union of the attached view's visible part (none without a view)
    // and the diagram's extent.
    static CRect PictureRect(const CSystem& system);
    // The diagram as the picture exports draw it, 24-bit; a null image when
    // it cannot be allocated.
    static QImage Render(CSystem& system);
    // What the system draws (units, labels, pipe texts) with a margin of 20
    // pixels right and below, the legend and design-condition boxes in its
    // corners as Render places them: the proposal's pictures, alike for a
    // system shown and one never shown. `labels`, when given, gets the box
    // of every text in the picture.
    static QImage RenderDrawn(CSystem& system, std::vector<QRect>* labels = nullptr);
    // The sizes of RenderDrawn's picture: the drawn part of the diagram and
    // the whole picture with its boxes (and, when asked, the box of every
    // text in it). Empty when it cannot be drawn.
    struct DrawnLayout {
        QSize diagram;
        QSize picture;
    };
    static DrawnLayout MeasureDrawn(CSystem& system, std::vector<QRect>* labels = nullptr);
    // Draws RenderDrawn's picture with the painter, its top left at the
    // painter's origin: lines and texts, not pixels.
    static void DrawDrawn(CSystem& system, QPainter& painter, const DrawnLayout& layout);
    // Draws the diagram of `rect` (PictureRect) with its top left at the
    // painter's origin: the pictures and the PDF page draw alike.
    static void Draw(CSystem& system, QPainter& painter, const CRect& rect);
    // 1 when drawn and saved in the format the extension names, else 0.
    static int RenderToImageFile(CSystem& system, const QString& path, CFileException* failure = nullptr);
    // 1 when the picture is on the clipboard, else 0.
    static int RenderToClipboard(CSystem& system);
    // Whether the picture exports write a file of this extension.
    static bool IsImageExtension(const QString& extension);

private:
    static QImage RenderRect(CSystem& system, const CRect& rect);
    // The drawn diagram with the legend and design-condition boxes in its
    // corners, grown where they would cover it.
    static QImage WithBoxes(CSystem& system, const QImage& diagram, std::vector<QRect>* labels = nullptr);
    // The drawn part of the diagram with its margin, without the boxes.
    static QImage DrawnDiagram(CSystem& system, std::vector<QRect>* labels = nullptr);
    // The diagram, the boxes beside it (legend and design condition), or both.
    static void DrawParts(CSystem& system, QPainter& painter, const CRect& rect, bool diagram, bool boxes);
};
