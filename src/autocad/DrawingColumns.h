#pragma once
// What the drawings read of the catalogue records: this header is the one
// place that says which column carries which value, with the column
// meanings of tools/catalogue/gen_catalogue.py. Inline, data members only;
// at its end, the one drawing case the records decide for a whole system.
#include "catalogue/AerwynSpec.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/RemoteControllerSpec.h"
#include "model/Device.h"
#include "model/IndoorAttribute.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "systems/System.h"

namespace drawing_columns {

// Column 8: the outdoor code that places a system on the sheet.
inline int OutdoorCode(const COutDoorSpec& s) { return s.m_outdoorCode; }
// Column 41: the unit feeds its indoor units through a distributor, or is
// made of modules joined by one.
inline bool HasDistributor(const COutDoorSpec& s) { return s.m_values41[0] != 0; }
// Column 122: an LH/LF set's size value (1 to 5), which gives its place on
// the sheet; 0 on other records.
inline int SizeValue(const COutDoorSpec& s) { return s.m_values122[0]; }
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
// Column 118: an LH/LF unit's second line (its extra pipe value), which
// takes a tap of its own on the control line.
inline bool HasSecondLine(const COutDoorSpec& s) { return s.m_values118[0] != 0; }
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

// Indoor unit, column 52: the block name of its symbol, whose parts add
// "_0" to "_4" (after "K"/"K2" and "A"/"B").
inline QString BlockName(const CInDoorSpec& s) { return s.m_text52; }
// Indoor unit, column 25: class text ("RAC" for residential units).
inline QString ClassText(const CInDoorSpec& s) { return s.m_outputTexts[0]; }
// Indoor unit, column 47: the remote controller that comes with the unit
// ("Wired").
inline QString StandardRemoteText(const CInDoorSpec& s) { return s.m_text47; }
// Indoor unit, column 65: the model takes the VAV damper options.
inline bool HasVav(const CInDoorSpec& s) { return s.m_autocadValue != 0; }
// The unit's three VAV options: the damper (air volume control), and its
// first and second connection.
inline bool VavOption(const CIndoorAttribute& a, int i)
{
    return (i == 0 ? a.m_bAirVolumeControl : i == 1 ? a.m_bCN105 : i == 2 ? a.m_bCN2A : 0) != 0;
}
// Main, single, hybrid controller or water connection box: the record has
// no column of its own (column 36 holds a main unit's sub port), so the
// block is named after the family mark: "E-BQDPW", "E-BQHPW", "E-BQWPW".
inline QString PowerBlockName(const CDVcontrollerParentSpec& s)
{
    return s.m_nameText.isEmpty() ? QString() : QStringLiteral("E-") + s.m_nameText + QStringLiteral("PW");
}
// The power block of whatever the device is: an indoor unit or a branch
// controller; empty for anything else.
inline QString PowerBlockOfDevice(CDevice* d)
{
    const CDeviceSpec* s = d ? d->GetSpec() : nullptr;
    if (const auto* i = dynamic_cast<const CInDoorSpec*>(s))
        return PowerBlockName(*i);
    if (const auto* c = dynamic_cast<const CDVcontrollerSlaveSpec*>(s))
        return PowerBlockName(*c);
    if (const auto* c = dynamic_cast<const CDVcontrollerParentSpec*>(s))
        return PowerBlockName(*c);
    return {};
}
// Ventilation unit, column 15: the symbol whose parts add "_0", "_2", "_3".
inline QString SymbolName(const CAerwynSpec& s) { return s.m_texts[2]; }
// The record has no columns of its own for its power-supply and switch
// blocks: they are named after its symbol.
inline QString PowerBlockName(const CAerwynSpec& s)
{
    return s.m_texts[2].isEmpty() ? QString() : s.m_texts[2] + QStringLiteral("-PW");
}
// Column 38: the short text written under a KA group's bus.
inline QString ShortText(const CAerwynSpec& s) { return s.m_text38; }
inline QString SwitchBlockName(const CAerwynSpec& s)
{
    return s.m_texts[2].isEmpty() ? QString() : s.m_texts[2] + QStringLiteral("-SW");
}
// PI/AI/DIDO controller, column 8: the symbol whose blocks add "_0", "_2",
// "_3" (and "K", "S" before "_2").
inline QString SymbolName(const CDCMCSpec& s) { return s.m_text8; }
// Remote controller, column 8: the receiver a wireless model needs; empty
// when none belongs to it.
inline QString ReceiverText(const CRemoteControllerSpec& s) { return s.m_extraText; }

// The drawing case of a system. A GUHU or DLV system whose outdoor unit
// feeds branch units is drawn as a branch-unit page, whatever outdoor code
// its record carries: the drawer, the placement on the sheet, the address
// rows and the centralized line's drop all read this one case, so a record
// coded like a heat-pump unit cannot give a branch-unit page a heat-pump
// span, outdoor address texts or a drop through its pipes.
inline constexpr int kBranchUnitPageCode = 25;
inline bool IsBranchUnitSystem(const CSystem* system)
{
    if (!system || !(system->IsTypeName("GUHU") || system->IsTypeName("DLV")))
        return false;
    CDevice* root = system->GetRoot();
    const auto* spec = root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
    return spec && FeedsBranchUnits(*spec);
}
// The outdoor code the drawing places a system by.
inline int PageCode(const CSystem* system)
{
    if (!system)
        return 0;
    return IsBranchUnitSystem(system) ? kBranchUnitPageCode : system->GetOutdoorCode();
}

} // namespace drawing_columns
