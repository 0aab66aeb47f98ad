#pragma once
#include <memory>
#include <QString>
#include "EngineExport.h"

class CSystem;

// A new system of the series' class (type names without regard to case;
// "GUHU" and "TU" with the network); null for an unknown type name.
// InitRoot is left to the caller.
QUORENGINE_API std::unique_ptr<CSystem> CreateSystemOfType(const QString& typeName);
