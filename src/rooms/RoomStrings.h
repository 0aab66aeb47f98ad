#pragma once
#include "framework/Types.h"

// String ids of the room input's messages and list texts.
namespace rooms_strings {
enum : UINT {
    // shared with the component dialogs
    kTypeNotAvailable = 239,
    kKcalTotal = 311, // + 1 sensible, + 2 heating
    kBtuTotal = 314,
    kKwTotal = 317,
    kCentralizedControl = 568,
    kAreYouSure = 801,

    kVarento = 12001,
    kHybridVarento = 12002,
    kNoModelForDemand = 12003,
    kMixInOutdoorUnit = 12004,
    kMixInGroup = 12005,
    kGroupEmpty = 12006,
    kOutdoorEmpty = 12007,
    kControlEmpty = 12008,
    kTooManyUnitsWhere = 12009,
    kNoIndoorUnit = 12010,
    kTooManyUnits = 12011,
    kUnknownModel = 12012,
    kEmptyGroupExists = 12013,
    kEmptyOutdoorExists = 12014,
    kInvalidCsv = 12015,
    kInputDataDeleted = 12016,
    kDeleteSelected = 12017,
    kFileUnreadable = 12018,
    kImportNameTooLong = 12019,
    kNoSystem = 12020,
    kGroupCount = 12021,
    kRemoveComponent = 12022,
    kRemoveAllComponents = 12023,
    kOutdoorTakesFewer = 12028,
    kSeriesMixAt = 12029,
    kGridColumn0 = 12030,    // 7 column headers
    kGridMenu0 = 12040,      // 6 context menu items
    kGridTip0 = 12050,       // 6 button tooltips
    kApply = 12060,
    kGroupTooLarge = 12070,
    kUlMix = 12071,
    kRoomEmpty = 12072,
    kRoomTaken = 12073,
    kDeleteRoom = 12074,
    kRoomColumn0 = 12080,    // 10 room list headers
    kUnitColumn0 = 12090,    // 14 unit list headers
    kRoomInputMenu = 12110,
    kRoomInputTip = 12111,
    kLoadCantOpen = 12120,  // + 1 bad format, empty data, unknown type, no indoor unit
    kFailedToCreate = 12125,
    kLoadNameTooLong = 12126,
    kLoadSystemTooLarge = 12127,
    kLoadValueOutOfRange = 12137,
    kLoadValueNotNumber = 12139,
    kNoOutdoorTakesRow = 12138, // a row no selectable outdoor model takes
    kReadingLoadList = 12128, // the progress of the load list's reading
    kSelectingUnits = 12129,  // and of the selection
    kResultColumn0 = 12130, // 6 result list headers
    kBuildingProject = 12136, // the progress of the load list's build
    kNoRoom = 12112,
    kRoomName = 12113,
};
} // namespace rooms_strings
