#pragma once
#include <initializer_list>
#include <QAbstractButton>
#include <QButtonGroup>
#include "app/ui/QuorDialog.h"

// Makes the radio buttons of the controls one exclusive group, so groups
// that share a parent widget do not clear each other.
inline void MakeExclusive(CQuorDialog* dialog, std::initializer_list<int> controls)
{
    auto* group = new QButtonGroup(dialog);
    for (int id : controls) {
        if (auto* b = dialog->ControlAs<QAbstractButton>(id))
            group->addButton(b);
    }
}
