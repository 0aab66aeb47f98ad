#pragma once
#include "GuiExport.h"

class CSystem;
class QWidget;

// The Detail dialog of a system's root outdoor unit, opened as the piping
// view opens it: the packaged outdoor unit dialog for "LH" and "LF", the
// outdoor unit dialog for every other series (message 239 and no dialog when
// the series offers no model). After OK the attribute holds the values and
// the unit takes the chosen model. 1 when accepted, else 0.
class QUORGUI_API COutdoorDetail {
public:
    static int Open(CSystem* system, QWidget* parent);
};
