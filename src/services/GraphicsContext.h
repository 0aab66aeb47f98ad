#pragma once
#include <QColor>
#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class QPainter;
class C2Point;

// Windows colour words (0x00BBGGRR), the one form every colour constant is
// written in; ColorFromRef turns them into Qt's colours in one place.
using COLORREF = DWORD;
constexpr COLORREF QuorRgb(int r, int g, int b) { return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16); }
QUORENGINE_API QColor ColorFromRef(COLORREF ref);

enum : int { kFontNormal = 0, kFontNormal2 = 1, kFontBold = 2, kFontBoldItalic = 8 };
enum : int { kTextLeft = 0, kTextCenter = 1, kTextRight = 2 };

class CGraphicsContext;
struct CLaidOutText;

// The drawing wrapper every diagram paints through: a QPainter over any
// paint device (view, image, PDF), four fonts and a remembered font.
class QUORENGINE_API CGraphicsContext {
public:
    explicit CGraphicsContext(QPainter* painter);
    CGraphicsContext(const CGraphicsContext&) = delete;
    CGraphicsContext& operator=(const CGraphicsContext&) = delete;

    virtual ~CGraphicsContext();                                                       // 0
    virtual void CreateFonts();                                                        // 1
    virtual void Reserved();                                                           // 2
    virtual void DrawLine(const C2Point& segment);                                     // 3
    virtual void DrawDottedLine(const C2Point& segment);                               // 4
    virtual void DrawDottedFrame(const CRect& rect, int rectangleFlag, COLORREF color);// 5
    virtual void MeasureTextInFont(CSize* size, const QString& text, int fontType);    // 6
    virtual void MeasureText(CSize* size, const QString& text);                        // 7
    virtual void DrawBitmap(CPoint topLeft, int bitmapId);                             // 8
    virtual void DrawColoredTextNoClip(const CRect& rect, const QString& text, COLORREF color, int format); // 9
    virtual void DrawCenteredText(const CRect& rect, const QString& text);             // 10
    virtual void SelectFontOfType(int fontType);                                       // 11
    virtual void DrawRaisedEdge(const CRect& rect);                                    // 12
    virtual QPainter* GetDC();                                                         // 13
    virtual void DrawColoredText(const CRect& rect, const QString& text, COLORREF color, int format); // 14
    virtual void DrawSolidFrame(const CRect& rect, int rectangleFlag, COLORREF color); // 15

    // The font drawn with now (type 0, 1, 2 or 8).
    int CurrentFontType() const { return m_current; }
    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }
    // Face and pixel height of the fonts; tests and exports may pin them.
    static void SetFontSpec(const QString& face, int pixelHeight);
    // Back to the face and height of the user-interface language.
    static void ResetFontSpec();
    // The font of a type as the diagrams draw it, for the dialogs that show
    // the same texts. Faces of the language table that this platform lacks
    // are replaced by a metric-compatible one, selected by name.
    static QFont DiagramFont(int fontType);
    // The dialogs' font: the same face at the platform's own size.
    static QFont DialogFont();
    // The face that stands for a face of the language table here.
    static QString InstalledFace(const QString& face);

    // A picture file of the program's resources as a read of it gives it,
    // read once for the process and shared by every thread.
    static QImage ResourcePicture(const QString& path);
    // Starts reading these resource pictures on a worker, for a caller that
    // is about to draw them: a picture asked for while it is being read is
    // waited for, never read twice.
    static void PrepareResourcePictures(const QStringList& paths);
    // The same for pictures of these ids, as the diagrams draw them.
    static void PrepareBitmaps(const std::vector<int>& bitmapIds);

    // Whether the program has a picture of this id.
    static bool HasBitmap(int bitmapId);
    // The size of a picture as drawn on a plain screen; empty without one.
    static QSize BitmapSize(int bitmapId);
    // A device's picture at the top left of its rectangle; without a picture
    // of that id a visible frame, so that no device is silently left out.
    void DrawDeviceBitmap(const CRect& rect, int bitmapId);

    // One device's drawing, anchored at its rectangle. False: the device drew
    // outside the painted area last time and nothing it draws changed since,
    // so it is passed over. True: draw it, then EndDevice.
    bool BeginDevice(const void* device, const CRect& anchor);
    void EndDevice(const void* device, const CRect& anchor);
    // Something a device draws may have changed (an edit, a relayout, a
    // recalculation, a display switch): every device draws again once.
    static void ForgetDrawnBoxes();
    // A device that goes away.
    static void ForgetDrawnBox(const void* device);
    // Where a device drew when last drawn; empty while not known.
    static CRect DrawnBox(const void* device);
    // The painter's clip and transformation stay as they are while this
    // context draws (nothing else draws on the painter but through GetDC):
    // the painted area is worked out once instead of for every item.
    void SetClipSteady(bool steady) { m_clipSteady = steady; m_clipKnown = false; }

private:
    // Whether the box lies wholly outside the painted area (see Hidden).
    bool Hides(const QRect& box);
    const QFont& FontOf(int type) const;
    void Select(int type);
    // color: the pen of the text alone (set only when the text is drawn).
    void DrawTextIn(const CRect& rect, const QString& text, int format, bool clip, const COLORREF* color = nullptr);
    bool DrawLaidOutText(const QRect& rect, const QString& text, int format, bool clip);
    // Adds a drawn area to the device being drawn.
    void Note(const QRect& box)
    {
        if (!m_drawing.empty())
            m_drawing.back().box = m_drawing.back().box.united(box);
    }

    QPainter* m_pDC;
    QFont m_normal;
    QFont m_normal2;
    QFont m_bold;
    int m_previous = kFontNormal;
    QFont m_boldItalic;
    int m_dpiX = 96;
    int m_dpiY = 96;
    int m_current = kFontNormal;
    bool m_fontsCreated = false;
    // The font last set on the painter, to skip setting it again.
    QFont m_painterFont;
    int m_painterFontType = -1;
    // The measured texts of each font, found once per context.
    QHash<QString, CSize>* m_measured[4] = {};
    quint64 m_measuredGeneration = 0;
    // The laid-out texts of the painter's font, found once per context.
    QHash<QString, CLaidOutText>* m_laidOut[4] = {};
    quint64 m_laidOutGeneration = 0;
    // The devices being drawn, innermost last.
    struct Drawing {
        QRect box;
        bool unknown = false;
    };
    std::vector<Drawing> m_drawing;
    quint64 m_boxKey = 0;
    bool m_clipSteady = false;
    bool m_clipKnown = false;
    bool m_clipped = false;
    QRect m_clipBox;
};

// While one lives, the box of every text a context draws on this thread (in
// the painted device's pixels, clipped as drawn) is added to `boxes`: a
// picture cut for print keeps its labels whole on one part. One at a time
// per thread; the innermost is the one filled.
class QUORENGINE_API CTextBoxes {
public:
    CTextBoxes();
    ~CTextBoxes();
    CTextBoxes(const CTextBoxes&) = delete;
    CTextBoxes& operator=(const CTextBoxes&) = delete;
    std::vector<QRect> boxes;

private:
    CTextBoxes* m_outer;
};

// Logical pixels per inch of the screen; 72 by 72 without one.
QUORENGINE_API void GetScreenDpi(int* x, int* y);
// The square of +-5 around a point used by every hit test.
QUORENGINE_API void MakeHitRect(CPoint point, CRect* rect);
// Inch-fraction text of a pipe diameter; " 0" for an unlisted size.
QUORENGINE_API QString FormatPipeSizeInch(double diameterMm);
// Diameter of an inch-fraction text; 0 for an unknown text.
QUORENGINE_API double ParsePipeSizeInch(const QString& text);
// "%.0f" of the value with the user's thousands separator every three digits.
QUORENGINE_API QString FormatThousands(double value);
// The resource path of a bitmap id (":/bitmaps/<id>.png"), for the views too.
QUORENGINE_API QString BitmapResourcePath(int bitmapId);
