#pragma once
#include "framework/Types.h"

// String-table ids of the document's texts.
namespace doc_strings {
inline constexpr UINT kNotProjectFile = 153;
inline constexpr UINT kUnknownModel = 254;
inline constexpr UINT kVersion1Group = 272;
inline constexpr UINT kRangeError = 359;
inline constexpr UINT kOutdoorHumidityAdvice = 360;
inline constexpr UINT kSetOutdoorWetBulb = 183;
inline constexpr UINT kSetInletWater = 418;
inline constexpr UINT kCentralizedControl = 568;
inline constexpr UINT kRemoveExpansionControllers = 583;
inline constexpr UINT kCadOutputTip = 753;
inline constexpr UINT kAreYouSure = 801;
inline constexpr UINT kFileNotFoundError = 40000; // "FileNotFound Error\n\n%s"
// Texts of our own.
inline constexpr UINT kRemoteControllerRule = 40001;
inline constexpr UINT kCentralControllerBesideKind92 = 40002;
inline constexpr UINT kOneInterface = 40064;
inline constexpr UINT kFileUnreadable = 40014;
inline constexpr UINT kFileNotSaved = 40015;
inline constexpr UINT kOutOfMemory = 40016;
// "This file is not a project file (.vdz):\n%s": the file named, however it
// was chosen (a dialog, the command line, a drop).
inline constexpr UINT kNotProjectFileNamed = 40045;
} // namespace doc_strings

namespace doc_strings {
inline constexpr UINT kSaveAsTitle = 40017;
inline constexpr UINT kSaveCopyAsTitle = 40018;
inline constexpr UINT kSaveChanges = 40019;
inline constexpr UINT kFileChangedOnDisk = 40611;
inline constexpr UINT kSavedWithoutRegion = 40613;
inline constexpr UINT kUnitsOfAnotherSeries = 40691;
inline constexpr UINT kUnitsOfAnotherSeriesLine = 40692;
// Texts of the main window's error codes 1 to 11, shown when no main window listens.
inline constexpr UINT kAppErrorTextBase = 40019;
inline constexpr UINT kFileTooLarge = 40031;
inline constexpr UINT kDiskFull = 40028;
} // namespace doc_strings
