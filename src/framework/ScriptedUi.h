#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>
#include <QStringList>
#include "framework/Exceptions.h"
#include "framework/UiHooks.h"

// A user interface for tests: records every message, answers from a queue
// (then with the default answer), runs dialogs through handlers and turns the
// process exit into a CExitRequest exception. Installs itself while alive.
class QUORBASE_API CScriptedUi : public IQuorUi {
public:
    struct Message {
        QString text;
        QString caption;
        unsigned style;
    };

    CScriptedUi();
    ~CScriptedUi() override;

    int ShowMessage(const QString& text, const QString& caption, unsigned style) override;
    int RunDialog(int dialogId, void* data) override;
    [[noreturn]] void Exit(int code) override;
    // Records the path and answers SetOpenResult's value (true unless set);
    // nothing is started.
    bool OpenWithAssociatedProgram(const QString& path) override;
    void SetOpenResult(bool result) { m_openResult = result; }

    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    void SetDefaultAnswer(int answer) { m_defaultAnswer = answer; }
    void OnDialog(int dialogId, std::function<int(void*)> handler) { m_dialogs[dialogId] = std::move(handler); }

    std::vector<Message> messages;
    std::vector<int> dialogsRun;
    QStringList filesOpened;

private:
    IQuorUi* m_previous;
    std::deque<int> m_answers;
    int m_defaultAnswer = kIdOk;
    bool m_openResult = true;
    std::map<int, std::function<int(void*)>> m_dialogs;
};
