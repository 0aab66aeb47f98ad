#pragma once
#include <QString>
#include "EngineExport.h"

// The data files a workbook is laid out from; each has its own sheets and
// column names.
enum class DataWorkbookKind {
    Proposal, // "temp.csv": tab-separated, nested sections
    LoadInfo, // "temp2.csv": comma-separated, quoted texts, one section per control system
    Schedule, // "temp3.csv": two header lines, then one line per unit
    Selection // "temp4.csv": one line per load row of the automatic selection
};

// Lays a data file of the program out as a workbook for reading: one sheet
// per kind of section, a bold frozen first row naming the columns, rows
// that say which control system and system they belong to instead of the
// section tags, numbers as numbers shown with the decimals the file has,
// texts that only look like numbers ("007", "-01") kept as texts, columns
// as wide as their texts, the system pictures inserted as pictures. False
// when the data file cannot be read or the workbook cannot be written.
QUORENGINE_API bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, DataWorkbookKind kind);
