#pragma once
#include <functional>
#include <vector>
#include <QImage>
#include <QString>
#include "EngineExport.h"
#include "framework/SalesRegion.h"

class CFileException;
class QPainter;

// One PDF page composed in twips (1/1440 inch): pictures placed at a
// position with a percent scale, and lines. The page is the paper of the
// user's region (A4, or Letter in the USA and Canada), portrait unless set
// to landscape before anything is placed, with margins of 1134 twips
// (2 cm) on every side. What was placed stays readable, so a test sees the
// composition without a PDF reader.
class QUORENGINE_API CPdfPage {
public:
    // A4 and Letter, upright.
    static constexpr int kPageWidth = 11906;
    static constexpr int kPageHeight = 16838;
    static constexpr int kLetterWidth = 12240;
    static constexpr int kLetterHeight = 15840;

    CPdfPage() : m_paper(RegionPaper(ReadSalesRegion())) {}
    explicit CPdfPage(PaperSize paper) : m_paper(paper) {}
    static constexpr int kMargin = 1134;
    // Twips per pixel of a 96-dpi bitmap.
    static constexpr int kTwipsPerPixel = 15;

    // Draws a picture of `size` pixels in its own coordinates; the page
    // scales it, so lines and texts stay sharp in the document.
    using Drawer = std::function<void(QPainter&)>;

    struct Item {
        enum Kind { kPicture, kLine, kDrawing } kind = kPicture;
        int x = 0, y = 0;     // picture: top left; line: first end
        int x2 = 0, y2 = 0;   // line: second end
        QImage picture;
        QSize size;           // picture and drawing: in pixels
        QPoint from;          // drawing: where its shown part begins in the drawer's pixels
        Drawer draw;
        QString widthScale, heightScale;   // "100%", "50%"
    };

    // With no printer to give the page, the page suits what it shows: a
    // picture wider than tall lies across the sheet.
    static bool SuitsLandscape(QSize picture) { return picture.width() > picture.height(); }
    // The percent at which a picture of `pixels` fills a free area of
    // `width` x `height` twips across or down, a small one enlarged too, so
    // its texts read on paper; 1 at least.
    static int FillingScale(QSize pixels, qint64 width, qint64 height);
    void SetLandscape(bool landscape) { m_landscape = landscape; }
    bool IsLandscape() const { return m_landscape; }
    PaperSize Paper() const { return m_paper; }
    int PageWidth() const { return m_landscape ? UprightHeight() : UprightWidth(); }
    int PageHeight() const { return m_landscape ? UprightWidth() : UprightHeight(); }
    int LeftEdge() const { return kMargin; }
    int TopEdge() const { return kMargin; }
    int RightMargin() const { return kMargin; }
    int BottomMargin() const { return kMargin; }

    void PlacePicture(const QImage& picture, int x, int y, const QString& widthScale, const QString& heightScale);
    // A picture drawn into the page itself rather than placed as a bitmap:
    // the part of `size` pixels from `from` of what the drawer draws.
    void PlaceDrawing(QSize size, Drawer draw, int x, int y, const QString& widthScale, const QString& heightScale,
                      QPoint from = QPoint());
    void DrawLine(int x1, int y1, int x2, int y2);
    const std::vector<Item>& Items() const { return m_items; }

    // The rectangle a placed picture covers, in twips.
    static QRect PictureRect(const Item& item);
    // Writes the page as a one-page PDF; false, with the previous file kept
    // and the cause in failure (none when no document could be made), when
    // it cannot be written whole.
    bool WritePdf(const QString& path, CFileException* failure = nullptr) const;
    // The same for a document of the pages in order.
    static bool WritePdf(const std::vector<CPdfPage>& pages, const QString& path, CFileException* failure = nullptr);
    // The page as a picture of the given width in pixels, for looking at.
    QImage Render(int widthPixels) const;
    // Draws the page in twips onto any painter, as the document gets it.
    void Paint(QPainter& painter) const;
    // A document of the pages in order, built in memory; empty when it
    // cannot be made (or there is no page).
    static QByteArray ToPdf(const std::vector<CPdfPage>& pages);

private:
    int UprightWidth() const { return m_paper == PaperSize::Letter ? kLetterWidth : kPageWidth; }
    int UprightHeight() const { return m_paper == PaperSize::Letter ? kLetterHeight : kPageHeight; }

    std::vector<Item> m_items;
    PaperSize m_paper;
    bool m_landscape = false;
};
