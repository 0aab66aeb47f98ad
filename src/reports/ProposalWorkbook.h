#pragma once
#include <cstddef>
#include <map>
#include <vector>
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include "EngineExport.h"

class QImage;

// The data files a workbook is laid out from; each has its own sheets and
// column names.
enum class DataWorkbookKind {
    Proposal, // "temp.csv": tab-separated, nested sections
    LoadInfo, // "temp2.csv": comma-separated, quoted texts, one section per control system
    Schedule, // "temp3.csv": two header lines, then one line per unit
    Selection // "temp4.csv": one line per load row of the automatic selection
};

// A system picture as the workbook shows it: the drawn part of the diagram
// at its own pixels, PNG-encoded once.
struct WorkbookPicture {
    QByteArray png;
    int width = 0;
    int height = 0;
};
// Pictures already made, by the path the data file names them with.
using WorkbookPictures = std::map<QString, WorkbookPicture>;

// What a row of the data file's control configuration leaves out: the
// group it belongs to (a group without remote controllers begins with a row
// like any other) and the model of its unit (a unit without a reference is
// named nowhere else). One entry a row, in the order of the file.
struct WorkbookUnitRow {
    int group = 0;
    QString model;
    QString system = {};  // the unit's refrigerant system, empty for a ventilation unit
    QString address = {}; // as the data file prints addresses ("011")
};
using WorkbookUnitRows = std::vector<WorkbookUnitRow>;

// The drawn part of a diagram (its white margins cut, a few pixels left
// round it) encoded for the workbook; empty for a null or blank picture.
QUORENGINE_API WorkbookPicture MakeWorkbookPicture(const QImage& diagram);
// A picture encoded for the workbook as it is.
QUORENGINE_API WorkbookPicture EncodeWorkbookPicture(const QImage& image);

// How a diagram prints on its sheet: the page turned as the picture fits it
// larger, and the picture as large as fills the page (up to twice its
// pixels); where that would print texts of `textPixels` below six points,
// cut into parts, each as large as a page holds at the readable scale,
// neighbours sharing a few pixels, on the pages that take fewest parts.
// `namesPixels` are the names' columns the picture starts under.
struct QUORENGINE_API DiagramPrint {
    bool landscape = true;
    int scale = 100; // percent
    int across = 1, down = 1;
    QSize piece; // the size of a part (the whole picture when one)
    // The part k (left to right, then down) of a picture of `whole` size.
    QRect Part(int k, QSize whole) const;
};
QUORENGINE_API DiagramPrint PlanDiagramPrint(QSize picture, double namesPixels, int textPixels);

// How a sheet of columns `pixels` wide (at 96 an inch, the workbook's own
// font) prints: portrait when it fits a portrait page's width even drawn in
// a wider substitute font, else landscape; one page across when that keeps
// its text readable, else as few pages across as a readable scale gives,
// the first `repeated` columns on every page.
struct SheetPrint {
    bool landscape = false;
    int pagesAcross = 1;
};
QUORENGINE_API SheetPrint PlanSheetPrint(const std::vector<double>& pixels, size_t repeated);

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
// is taken from `pictures` when there, else read from its file. The rows of
// the control configuration take their group and model from `unitRows` when
// it holds one entry for each of them; without it a group begins at a row
// naming remote controllers, and a unit is named by its reference. Shows
// progress with Cancel (a cancel throws CUserException and writes nothing).
// False when the data file cannot be read or the workbook cannot be written.
QUORENGINE_API bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, DataWorkbookKind kind,
                                      const WorkbookPictures* pictures = nullptr,
                                      const WorkbookUnitRows* unitRows = nullptr);
