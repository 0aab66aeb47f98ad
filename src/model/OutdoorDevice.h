#pragma once
#include "model/ParentDevice.h"

class COutDoorAttribute;
class CDeviceSpec;

// The outdoor unit at the root of every system's tree. Builds its first branch,
// draws its labels, places the waiting units of the indoor-unit box (automatic
// piping) and answers two questions of the packaged series by slot position.
class QUORENGINE_API COutDoorDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(COutDoorDevice)
public:
    COutDoorDevice();
    COutDoorDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~COutDoorDevice() override;

    void Serialize(CArchive& ar) override;                          // 2
    CDevice* Clone(CSystem* system, CDevice* parent) override;      // 3
    int GetDeviceType() const override;                             // 11
    const char* GetTypeName() const override;                       // 12
    int CanRemove() override;                                       // 21
    int HasDetail() override;                                       // 22
    int CanDrag() override;                                         // 29
    void Accept(CDeviceVisitor2& visitor) override;                 // 39
    void AutoPipe(CIndoorBox& units, int& index) override;          // 57
    int HasOutdoorSpecFlag() override;                              // 66
    void CreateInitialBranches() override;                          // 71
    void DrawSelf(CGraphicsContext& gc) override;                   // 72
    virtual void GetPairedOutdoorModel(QString& text);              // 73
    virtual int GetPairedOutdoorCount();                            // 74

    COutDoorAttribute* OutdoorAttribute() const;
    void DrawModelLabel(CGraphicsContext& gc);
    void DrawSideLabels(CGraphicsContext& gc);
    void DrawPipeSizeLabel(CGraphicsContext& gc);
    void DrawPipeLengthLabel(CGraphicsContext& gc);
    static QString FormatDiameter(double mm);

    // The model a branch-controller choice takes for the marked units of the box,
    // with its item kind (24 main, 25 single); empty when none fits.
    QString ChooseBranchController(const CIndoorBox& units, int* kind);
    // The hybrid controller for the marked units of the box; empty when none.
    QString ChooseHybridController(const CIndoorBox& units);

protected:
    // Reads the branches after the device record; pipes hang on the unit or, for
    // DLV units without the outdoor flag, on their children.
    void ReadBranches(CArchive& ar, bool allPipesOnSelf);
    void WriteBranches(CArchive& ar);
    void CloneBranchesInto(COutDoorDevice* copy, CSystem* system, bool pipesOnChildren);
    bool PipesHangOnChildren();
    // Places the first marked unit or the first fitting of the automatic piping.
    void PlaceFirstBranch(CDevice* device, const CRect& rect);
};

// Count of the box units whose box-selection flag is set.
QUORENGINE_API int CountMarkedUnits(const CIndoorBox& units, int from = 0);
