#pragma once
#include "systems/System.h"

// Packaged single and multi splits.
class QUORENGINE_API CSystemGuHu : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemGuHu)
public:
    // The archive makes systems with the network; the members then follow.
    explicit CSystemGuHu(int networkFlag = 1);
    ~CSystemGuHu() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
