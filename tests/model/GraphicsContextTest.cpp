#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <thread>
#include <vector>
#include "BaseTreeBuilder.h"
#include "framework/QuorLocale.h"
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"

using namespace basetest;

TEST(GraphicsContext, PipeSizesInInches)
{
    EXPECT_EQ(FormatPipeSizeInch(22.22), QStringLiteral(" 7/8"));
    EXPECT_EQ(FormatPipeSizeInch(22.20), QStringLiteral(" 7/8"));
    EXPECT_EQ(FormatPipeSizeInch(6.349), QStringLiteral(" 1/4"));
    EXPECT_EQ(FormatPipeSizeInch(6.344), QStringLiteral(" 0"));
    EXPECT_EQ(FormatPipeSizeInch(41.28), QStringLiteral("1 5/8"));
    EXPECT_EQ(ParsePipeSizeInch(QStringLiteral(" 7/8")), 22.2);
    EXPECT_EQ(ParsePipeSizeInch(QStringLiteral("1/4")), 0.0);
}

TEST(GraphicsContext, ThousandsSeparator)
{
    QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
    EXPECT_EQ(FormatThousands(1234567.4), QStringLiteral("1,234,567"));
    EXPECT_EQ(FormatThousands(999), QStringLiteral("999"));
    EXPECT_EQ(FormatThousands(1000), QStringLiteral("1,000"));
    EXPECT_EQ(FormatThousands(-123456), QStringLiteral("-123,456")); // no separator after the sign
    EXPECT_EQ(FormatThousands(-123), QStringLiteral("-123"));
    QuorLocale::SetOverride(QStringLiteral(","), QStringLiteral("."), QStringLiteral(";"));
    EXPECT_EQ(FormatThousands(8600), QStringLiteral("8.600"));
    QuorLocale::ClearOverride();
}

TEST(GraphicsContext, ColoursAreWindowsWords)
{
    EXPECT_EQ(ColorFromRef(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromRef(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromRef(0x20A5DA), QColor(218, 165, 32));
    EXPECT_EQ(QuorRgb(218, 165, 32), 0x20A5DAu);
    CRect r;
    MakeHitRect(CPoint(10, 20), &r);
    EXPECT_EQ(r, CRect(5, 15, 15, 25));
}

TEST(GraphicsContext, DottedFrameWithoutRectangleKeepsTheInside)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    CGraphicsContext gc(&painter);
    gc.DrawDottedFrame(CRect(5, 5, 30, 30), 0, 0x0000FF);
    painter.end();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
}

TEST(GraphicsContext, TreeDrawsOntoAnImageWithoutAWindow)
{
    AppScope app;
    std::unique_ptr<CJointDevice> root(Joint());
    Place(root.get(), 0, Unit());
    CRect extent;
    CRect last;
    root->AddToExtent(&last, &extent);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CGraphicsContext gc(&painter);
        root->Draw(gc);
    }
    // The joint's bitmap sits at the top left of its rectangle; pictures
    // are transparent around their drawing, so compare them on white.
    const auto onWhite = [](const QImage& picture) {
        QImage w(picture.size(), QImage::Format_RGB32);
        w.fill(Qt::white);
        QPainter(&w).drawImage(0, 0, picture);
        return w;
    };
    const QImage joint = onWhite(QImage(BitmapResourcePath(GetItemBitmapId(7, 0))));
    ASSERT_FALSE(joint.isNull());
    EXPECT_EQ(image.pixelColor(10, 10), joint.pixelColor(0, 0));
    EXPECT_EQ(image.pixelColor(15, 15), joint.pixelColor(5, 5));
    // The indoor unit's bitmap is drawn too.
    CDevice* unit = root->ChildAt(0);
    const QImage unitImage = onWhite(QImage(BitmapResourcePath(GetItemBitmapId(12, 0))));
    ASSERT_FALSE(unitImage.isNull());
    EXPECT_EQ(image.pixelColor(unit->Rect().left + 3, unit->Rect().top + 3), unitImage.pixelColor(3, 3));
    root->m_bDeleteUnits = 1;
}

TEST(GraphicsContext, DiagramFontIsTheMetricFaceByName)
{
    CGraphicsContext::ResetFontSpec();
    // The Windows sans-serif faces of the language table become the
    // metric-compatible face; others stay as the table names them.
    for (const char* face : {"MS UI Gothic", "Arial", "MS Sans Serif", "arial"})
        EXPECT_EQ(CGraphicsContext::InstalledFace(QString::fromLatin1(face)), QStringLiteral("Liberation Sans")) << face;
    EXPECT_EQ(CGraphicsContext::InstalledFace(QStringLiteral("SimHei")), QStringLiteral("SimHei"));

    const QFont normal = CGraphicsContext::DiagramFont(kFontNormal);
    EXPECT_EQ(normal.family(), QStringLiteral("Liberation Sans"));
    ASSERT_EQ(QFontInfo(normal).family(), QStringLiteral("Liberation Sans")) << "fonts-liberation2 is not installed";
    // English asks for a cell of 12: ascent and descent together, not the em.
    const QFontMetricsF fm(normal);
    EXPECT_NEAR(fm.ascent() + fm.descent(), 12.0, 1.0);
    EXPECT_TRUE(CGraphicsContext::DiagramFont(kFontBold).bold());
    EXPECT_TRUE(CGraphicsContext::DiagramFont(kFontBoldItalic).italic());
    EXPECT_EQ(CGraphicsContext::DialogFont().family(), QStringLiteral("Liberation Sans"));
    // The capacity texts of a unit fit where the label offsets put them: a
    // kW figure is narrower than the 65 units between device and label.
    EXPECT_LT(QFontMetrics(CGraphicsContext::DiagramFont(kFontBold)).horizontalAdvance(QStringLiteral("22.40kW")), 65);
}

TEST(GraphicsContext, HighDensitySurfacesTakeThePictureDrawnAtTwiceTheSize)
{
    const int id = GetItemBitmapId(12, 0);
    const QImage twice(QStringLiteral(":/bitmaps/%1@2x.png").arg(id));
    ASSERT_EQ(twice.size(), QSize(144, 32));
    QImage surface(200, 100, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2.0);
    surface.fill(Qt::transparent);
    {
        QPainter painter(&surface);
        CGraphicsContext gc(&painter);
        gc.DrawBitmap(CPoint(10, 5), id); // logical units: 20, 10 on the surface
    }
    const QImage expected = twice.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int same = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 144; ++x)
            same += surface.pixel(20 + x, 10 + y) == expected.pixel(x, y);
    EXPECT_EQ(same, 144 * 32);
}

// The shared pictures are what a plain read of each file gives, whether a
// worker prepared them, several threads asked at once, or the first to ask
// read them; a file that is not there gives no picture.
TEST(GraphicsContext, ResourcePicturesAreThePlainReadOfTheirFiles)
{
    struct Case {
        const char* path;
        bool prepared;
        bool exists;
    };
    const Case cases[] = {
        {":/bitmaps/343.png", true, true},    {":/bitmaps/344@2x.png", true, true},
        {":/bitmaps/345.png", false, true},   {":/bitmaps/346@2x.png", false, true},
        {":/bitmaps/no-such-picture.png", true, false},
    };
    QStringList prepared;
    for (const Case& c : cases)
        if (c.prepared)
            prepared.append(QString::fromLatin1(c.path));
    CGraphicsContext::PrepareResourcePictures(prepared);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        // Four threads ask at once; each takes the same picture.
        std::vector<QImage> got(4);
        std::vector<std::thread> askers;
        for (QImage& image : got)
            askers.emplace_back([&image, &path] { image = CGraphicsContext::ResourcePicture(path); });
        for (std::thread& t : askers)
            t.join();
        const QImage plain(path);
        EXPECT_EQ(plain.isNull(), !c.exists);
        for (const QImage& image : got) {
            EXPECT_EQ(image.isNull(), !c.exists);
            EXPECT_EQ(image.format(), plain.format());
            EXPECT_EQ(image.size(), plain.size());
            EXPECT_EQ(image.devicePixelRatio(), plain.devicePixelRatio());
            EXPECT_TRUE(image == plain);
            // One read for all: the threads share its pixels.
            if (c.exists) {
                EXPECT_EQ(image.cacheKey(), got.front().cacheKey());
            }
        }
    }
}

// A legend drawn from pictures a worker prepared draws the pixels the
// plain file draws, on a plain surface and on one of twice the density; a
// picture id without a file draws its frame and has no size.
TEST(GraphicsContext, PreparedDiagramPicturesDrawAsTheirFiles)
{
    const int ids[] = {347, 348};
    CGraphicsContext::PrepareBitmaps({ids[0], ids[1], -1, 999999});
    for (const int id : ids) {
        for (const qreal density : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << id << " at " << density);
            const QString file = density > 1.0 ? QStringLiteral(":/bitmaps/%1@2x.png").arg(id)
                                               : QStringLiteral(":/bitmaps/%1.png").arg(id);
            QImage plain(file);
            ASSERT_FALSE(plain.isNull());
            plain.setDevicePixelRatio(density);
            auto surface = [density] {
                QImage s(400, 300, QImage::Format_ARGB32_Premultiplied);
                s.setDevicePixelRatio(density);
                s.fill(Qt::white);
                return s;
            };
            QImage drawn = surface();
            {
                QPainter painter(&drawn);
                CGraphicsContext gc(&painter);
                gc.DrawBitmap(CPoint(7, 3), id);
            }
            QImage expected = surface();
            {
                QPainter painter(&expected);
                painter.drawImage(QPoint(7, 3), plain);
            }
            EXPECT_TRUE(drawn == expected);
            EXPECT_TRUE(CGraphicsContext::HasBitmap(id));
            EXPECT_EQ(CGraphicsContext::BitmapSize(id), QImage(QStringLiteral(":/bitmaps/%1.png").arg(id)).size());
        }
    }
    EXPECT_FALSE(CGraphicsContext::HasBitmap(999999));
    EXPECT_TRUE(CGraphicsContext::BitmapSize(999999).isEmpty());
}
