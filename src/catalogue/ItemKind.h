#pragma once
#include <QString>
#include "EngineExport.h"

// Item kinds: the component codes stored in attributes and project files
// (0 to 255; -1 is no kind). The numbers are fixed by the files.
using ItemKind = int;

enum : int {
    kItemKindNone = -1,
    kItemKindEmpty = 0,
    kItemKindOutdoorGeneric = 1,
    kItemKindJoint = 7,
    kItemKindHeader4 = 8,
    kItemKindHeader7 = 9,
    kItemKindHeader8 = 10,
    kItemKindHeader10 = 11,
    kItemKindOaProcessing = 22,
    kItemKindCap = 23,
    kItemKindDvMain = 24,
    kItemKindDvSingle = 25,
    kItemKindDvSub = 26,
    kItemKindOutdoorN = 42,
    kItemKindOutdoorWithMultiDistribution = 43,
    kItemKindMultiDistribution = 44,
    kItemKindBranchBox = 48,
    kItemKindDistribution2 = 49,
    kItemKindDistribution3 = 50,
    kItemKindDistribution4 = 51,
    kItemKindWaterBox = 89,
    kItemKindHdv = 129,
    kItemKindRootBranchEmpty = 0x2000,
};

// Resource views of GetItemBitmapId.
enum ItemResourceView : int {
    kViewDiagram = 0,
    kViewDiagram2 = 1,
    kViewCursorNo = 2,
    kViewCursorDrop = 3,
    kViewName = 4,
    kViewControl = 5,
};

QUORENGINE_API ItemKind ItemKeyToKind(const QString& key);
QUORENGINE_API ItemKind ItemTypeNameToKind(const QString& name);
// Resource id (bitmap, cursor or string) of a kind in a view; -1 when none.
QUORENGINE_API int GetItemBitmapId(ItemKind kind, int view);
QUORENGINE_API int GetItemKeyBitmapId(const QString& key, int view);
// The item key of a kind ("ITEM_JOINT"); empty when the kind has none.
QUORENGINE_API QString ItemKindToKey(ItemKind kind);

// Palette tables: position -> kind, -1 outside the table.
QUORENGINE_API ItemKind GetKPaletteKindR22(int position);
QUORENGINE_API ItemKind GetWKPaletteKindR22(int position);
QUORENGINE_API ItemKind GetNPaletteKindR22(int position);
QUORENGINE_API ItemKind GetKPaletteKind(int position);
QUORENGINE_API ItemKind GetQ3PaletteKind(int position);
QUORENGINE_API ItemKind GetQ3PaletteKindR22(int position);
QUORENGINE_API ItemKind GetNPaletteKind(int position);
QUORENGINE_API ItemKind GetGuHuPaletteKind(int position);
QUORENGINE_API ItemKind GetTuPaletteKind(int position);
QUORENGINE_API ItemKind GetDLVPaletteKind(int position);
QUORENGINE_API ItemKind GetHVNPaletteKind(int position);

// Kind predicates.
QUORENGINE_API int IsJointKind(ItemKind kind);
QUORENGINE_API int IsHeaderKind(ItemKind kind);
QUORENGINE_API int IsDistributionKind(ItemKind kind);
QUORENGINE_API int IsBranchKind(ItemKind kind);
QUORENGINE_API int IsIndoorKind(ItemKind kind, int capFlag = 0);
QUORENGINE_API int IsMainControllerKind(ItemKind kind);
QUORENGINE_API int IsSubControllerKind(ItemKind kind);

// The bitmap id of a kind for a view kind (GetItemBitmapId).
QUORENGINE_API int LookupItemBitmapId(ItemKind kind, int view);
