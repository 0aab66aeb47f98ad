#pragma once
#include <memory>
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

private:
    std::unique_ptr<QProgressDialog> m_box;
};
