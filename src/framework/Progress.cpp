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

CQuorProgress::CQuorProgress(const QString& text, int total) : m_outer(g_depth++ == 0)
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
    if (m_outer && g_ui && !g_ui->StepProgress(done))
        throw CUserException();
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
    shown.push_back({text, total, {}, false});
}

bool CScriptedProgress::StepProgress(int done)
{
    if (!shown.empty())
        shown.back().steps.push_back(done);
    return m_cancelAt < 0 || done < m_cancelAt;
}

void CScriptedProgress::EndProgress()
{
    if (!shown.empty())
        shown.back().ended = true;
}
