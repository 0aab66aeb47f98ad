#pragma once
#include "EngineExport.h"

class CQuorPipingApp;

// Makes the given application object the program's (the one QuorApp()
// answers) and returns the one that was: a test's own object, with its own
// catalogues, in place of one a test before it made and kept, and the old
// one back when the test ends. Besides tests, only the program object's own
// constructor and destructor call it, to register and unregister themselves.
QUORENGINE_API CQuorPipingApp* ReplaceProgramObject(CQuorPipingApp* app);
