#pragma once
#include "EngineExport.h"

// Shows the wait cursor while it lives. Every command runs under one (a
// command may take seconds: an export, a save, a recalculation of every
// system); a modal window a command opens takes the arrow back while it is
// up (CModalCursor). Without a GUI application it does nothing.
class QUORENGINE_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_shown = false;
};

// The arrow over a modal window opened while a wait cursor is shown, so the
// user can answer it; nothing when no cursor is overridden.
class QUORENGINE_API CModalCursor {
public:
    CModalCursor();
    ~CModalCursor();
    CModalCursor(const CModalCursor&) = delete;
    CModalCursor& operator=(const CModalCursor&) = delete;

private:
    bool m_shown = false;
};
