#pragma once
#include <QString>
#include "EngineExport.h"
#include "autocad/AcScrEmitter.h"

class CProjectProperty;

// The small script generator of the stand-alone sheets (LAN connection,
// adapter wiring): the drawing's emitters, the sheet's opening, the drawn
// extent and the title frame that shrinks an oversized sheet onto the
// 420 x 297 frame.
class QUORENGINE_API AcScrBaseGenerator : public CAcScrEmitter {
public:
    AcScrBaseGenerator();
    ~AcScrBaseGenerator() override;

    virtual void Init(); // 1

    // Characters in the code page, a double-byte one counting once, times w.
    static double GetTextWidth(const QString& text, double charWidth);

    void AddTextAt(double x, double y, double height, const QString& text) { AddText(x, y, height, text); }
    void AddHeader();
    void AddTitleFrame();

    // The title texts; the active document's when not set.
    void SetProjectProperty(const CProjectProperty* property) { m_property = property; }

    int m_version = 0;
    double m_extentRight = 0.0;
    double m_extentBottom = 0.0;

private:
    const CProjectProperty* m_property = nullptr;
};
