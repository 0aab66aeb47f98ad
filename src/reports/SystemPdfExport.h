#pragma once
#include <QImage>
#include <QString>
#include "EngineExport.h"
#include "framework/Types.h"

class CPdfPage;
class CProjectProperty;
class CSystem;

// "Export PDF": one page with the optional logo and header box, a rule
// under them and the system's diagram scaled to fit the rest. The page is
// composed first, then the file is asked for and written. The clipboard is
// never touched.
class QUORENGINE_API CSystemPdfExport {
public:
    static constexpr UINT kMsgPdfFailed = 374;
    static constexpr int kBoxWidth = 200;
    static constexpr int kLabelWidth = 70;

    static void Export(CSystem& system);
    // Lays the page out; false when the diagram cannot be drawn.
    static bool Compose(CSystem& system, CPdfPage& page);
    // The header box with the rows the settings ask for; null when none is asked.
    static QImage HeaderBox(CSystem& system);
    // The same for the project data given (the arrangement view's pages too).
    static QImage HeaderBox(const CProjectProperty* property);
    // The customer name in lines that each fit the width (at least one
    // character each, never a surrogate pair apart).
    static QStringList BreakIntoLines(const QString& text, int width, const class QFontMetrics& metrics);
};
