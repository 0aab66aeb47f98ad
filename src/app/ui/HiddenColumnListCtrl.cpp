/*
 * Stops the user from dragging protected columns by giving their header sections the Fixed resize
 * mode.
 */
#include "app/ui/HiddenColumnListCtrl.h"

#include <QHeaderView>

CHiddenColumnListCtrl::CHiddenColumnListCtrl(QWidget* parent) : CInitListCtrl(parent)
{
    // A column can be protected before it exists: its number is kept and applied once the header
    // has that section.
    connect(header(), &QHeaderView::sectionCountChanged, this, [this] { ApplyResizeModes(); });
}

void CHiddenColumnListCtrl::AddHiddenColumn(int column)
{
    if (!m_hidden.contains(column))
        m_hidden.append(column);
    ApplyResizeModes();
}

int CHiddenColumnListCtrl::OnBeginTrack(int column) const
{
    return m_hidden.contains(column) ? 1 : 0;
}

void CHiddenColumnListCtrl::ApplyResizeModes()
{
    QHeaderView* h = header();
    for (int c = 0; c < h->count(); ++c)
        h->setSectionResizeMode(c, OnBeginTrack(c) ? QHeaderView::Fixed : QHeaderView::Interactive);
}
