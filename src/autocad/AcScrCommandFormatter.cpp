/*
 * Turns drawing operations into single script lines for AutoCAD. The static tables translate
 * layer, style and linetype codes into names, and the Format methods put these names, numbers and
 * cleaned texts into the command's prompt order. No state is kept between calls, so a line depends
 * on its arguments alone. Blanks matter throughout: AutoCAD reads a blank in a script as Enter, so
 * a trailing one closes a command that would otherwise go on prompting.
 */
#include "autocad/AcScrCommandFormatter.h"

QString CAcScrCommandFormatter::LayerName(int layerBit)
{
    // Matches one exact code, not a mask: kLayerCooling | kLayerControl (6) yields the empty name,
    // as does 1.
    switch (layerBit) {
    case kLayerCooling: return QStringLiteral("1_Cooling");
    case kLayerControl: return QStringLiteral("2_Control");
    case kLayerElectricity: return QStringLiteral("3_Electricity");
    case kLayerEarth: return QStringLiteral("4_Earth");
    case kLayerDifferentDiameter: return QStringLiteral("5_different_diameter");
    default: return {};
    }
}

QString CAcScrCommandFormatter::StyleText(int styleBit)
{
    // Each entry holds the answers to two prompts of _STYLE, the style name and its font files. A
    // comma joins a font and its big font into one answer, so it must not be followed by a blank.
    switch (styleBit) {
    case kStyleRomans: return QStringLiteral("romans romans.shx");
    case kStyleExtfont: return QStringLiteral("extfont txt,extfont.shx");
    case kStyleScripts: return QStringLiteral("scripts txt,scripts.shx");
    case kStyleYourfont: return QStringLiteral("yourfont romans.shx");
    default: return {};
    }
}

QString CAcScrCommandFormatter::LinetypeName(int linetype)
{
    switch (linetype) {
    case kLinetypeContinuous: return QStringLiteral("CONTINUOUS");
    case kLinetypeHidden: return QStringLiteral("HIDDEN");
    default: return {};
    }
}

static bool IsControl(QChar c)
{
    // Covers the control ranges on both sides of ASCII, DEL, and the Unicode line and paragraph
    // separators, which also break a line.
    const ushort u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029;
}

QString CAcScrCommandFormatter::OneLine(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (IsControl(c))
            c = QLatin1Char(' ');
    return s;
}

bool CAcScrCommandFormatter::IsSafeBlockName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name)
        if (IsControl(c) || c == QLatin1Char('"') || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':'))
            return false;
    return true;
}

void CAcScrCommandFormatter::FormatBlockBox(QString& out, const QString& name, double width) const
{
    // The base point 60,0 is the point where FormatScaledInsert puts the block back, so the two
    // must change together. asprintf reads %s as UTF-8, which is why names go through
    // qUtf8Printable.
    out = QString::asprintf("_BLOCK %s 60,0 _BOX 0,0 %f,297 ", qUtf8Printable(OneLine(name)), width);
}

void CAcScrCommandFormatter::FormatCircle(QString& out, double x, double y, double radius) const
{
    out = QString::asprintf("_CIRCLE %f,%f %f", x, y, radius);
}

void CAcScrCommandFormatter::FormatColor(QString& out, int color) const
{
    out = QString::asprintf("_COLOR %d", color);
}

void CAcScrCommandFormatter::FormatEraseAll(QString& out) const
{
    out = QStringLiteral("_erase _all ");
}

void CAcScrCommandFormatter::FormatInsert(QString& out, double x, double y, const QString& blockPath) const
{
    // The quotes keep a path with blanks together as one answer.
    out = QString::asprintf("_INSERT \"%s\" %f,%f 1 1 0", qUtf8Printable(OneLine(blockPath)), x, y);
}

void CAcScrCommandFormatter::FormatScaledInsert(QString& out, const QString& name, double xScale) const
{
    if (name.isEmpty()) {
        out.clear();
        return;
    }
    // Only x is scaled, about x = 60: with xScale 0.5 a point at x = 460 lands at 60 + 400 * 0.5 =
    // 260.
    out = QString::asprintf("_INSERT %s 60,0 %f 1 0", qUtf8Printable(OneLine(name)), xScale);
}

void CAcScrCommandFormatter::FormatSetLayer(QString& out, int layerBit) const
{
    // A code outside the table selects layer 0, whereas FormatMakeLayer writes nothing for it;
    // callers pass 1 to get layer 0.
    QString name = LayerName(layerBit);
    if (name.isEmpty())
        name = QStringLiteral("0");
    out = QStringLiteral("_layer _s ") + name + QLatin1Char(' ');
}

void CAcScrCommandFormatter::FormatMakeLayer(QString& out, int layerBit) const
{
    const QString name = LayerName(layerBit);
    if (name.isEmpty())
        out.clear();
    else
        out = QStringLiteral("_layer _m ") + name + QLatin1Char(' ');
}

void CAcScrCommandFormatter::FormatLimits(QString& out, double x1, double y1, double x2, double y2) const
{
    out = QString::asprintf("_limits %f,%f %f,%f", x1, y1, x2, y2);
}

void CAcScrCommandFormatter::FormatLine(QString& out, double x1, double y1, double x2, double y2) const
{
    // _LINE keeps asking for further points, so the trailing blank ends it after one segment.
    // _RECTANG and _CIRCLE end by themselves and need none.
    out = QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
}

void CAcScrCommandFormatter::FormatLinetype(QString& out, int linetype) const
{
    out = QStringLiteral("_LINETYPE _S ") + LinetypeName(linetype) + QLatin1Char(' ');
}

void CAcScrCommandFormatter::FormatLtScale(QString& out, double scale) const
{
    out = QString::asprintf("_ltscale %f", scale);
}

void CAcScrCommandFormatter::FormatRectangle(QString& out, double x1, double y1, double x2, double y2) const
{
    out = QString::asprintf("_RECTANG %f,%f %f,%f", x1, y1, x2, y2);
}

void CAcScrCommandFormatter::FormatRedraw(QString& out) const
{
    out = QStringLiteral("_redraw");
}

void CAcScrCommandFormatter::FormatStyle(QString& out, int styleBit, double widthFactor, int obliquing) const
{
    // The style height of 0 leaves the height open, so _TEXT asks for it each time. With a fixed
    // height that prompt would vanish, and the height FormatText writes would be taken as text.
    out = QStringLiteral("_STYLE ") + StyleText(styleBit) + QString::asprintf(" 0 %f %d _n _n _n", widthFactor, obliquing);
}

void CAcScrCommandFormatter::FormatText(QString& out, double x1, double y1, double x2, double y2, double height,
                                        const QString& text) const
{
    if (text.isEmpty()) {
        out.clear();
        return;
    }
    // The text is appended, never passed through the format: a '%' in it stays.
    out = QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x1, y1, x2, y2, height) + OneLine(text);
}

void CAcScrCommandFormatter::FormatZoomAll(QString& out) const
{
    out = QStringLiteral("_ZOOM _A");
}
