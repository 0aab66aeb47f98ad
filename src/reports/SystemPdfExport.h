#pragma once
#include <vector>
#include <QImage>
#include <QRect>
#include <QString>
#include "EngineExport.h"
#include "framework/SalesRegion.h"
#include "framework/Types.h"
#include "reports/DiagramCut.h"

class CPdfPage;
class CProjectProperty;
class CSystem;

// "Export PDF": pages with the optional logo and header box, a rule under
// them and the system's diagram scaled to fit the rest: one page when its
// texts read there, else the diagram in parts, a page each. The pages are
// composed first, then the file is asked for and written. The clipboard is
// never touched.
class QUORENGINE_API CSystemPdfExport {
public:
    static constexpr UINT kMsgPdfFailed = 374;
    static constexpr int kBoxWidth = 200;
    static constexpr int kLabelWidth = 70;
    // The least size, in points, of a text a customer reads on paper.
    static constexpr int kLeastTextPoints = 6;

    // How the diagram lies on the pages: whole on one page, turned as it
    // suits the page and filling it, when its texts print at
    // kLeastTextPoints or larger there; else cut by the rule of every
    // printed diagram (DiagramCut.h) into the fewest parts that print at
    // least that large (of as many, the larger print), every part at one
    // scale, on pages all turned one way.
    struct Plan {
        bool landscape = false;
        int scale = 100; // percent
        QSize picture;
        QSize piece;                // the largest part (the whole picture when one)
        std::vector<int> lefts{0};  // where each column of parts begins
        std::vector<int> tops{0};   // where each row of parts begins
        int heading = 0;            // a cut table's first rows, printed above each of its parts
        bool table = false;         // parts that end on the rule their neighbour begins with
        int Count() const { return int(lefts.size() * tops.size()); }
        // The part k (left to right, then down); a table's below its heading.
        QRect Part(int k) const;
        // What part k prints above itself: the heading over its columns
        // (empty for a diagram or a whole picture).
        QRect HeadingOver(int k) const;
    };
    // The least percent at which texts of `textPixels` print at kLeastTextPoints.
    static int ReadableScale(int textPixels);
    // The plan for a picture with texts in the boxes `labels` (the picture's
    // pixels), its texts `textPixels` high, on the paper given, under a band
    // of `bandTwips` at the top of every page (logo, header box, rule). A
    // table (the arrangement) names its first `heading` rows, printed again
    // above every part below them, and is cut between its rows (`labels`)
    // with no pixels shared (`overlap` 0).
    static Plan PlanPages(QSize picture, const std::vector<QRect>& labels, int textPixels, PaperSize paper,
                          int bandTwips, int heading = 0, int overlap = diagram_cut::kPartOverlap);

    static void Export(CSystem& system);
    // Lays the pages out; none when the diagram cannot be drawn.
    static std::vector<CPdfPage> ComposePages(CSystem& system);
    // The first page alone (the only one of a diagram that fits); false
    // when the diagram cannot be drawn.
    static bool Compose(CSystem& system, CPdfPage& page);
    // The header box with the rows the settings ask for; null when none is asked.
    static QImage HeaderBox(CSystem& system);
    // The same for the project data given (the arrangement view's pages too).
    static QImage HeaderBox(const CProjectProperty* property);
    // The customer name in lines that each fit the width (at least one
    // character each, never a surrogate pair apart).
    static QStringList BreakIntoLines(const QString& text, int width, const class QFontMetrics& metrics);
};
