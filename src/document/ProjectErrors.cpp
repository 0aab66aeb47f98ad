// The error codes of the control-model rule checks and their messages.
#include "document/Project.h"
#include <QHash>
#include "services/QuorError.h"
#include "document/ControlCheckCodes.h"
#include "document/DocumentStrings.h"
#include "framework/StringTable.h"

namespace {
// One row of the table: a check's code and the id of the string that describes it. A stringId of 0
// would be useless here, because the lookups below use 0 to mean that there is no message.
struct CodeEntry {
    quint32 code;
    UINT stringId;
};

// The codes of the checks and the string ids of their messages.
constexpr CodeEntry kErrorTable[] = {
    {kCheckTwoRemoteControllersPerGroup, 206},
    {kCheckKaWithKe, 207},
    {kCheckAerwynRemoteWithOther, 208},
    {kCheckAerwynGroupRemoteOnly, 209},
    {kCheckFiftyUnitsAndAerwyns, 210},
    {kCheckOneR50e, 211},
    {kCheckSystemControllerTargets, 212},
    {kCheckOneAerwynPerIndoor, 213},
    {kCheckAerwynSixteenIndoors, 214},
    {kCheckStandAloneAerwynOneGroup, 215},
    {kCheckGroupWithoutController, 216},
    {kCheckKaOverSystems, 264},
    {kCheckAerwynGroupNoGroupRemote, 273},
    {kCheckStandAloneAerwynConnection, 265},
    {kCheckSimpleRemoteAlone, 274},
    {kCheckGroupWithoutLocalRemote, 275},
    {kCheckThreeSystemControllersPerGroup, 276},
    {kCheckTooManyControlledGroups, 278},
    {kCheckTooManyControlledUnits, 279},
    {kCheckSystemControllerWithoutGroup, 280},
    {kCheckAerwynWithoutInterlock, 281},
    {kCheckKaKeGroupOrder, 282},
    {kCheckKaKeWithoutSystemController, 283},
    {kCheckSystemControllersPerSystem, 284},
    {kCheckSystemRemotesOnUnitLine, 285},
    {kCheckSystemWithoutController, 287},
    {kCheckUnitsAndAerwynsWithinFifty, 289},
    {kCheckOutdoorAndDvCount, 290},
    {kCheckMainBeforeSubDv, 291},
    {kCheckSubDvOrder, 292},
    {kCheckKaBeforeKe, 293},
    {kCheckCentralLineControllers, 288},
    {kCheckKaGroupContinuous, 327},
    {kCheckUnitsWithControllerOnUnitLine, 328},
    {kCheckSixteenUnitsPerGroup, 333},
    {kCheckAddressRange, 336},
    {kCheckDvWithoutIndoor, 335},
    {kCheckAddressRule, 337},
    {kCheckGroupControllerAddress, 338},
    {kCheckSystemControllerOnPackagedLine, 354},
    {kCheckBranchTooDeep, 232},
    {kCheckRefrigerantAddress, 456},
    {kCheckStandAloneAerwynOnPackaged, 457},
    {kCheckSystemControllerNeedsQBus, 458},
    {kCheckAerwynOnPackaged, 459},
    {kCheckDuplicateAddress, 3002},
    {kCheckPiAiNeedsCentral, 540},
    {kCheckDcmcNeedsSystemRemote, 541},
    {kCheckPiCount, 542},
    {kCheckDcmcOnUnitLine, 543},
    {kCheckDcmcOnUnitLineOfSystem, 544},
    {kCheckAtwRemoteOutsideAtwGroup, 551},
    {kCheckAtwRemoteOnlyForAtw, 552},
    {kCheckAtwRemoteMissing, 556},
    {kCheckCloseControlOddAddress, 564},
    {kCheckCloseControlRemote, 567},
    {kCheckLanWithoutController, 585},
    {kCheckExpansionWithRzAdapter, 605},
    {kCheckAdapterOnRacHac, 606},
    {kCheckAerwynsPerGroup, 667},
    {kCheckAerwynModelsMixed, 668},
    {kCheckXn60OnOldAerwyn, 683},
    {kCheckControllerWithoutAtw, 689},
    {kCheckControllerWithoutDoas, 690},
    {kCheckTidraInterlock, 703},
    {kCheckHoneywellGroup, 712},
    {kCheckControllerOnRacHacDlv, 713},
    {kCheckKir30TwoRemotes, 714},
    {kCheckNoAerwynSystem, 715},
    {kCheckHoneywellMixed, 716},
    {kCheckXn41DisabledAerwyn, 719},
    {kCheckMainSettingUnit, 720},
    {kCheckMainSettingPriority, 721},
    {kCheckPartsNotConnectable, 750},
    {kCheckSystemRemoteSetting, 760},
    {kCheckConnectionKitWithKa, 798},
    {kCheckWirelessOaUnit, 799},
    {kCheckSeventyUnits, 858},
    {kCheckVxcController, 859},
    {kCheckWirelessFreshAir, 860},
    {kCheckFreshAirWithoutRemote, 40931},
    // Reported by checks that have no message of their own in the string table;
    // ours keep a refused action from showing an empty message.
    {kCheckRemoteControllerRule, doc_strings::kRemoteControllerRule},
    {kCheckCentralBesideKind92, doc_strings::kCentralControllerBesideKind92},
    {kCheckOneInterface, doc_strings::kOneInterface},
    // The branch-box grouping failure enters its message id as the code.
    {902u, 902},
};

// Holds the one map that the functions below share. As a function-local static it is constructed
// on the first call, so it does not depend on the initialization order of other globals. It starts
// empty and is filled by BuildErrorCodeTable.
QHash<quint32, UINT>& Table()
{
    static QHash<quint32, UINT> table;
    return table;
}
} // namespace

void CProject::BuildErrorCodeTable()
{
    QHash<quint32, UINT>& table = Table();
    // A filled map marks the work as done, which makes repeated calls cheap and lets every lookup
    // call this first.
    if (!table.isEmpty())
        return;
    // Row order has no effect on lookups, so ids need not ascend. Codes must be unique, though:
    // insert replaces the value of an existing key, so a second row with the same code would
    // silently take over the first one's message.
    for (const CodeEntry& e : kErrorTable)
        table.insert(e.code, e.stringId);
}

// Counts the distinct codes loaded so far. It does not fill the map itself, so it gives 0 until
// BuildErrorCodeTable or one of the lookups has run.
int CProject::ErrorCodeTableSize()
{
    return int(Table().size());
}

// Maps a code to its string id, or to 0 when the code is 0 or has no row. For example,
// kCheckKaWithKe gives 207, and 902 gives 902 because that row uses the same number twice.
UINT CProject::ErrorStringId(int code)
{
    BuildErrorCodeTable();
    // The keys are unsigned, so the int is converted before the search. constFind adds no entry
    // for an unknown code, which operator[] on this non-const map would do, and that would also
    // change the size reported above.
    const auto it = Table().constFind(quint32(code));
    if (code == 0 || it == Table().constEnd())
        return 0;
    return *it;
}

// Wraps the message in an error object that the caller owns. Code 0 and unknown codes give
// nullptr, so test the result before using it.
std::unique_ptr<CQuorError> CProject::CreateErrorFromCode(int code)
{
    const UINT id = ErrorStringId(code);
    if (id == 0)
        return nullptr;
    return std::make_unique<CQuorError>(LoadQuorString(id));
}

// Gives the same message as plain text, without an error object. An empty result covers code 0 and
// codes without a row, so it does not prove that a check passed.
QString CProject::GetErrorText(int code)
{
    const UINT id = ErrorStringId(code);
    if (id == 0)
        return {};
    return LoadQuorString(id);
}
