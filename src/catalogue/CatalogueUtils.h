#pragma once
#include <QString>
#include "EngineExport.h"

// The field splitter of every catalogue and side file. From pos, takes the
// next field of the line into out and moves pos past its separator, or to
// -1 at the line end. A negative pos gives an empty field and stays; a null
// separator gives the whole line. Double quotes open a quoted stretch
// anywhere in a field (not copied); inside it a doubled quote gives one
// quote and separators are copied. Nothing is trimmed.
QUORENGINE_API void ExtractCsvField(QString& out, const QString& line, const QString* separator, int& pos);

// The leading decimal number of a text, read alike in every locale (a point
// as the decimal sign); a text without one ("nan", "inf" and hex texts
// among them) reads as 0.
QUORENGINE_API double ReadDecimalNumber(const QString& text);
// The same for a number an import takes into the project: false when the
// text spells an infinity or NaN, or its leading number overflows a double;
// else *value is what ReadDecimalNumber reads.
QUORENGINE_API bool ReadFiniteDecimalNumber(const QString& text, double* value);
// The same for a value a list must give: false also for a text that does
// not begin with a number (an empty one among them).
QUORENGINE_API bool ReadGivenDecimalNumber(const QString& text, double* value);
// The list separator of the user's locale.
QUORENGINE_API QString GetListSeparator();
// "%.2f", or "%.1f" when the hundredths digit is 0; inch fractions when inchUnits.
QUORENGINE_API QString FormatPipeDiameter(double diameterMm, int inchUnits);
// "#1" ... "#6" for the first of the bits 0x02, 0x04, 0x10, 0x08, 0x40, 0x20.
QUORENGINE_API QString FormatErrorMark(int flags);
// "007", "042", "123"; empty for 0 and below.
QUORENGINE_API QString FormatThreeDigits(int value);
QUORENGINE_API QString GetFloorStandingDisplayModel(const QString& model);
// The flare adapter for a pair of diameters; empty when none is needed.
QUORENGINE_API QString GetFlareAdapterModel(double first, double second);
QUORENGINE_API int FileExists(const QString& path);
