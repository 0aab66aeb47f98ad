/*
 * Declares the ZVQ3 system, which adds only identity and cloning to CSystemQ3 and inherits its
 * root creation.
 */
#pragma once
#include "systems/SystemQ3.h"

// Replacement heat recovery on existing piping.
class QUORENGINE_API CSystemZVQ3 : public CSystemQ3 {
    QUOR_DECLARE_SERIAL(CSystemZVQ3)
public:
    CSystemZVQ3();
    ~CSystemZVQ3() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
};
