#pragma once
#include <vector>
#include <QString>
#include "framework/QuorBaseExport.h"

// What a long import or export shows of its progress. The GUI installs a
// box that appears, with Cancel, once the work runs over a second; without
// one nothing shows and nothing cancels.
class QUORBASE_API IQuorProgressUi {
public:
    virtual ~IQuorProgressUi();
    virtual void BeginProgress(const QString& text, int total) = 0;
    // False once the user has cancelled.
    virtual bool StepProgress(int done) = 0;
    virtual void EndProgress() = 0;
    // From here the work can no longer be cancelled: the box says so with
    // the text and offers no Cancel.
    virtual void FinishingProgress(const QString& text) { (void)text; }
};

// Installs an implementation (not owned); null removes it.
QUORBASE_API void SetQuorProgressUi(IQuorProgressUi* ui);

// The progress of one long import or export while in scope. Step throws
// CUserException once the user has cancelled; the writer then drops what it
// has written (its save files), so the previous files stay whole, and an
// import drops what it read or puts back the project it was building. A
// progress begun inside another counts within the outer one.
// Work of many small steps (the lines of a list) may step every one: the
// screen sees at most kShownSteps of them, and the last.
class QUORBASE_API CQuorProgress {
public:
    static constexpr int kShownSteps = 1000;

    CQuorProgress(const QString& text, int total);
    ~CQuorProgress();
    CQuorProgress(const CQuorProgress&) = delete;
    CQuorProgress& operator=(const CQuorProgress&) = delete;
    void Step(int done);
    // The last part, which no Cancel may stop (the new files replacing the
    // old ones), shown as such.
    void Finishing(const QString& text);

private:
    bool m_outer;
    int m_total;
    long long m_lastShown = -1;
};

// For tests: records the progress shown and presses Cancel when the work
// reaches a given step. Installs itself while alive.
class QUORBASE_API CScriptedProgress : public IQuorProgressUi {
public:
    struct Shown {
        QString text;
        int total = 0;
        std::vector<int> steps;
        bool ended = false;
        QString finishing; // the text shown once it could no longer be cancelled
    };

    CScriptedProgress();
    ~CScriptedProgress() override;
    void BeginProgress(const QString& text, int total) override;
    bool StepProgress(int done) override;
    void EndProgress() override;
    void FinishingProgress(const QString& text) override;
    void CancelAt(int step) { m_cancelAt = step; }
    // Cancels only in the progress shown at that place (from 0) of the run.
    void CancelAt(int step, int shownIndex)
    {
        m_cancelAt = step;
        m_cancelIn = shownIndex;
    }

    std::vector<Shown> shown;

private:
    int m_cancelAt = -1;
    int m_cancelIn = -1;
};
