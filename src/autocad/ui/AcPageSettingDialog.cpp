/*
 * Runs the page setting form as a modal dialog over a project document; without a document it
 * loads a null project.
 */
#include "autocad/ui/AcPageSettingDialog.h"

#include <QPushButton>
#include "document/ProjectDoc.h"
#include "ui_AcPageSettingDialog.h"

CAcPageSettingDialog::CAcPageSettingDialog(CQuorProjectDoc* document, QWidget* parent)
    : CAcPageSettingBase(document, parent), m_ui(std::make_unique<Ui::AcPageSettingDialog>())
{
    // Comes before the connect below, which needs ctl4 to exist.
    SetupForm(*m_ui);
    Wire();
    connect(m_ui->ctl4, &QPushButton::clicked, this, [this] { PrintPage(-1, false); });
    LoadProject(document ? document->GetCurrentProject() : nullptr);
}

CAcPageSettingDialog::~CAcPageSettingDialog() = default;

int CAcPageSettingDialog::Run(void* data, QWidget* parent)
{
    // The cast checks nothing, so data must be a CQuorProjectDoc or null.
    CAcPageSettingDialog dialog(static_cast<CQuorProjectDoc*>(data), parent);
    return dialog.DoModal();
}
