#pragma once
#include <memory>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "autocad/AcScrCommandFormatter.h"

class CProjectProperty;

// The small script generator of the stand-alone sheets (LAN connection,
// adapter wiring): its own lines and emitters with the drawing's command
// texts, the sheet's opening, the drawn extent and the title frame that
// shrinks an oversized sheet onto the 420 x 297 frame.
class QUORENGINE_API AcScrBaseGenerator {
public:
    AcScrBaseGenerator() = default;
    virtual ~AcScrBaseGenerator();
    AcScrBaseGenerator(const AcScrBaseGenerator&) = delete;
    AcScrBaseGenerator& operator=(const AcScrBaseGenerator&) = delete;

    virtual void Init(); // 1

    static QString GetScriptPath();
    bool GetBlockPath(const QString& name, QString* out) const;
    // Characters in the code page, a double-byte one counting once, times w.
    static double GetTextWidth(const QString& text, double charWidth);

    void AddInsert(double x, double y, const QString& blockName);
    void AddLine(double x1, double y1, double x2, double y2);
    void AddRectangle(double x1, double y1, double x2, double y2);
    void AddLinetype(int linetype);
    void AddColor(int color);
    void AddStyle(int styleBit, double widthFactor, int obliquing);
    void AddText(double x, double y, double height, const QString& text);
    void AddTextAt(double x, double y, double height, const QString& text) { AddText(x, y, height, text); }
    void AddTextBetween(double x1, double y1, double x2, double y2, double height, const QString& text);
    void AppendCommand(const QString& line);
    void AddHeader();
    void AddTitleFrame();

    const QStringList& GetCommandLines() const { return m_lines; }
    // The title texts; the active document's when not set.
    void SetProjectProperty(const CProjectProperty* property) { m_property = property; }

    int m_version = 0;
    QString m_blockFolder;
    QStringList m_lines;
    std::unique_ptr<CAcScrCommandFormatter> m_formatter;
    double m_widthFactor = 1.0;
    double m_extentRight = 0.0;
    double m_extentBottom = 0.0;

private:
    const CProjectProperty* m_property = nullptr;
};
