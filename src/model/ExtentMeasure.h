#pragma once
#include "EngineExport.h"

// While one lives, the units' extents are measured through one shared
// context: each unit made its own image, painter and four fonts, for every
// unit of every relayout. Scopes nest; the context is made at the first
// unit measured and goes with the outermost scope.
class QUORENGINE_API CExtentMeasureScope {
public:
    CExtentMeasureScope();
    ~CExtentMeasureScope();
    CExtentMeasureScope(const CExtentMeasureScope&) = delete;
    CExtentMeasureScope& operator=(const CExtentMeasureScope&) = delete;
};
