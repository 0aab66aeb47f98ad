#pragma once
#include "systems/System.h"

// Dedicated outdoor-air systems: a fixed layout built from the outdoor model.
class QUORENGINE_API CSystemDOA : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemDOA)
public:
    CSystemDOA();
    ~CSystemDOA() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;

    // Caps every open port of the single branch controller.
    void CapEmptyPorts();
    // Rebuilds the tree for the outdoor model: one indoor unit, directly or on
    // port 0 of a single branch controller.
    void BuildFromOutdoorModel();

private:
    void CapPort(CDevice* controller, int port);
};
