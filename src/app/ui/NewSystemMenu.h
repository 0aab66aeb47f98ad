#pragma once
#include <QString>
#include "GuiExport.h"

class CMenuNode;

// Drops the entries of the New System popup that the sales area does not
// offer: the plain entries in an area that mixes UL and non-UL models (and
// the last three of those in Brazil), else the UL entries and, outside the
// areas that sell them, the three after the plain ones. The main menu and the
// system list's context menu share the popup.
QUORGUI_API void PruneNewSystemPopup(CMenuNode* newSystem, const QString& area);
