#pragma once
#include <vector>
#include <QString>
#include "EngineExport.h"

class CDevice;
class CSystemController;

// The system controllers wired to one outdoor unit's indoor/outdoor line,
// each once, in the order its indoor units' groups name them. Refers to the
// controllers and never owns them.
class QUORENGINE_API CAcSysConWithOutDoorParser {
public:
    CAcSysConWithOutDoorParser() = default;
    virtual ~CAcSysConWithOutDoorParser();

    // Collects below the outdoor unit; nothing for an N system.
    void Parse(CDevice* outdoor);
    // "" beyond the list.
    QString GetModelName(int i) const;

    std::vector<CSystemController*> m_controllers;
};
