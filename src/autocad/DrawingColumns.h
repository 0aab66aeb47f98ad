#pragma once
// What the drawings read of the catalogue records: this header is the one
// place that says which column carries which value, with the column
// meanings of tools/catalogue/gen_catalogue.py. Inline, data members only.
#include "catalogue/OutDoorSpec.h"

namespace drawing_columns {

// Column 8: the outdoor code that places a system on the sheet.
inline int OutdoorCode(const COutDoorSpec& s) { return s.m_outdoorCode; }
// Column 41: the unit feeds its indoor units through a distributor, or is
// made of modules joined by one.
inline bool HasDistributor(const COutDoorSpec& s) { return s.m_values41[0] != 0; }
// Column 107: the unit feeds branch units.
inline bool FeedsBranchUnits(const COutDoorSpec& s) { return s.m_dlvFlag == 1; }
// Column 78: class text ("RAC", "KAX").
inline QString ClassText(const COutDoorSpec& s) { return s.m_texts76[2]; }

} // namespace drawing_columns
