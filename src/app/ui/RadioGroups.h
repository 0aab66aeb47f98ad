#pragma once
#include <initializer_list>
#include <QAbstractButton>
#include <QButtonGroup>
#include "app/QuorDialog.h"

// The radio buttons of the controls, in index order, as one exclusive
// group whose ids are the indices (a missing control is skipped).
inline QButtonGroup* MakeRadioGroup(CQuorDialog* dialog, std::initializer_list<int> controls)
{
    auto* group = new QButtonGroup(dialog);
    int index = 0;
    for (int id : controls) {
        if (auto* b = dialog->ControlAs<QAbstractButton>(id))
            group->addButton(b, index);
        ++index;
    }
    return group;
}

// Checks the button of the index (none for an index outside the group).
inline void SetRadioIndex(QButtonGroup* group, int index)
{
    if (QAbstractButton* b = group->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

inline int RadioIndex(const QButtonGroup* group)
{
    return group->checkedId() < 0 ? 0 : group->checkedId();
}
