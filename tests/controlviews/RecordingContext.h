/*
 * Replaces the drawing calls of CGraphicsContext with ones that append their arguments to public
 * vectors, which a test reads after the drawing. Call order is kept within a vector but not
 * between kinds, such as a line against a text. Nothing here empties the vectors, so a second
 * drawing on the same object adds to the first.
 */
#pragma once
// A graphics context that records what a drawing asks of it.
#include <vector>
#include <gtest/gtest.h>
#include <QString>
#include "services/TwoPoint.h"
#include "services/GraphicsContext.h"

// Every text is 6 pixels a character wide and 13 high.
class CRecordingContext : public CGraphicsContext {
public:
    CRecordingContext() : CGraphicsContext(nullptr) {}
    void CreateFonts() override {}
    void DrawLine(const C2Point& s) override { lines.push_back(s); }
    // Each call pushes to both vectors, so dotted[i] has the colour dottedColors[i].
    void DrawDottedFrame(const CRect& r, int, COLORREF c) override { dotted.push_back(r), dottedColors.push_back(c); }
    void DrawSolidFrame(const CRect& r, int, COLORREF c) override { solid.push_back(r), solidColors.push_back(c); }
    void DrawBitmap(CPoint p, int id) override { bitmaps.push_back({p, id}); }
    void MeasureTextInFont(CSize* size, const QString& text, int font) override
    {
        // A wrong font fails the test but the size is still set: 4 characters give 24 by 13.
        EXPECT_EQ(font, kFontNormal2);
        *size = CSize(6 * int(text.size()), 13);
    }
    void DrawColoredTextNoClip(const CRect& r, const QString& text, COLORREF c, int) override
    {
        texts.push_back({r, text, false});
        EXPECT_EQ(c, QuorRgb(0, 0, 0));
    }
    void DrawColoredText(const CRect& r, const QString& text, COLORREF c, int) override
    {
        texts.push_back({r, text, true});
        EXPECT_EQ(c, QuorRgb(0, 0, 0));
    }

    struct Bitmap {
        CPoint at;
        int id;
    };
    struct Text {
        CRect rect;
        QString text;
        // False when the text came through DrawColoredTextNoClip, true through DrawColoredText.
        bool clipped;
    };
    std::vector<C2Point> lines;
    std::vector<CRect> dotted, solid;
    std::vector<COLORREF> dottedColors, solidColors;
    std::vector<Bitmap> bitmaps;
    std::vector<Text> texts;
};

