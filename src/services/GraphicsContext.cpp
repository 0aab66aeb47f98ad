#include "services/GraphicsContext.h"

#include <cmath>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QHash>
#include <QTextLayout>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "framework/PictureFile.h"
#include "framework/QuorLocale.h"
#include "services/TwoPoint.h"

namespace {
// Empty: the face and cell height of the user-interface language.
QString g_fontFace;
int g_fontPixelHeight = 0;

// The faces of the language table that are Windows sans-serif fonts; the
// offsets of the labels assume their metrics, which Liberation Sans shares.
constexpr const char* kMetricFace = "Liberation Sans";

struct FontChoice {
    QString face;
    int pixelSize;
};

FontChoice LanguageFont()
{
    int index = 0;
    if (CQuorPipingApp* app = QuorApp())
        index = app->LanguageIndex;
    if (index < 0 || index >= kUiLanguageCount)
        index = 0;
    // Every painting pass creates its fonts: the size is worked out once per language.
    static int cachedIndex = -1;
    static FontChoice cached;
    if (index == cachedIndex)
        return cached;
    const QString face = CGraphicsContext::InstalledFace(QString::fromLatin1(UiLanguage[index].fontFace));
    // The table gives the cell height (ascent and descent); Qt sizes a font
    // by its em, so the em is scaled from the face's own proportions.
    QFont probe(face);
    probe.setPixelSize(100);
    const QFontMetricsF fm(probe);
    const double cell = fm.ascent() + fm.descent();
    const int height = UiLanguage[index].fontHeight;
    const int pixels = cell > 0 ? int(std::lround(height * 100.0 / cell)) : height;
    cached = {face, std::max(1, pixels)};
    cachedIndex = index;
    return cached;
}

FontChoice CurrentFont()
{
    if (!g_fontFace.isEmpty())
        return {g_fontFace, g_fontPixelHeight};
    return LanguageFont();
}

QString BitmapPath(int bitmapId, bool twice)
{
    return twice ? QStringLiteral(":/bitmaps/%1@2x.png").arg(bitmapId) : BitmapResourcePath(bitmapId);
}

// Resource pictures, each read by the first thread that asks for it (or by
// a worker asked to prepare it); the others wait for that read.
struct PictureStore {
    std::mutex mutex;
    QHash<QString, std::shared_future<QImage>> pictures;
    std::vector<std::thread> workers;
    ~PictureStore()
    {
        for (std::thread& worker : workers)
            worker.join();
    }
};

PictureStore& Pictures()
{
    static PictureStore store;
    return store;
}

// The read every picture of the store takes: the file as the PNG it is.
// Ids without a picture are asked for too; their files are not there.
QImage ReadResourcePicture(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    return ReadPictureFile(path);
}

// Pictures are decoded once; the diagram draws the same few many times.
// Each thread keeps the pictures it asked for by id.
QImage CachedBitmap(int bitmapId, bool twice)
{
    thread_local QHash<qint64, QImage> known;
    const qint64 key = (qint64(bitmapId) << 1) | (twice ? 1 : 0);
    auto it = known.constFind(key);
    if (it == known.constEnd()) {
        QImage image = CGraphicsContext::ResourcePicture(BitmapPath(bitmapId, twice));
        if (twice && !image.isNull())
            image.setDevicePixelRatio(2.0);
        it = known.insert(key, image);
    }
    return *it;
}

// A paint of the view clips to the area it exposes; what falls wholly
// outside that area is not drawn at all, so that a paint costs what is
// visible rather than the whole diagram. Without a clip (prints, exports)
// everything is drawn. The margin takes in pens, antialiasing and the
// overhang of bold and italic glyphs.
bool Hidden(const QPainter* p, const QRect& box)
{
    if (!p->hasClipping())
        return false;
    return !p->clipBoundingRect().toAlignedRect().intersects(box.adjusted(-4, -4, 4, 4));
}

// Moved by every change that may alter what a device draws.
quint64 g_drawnGeneration = 1;

QRect LineBox(const C2Point& s)
{
    return QRect(QPoint(std::min(s.x1, s.x2), std::min(s.y1, s.y2)), QPoint(std::max(s.x1, s.x2), std::max(s.y1, s.y2)));
}
} // namespace

// Labels select a font to measure, to draw and back again, many times a
// paint: the painter takes the selected font only when text is drawn or
// the painter is handed out. It still holds the font set here when its font
// is a copy of it (a font changed since, or restored, is another font).
namespace {
void ApplyFont(QPainter* painter, const QFont& font, int type, QFont& painterFont, int& painterFontType)
{
    if (!painter || (painterFontType == type && painter->font().isCopyOf(painterFont)))
        return;
    painter->setFont(font);
    painterFont = painter->font();
    painterFontType = type;
}
} // namespace

// The one place where a Windows colour word becomes a colour.
QColor ColorFromRef(COLORREF ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

QString BitmapResourcePath(int bitmapId)
{
    return QStringLiteral(":/bitmaps/%1.png").arg(bitmapId);
}

void CGraphicsContext::SetFontSpec(const QString& face, int pixelHeight)
{
    g_fontFace = face;
    g_fontPixelHeight = pixelHeight > 0 ? pixelHeight : 12;
}

void CGraphicsContext::ResetFontSpec()
{
    g_fontFace.clear();
    g_fontPixelHeight = 0;
}

QString CGraphicsContext::InstalledFace(const QString& face)
{
    static const char* const windowsSans[] = {"MS UI Gothic", "Arial", "MS Sans Serif", "Microsoft Sans Serif"};
    for (const char* w : windowsSans)
        if (face.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(kMetricFace);
    return face;
}

QFont CGraphicsContext::DiagramFont(int fontType)
{
    const FontChoice choice = CurrentFont();
    QFont f(choice.face);
    f.setPixelSize(choice.pixelSize);
    f.setWeight(fontType == kFontBold || fontType == kFontBoldItalic ? QFont::Bold : QFont::Normal);
    f.setItalic(fontType == kFontBoldItalic);
    // Selected by name: a missing face falls back, but never silently to a
    // face chosen by style alone.
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QFont CGraphicsContext::DialogFont()
{
    QFont f = QGuiApplication::font();
    f.setFamily(CurrentFont().face);
    return f;
}

QImage CGraphicsContext::ResourcePicture(const QString& path)
{
    PictureStore& store = Pictures();
    std::promise<QImage> read;
    std::shared_future<QImage> picture;
    bool mine = false;
    {
        const std::lock_guard<std::mutex> lock(store.mutex);
        const auto it = store.pictures.constFind(path);
        if (it != store.pictures.constEnd()) {
            picture = *it;
        } else {
            picture = read.get_future().share();
            store.pictures.insert(path, picture);
            mine = true;
        }
    }
    if (mine) {
        try {
            read.set_value(ReadResourcePicture(path));
        } catch (...) {
            read.set_exception(std::current_exception());
        }
    }
    return picture.get();
}

void CGraphicsContext::PrepareResourcePictures(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    PictureStore& store = Pictures();
    // Joined when the store goes, never by the thread that asks here: an
    // earlier read still under way would hold up the window it is for.
    std::thread worker([paths] {
        for (const QString& path : paths)
            ResourcePicture(path);
    });
    const std::lock_guard<std::mutex> lock(store.mutex);
    store.workers.push_back(std::move(worker));
}

void CGraphicsContext::PrepareBitmaps(const std::vector<int>& bitmapIds)
{
    // A high-density screen draws the pictures drawn at twice the size, and
    // asks for the plain ones too.
    const bool twice = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && qGuiApp->devicePixelRatio() > 1.0;
    QStringList paths;
    for (int id : bitmapIds) {
        if (id < 0)
            continue;
        if (twice)
            paths.append(BitmapPath(id, true));
        paths.append(BitmapPath(id, false));
    }
    paths.removeDuplicates();
    PrepareResourcePictures(paths);
}

bool CGraphicsContext::HasBitmap(int bitmapId)
{
    return bitmapId >= 0 && !CachedBitmap(bitmapId, false).isNull();
}

QSize CGraphicsContext::BitmapSize(int bitmapId)
{
    return bitmapId >= 0 ? CachedBitmap(bitmapId, false).size() : QSize();
}

void CGraphicsContext::DrawDeviceBitmap(const CRect& rect, int bitmapId)
{
    if (HasBitmap(bitmapId)) {
        DrawBitmap(rect.TopLeft(), bitmapId);
        return;
    }
    Note(rect.ToQRect());
    if (!m_pDC || Hides(rect.ToQRect()))
        return;
    const QPen oldPen = m_pDC->pen();
    const QBrush oldBrush = m_pDC->brush();
    m_pDC->setPen(QPen(QColor(128, 128, 128), 1));
    m_pDC->setBrush(Qt::NoBrush);
    const QRect r(rect.left, rect.top, std::max(1, rect.Width()) - 1, std::max(1, rect.Height()) - 1);
    m_pDC->drawRect(r);
    m_pDC->drawLine(r.topLeft(), r.bottomRight());
    m_pDC->drawLine(r.bottomLeft(), r.topRight());
    m_pDC->setPen(oldPen);
    m_pDC->setBrush(oldBrush);
}

CGraphicsContext::CGraphicsContext(QPainter* painter) : m_pDC(painter) {}

CGraphicsContext::~CGraphicsContext() = default;

void CGraphicsContext::CreateFonts()
{
    GetScreenDpi(&m_dpiX, &m_dpiY);
    m_normal = DiagramFont(kFontNormal);
    m_normal2 = DiagramFont(kFontNormal2);
    m_bold = DiagramFont(kFontBold);
    m_boldItalic = DiagramFont(kFontBoldItalic);
    m_fontsCreated = true;
    for (auto& texts : m_measured)
        texts = nullptr;
    for (auto& texts : m_laidOut)
        texts = nullptr;
    m_painterFontType = -1;
    ApplyFont(m_pDC, FontOf(m_current), m_current, m_painterFont, m_painterFontType);
    // A box holds for the fonts and resolution it was drawn with.
    m_boxKey = 0;
    if (const QPaintDevice* device = m_pDC ? m_pDC->device() : nullptr)
        m_boxKey = qHashMulti(size_t(g_drawnGeneration), m_normal, m_normal2, m_bold, m_boldItalic, device->logicalDpiX(),
                              device->logicalDpiY(), int(m_pDC->layoutDirection()))
                   | 1;
}

namespace {
// Where each device drew, in the generation and with the fonts of the key.
// A box of another generation is kept, not dropped: every paint after an
// edit would otherwise free and make again a node per device.
struct KnownBox {
    QRect box;
    CRect anchor;
    quint64 key = 0;
    quint64 generation = 0;
};
thread_local std::unordered_map<const void*, KnownBox> t_drawn;
} // namespace

void CGraphicsContext::ForgetDrawnBoxes()
{
    ++g_drawnGeneration;
}

void CGraphicsContext::ForgetDrawnBox(const void* device)
{
    if (!t_drawn.empty())
        t_drawn.erase(device);
}

CRect CGraphicsContext::DrawnBox(const void* device)
{
    const auto it = t_drawn.find(device);
    if (it == t_drawn.end() || it->second.generation != g_drawnGeneration || it->second.box.isNull())
        return CRect();
    const QRect& r = it->second.box;
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

bool CGraphicsContext::BeginDevice(const void* device, const CRect& anchor)
{
    if (m_pDC && m_boxKey && m_pDC->hasClipping()) {
        const auto it = t_drawn.find(device);
        if (it != t_drawn.end() && it->second.generation == g_drawnGeneration && it->second.key == m_boxKey &&
            it->second.anchor == anchor && Hides(it->second.box)) {
            // Passed over, but still part of what encloses it.
            Note(it->second.box);
            return false;
        }
    }
    m_drawing.push_back(Drawing{});
    return true;
}

void CGraphicsContext::EndDevice(const void* device, const CRect& anchor)
{
    if (m_drawing.empty())
        return;
    const Drawing done = m_drawing.back();
    m_drawing.pop_back();
    if (!m_drawing.empty()) {
        m_drawing.back().box = m_drawing.back().box.united(done.box);
        m_drawing.back().unknown = m_drawing.back().unknown || done.unknown;
    }
    if (done.unknown || !m_boxKey) {
        t_drawn.erase(device);
        return;
    }
    t_drawn[device] = KnownBox{done.box, anchor, m_boxKey, g_drawnGeneration};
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
}

void CGraphicsContext::SelectFontOfType(int fontType)
{
    m_previous = m_current;
    Select(fontType);
}

void CGraphicsContext::DrawLine(const C2Point& s)
{
    Note(LineBox(s));
    if (m_pDC && !Hides(LineBox(s)))
        m_pDC->drawLine(s.x1, s.y1, s.x2, s.y2);
}

void CGraphicsContext::DrawDottedLine(const C2Point& s)
{
    Note(LineBox(s));
    if (!m_pDC || Hides(LineBox(s)))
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
    Note(rect.ToQRect());
    if (m_pDC)
        DrawFrame(m_pDC, rect, rectangleFlag, QPen(ColorFromRef(color), 1, Qt::DotLine));
}

void CGraphicsContext::DrawSolidFrame(const CRect& rect, int rectangleFlag, COLORREF color)
{
    Note(rect.ToQRect());
    if (m_pDC)
        DrawFrame(m_pDC, rect, rectangleFlag, QPen(ColorFromRef(color), 1, Qt::SolidLine));
}

void CGraphicsContext::MeasureTextInFont(CSize* size, const QString& text, int fontType)
{
    const int saved = m_current;
    Select(fontType);
    MeasureText(size, text);
    Select(saved);
}

namespace {
// Labels are measured on every relayout and paint, mostly with the same
// texts: a text's size is laid out once per font and resolution.
struct MeasureKey {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const MeasureKey& o) const { return dpiX == o.dpiX && dpiY == o.dpiY && font == o.font; }
};
struct MeasureKeyHash {
    size_t operator()(const MeasureKey& k) const { return qHashMulti(0, k.font, k.dpiX, k.dpiY); }
};
// Nodes of an unordered map stay put while others are added, so a context
// keeps the measured strings of its fonts at hand; emptying the cache starts a new
// generation, which tells the contexts to look their fonts up again.
thread_local std::unordered_map<MeasureKey, QHash<QString, CSize>, MeasureKeyHash> t_measured;
thread_local quint64 t_measuredGeneration = 1;

QHash<QString, CSize>& MeasuredTexts(const QFont& font, const QPaintDevice* device)
{
    if (t_measured.size() > 64) {
        t_measured.clear();
        ++t_measuredGeneration;
    }
    MeasureKey key{font, device ? device->logicalDpiX() : -1, device ? device->logicalDpiY() : -1};
    return t_measured[key];
}
} // namespace

// A label keeps its layout while its text and font stay the same: drawn
// again, it is not shaped again. The steps are those of the painter's own
// text in a rectangle (one line at a whole-pixel position, the alignment
// taken from the line's advance, clipped to the rectangle only when the
// text overruns it), so the pixels are the same.
struct CLaidOutText {
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0;
    qreal height = 0;
};

namespace {
thread_local std::unordered_map<MeasureKey, QHash<QString, CLaidOutText>, MeasureKeyHash> t_laidOut;
thread_local quint64 t_laidOutGeneration = 1;

// The kept layouts of a font on a device; emptying the whole cache starts
// a new generation, as for the measures.
QHash<QString, CLaidOutText>& LaidOutTexts(const QFont& font, const QPaintDevice* device)
{
    // The layouts hold font engines: they go with the application object,
    // before the font system shuts down.
    static bool dropAtExit = [] {
        qAddPostRoutine([] {
            t_laidOut.clear();
            ++t_laidOutGeneration;
        });
        return true;
    }();
    Q_UNUSED(dropAtExit);
    if (t_laidOut.size() > 64) {
        t_laidOut.clear();
        ++t_laidOutGeneration;
    }
    return t_laidOut[MeasureKey{font, device ? device->logicalDpiX() : -1, device ? device->logicalDpiY() : -1}];
}

// Lays out and keeps a text not kept yet: one line, as the painter's own
// text in a rectangle lays it out.
const CLaidOutText& KeepLayout(QHash<QString, CLaidOutText>& kept, const QString& text, const QFont& font,
                               Qt::LayoutDirection direction)
{
    if (kept.size() >= 4096)
        kept.clear();
    CLaidOutText laid;
    laid.layout = std::make_shared<QTextLayout>(text, font);
    laid.layout->setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(direction);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    QTextLine line = laid.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        laid.width = line.naturalTextWidth();
        laid.height = line.ascent() + line.descent();
    }
    laid.layout->endLayout();
    return *kept.insert(text, laid);
}

// One line of plain text: no breaks, tabs or other controls, which the
// painter's own text handles.
bool IsPlainLine(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == 0x9c || u == 0x2028 || u == 0x2029)
            return false;
    }
    return !text.isEmpty();
}

// A text whose measure is the size of the line it is drawn as: a plain
// line of scripts written left to right only (the measure leaves out the
// bidirectional ordering, which changes nothing there) and without a
// trailing space (whether those count is left to the metrics).
bool MeasuresAsDrawn(const QString& text)
{
    if (!IsPlainLine(text) || text.back().isSpace())
        return false;
    for (QChar c : text) {
        if (c.unicode() >= 0x0590) // from Hebrew on: right-to-left scripts, and surrogates
            return false;
    }
    return true;
}
} // namespace

void CGraphicsContext::MeasureText(CSize* size, const QString& text)
{
    if (!size)
        return;
    const QFont& font = FontOf(m_current);
    const QPaintDevice* device = m_pDC ? m_pDC->device() : nullptr;
    // Fonts change only in CreateFonts, the device never: the measured strings
    // of a font are looked up once per context.
    QHash<QString, CSize>*& mine = m_measured[m_current == kFontNormal2 ? 1 : m_current == kFontBold ? 2 : m_current == kFontBoldItalic ? 3 : 0];
    if (!mine || m_measuredGeneration != t_measuredGeneration) {
        QHash<QString, CSize>* found = &MeasuredTexts(font, device);
        if (m_measuredGeneration != t_measuredGeneration) { // emptied before or by this look-up
            for (auto& texts : m_measured)
                texts = nullptr;
            m_measuredGeneration = t_measuredGeneration;
        }
        mine = found;
    }
    QHash<QString, CSize>& texts = *mine;
    if (texts.size() > 8192)
        texts.clear();
    const auto known = texts.constFind(text);
    if (known != texts.constEnd()) {
        *size = known.value();
        return;
    }
    // A label is measured before it is drawn: its first measure lays out
    // the line its drawing keeps, so a new text is shaped once, not twice.
    // The font is the metrics' own (the font at the device's resolution),
    // and the size is the metrics' bounding rectangle of the one line.
    if (device && m_pDC->layoutDirection() == Qt::LeftToRight && MeasuresAsDrawn(text)) {
        const QFont measured(font, device);
        QHash<QString, CLaidOutText>& kept = LaidOutTexts(measured, device);
        const auto it = kept.constFind(text);
        const CLaidOutText& laid = it != kept.constEnd() ? *it : KeepLayout(kept, text, measured, Qt::LeftToRight);
        if (laid.layout->lineCount() == 1) {
            *size = CSize(int(std::ceil(laid.width)), int(std::ceil(laid.height)));
            texts.insert(text, *size);
            return;
        }
    }
    const QFontMetrics fm(font, device);
    if (text.isEmpty()) {
        *size = CSize(0, fm.height());
    } else {
        const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
        *size = CSize(r.width(), r.height());
    }
    texts.insert(text, *size);
}

bool CGraphicsContext::DrawLaidOutText(const QRect& rect, const QString& text, int format, bool clip)
{
    if (m_pDC->layoutDirection() == Qt::RightToLeft || !IsPlainLine(text))
        return false;
    const QFont& font = m_pDC->font();
    QHash<QString, CLaidOutText>*& mine = m_laidOut[m_painterFontType == kFontNormal2 ? 1 : m_painterFontType == kFontBold ? 2 : m_painterFontType == kFontBoldItalic ? 3 : 0];
    if (!mine || m_laidOutGeneration != t_laidOutGeneration) {
        QHash<QString, CLaidOutText>* found = &LaidOutTexts(font, m_pDC->device());
        if (m_laidOutGeneration != t_laidOutGeneration) {
            for (auto& texts : m_laidOut)
                texts = nullptr;
            m_laidOutGeneration = t_laidOutGeneration;
        }
        mine = found;
    }
    const auto it = mine->constFind(text);
    const CLaidOutText& laid = it != mine->constEnd() ? *it : KeepLayout(*mine, text, font, m_pDC->layoutDirection());
    if (laid.layout->lineCount() != 1)
        return false;
    const QRectF r(rect);
    const QTextLine line = laid.layout->lineAt(0);
    const qreal advance = line.horizontalAdvance();
    qreal boundsLeft = 0;
    qreal xoff = 0;
    if (format == kTextRight) {
        boundsLeft = r.width() - laid.width;
        xoff = r.width() - advance;
    } else if (format == kTextCenter) {
        boundsLeft = (r.width() - laid.width) / 2;
        xoff = (r.width() - advance) / 2;
    }
    const bool restore = clip && !r.contains(QRectF(r.x() + boundsLeft, r.y(), laid.width, laid.height));
    if (restore) {
        m_pDC->save();
        m_pDC->setClipRect(r, Qt::IntersectClip);
    }
    line.draw(m_pDC, QPointF(r.x() + xoff, r.y()));
    if (restore)
        m_pDC->restore();
    return true;
}

void CGraphicsContext::DrawBitmap(CPoint topLeft, int bitmapId)
{
    if (!m_pDC || bitmapId < 0)
        return;
    // A high-density surface takes the picture drawn at twice the size.
    const QPaintDevice* device = m_pDC->device();
    const bool twice = device && device->devicePixelRatioF() > 1.0;
    QImage image = CachedBitmap(bitmapId, twice);
    if (image.isNull())
        image = CachedBitmap(bitmapId, false);
    if (image.isNull())
        return;
    const QPoint at(topLeft.x, topLeft.y);
    Note(QRect(at, image.deviceIndependentSize().toSize()));
    if (Hides(QRect(at, image.deviceIndependentSize().toSize())))
        return;
    m_pDC->drawImage(at, image);
}

namespace {
thread_local CTextBoxes* t_textBoxes = nullptr;
}

CTextBoxes::CTextBoxes() : m_outer(t_textBoxes)
{
    t_textBoxes = this;
}

CTextBoxes::~CTextBoxes()
{
    t_textBoxes = m_outer;
}

void CGraphicsContext::DrawTextIn(const CRect& rect, const QString& text, int format, bool clip, const COLORREF* color)
{
    if (!m_pDC)
        return;
    if (t_textBoxes && !text.isEmpty()) {
        CSize size;
        MeasureText(&size, text);
        const int left = format == kTextCenter ? (rect.left + rect.right - size.cx) / 2
                                               : (format == kTextRight ? rect.right - size.cx : rect.left);
        QRect drawn(left, rect.top, size.cx, size.cy);
        if (clip)
            drawn &= rect.ToQRect();
        if (!drawn.isEmpty())
            t_textBoxes->boxes.push_back(m_pDC->combinedTransform().mapRect(drawn));
    }
    int flags = Qt::AlignTop;
    flags |= format == kTextCenter ? Qt::AlignHCenter : (format == kTextRight ? Qt::AlignRight : Qt::AlignLeft);
    if (!clip)
        flags |= Qt::TextDontClip;
    QRect box = rect.ToQRect();
    if ((m_pDC->hasClipping() || !m_drawing.empty()) && !clip) {
        // Unclipped text may run past its rectangle, as its alignment says.
        CSize size;
        MeasureText(&size, text);
        const int left = format == kTextCenter ? (rect.left + rect.right - size.cx) / 2
                                               : (format == kTextRight ? rect.right - size.cx : rect.left);
        box = box.united(QRect(left, rect.top, size.cx, size.cy));
    }
    Note(box);
    if (Hides(box))
        return;
    ApplyFont(m_pDC, FontOf(m_current), m_current, m_painterFont, m_painterFontType);
    QPen old;
    if (color) {
        old = m_pDC->pen();
        m_pDC->setPen(ColorFromRef(*color));
    }
    if (!DrawLaidOutText(rect.ToQRect(), text, format, clip))
        m_pDC->drawText(rect.ToQRect(), flags, text);
    if (color)
        m_pDC->setPen(old);
}

void CGraphicsContext::DrawColoredTextNoClip(const CRect& rect, const QString& text, COLORREF color, int format)
{
    DrawTextIn(rect, text, format, false, &color);
    Select(m_previous);
}

void CGraphicsContext::DrawColoredText(const CRect& rect, const QString& text, COLORREF color, int format)
{
    DrawTextIn(rect, text, format, true, &color);
    Select(m_previous);
}

void CGraphicsContext::DrawCenteredText(const CRect& rect, const QString& text)
{
    DrawTextIn(rect, text, kTextCenter, false);
    Select(m_previous);
}

void CGraphicsContext::DrawRaisedEdge(const CRect& r)
{
    Note(r.ToQRect());
    if (!m_pDC)
        return;
    const QPen old = m_pDC->pen();
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    m_pDC->setPen(QColor(255, 255, 255));
    m_pDC->drawLine(l, b, l, t);
    m_pDC->drawLine(l, t, rr, t);
    m_pDC->setPen(QColor(64, 64, 64));
    m_pDC->drawLine(rr, t, rr, b);
    m_pDC->drawLine(rr, b, l, b);
    m_pDC->setPen(QColor(160, 160, 160));
    m_pDC->drawLine(rr - 1, t + 1, rr - 1, b - 1);
    m_pDC->drawLine(rr - 1, b - 1, l + 1, b - 1);
    m_pDC->setPen(old);
}

bool CGraphicsContext::Hides(const QRect& box)
{
    if (!m_clipSteady)
        return Hidden(m_pDC, box);
    if (!m_clipKnown) {
        m_clipped = m_pDC->hasClipping();
        m_clipBox = m_clipped ? m_pDC->clipBoundingRect().toAlignedRect() : QRect();
        m_clipKnown = true;
    }
    return m_clipped && !m_clipBox.intersects(box.adjusted(-4, -4, 4, 4));
}

QPainter* CGraphicsContext::GetDC()
{
    // Whoever takes the painter may change its clip or transformation.
    m_clipKnown = false;
    // What is drawn straight on the painter is not seen here.
    if (!m_drawing.empty())
        m_drawing.back().unknown = true;
    ApplyFont(m_pDC, FontOf(m_current), m_current, m_painterFont, m_painterFontType);
    return m_pDC;
}

void GetScreenDpi(int* x, int* y)
{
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
    if (rect)
        *rect = CRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
}

namespace {
struct InchSize {
    int hundredths;
    const char* text;
    double mm;
};
const InchSize kInchSizes[] = {
    {635, " 1/4", 6.35},   {952, " 3/8", 9.52},   {1270, " 1/2", 12.7},  {1588, " 5/8", 15.88},
    {1905, " 3/4", 19.05}, {2220, " 7/8", 22.2},  {2222, " 7/8", 22.2},  {2540, "1", 25.4},
    {2858, "1 1/8", 28.58}, {3175, "1 1/4", 31.75}, {3493, "1 3/8", 34.93}, {3810, "1 1/2", 38.1},
    {4128, "1 5/8", 41.28},
};
} // namespace

QString FormatPipeSizeInch(double diameterMm)
{
    const double h = std::floor(diameterMm * 100.0 + 0.5);
    for (const InchSize& s : kInchSizes)
        if (h == double(s.hundredths))
            return QString::fromLatin1(s.text);
    return QStringLiteral(" 0");
}

double ParsePipeSizeInch(const QString& text)
{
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
    int end = text.size();
    while (end > digitsStart && !text.at(end - 1).isDigit())
        --end;
    for (int pos = end - 3; pos > digitsStart; pos -= 3)
        text.insert(pos, sep);
    return text;
}
