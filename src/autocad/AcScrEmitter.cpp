/*
 * Collects the script of one sheet as a list of text lines. Each emitter has the formatter build a
 * command in a local string, and Append stores it unless it came back empty. The formatter pointer
 * is null after construction and must be set before a command is formatted, as
 * CAcScrGenerator::InitLayout does. Text widths depend on widthFactor, which stays in force until
 * something sets it again. The block folder is worked out on first use and then kept.
 */
#include "autocad/AcScrEmitter.h"

#include <QDir>
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"

CAcScrEmitter::CAcScrEmitter() = default;
CAcScrEmitter::~CAcScrEmitter() = default;

// Measures the text in the form OneLine gives it, in bytes rather than characters, so a character
// that the code page writes in two bytes counts as two.
qsizetype CAcScrEmitter::ByteLength(const QString& text)
{
    return CTextCodec::Current().ByteLength(CAcScrCommandFormatter::OneLine(text));
}

void CAcScrEmitter::AddSheetOpening(int autocadVersion)
{
    AppendCommand(autocadVersion == 1 ? QStringLiteral("Vorda.dwg") : QStringLiteral(";orda.dwg"));
    AppendCommand(QStringLiteral("_osnap _off"));
    // AutoCAD keeps a block's definition after its reference is erased, so the insert has to come
    // before AddEraseAll: the definition stays in the drawing while the sheet starts blank.
    AddInsert(100, 100, QStringLiteral("E-JNT3"));
    AddLtScale(10);
    AddEraseAll();
    AddLimits(0, 0, 420, 297);
    AddZoomAll();
}

// A single name stands at y 281.0, midway between the 283.5 and 278.5 used for two. The width
// factor of 0.7 remains set afterwards, so later AddText calls measure with it until it is
// changed.
void CAcScrEmitter::AddCustomerNames(const QString& name1, const QString& name2)
{
    widthFactor = 0.7;
    auto name = [this](const QString& text, double y) {
        if (text.isEmpty())
            return;
        // At 29 bytes the natural width is 29 * 4.0 * 0.7 = 81.2 units; longer names are fitted
        // between x 16 and 132 instead.
        if (ByteLength(text) <= 29)
            AddText(16, y, 4.0, text);
        else
            AddTextBetween(16, y, 132, y, 4.0, text);
    };
    name(name1, name2.isEmpty() ? 281.0 : 283.5);
    name(name2, name1.isEmpty() ? 281.0 : 278.5);
}

void CAcScrEmitter::Append(const QString& line)
{
    // A blank line in an AutoCAD script acts as the Enter key, so an empty string must not reach
    // the list.
    if (!line.isEmpty())
        commandLines.append(line);
}

void CAcScrEmitter::AppendCommand(const QString& text)
{
    Append(CAcScrCommandFormatter::OneLine(text));
}

void CAcScrEmitter::AddBlockBox(const QString& name, double width)
{
    QString s;
    formatter->FormatBlockBox(s, name, width);
    Append(s);
}

void CAcScrEmitter::AddCircle(double x, double y, double radius)
{
    QString s;
    formatter->FormatCircle(s, x, y, radius);
    Append(s);
}

void CAcScrEmitter::AddColor(int color)
{
    QString s;
    formatter->FormatColor(s, color);
    Append(s);
}

void CAcScrEmitter::AddEraseAll()
{
    QString s;
    formatter->FormatEraseAll(s);
    Append(s);
}

void CAcScrEmitter::AddInsert(double x, double y, const QString& blockName)
{
    // A name that would leave the block folder inserts nothing.
    if (!CAcScrCommandFormatter::IsSafeBlockName(blockName))
        return;
    QString path;
    GetBlockPath(blockName, &path);
    QString s;
    formatter->FormatInsert(s, x, y, path);
    Append(s);
}

void CAcScrEmitter::AddScaledInsert(const QString& blockName, double xScale)
{
    // An empty name is let through to the formatter; only a non-empty one has to pass the check.
    // Unlike AddInsert, this hands over the bare block name and no path.
    if (!blockName.isEmpty() && !CAcScrCommandFormatter::IsSafeBlockName(blockName))
        return;
    QString s;
    formatter->FormatScaledInsert(s, blockName, xScale);
    Append(s);
}

void CAcScrEmitter::AddSetLayer(int layerBit)
{
    QString s;
    formatter->FormatSetLayer(s, layerBit);
    Append(s);
}

void CAcScrEmitter::AddMakeLayer(int layerBit)
{
    QString s;
    formatter->FormatMakeLayer(s, layerBit);
    Append(s);
}

void CAcScrEmitter::AddLimits(double x1, double y1, double x2, double y2)
{
    QString s;
    formatter->FormatLimits(s, x1, y1, x2, y2);
    Append(s);
}

void CAcScrEmitter::AddLine(double x1, double y1, double x2, double y2)
{
    QString s;
    formatter->FormatLine(s, x1, y1, x2, y2);
    Append(s);
}

void CAcScrEmitter::AddLinetype(int linetype)
{
    QString s;
    formatter->FormatLinetype(s, linetype);
    Append(s);
}

void CAcScrEmitter::AddLtScale(double scale)
{
    QString s;
    formatter->FormatLtScale(s, scale);
    Append(s);
}

void CAcScrEmitter::AddRectangle(double x1, double y1, double x2, double y2)
{
    QString s;
    formatter->FormatRectangle(s, x1, y1, x2, y2);
    Append(s);
}

void CAcScrEmitter::AddRedraw()
{
    QString s;
    formatter->FormatRedraw(s);
    Append(s);
}

// The factor goes into the style command only. The widthFactor member, which AddText measures
// with, is not changed here.
void CAcScrEmitter::AddStyle(int styleBit, double factor, int obliquing)
{
    QString s;
    formatter->FormatStyle(s, styleBit, factor, obliquing);
    Append(s);
}


void CAcScrEmitter::AddText(double x, double y, double height, const QString& text)
{
    const qsizetype n = ByteLength(text);
    if (n == 0)
        return;
    QString s;
    // The end point follows from the byte count: 10 bytes at height 4.0 and widthFactor 0.7 run 28
    // units to the right of x. With widthFactor still 0, start and end coincide.
    formatter->FormatText(s, x, y, x + double(n) * height * widthFactor, y, height, text);
    Append(s);
}

void CAcScrEmitter::AddTextBetween(double x1, double y1, double x2, double y2, double height, const QString& text)
{
    QString s;
    formatter->FormatText(s, x1, y1, x2, y2, height, text);
    Append(s);
}

void CAcScrEmitter::AddZoomAll()
{
    QString s;
    formatter->FormatZoomAll(s);
    Append(s);
}

// Rejects codes below 0x20, 0x7F and the double quote. An empty folder has nothing to reject and
// counts as usable.
bool CAcScrEmitter::IsUsableProgramFolder(const QString& folder)
{
    for (QChar c : folder)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('"'))
            return false;
    return true;
}

bool CAcScrEmitter::GetBlockFolder(QString* out)
{
    if (!blockFolderKnown) {
        // Set before the look-up, so an unusable folder is remembered as well and later calls
        // return false without asking again.
        blockFolderKnown = true;
        const QString program = QuorPaths::ProgramDir();
        blockFolder = IsUsableProgramFolder(program) ? QDir::toNativeSeparators(program + QStringLiteral("/dwg"))
                                                     : QString();
    }
    *out = blockFolder;
    return !blockFolder.isEmpty();
}

// The name is not checked here; AddInsert does that first. On failure out is left empty, and since
// it is cleared at the start it must not be the same string as name.
bool CAcScrEmitter::GetBlockPath(const QString& name, QString* out)
{
    out->clear();
    QString folder;
    if (!GetBlockFolder(&folder))
        return false;
    *out = folder + QDir::separator() + name + QStringLiteral(".dwg");
    return true;
}

QString CAcScrEmitter::GetScriptPath()
{
    return QDir::toNativeSeparators(QuorPaths::WorkDir() + QStringLiteral("/tmp.scr"));
}

