/*
 * Puts a scripted interface in the place of the current one and gives the old one back at the end;
 * nested ones must go in reverse order of their making.
 */
#include "framework/ScriptedUi.h"

CScriptedUi::CScriptedUi() : m_previous(QuorUi())
{
    SetQuorUi(this);
}

CScriptedUi::~CScriptedUi()
{
    SetQuorUi(m_previous);
}

int CScriptedUi::ShowMessage(const QString& text, const QString& caption, unsigned style)
{
    messages.push_back({text, caption, style});
    if (!m_answers.empty()) {
        int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return m_defaultAnswer;
}

int CScriptedUi::RunDialog(int dialogId, void* data)
{
    dialogsRun.push_back(dialogId);
    auto it = m_dialogs.find(dialogId);
    // A dialog without a handler counts as cancelled.
    return it == m_dialogs.end() ? kIdCancel : it->second(data);
}

void CScriptedUi::Exit(int code)
{
    throw CExitRequest(code);
}

bool CScriptedUi::OpenWithAssociatedProgram(const QString& path)
{
    filesOpened.append(path);
    return m_openResult;
}
