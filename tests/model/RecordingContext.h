#pragma once
#include <vector>
#include <QString>
#include "services/TwoPoint.h"
#include "services/GraphicsContext.h"

// A graphics context without a surface that records what the devices ask of
// it. Every character is 6 wide and every text 10 high, so label rectangles
// can be worked out by hand.
class RecordingContext : public CGraphicsContext {
public:
    struct Text {
        QString text;
        CRect rect;
        COLORREF color;
        int font;
        int format;
    };
    struct Frame {
        CRect rect;
        COLORREF color;
    };
    std::vector<Text> texts;
    std::vector<Frame> frames;
    std::vector<CPoint> bitmaps;
    int lines = 0;
    int dottedLines = 0;

    RecordingContext() : CGraphicsContext(nullptr) {}

    static CSize SizeOf(const QString& text) { return CSize(int(text.size()) * 6, 10); }

    void MeasureTextInFont(CSize* size, const QString& text, int) override { *size = SizeOf(text); }
    void MeasureText(CSize* size, const QString& text) override { *size = SizeOf(text); }
    void DrawColoredTextNoClip(const CRect& r, const QString& t, COLORREF c, int format) override
    {
        texts.push_back({t, r, c, CurrentFontType(), format});
        CGraphicsContext::DrawColoredTextNoClip(r, t, c, format); // keeps the font protocol
    }
    void DrawCenteredText(const CRect& r, const QString& t) override
    {
        texts.push_back({t, r, 0, CurrentFontType(), kTextCenter});
        CGraphicsContext::DrawCenteredText(r, t);
    }
    void DrawBitmap(CPoint topLeft, int) override { bitmaps.push_back(topLeft); }
    void DrawLine(const C2Point&) override { ++lines; }
    void DrawDottedLine(const C2Point&) override { ++dottedLines; }
    void DrawDottedFrame(const CRect& r, int, COLORREF c) override { frames.push_back({r, c}); }

    // The first recorded text equal to t, or null.
    const Text* Find(const QString& t) const
    {
        for (const Text& x : texts)
            if (x.text == t)
                return &x;
        return nullptr;
    }
    const Text* Find(const char* t) const { return Find(QString::fromUtf8(t)); }
    QStringList All() const
    {
        QStringList out;
        for (const Text& x : texts)
            out << x.text;
        return out;
    }
    void Clear()
    {
        texts.clear();
        frames.clear();
        bitmaps.clear();
        lines = dottedLines = 0;
    }
};
