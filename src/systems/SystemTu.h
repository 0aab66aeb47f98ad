#pragma once
#include "systems/System.h"

// Packaged twin, triple and quadruple splits on distribution pipes.
class QUORENGINE_API CSystemTu : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemTu)
public:
    // The archive makes systems with the network; the members then follow.
    explicit CSystemTu(int networkFlag = 1);
    ~CSystemTu() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    void CreateRoot() override;
};
