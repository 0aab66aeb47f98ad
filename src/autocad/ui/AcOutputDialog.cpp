/*
 * Adds a system combo to the shared page-setting dialog, so that any control system of the
 * document can be printed. Choosing an entry reloads the base class's page list and power-source
 * choice for that system.
 */
#include "autocad/ui/AcOutputDialog.h"

#include <QComboBox>
#include <QPushButton>
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "ui_AcOutputDialog.h"

CAcOutputDialog::CAcOutputDialog(CQuorProjectDoc* document, QWidget* parent)
    : CAcPageSettingBase(document, parent), m_ui(std::make_unique<Ui::AcOutputDialog>())
{
    SetupForm(*m_ui);
    Wire();
    if (document)
        for (int i = 0, n = document->GetProjectCount(); i < n; ++i)
            m_ui->ctl1382->addItem(document->GetProject(i)->GetName());
    LoadProject(document && document->GetProjectCount() > 0 ? document->GetProject(0) : nullptr);
    m_ui->ctl1382->setCurrentIndex(0);
    // Connected only after the combo is filled, because adding the first item already changes the
    // current index; the first system has been loaded explicitly above.
    connect(m_ui->ctl1382, &QComboBox::currentIndexChanged, this, &CAcOutputDialog::ChooseSystem);
    connect(m_ui->ctl4, &QPushButton::clicked, this, [this] { PrintPage(2, true); });
    connect(m_ui->ctl1381, &QPushButton::clicked, this, [this] {
        TakeOverValues();
        CAcPrint::PrintLanSheet(m_document);
    });
}

CAcOutputDialog::~CAcOutputDialog() = default;

void CAcOutputDialog::ChooseSystem(int index)
{
    // A combo reports index -1 when nothing is selected.
    if (!m_document || index < 0 || index >= m_document->GetProjectCount())
        return;
    Control(1338)->setVisible(true);
    LoadProject(m_document->GetProject(index));
}

int CAcOutputDialog::Run(void* data, QWidget* parent)
{
    CAcOutputDialog dialog(static_cast<CQuorProjectDoc*>(data), parent);
    return dialog.DoModal();
}
