/*
 * Asks for a new group name and keeps it in a private record. The constructor copies the given
 * group and shows its name, accept refuses an empty or duplicate name, and GetResult assigns the
 * record to the target.
 */
#include "control/ui/GroupDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "framework/UiHooks.h"
#include "ui_GroupDlg.h"

CGroupDlg::CGroupDlg(QWidget* parent, const CGroup& group, const std::vector<CGroup*>* groups)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::GroupDlg>()), m_groups(groups)
{
    SetupForm(*m_ui);
    m_group.Assign(group);
    m_strName = m_group.GetName();
    m_ui->ctl1296->setMaxLength(40);
    m_ui->ctl1296->setText(m_strName);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CGroupDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CGroupDlg::reject);
}

CGroupDlg::~CGroupDlg() = default;

int CGroupDlg::GetResult(CGroup& target) const
{
    target.Assign(m_group);
    return 1;
}

void CGroupDlg::accept()
{
    m_strName = m_ui->ctl1296->text();
    if (m_strName.isEmpty()) {
        QuorMessageBoxId(kEmptyText, kMbOk | kMbIconError);
        return;
    }
    // Without a list, there is no duplicate test. m_group still bears the old name during this
    // loop, which is what lets an unchanged name pass, so SetName has to wait until the loop is
    // done.
    if (m_groups) {
        for (const CGroup* g : *m_groups) {
            // The group itself is the one of its own (unique) name.
            if (g && g->GetName() != m_group.GetName() && g->GetName() == m_strName) {
                QuorMessageBoxId(kDuplicateText, kMbOk | kMbIconError);
                return;
            }
        }
    }
    m_group.SetName(m_strName);
    CQuorDialog::accept();
}
