/*
 * Keeps one installed UI pointer and a nesting depth that CQuorProgress objects share, and passes
 * their calls to the UI. The constructor raises the depth and the destructor lowers it, so the
 * object that finds the depth at 0 is the one that talks to the UI; those nested inside it stay
 * silent. CScriptedProgress is a UI that records these calls and can answer a step with a cancel.
 */
#include "framework/Progress.h"

#include "framework/Exceptions.h"

namespace {
IQuorProgressUi* g_ui = nullptr;
int g_depth = 0;
} // namespace

IQuorProgressUi::~IQuorProgressUi() = default;

void SetQuorProgressUi(IQuorProgressUi* ui)
{
    g_ui = ui;
}

CQuorProgress::CQuorProgress(const QString& text, int total) : m_outer(g_depth++ == 0), m_total(total)
{
    if (m_outer && g_ui)
        g_ui->BeginProgress(text, total);
}

CQuorProgress::~CQuorProgress()
{
    --g_depth;
    if (m_outer && g_ui)
        g_ui->EndProgress();
}

void CQuorProgress::Step(int done)
{
    if (!m_outer || !g_ui)
        return;
    // Each step on screen lets events through: a step of a list's line
    // would cost more than the line.
    const long long shown = m_total > kShownSteps ? (long long)done * kShownSteps / m_total : done;
    // With 50000 steps, 0 to 49 scale to 0 and 50 to 1, so 1 to 49 return here without asking
    // about Cancel. The last step gets through even when its scaled value repeats.
    if (shown == m_lastShown && done < m_total)
        return;
    m_lastShown = shown;
    if (!g_ui->StepProgress(done))
        throw CUserException();
}

void CQuorProgress::Finishing(const QString& text)
{
    if (m_outer && g_ui)
        g_ui->FinishingProgress(text);
}

CScriptedProgress::CScriptedProgress()
{
    SetQuorProgressUi(this);
}

CScriptedProgress::~CScriptedProgress()
{
    SetQuorProgressUi(nullptr);
}

void CScriptedProgress::BeginProgress(const QString& text, int total)
{
    shown.push_back({text, total, {}, false, {}});
}

bool CScriptedProgress::StepProgress(int done)
{
    if (!shown.empty())
        shown.back().steps.push_back(done);
    if (m_cancelIn >= 0 && int(shown.size()) - 1 != m_cancelIn)
        return true;
    // A step past the mark cancels too, as the exact one may have been thinned out.
    return m_cancelAt < 0 || done < m_cancelAt;
}

void CScriptedProgress::FinishingProgress(const QString& text)
{
    if (!shown.empty())
        shown.back().finishing = text;
}

void CScriptedProgress::EndProgress()
{
    if (!shown.empty())
        shown.back().ended = true;
}
