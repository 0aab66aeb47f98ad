#pragma once
#include <memory>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "autocad/AcScrCommandFormatter.h"

// The script lines of one sheet and the emitters that append them, shared
// by the drawing generator and the stand-alone sheets: each emitter formats
// one command and appends at most one line. Texts run widthFactor times
// their height per byte of the code page.
class QUORENGINE_API CAcScrEmitter {
public:
    CAcScrEmitter();
    virtual ~CAcScrEmitter();
    CAcScrEmitter(const CAcScrEmitter&) = delete;
    CAcScrEmitter& operator=(const CAcScrEmitter&) = delete;

    void AppendCommand(const QString& text);
    void AddBlockBox(const QString& name, double width);
    void AddCircle(double x, double y, double radius);
    void AddColor(int color);
    void AddEraseAll();
    void AddInsert(double x, double y, const QString& blockName);
    void AddScaledInsert(const QString& blockName, double xScale);
    void AddSetLayer(int layerBit);
    void AddMakeLayer(int layerBit);
    void AddLimits(double x1, double y1, double x2, double y2);
    void AddLine(double x1, double y1, double x2, double y2);
    void AddLinetype(int linetype);
    void AddLtScale(double scale);
    void AddRectangle(double x1, double y1, double x2, double y2);
    void AddRedraw();
    void AddStyle(int styleBit, double widthFactor, int obliquing);
    void AddText(double x, double y, double height, const QString& text);
    void AddTextBetween(double x1, double y1, double x2, double y2, double height, const QString& text);
    void AddZoomAll();
    // The first lines of every sheet: the template, object snaps off, the
    // joint block, the linetype scale and the cleared 420 x 297 sheet.
    void AddSheetOpening(int autocadVersion);
    // The customer's names in the title block, one or two lines.
    void AddCustomerNames(const QString& name1, const QString& name2);

    // The folder of the block drawings, found once; false when the program
    // folder cannot stand in a script line (a quote or control character).
    bool GetBlockFolder(QString* out);
    bool GetBlockPath(const QString& name, QString* out);
    static QString GetScriptPath();
    static bool IsUsableProgramFolder(const QString& folder);
    // Bytes of the text in the code page, on one line.
    static qsizetype ByteLength(const QString& text);

    const QStringList& GetCommandLines() const { return commandLines; }

    QStringList commandLines;
    std::unique_ptr<CAcScrCommandFormatter> formatter;
    double widthFactor = 0.0;
    QString blockFolder;
    bool blockFolderKnown = false;

protected:
    void Append(const QString& line);
};
