#pragma once
#include <QtGlobal>
#include "EngineExport.h"

// How many times the slow digest of the regional-selection unlock was worked
// in this process: CQuorPipingApp::IsSelectionUnlocked works it once per
// stored record and access code, then answers from memory until either
// differs, and the tests see that a question does not work it again.
QUORENGINE_API quint64 SelectionUnlockDigestsWorked();
