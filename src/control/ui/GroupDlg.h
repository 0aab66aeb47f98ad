#pragma once
#include <memory>
#include <vector>
#include "app/ui/QuorDialog.h"
#include "control/Group.h"

namespace Ui {
class GroupDlg;
}

// Renames a group of the control system. The record keeps only the name
// and number of the group given; the duplicate test skips the group of the
// record's number, so the caller numbers the list's groups first.
class QUORGUI_API CGroupDlg : public CQuorDialog {
    Q_OBJECT
public:
    enum : UINT { kEmptyText = 261, kDuplicateText = 263 };
    CGroupDlg(QWidget* parent, const CGroup& group, const std::vector<CGroup*>* groups = nullptr);
    ~CGroupDlg() override;

    // Name and number into the target; 1.
    int GetResult(CGroup& target) const;
    const CGroup& Record() const { return m_group; }
    void accept() override;

private:
    std::unique_ptr<Ui::GroupDlg> m_ui;
    CGroup m_group;
    QString m_strName;
    const std::vector<CGroup*>* m_groups = nullptr;
};
