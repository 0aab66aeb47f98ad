#pragma once
#include "framework/Types.h"

// String-table ids of the proposal file's texts.
inline constexpr UINT kMsgProposalFailed = 494;     // "Failed to create Proposal file."
inline constexpr UINT kMsgProposalNoSpecs = 739;    // "Some data of the proposal file is not exist. ..."
inline constexpr UINT kStrKaInterface = 480;
inline constexpr UINT kStrPanel = 483;
inline constexpr UINT kStrOutdoorDescription = 484; // "%s %s Series Outdoor Unit"
inline constexpr UINT kStrIndoorDescription = 485;  // "%s Indoor Unit"
inline constexpr UINT kStrCloseControl = 561;
inline constexpr UINT kStrLargeFloorStanding = 656;
inline constexpr UINT kStrFieldSupply = 663;
inline constexpr UINT kStrConnectionKit = 794;
inline constexpr UINT kStrSystemControlInterface = 796;
inline constexpr UINT kStrRemoteSensor = 800;
inline constexpr UINT kStrJace = 854;
inline constexpr UINT kStrJaceModel = 857;

// Our own texts of the file: pipe run labels and fixed descriptions.
inline constexpr UINT kStrPipeOutdoorToIndoor = 613001;
inline constexpr UINT kStrPipeDvToIndoor = 613002;
inline constexpr UINT kStrPipeJointToIndoor = 613003;
inline constexpr UINT kStrPipeOutdoorToDv = 613004;
inline constexpr UINT kStrPipeOutdoorToJoint = 613005;
inline constexpr UINT kStrPipeDvToDv = 613006;
inline constexpr UINT kStrPipeOilBalance = 613007;
inline constexpr UINT kStrPipeHdvToIndoor = 613008;
inline constexpr UINT kStrPowerSupplyUnit = 613010;
inline constexpr UINT kStrBoosterUnit = 613011;
inline constexpr UINT kStrQBusInterface = 613012;
inline constexpr UINT kStrQBusAdapter = 613013;
inline constexpr UINT kStrTwinningKit = 613014;
inline constexpr UINT kStrJointPipe = 613015;
inline constexpr UINT kStrExternalIoAdapter = 613016;
inline constexpr UINT kStrWirelessReceiver = 613017;
inline constexpr UINT kStrNoName = 613018;          // a unit without description in "temp2.csv"
// "The files were written to the folder %1 ... No program is set to open the workbook %2 ..."
inline constexpr UINT kMsgProposalWrittenNotOpened = 613020;
// The same when the data file (613021), or the data file and the pictures
// (613022), lie in a folder of their own.
inline constexpr UINT kMsgWorkbookAndDataNotOpened = 613021;
inline constexpr UINT kMsgWorkbookDataPicturesNotOpened = 613022;
// A Cancel while the workbook is written: the previous workbook kept (613023)
// or none there (613024), then the data file (613025), or the data file and
// the pictures (613026), already this export's.
inline constexpr UINT kMsgWorkbookCancelledKept = 613023;
inline constexpr UINT kMsgWorkbookCancelledNone = 613024;
inline constexpr UINT kMsgCancelledDataNew = 613025;
inline constexpr UINT kMsgCancelledDataPicturesNew = 613026;
inline constexpr UINT kMsgWritingProposal = 1371020; // "Writing the proposal file..."
inline constexpr UINT kMsgWritingWorkbook = 1371023; // "Writing the workbook..."
// "The new files are replacing the previous ones. This can no longer be cancelled."
inline constexpr UINT kMsgReplacingFiles = 1371024;
