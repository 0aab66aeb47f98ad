/*
 * Declares the WQ3 system, which takes its behaviour from CSystemQ3 and overrides only identity,
 * cloning and root creation.
 */
#pragma once
#include "systems/SystemQ3.h"

// Water-cooled heat recovery.
class QUORENGINE_API CSystemWQ3 : public CSystemQ3 {
    QUOR_DECLARE_SERIAL(CSystemWQ3)
public:
    CSystemWQ3();
    ~CSystemWQ3() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
