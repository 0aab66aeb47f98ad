#pragma once
#include <QHash>
#include <QStringList>
#include "EngineExport.h"

class CSystem;

// The models of a system's units whose series its type does not offer
// (SystemTakesIndoorSeries), each once, in box order: systems saved before
// the indoor list typed its systems by their units hold such units.
// seriesOfModel, when given, keeps each model's series between calls, so that
// a project's systems look each model up once.
QUORENGINE_API QStringList ModelsOfAnotherSeries(const CSystem& system,
                                                 QHash<QString, QString>* seriesOfModel = nullptr);
