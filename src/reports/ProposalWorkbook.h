#pragma once
#include <cstddef>
#include <map>
#include <vector>
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include "EngineExport.h"
#include "framework/SalesRegion.h"

class QImage;

// The data files a workbook is laid out from; each has its own sheets and
// column names.
enum class DataWorkbookKind {
    Proposal, // "temp.csv": tab-separated, nested sections
    LoadInfo, // "temp2.csv": comma-separated, quoted texts, one section per control system
    Schedule, // "temp3.csv": two header lines, then one line per unit
    Selection // "temp4.csv": one line per load row of the automatic selection
};

// The paper a diagram prints on, by its sides in inches; by default the
// smaller of A4 and Letter each way.
struct PrintPaper {
    double shortSide = 8.27;
    double longSide = 11.0;
};

// How a diagram prints on its sheet (PlanDiagramPrint): the page turned as
// the picture fits it larger, and the picture as large as fills the page (up
// to twice its pixels); where that would print its texts below the least
// size a customer reads, cut into parts, each printed at least at that
// size, on the pages that take fewest parts. A cut runs between the texts,
// or past the far edge of each text it would cross, so every text reads
// whole on one part.
struct QUORENGINE_API DiagramPrint {
    bool landscape = true;
    int scale = 100; // percent
    int across = 1, down = 1;
    QSize picture;          // the whole picture
    QSize piece;            // the largest part (the whole picture when one)
    std::vector<int> lefts; // where each column of parts begins
    std::vector<int> tops;  // where each row of parts begins
    double pageWidth = 0;   // the printable width at 100 %, in pixels of 96 an inch
    // The part k (left to right, then down).
    QRect Part(int k) const;
    // The scale at which columns of names `namesPixels` wide above the
    // picture still fit the page's width (in a substitute font too).
    int ScaleWithNames(double namesPixels) const;
};
QUORENGINE_API DiagramPrint PlanDiagramPrint(QSize picture, const std::vector<QRect>& labels, int textPixels,
                                             PrintPaper paper = {});
// The print scale (percent) at which texts of `textPixels` print at the
// least size a customer reads.
QUORENGINE_API int ReadableDiagramScale(int textPixels);

// A system picture as the workbook shows it: the drawn part of the diagram,
// planned for print, each part PNG-encoded once at its own pixels.
struct WorkbookPicture {
    struct Part {
        QByteArray png;
        int width = 0;
        int height = 0;
    };
    DiagramPrint print;
    std::vector<Part> parts; // empty for a blank picture
};
// Pictures already made, by the path the data file names them with.
using WorkbookPictures = std::map<QString, WorkbookPicture>;

// What a row of the data file's control configuration leaves out: the
// group it belongs to, by the group's label (a group without remote
// controllers begins with a row like any other), and the model of its unit
// (a unit without a reference is named nowhere else). One entry a row, in
// the order of the file.
struct WorkbookUnitRow {
    QString group;
    QString model;
    QString system = {};  // the unit's refrigerant system, empty for a ventilation unit
    QString address = {}; // as the data file prints addresses ("011")
};
using WorkbookUnitRows = std::vector<WorkbookUnitRow>;

// The drawn part of a diagram (its white margins cut, a few pixels left
// round it), planned for print and encoded for the workbook, part by part;
// no parts for a null or blank picture. `labels` are the boxes of its texts
// in the diagram's pixels; `textPixels` the size of its smallest text.
QUORENGINE_API WorkbookPicture MakeWorkbookPicture(const QImage& diagram, const std::vector<QRect>& labels,
                                                   int textPixels, PrintPaper paper = {});
// A picture encoded for the workbook as it is; false when it cannot be.
// Handed an image of its own (moved in), it sets the picture's density
// without copying its pixels.
QUORENGINE_API bool EncodeWorkbookPicture(QImage image, WorkbookPicture::Part* part);

// How a sheet of columns `pixels` wide (at 96 an inch, the workbook's own
// font) prints on `paper`: portrait when it fits a portrait page's width
// even drawn in a wider substitute font, else landscape; one page across
// when that keeps its text readable, else as few pages across as a
// readable scale gives, the first `repeated` columns on every page.
struct SheetPrint {
    bool landscape = false;
    int pagesAcross = 1;
};
QUORENGINE_API SheetPrint PlanSheetPrint(const std::vector<double>& pixels, size_t repeated, PaperSize paper);

// The units the load file ("temp2.csv") prints its numbers in, as the
// user's settings choose them at every use: capacities in kW, BTU/h or
// kcal/h, temperatures in degrees C or F (humidities are percent). The file
// itself names none: its layout is what its readers know.
struct QUORENGINE_API LoadFileUnits {
    int capacity = 1; // 1 kW, 2 BTU/h, 3 kcal/h (the codes of the proposal's unit line)
    bool fahrenheit = false;
    static LoadFileUnits Current();
    // Each on its own, reading only its settings (the writer asks per field).
    static int CurrentCapacity();
    static bool CurrentFahrenheit();
};

// Lays a data file of the program out as a workbook for reading: one sheet
// per kind of section, a bold frozen first row naming the columns by what
// they hold, columns empty (or "-") on every row left out, rows that say
// which control system and system they belong to instead of the section
// tags, unit codes as words, numbers as numbers holding the value the file
// prints and shown with its decimals, codes kept as texts on every row (the
// columns of addresses and references, and any column holding a code with
// leading zeros, "007" or "-01"), columns as wide as their texts, and each
// system's diagram on a sheet of its own at the diagram's own pixels. No
// folder of the program is written into it. A picture the data file names
// is taken from `pictures` when there, else read from its file; the
// workbook keeps its own copy, and each picture is taken out of `pictures`
// once the last diagram naming it is placed. The rows of
// the control configuration take their group and model from `unitRows` when
// it holds one entry for each of them; without it a group begins at a row
// naming remote controllers, and a unit is named by its reference. The
// load file's columns name the units LoadFileUnits::Current() gives, those
// it was written in. Shows progress with Cancel (a cancel throws
// CUserException and writes nothing).
// False when the data file cannot be read or the workbook cannot be written;
// a write the system refuses for a cause it names (a full disk, a file too
// large, the folder) throws CFileException with it, told where it happened.
QUORENGINE_API bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, DataWorkbookKind kind,
                                      WorkbookPictures* pictures = nullptr,
                                      const WorkbookUnitRows* unitRows = nullptr);
