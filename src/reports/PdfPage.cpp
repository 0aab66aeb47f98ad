/*
 * Collects lines, pictures and drawing callbacks as page items and replays them in the order they
 * were placed, either onto a white raster image or into a PDF. One paint routine serves both
 * outputs and expects a painter whose units are already twips. Percent scales stay text until
 * painting, when they give the item's rectangle. A PDF is completed in memory before it is saved,
 * and empty bytes stand for a failure.
 */
#include "reports/PdfPage.h"

#include <algorithm>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"

namespace {

int Percent(const QString& scale)
{
    QString digits = scale;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const int v = digits.toInt(&ok);
    // "75%" gives 75; an empty text, "0%", a negative number or a fraction such as "12.5%" falls
    // back to 100.
    return ok && v > 0 ? v : 100;
}

} // namespace

void CPdfPage::Paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPen pen(Qt::black);
    pen.setWidth(CPdfPage::kTwipsPerPixel);
    painter.setPen(pen);
    for (const Item& item : m_items) {
        if (item.kind == CPdfPage::Item::kLine) {
            painter.drawLine(item.x, item.y, item.x2, item.y2);
        } else if (item.kind == CPdfPage::Item::kDrawing) {
            // An empty size would also make the scale below divide by zero.
            if (!item.draw || item.size.isEmpty())
                continue;
            const QRect r = CPdfPage::PictureRect(item);
            painter.save();
            // Icons stay exact rather than being recompressed as photographs.
            painter.setRenderHint(QPainter::LosslessImageRendering);
            // Set while the painter still works in page units; after the scaling the same
            // rectangle would cover another area.
            painter.setClipRect(r);
            painter.translate(r.topLeft());
            painter.scale(double(r.width()) / item.size.width(), double(r.height()) / item.size.height());
            // Applied inside the scaling, so the offset counts in the drawing's own pixels and
            // brings that point to the rectangle's corner.
            painter.translate(-item.from);
            // The drawing starts as on a fresh picture: the page's rule pen,
            // scaled with it, would make every line it leaves unset a bar.
            painter.setPen(QPen());
            painter.setBrush(Qt::NoBrush);
            item.draw(painter);
            // Gives the following items the page's pen, scale and unclipped area back.
            painter.restore();
        } else if (!item.picture.isNull()) {
            painter.drawImage(CPdfPage::PictureRect(item), item.picture);
        }
    }
}

void CPdfPage::PlacePicture(const QImage& picture, int x, int y, const QString& widthScale, const QString& heightScale)
{
    Item item;
    item.kind = Item::kPicture;
    item.x = x;
    item.y = y;
    item.picture = picture;
    item.size = picture.size();
    item.widthScale = widthScale;
    item.heightScale = heightScale;
    m_items.push_back(item);
}

void CPdfPage::PlaceDrawing(QSize size, Drawer draw, int x, int y, const QString& widthScale,
                            const QString& heightScale, QPoint from)
{
    Item item;
    item.kind = Item::kDrawing;
    item.x = x;
    item.y = y;
    item.size = size;
    item.from = from;
    item.draw = std::move(draw);
    item.widthScale = widthScale;
    item.heightScale = heightScale;
    m_items.push_back(std::move(item));
}

void CPdfPage::DrawLine(int x1, int y1, int x2, int y2)
{
    Item item;
    item.kind = Item::kLine;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    m_items.push_back(item);
}

int CPdfPage::FillingScale(QSize pixels, qint64 width, qint64 height)
{
    if (pixels.isEmpty())
        return 100;
    const qint64 w = qint64(pixels.width()) * kTwipsPerPixel, h = qint64(pixels.height()) * kTwipsPerPixel;
    // The tighter side decides: a picture of 2000 by 1000 twips in an area of 1500 by 1500 gives
    // min(75, 150) = 75. Division rounds down so that the picture does not exceed the area, and
    // the floor of 1 keeps a scale that is not read as 100.
    return int(std::max<qint64>(1, std::min(width * 100 / w, height * 100 / h)));
}

QRect CPdfPage::PictureRect(const Item& item)
{
    const QSize size = item.kind == Item::kPicture ? item.picture.size() : item.size;
    // The products are formed in 64 bits, as width, twips and percent together could exceed an int
    // before the division by 100.
    const qint64 w = qint64(size.width()) * kTwipsPerPixel * Percent(item.widthScale) / 100;
    const qint64 h = qint64(size.height()) * kTwipsPerPixel * Percent(item.heightScale) / 100;
    return QRect(item.x, item.y, int(w), int(h));
}

namespace {
QPageLayout LayoutOf(const CPdfPage& page)
{
    return QPageLayout(QPageSize(page.Paper() == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
                       page.IsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
} // namespace

bool CPdfPage::WritePdf(const QString& path, CFileException* failure) const
{
    return WritePdf(std::vector<CPdfPage>{*this}, path, failure);
}

bool CPdfPage::WritePdf(const std::vector<CPdfPage>& pages, const QString& path, CFileException* failure)
{
    // Made whole in memory, then written whole or not at all: the previous
    // file stays until the new one is complete.
    const QByteArray pdf = ToPdf(pages);
    try {
        // Thrown so that a PDF that could not be built reaches the caller the same way as a failed
        // save.
        if (pdf.isEmpty())
            throw CFileException();
        CSaveFile::WriteWhole(path, pdf);
    } catch (const CFileException& e) {
        if (failure)
            *failure = e;
        return false;
    }
    return true;
}

QImage CPdfPage::Render(int widthPixels) const
{
    // Derived from the width, so a single scale factor below fits both directions.
    const int height = int(qint64(widthPixels) * PageHeight() / PageWidth());
    QImage image(widthPixels, height, QImage::Format_RGB888);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(double(widthPixels) / PageWidth(), double(widthPixels) / PageWidth());
    Paint(painter);
    return image;
}


QByteArray CPdfPage::ToPdf(const std::vector<CPdfPage>& pages)
{
    if (pages.empty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        // The inner block ends the painter and then the writer before the bytes are returned.
        QPdfWriter writer(&buffer);
        // 1440 dots per inch makes one device unit one twip, so the items need no scaling here.
        writer.setResolution(1440);
        writer.setPageLayout(LayoutOf(pages.front()));
        writer.setCreator(QStringLiteral("Tessarine"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        for (size_t i = 0; i < pages.size(); ++i) {
            // Each page keeps its own orientation.
            if (i > 0 && (!writer.setPageLayout(LayoutOf(pages[i])) || !writer.newPage()))
                return {};
            pages[i].Paint(painter);
        }
        // Ending the painter finishes the document, so its failure discards the bytes.
        if (!painter.end())
            return {};
    }
    return bytes;
}
