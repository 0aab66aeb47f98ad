#pragma once
#include <QString>
#include "EngineExport.h"

// Lays a tab-separated data file of the program out as a workbook for
// reading: one sheet per section of the file ("<name>" ... "</name>" at the
// top level), named after it and in file order; each line one row, numbers
// as numbers, the first row bold, columns as wide as their texts. Lines
// outside any section go to a sheet of their own. False when the data file
// cannot be read or the workbook cannot be written. A comma-separated file
// (separator ',') has its texts between double quotes: the quotes go.
QUORENGINE_API bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, QChar separator = u'\t');
