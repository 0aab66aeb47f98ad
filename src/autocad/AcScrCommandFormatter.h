#pragma once
#include <QString>
#include "EngineExport.h"

// Layer codes of the drawing: each drawing routine chooses its layer by one
// of these bits.
enum : int {
    kLayerCooling = 2, kLayerControl = 4, kLayerElectricity = 8, kLayerEarth = 16, kLayerDifferentDiameter = 32,
};
// Text styles.
enum : int { kStyleRomans = 1, kStyleExtfont = 2, kStyleScripts = 4, kStyleYourfont = 8 };
// Linetypes.
enum : int { kLinetypeContinuous = 1, kLinetypeHidden = 2 };

// The command vocabulary of every script the program writes: one operation
// per AutoCAD command, each overwriting its output with the whole line. Real
// numbers are written "%f" with a point whatever the locale; texts lose their
// control characters, so no text can leave its line.
class QUORENGINE_API CAcScrCommandFormatter {
public:
    static QString LayerName(int layerBit);  // empty outside the table
    static QString StyleText(int styleBit);  // empty outside the table
    static QString LinetypeName(int linetype); // empty outside 1 and 2
    // The text with every control character turned into a blank.
    static QString OneLine(const QString& text);
    // A block name that names one file of the block folder: no double
    // quote, control character, path separator or "..".
    static bool IsSafeBlockName(const QString& name);

    void FormatBlockBox(QString& out, const QString& name, double width) const;
    void FormatCircle(QString& out, double x, double y, double radius) const;
    void FormatColor(QString& out, int color) const;
    void FormatEraseAll(QString& out) const;
    void FormatInsert(QString& out, double x, double y, const QString& blockPath) const;
    void FormatScaledInsert(QString& out, const QString& name, double xScale) const; // empty for an empty name
    void FormatSetLayer(QString& out, int layerBit) const;
    void FormatMakeLayer(QString& out, int layerBit) const; // empty outside the table
    void FormatLimits(QString& out, double x1, double y1, double x2, double y2) const;
    void FormatLine(QString& out, double x1, double y1, double x2, double y2) const;
    void FormatLinetype(QString& out, int linetype) const;
    void FormatLtScale(QString& out, double scale) const;
    void FormatRectangle(QString& out, double x1, double y1, double x2, double y2) const;
    void FormatRedraw(QString& out) const;
    void FormatStyle(QString& out, int styleBit, double widthFactor, int obliquing) const;
    // Empty for an empty text.
    void FormatText(QString& out, double x1, double y1, double x2, double y2, double height, const QString& text) const;
    void FormatZoomAll(QString& out) const;
};
