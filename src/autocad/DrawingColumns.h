#pragma once
// What the drawings read of the catalogue records: this header is the one
// place that says which column carries which value, with the column
// meanings of tools/catalogue/gen_catalogue.py. Inline, data members only.
#include "catalogue/AerwynSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/SystemControllerSpec.h"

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

// Column 43: the setting mode of the outdoor unit's switch notes (0: none,
// 4: the unit's operation mode decides).
inline int SettingMode(const COutDoorSpec& s) { return s.m_values41[2]; }
// Column 82: the block name of the outdoor symbol, whose parts add "_0" to "_4".
inline QString BlockName(const COutDoorSpec& s) { return s.m_outputTexts[3]; }
// Column 128: the block name of its power-supply symbol.
inline QString PowerBlockName(const COutDoorSpec& s) { return s.m_texts128[0]; }
// Column 133: the unit can run on glycol.
inline bool HasGlycolOption(const COutDoorSpec& s) { return s.m_values131[2] != 0; }

// System controller, column 37: its drawing block, on the centralized line
// and on an outdoor unit's indoor/outdoor line alike.
inline QString OutdoorLineSymbol(const CSystemControllerSpec& s) { return s.m_blockName; }

// Columns 79-81: the module models, "-" when none.
inline QString ModuleName(const COutDoorSpec& s, int i) { return i >= 0 && i < 3 ? s.m_outputTexts[i] : QString(); }

// Ventilation unit, column 11: the supply text, which names the phase
// ("1-phase" for a single-phase unit; a three-phase one holds a "3").
inline QString PhaseText(const CAerwynSpec& s) { return s.m_text11; }

// Branch controller, column 12: the family mark ("BQD", "BQH"), which names
// its symbol's blocks ("_0" for the body, "_2" to "_4" for its layers).
inline QString ControllerBlockName(const CDVcontrollerParentSpec& s) { return s.m_nameText; }
inline QString ControllerBlockName(const CDVcontrollerSlaveSpec& s) { return s.m_nameText; }
// Water connection box, column 12: the family mark ("BQW") names its
// symbol's blocks, as a branch controller's does.
inline QString WaterBoxBlockName(const CDVcontrollerParentSpec& s) { return s.m_nameText; }
// Sub controller, column 36: the block of its power-supply symbol.
inline QString PowerBlockName(const CDVcontrollerSlaveSpec& s) { return s.m_text5; }
// Indoor unit, column 62: the block of its power-supply symbol.
inline QString PowerBlockName(const CInDoorSpec& s) { return s.m_texts62[0]; }

// Packaged set, column 8: the kind of set, which decides its layout
// (2: the piping list takes the unit's two diameter pairs).
inline int SetLayout(const CSetsubiVuvSpec& s) { return s.m_sortCode; }

// Outdoor column 130: the model can reuse existing pipes, which then carry
// their marks on the drawing.
inline bool ReusesExistingPipes(const COutDoorSpec& s) { return s.m_replacementPipeCheck != 0; }
// Indoor columns 54 and 55: the diameters of a replacement-series unit on
// existing pipes.
inline double AlternativeLiquid(const CInDoorSpec& s) { return s.m_values54[0]; }
inline double AlternativeGas(const CInDoorSpec& s) { return s.m_values54[1]; }

} // namespace drawing_columns
