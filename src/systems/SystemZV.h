/*
 * Declares the ZV system, which adds only identity and cloning to CSystem and inherits its root
 * creation.
 */
#pragma once
#include "systems/System.h"

// Replacement heat pumps on existing piping.
class QUORENGINE_API CSystemZV : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemZV)
public:
    CSystemZV();
    ~CSystemZV() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
};
