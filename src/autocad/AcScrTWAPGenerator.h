#pragma once
#include <vector>
#include "autocad/AcScrBaseGenerator.h"

class CQuorProjectDoc;
class CSystemController;

// The wiring sheet of the building-network adapters of a document: the
// connection terminal, the building network and one adapter per control
// system whose own controller is one, daisy-chained downwards.
class QUORENGINE_API CAcScrTWAPGenerator : public AcScrBaseGenerator {
public:
    static constexpr int kAdapterKind = 84;

    explicit CAcScrTWAPGenerator(int version, CQuorProjectDoc* document = nullptr);
    void Init() override;
    int Generate();

    std::vector<CSystemController*> m_adapters; // not owned
    CQuorProjectDoc* m_document = nullptr;     // not owned; the active one when not given
};
