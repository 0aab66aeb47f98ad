#pragma once
#include <memory>
#include <QElapsedTimer>
#include "GuiExport.h"
#include "framework/Progress.h"

class QProgressDialog;

// The progress of a long import or export on screen: a modal box with
// Cancel that appears once the work runs over a second; every step lets the
// screen repaint and the Cancel button answer.
class QUORGUI_API CProgressBox : public IQuorProgressUi {
public:
    CProgressBox();
    ~CProgressBox() override;
    void BeginProgress(const QString& text, int total) override;
    bool StepProgress(int done) override;
    void EndProgress() override;
    void FinishingProgress(const QString& text) override;

    // The box, while the work runs (for tests).
    QProgressDialog* Box() const { return m_box.get(); }

private:
    std::unique_ptr<QProgressDialog> m_box;
    QElapsedTimer m_started;
};
