#pragma once
#include <QStringList>
#include "EngineExport.h"

class CSystem;

// The models of a system's units whose series its type does not offer
// (SystemTakesIndoorSeries), each once, in box order: systems saved before
// the indoor list typed its systems by their units hold such units.
QUORENGINE_API QStringList ModelsOfAnotherSeries(const CSystem& system);
