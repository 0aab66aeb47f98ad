/*
 * Fills a drop-down list with the documents found for one model and opens the chosen one. The
 * model name must be set before DoModal, which loads the list first and shows the form only if
 * that worked.
 */
#include "reports/ui/UnitDataPdfDialog.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include "services/QuorPipingApp.h"
#include "framework/SafeFormat.h"
#include "framework/UiHooks.h"
#include "ui_UnitDataPdfDialog.h"

CUnitDataPdfDialog::CUnitDataPdfDialog(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::UnitDataPdfDialog>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CUnitDataPdfDialog::OnOK);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CUnitDataPdfDialog::reject);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it.
CUnitDataPdfDialog::~CUnitDataPdfDialog() = default;

QComboBox* CUnitDataPdfDialog::List() const
{
    return m_ui->ctl1000;
}

bool CUnitDataPdfDialog::OnInitDialog()
{
    m_list.m_languageIndex = QuorApp() ? QuorApp()->LanguageIndex : 0;
    UINT message = 0;
    if (!m_list.FindCollection(&message) || !m_list.Read(m_modelName, &message)) {
        QuorMessageBoxId(message, kMbOk);
        return false;
    }
    // Cleared so that a second call does not double the entries. Rows follow the order of m_list,
    // which lets OnOK pass the row number straight to DocumentPath.
    m_ui->ctl1000->clear();
    for (int i = 0; i < m_list.EntryCount(); ++i)
        m_ui->ctl1000->addItem(m_list.Caption(i));
    m_ui->ctl1000->setCurrentIndex(0);
    return true;
}

int CUnitDataPdfDialog::DoModal()
{
    if (!OnInitDialog())
        return kIdCancel;
    return CQuorDialog::DoModal();
}

void CUnitDataPdfDialog::OnOK()
{
    QString message;
    const QString path = m_list.DocumentPath(m_ui->ctl1000->currentIndex(), &message);
    // An empty path keeps the dialog open, with a message only if one was given.
    if (path.isEmpty()) {
        if (!message.isEmpty())
            QuorMessageBox(message, kMbOk);
        return;
    }
    QuorOpenOrTellWhere(path);
}

int CUnitDataPdfDialog::Run(void* data, QWidget* parent)
{
    CUnitDataPdfDialog dlg(parent);
    // The data must point to a QString; null leaves the model name empty.
    if (const auto* model = static_cast<const QString*>(data))
        dlg.SetModelName(*model);
    return dlg.DoModal();
}
