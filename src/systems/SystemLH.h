/*
 * Declares the "LH" system, which overrides identity, cloning and root creation and inherits its
 * other behaviour from CSystem.
 */
#pragma once
#include "systems/System.h"

// Packaged close-control units.
class QUORENGINE_API CSystemLH : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemLH)
public:
    CSystemLH();
    ~CSystemLH() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
