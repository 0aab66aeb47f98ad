/*
 * Declares the WK system, which adds no data to CSystem and only overrides its identity, cloning
 * and root creation.
 */
#pragma once
#include "systems/System.h"

// Water-cooled heat pumps.
class QUORENGINE_API CSystemWK : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemWK)
public:
    CSystemWK();
    ~CSystemWK() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
