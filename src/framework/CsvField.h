#pragma once
#include <QString>
#include "framework/QuorBaseExport.h"

// A text field of a CSV file that a spreadsheet opens. A field holding the
// list separator, a double quote or a line end is put between double quotes
// with its quotes doubled; a field that begins with =, +, - or @ (after any
// spaces) and is not a number is put between quotes after an apostrophe, so that the
// spreadsheet shows it as text instead of computing it. Any other field is
// written as it stands.
QUORBASE_API QString CsvField(const QString& text, const QString& separator);
