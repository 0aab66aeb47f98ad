/*
 * Draws the diagram's lines, frames, texts and bitmaps through a QPainter and converts pipe sizes
 * and numbers to text. SetFontSpec sets a face and height shared by all contexts, and CreateFonts
 * turns them into the four fonts of one context. SelectFontOfType remembers the font before it,
 * and the coloured and centred text calls go back to that font when done. Without a painter the
 * drawing calls draw nothing, but the font selection still changes.
 */
#include "views/GraphicsContext.h"

#include <cmath>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include "framework/QuorLocale.h"
#include "model/TwoPoint.h"

namespace {
QString g_fontFace = QStringLiteral("Sans Serif");
int g_fontPixelHeight = 12;
} // namespace

// The one place where a Windows colour word becomes a colour.
QColor ColorFromRef(COLORREF ref)
{
    // Red sits in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

QString BitmapResourcePath(int bitmapId)
{
    return QStringLiteral(":/bitmaps/%1.png").arg(bitmapId);
}

void CGraphicsContext::SetFontSpec(const QString& face, int pixelHeight)
{
    // Contexts whose fonts exist already keep them until CreateFonts runs again.
    g_fontFace = face;
    g_fontPixelHeight = pixelHeight > 0 ? pixelHeight : 12;
}

CGraphicsContext::CGraphicsContext(QPainter* painter) : m_pDC(painter) {}

CGraphicsContext::~CGraphicsContext() = default;

void CGraphicsContext::CreateFonts()
{
    GetScreenDpi(&m_dpiX, &m_dpiY);
    QFont f(g_fontFace);
    f.setPixelSize(g_fontPixelHeight);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setStyleStrategy(QFont::PreferDefault);
    // Each member takes a copy of f as it stands, so the order counts: bold is set before the bold
    // copy, and italic then adds to it.
    m_normal = f;
    m_normal2 = f;
    f.setWeight(QFont::Bold);
    m_bold = f;
    f.setItalic(true);
    m_boldItalic = f;
    m_fontsCreated = true;
    if (m_pDC)
        m_pDC->setFont(FontOf(m_current));
}

void CGraphicsContext::Reserved() {}

const QFont& CGraphicsContext::FontOf(int type) const
{
    switch (type) {
    case kFontNormal2: return m_normal2;
    case kFontBold: return m_bold;
    case kFontBoldItalic: return m_boldItalic;
    default: return m_normal;
    }
}

void CGraphicsContext::Select(int type)
{
    m_current = (type == kFontNormal2 || type == kFontBold || type == kFontBoldItalic) ? type : kFontNormal;
    if (m_pDC)
        m_pDC->setFont(FontOf(m_current));
}

void CGraphicsContext::SelectFontOfType(int fontType)
{
    // Remembers one font only: a second call before a text is drawn overwrites the first one's way
    // back.
    m_previous = m_current;
    Select(fontType);
}

void CGraphicsContext::DrawLine(const C2Point& s)
{
    if (m_pDC)
        m_pDC->drawLine(s.x1, s.y1, s.x2, s.y2);
}

void CGraphicsContext::DrawDottedLine(const C2Point& s)
{
    if (!m_pDC)
        return;
    const QPen old = m_pDC->pen();
    m_pDC->setPen(QPen(Qt::black, 1, Qt::DotLine));
    m_pDC->drawLine(s.x1, s.y1, s.x2, s.y2);
    m_pDC->setPen(old);
}

namespace {
void DrawFrame(QPainter* p, const CRect& r, int rectangleFlag, const QPen& pen)
{
    const QPen old = p->pen();
    p->setPen(pen);
    // For a rectangle from 0 to 10 the primitive's outline ends at pixel 9, while the polyline
    // runs through 10 and leaves the inside unfilled.
    if (rectangleFlag) {
        // The rectangle primitive fills with the current brush, as the old drawing did.
        p->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    } else {
        const QPoint pts[5] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
        p->drawPolyline(pts, 5);
    }
    p->setPen(old);
}
} // namespace

void CGraphicsContext::DrawDottedFrame(const CRect& rect, int rectangleFlag, COLORREF color)
{
    if (m_pDC)
        DrawFrame(m_pDC, rect, rectangleFlag, QPen(ColorFromRef(color), 1, Qt::DotLine));
}

void CGraphicsContext::DrawSolidFrame(const CRect& rect, int rectangleFlag, COLORREF color)
{
    if (m_pDC)
        DrawFrame(m_pDC, rect, rectangleFlag, QPen(ColorFromRef(color), 1, Qt::SolidLine));
}

void CGraphicsContext::MeasureTextInFont(CSize* size, const QString& text, int fontType)
{
    // Restores through Select and not SelectFontOfType, so the remembered previous font is left
    // alone.
    const int saved = m_current;
    Select(fontType);
    MeasureText(size, text);
    Select(saved);
}

void CGraphicsContext::MeasureText(CSize* size, const QString& text)
{
    if (!size)
        return;
    // Measures for the painter's device, so that sizes fit its resolution when it is not the
    // screen.
    const QFontMetrics fm(FontOf(m_current), m_pDC ? m_pDC->device() : nullptr);
    // Empty text still has the height of one line, with no width.
    if (text.isEmpty()) {
        *size = CSize(0, fm.height());
        return;
    }
    // The huge rectangle keeps the text from being wrapped; line breaks in the text still count
    // towards the height.
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    *size = CSize(r.width(), r.height());
}

void CGraphicsContext::DrawBitmap(CPoint topLeft, int bitmapId)
{
    if (!m_pDC || bitmapId < 0)
        return;
    const QImage image(BitmapResourcePath(bitmapId));
    if (image.isNull())
        return;
    m_pDC->drawImage(QPoint(topLeft.x, topLeft.y), image);
}

void CGraphicsContext::DrawTextIn(const CRect& rect, const QString& text, int format, bool clip)
{
    if (!m_pDC)
        return;
    int flags = Qt::AlignTop;
    // Formats other than centre and right are drawn left-aligned.
    flags |= format == kTextCenter ? Qt::AlignHCenter : (format == kTextRight ? Qt::AlignRight : Qt::AlignLeft);
    if (!clip)
        flags |= Qt::TextDontClip;
    m_pDC->drawText(rect.ToQRect(), flags, text);
}

void CGraphicsContext::DrawColoredTextNoClip(const CRect& rect, const QString& text, COLORREF color, int format)
{
    if (m_pDC) {
        const QPen old = m_pDC->pen();
        m_pDC->setPen(ColorFromRef(color));
        DrawTextIn(rect, text, format, false);
        m_pDC->setPen(old);
    }
    // Done even without a painter, so that each SelectFontOfType before a text call is undone.
    Select(m_previous);
}

void CGraphicsContext::DrawColoredText(const CRect& rect, const QString& text, COLORREF color, int format)
{
    if (m_pDC) {
        const QPen old = m_pDC->pen();
        m_pDC->setPen(ColorFromRef(color));
        DrawTextIn(rect, text, format, true);
        m_pDC->setPen(old);
    }
    Select(m_previous);
}

void CGraphicsContext::DrawCenteredText(const CRect& rect, const QString& text)
{
    DrawTextIn(rect, text, kTextCenter, false);
    Select(m_previous);
}

void CGraphicsContext::DrawRaisedEdge(const CRect& r)
{
    if (!m_pDC)
        return;
    const QPen old = m_pDC->pen();
    // Right and bottom lie outside the rectangle: from 0 to 10 the outer lines run at 9 and the
    // inner shadow at 8.
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    m_pDC->setPen(QColor(255, 255, 255));
    m_pDC->drawLine(l, b, l, t);
    m_pDC->drawLine(l, t, rr, t);
    // Drawn after the white lines, so the dark colour wins at the two corners they share.
    m_pDC->setPen(QColor(64, 64, 64));
    m_pDC->drawLine(rr, t, rr, b);
    m_pDC->drawLine(rr, b, l, b);
    m_pDC->setPen(QColor(160, 160, 160));
    m_pDC->drawLine(rr - 1, t + 1, rr - 1, b - 1);
    m_pDC->drawLine(rr - 1, b - 1, l + 1, b - 1);
    m_pDC->setPen(old);
}

QPainter* CGraphicsContext::GetDC() { return m_pDC; }

void GetScreenDpi(int* x, int* y)
{
    // 72 stays when there is no GUI application or no screen to ask.
    int dx = 72, dy = 72;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            dx = int(std::lround(s->logicalDotsPerInchX()));
            dy = int(std::lround(s->logicalDotsPerInchY()));
        }
    if (x)
        *x = dx;
    if (y)
        *y = dy;
}

void MakeHitRect(CPoint p, CRect* rect)
{
    // Reaches 5 to each side: the point (100, 50) gives 95, 45, 105, 55.
    if (rect)
        *rect = CRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
}

namespace {
struct InchSize {
    int hundredths;
    const char* text;
    double mm;
};
// Both 22.2 and 22.22 mm are written as 7/8; reading 7/8 back gives 22.2, as the first match wins.
const InchSize kInchSizes[] = {
    {635, " 1/4", 6.35},   {952, " 3/8", 9.52},   {1270, " 1/2", 12.7},  {1588, " 5/8", 15.88},
    {1905, " 3/4", 19.05}, {2220, " 7/8", 22.2},  {2222, " 7/8", 22.2},  {2540, "1", 25.4},
    {2858, "1 1/8", 28.58}, {3175, "1 1/4", 31.75}, {3493, "1 3/8", 34.93}, {3810, "1 1/2", 38.1},
    {4128, "1 5/8", 41.28},
};
} // namespace

QString FormatPipeSizeInch(double diameterMm)
{
    // Rounds to whole hundredths of a millimetre, so that a product slightly below 952 still
    // matches the 9.52 entry.
    const double h = std::floor(diameterMm * 100.0 + 0.5);
    for (const InchSize& s : kInchSizes)
        if (h == double(s.hundredths))
            return QString::fromLatin1(s.text);
    return QStringLiteral(" 0");
}

double ParsePipeSizeInch(const QString& text)
{
    // The text must match the table exactly, with its leading space: " 1/2" gives 12.7, "1/2"
    // gives 0.
    for (const InchSize& s : kInchSizes)
        if (text == QLatin1String(s.text))
            return s.mm;
    return 0.0;
}

QString FormatThousands(double value)
{
    QString text = QString::asprintf("%.0f", value);
    const QString sep = QuorLocale::ThousandsSeparator();
    if (sep.isEmpty())
        return text;
    // Digits only: a sign stays in front of the first group.
    int digitsStart = 0;
    while (digitsStart < text.size() && !text.at(digitsStart).isDigit())
        ++digitsStart;
    // Leaves out anything after the last digit; a text without digits, such as "inf", gets no
    // separator.
    int end = text.size();
    while (end > digitsStart && !text.at(end - 1).isDigit())
        --end;
    // Goes from right to left, so an insertion does not shift the places still to come. "-1234567"
    // gets separators at 5 and then 2, giving "-1,234,567" with a comma; "123" stays as it is.
    for (int pos = end - 3; pos > digitsStart; pos -= 3)
        text.insert(pos, sep);
    return text;
}
