#pragma once
#include "document/Project.h"

// Lifts a control system's drawing-page restriction for its lifetime and
// puts back what it found, on every way out.
class CAllSystemsInView {
public:
    explicit CAllSystemsInView(CProject* p) : m_project(p), m_active(p->m_pagesActive) { p->m_pagesActive = 0; }
    ~CAllSystemsInView() { m_project->m_pagesActive = m_active; }
    CAllSystemsInView(const CAllSystemsInView&) = delete;
    CAllSystemsInView& operator=(const CAllSystemsInView&) = delete;

private:
    CProject* m_project;
    int m_active;
};
