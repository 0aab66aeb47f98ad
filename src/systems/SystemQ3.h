#pragma once
#include "systems/System.h"

// The heat-recovery series: indoor units on branch-controller ports, large
// units on two or four joined ports kept consistent through every edit.
class QUORENGINE_API CSystemQ3 : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemQ3)
public:
    CSystemQ3();
    ~CSystemQ3() override;
    void InitRoot() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    void InsertAbove(CDevice* newDevice, CDevice* existing) override;
    CDevice* ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag) override;
    CDevice* MoveDevice(CDevice* moved, CDevice* target, int swap, int relayout) override;
    CDevice* RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot) override;
    std::unique_ptr<CSystem> Clone() const override;
    int NeedsTwoPorts(CDevice* place, CDevice* unit, int countFromPlace, int samePort) override;
    int IsIndoorTooLargeForPort(CDevice* place, CDevice* unit) override;
    void ResetTwoPortJoints(CDevice* device) override;
    void RebuildControllers(int force) override;

    // Picks the outdoor model below 400 that a single branch controller allows.
    void ReduceOutdoorForSingleController();

protected:
    // Copies into a clone made by a derived class's constructor.
    template <class T>
    std::unique_ptr<CSystem> CloneAs() const
    {
        auto copy = std::make_unique<T>();
        copy->InitRoot();
        CopyInto(*copy);
        return copy;
    }
    void ReplaceController(CDevice* old);
};
