/*
 * Declares the "LF" system, which overrides identity, cloning and root creation and inherits its
 * other behaviour from CSystem.
 */
#pragma once
#include "systems/System.h"

// Packaged floor-standing units.
class QUORENGINE_API CSystemLF : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemLF)
public:
    CSystemLF();
    ~CSystemLF() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
