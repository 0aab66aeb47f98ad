/*
 * Keeps a tree of system rows whose check marks end pages, and derives the page numbers and a
 * combo box of pages from them. Fill builds the rows; a user's click reaches Renumber through
 * itemChanged, which rewrites the page column and then the combo box. m_filling is raised around
 * the code's own edits so that they do not start that chain. The combo box is only borrowed and
 * may be null.
 */
#include "autocad/ui/AcPageSettingLstCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include "autocad/AcDrawingPages.h"
#include "document/Project.h"
#include "framework/StringTable.h"
#include "systems/System.h"

CAcPageSettingLstCtrl::CAcPageSettingLstCtrl(QWidget* parent) : CInitListCtrl(parent)
{
    setRootIsDecorated(false);
    // The page feed is a check box and the page number centred: the plain
    // delegate draws both.
    setItemDelegateForColumn(kColumnFeed, new QStyledItemDelegate(this));
    setItemDelegateForColumn(kColumnPage, new QStyledItemDelegate(this));
    // Edits made by code emit itemChanged as well; the guard keeps Fill and the bulk check methods
    // from renumbering at each row.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (!m_filling && column == kColumnFeed)
            Renumber();
    });
}

void CAcPageSettingLstCtrl::Init(CProject* project, QComboBox* pageCombo)
{
    m_combo = pageCombo;
    // The columns are built once, so Init can run again for another project.
    if (GetColumnCount() < 3) {
        setColumnCount(0);
        InsertColumn(kColumnName, LoadQuorString(370), 100);
        InsertColumn(kColumnFeed, LoadQuorString(371), 68);
        InsertColumn(kColumnPage, LoadQuorString(372), 100);
        headerItem()->setTextAlignment(kColumnFeed, Qt::AlignCenter);
        headerItem()->setTextAlignment(kColumnPage, Qt::AlignCenter);
    }
    Fill(project);
}

void CAcPageSettingLstCtrl::Clear()
{
    m_filling = true;
    DeleteAllItems();
    m_filling = false;
    m_systemRows = 0;
    m_hasVentilationRow = false;
    if (m_combo)
        m_combo->clear();
}

void CAcPageSettingLstCtrl::Fill(CProject* project)
{
    Clear();
    if (!project)
        return;
    m_filling = true;
    const int n = project->GetAllSystemCount();
    auto addRow = [this](const QString& name, bool checked, int page, bool locked) {
        const int row = InsertItem(GetItemCount(), name);
        QTreeWidgetItem* item = topLevelItem(row);
        Qt::ItemFlags flags = item->flags() & ~Qt::ItemIsEditable;
        // A locked row loses only the user's access: SetChecked can still change its state.
        if (locked)
            flags &= ~Qt::ItemIsUserCheckable;
        else
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(kColumnFeed, checked ? Qt::Checked : Qt::Unchecked);
        item->setText(kColumnPage, QString::number(page));
        item->setTextAlignment(kColumnPage, Qt::AlignCenter);
    };
    // Page 1 fits each system row because only the last one starts checked: three systems read 1,
    // 1, 1 and a ventilation row after them 2.
    for (int i = 0; i < n; ++i)
        addRow(project->GetSystemName(i), i == n - 1, 1, i == n - 1);
    m_systemRows = n;
    if (project->HasAerwynWithGroupText()) {
        addRow(QStringLiteral("Aerwyn independent system"), true, n > 0 ? 2 : 1, true);
        m_hasVentilationRow = true;
    }
    m_filling = false;
    RebuildCombo();
    // After Clear the combo box had no selection, so RebuildCombo chose the last page; a fresh
    // list starts at the first.
    if (m_combo && m_combo->count() > 0)
        m_combo->setCurrentIndex(0);
}

bool CAcPageSettingLstCtrl::IsChecked(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->checkState(kColumnFeed) == Qt::Checked;
}

void CAcPageSettingLstCtrl::SetChecked(int row, bool checked)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setCheckState(kColumnFeed, checked ? Qt::Checked : Qt::Unchecked);
}

// Page ends are passed as one-based rows: checks on rows 0 and 2 give 1 and 3.
void CAcPageSettingLstCtrl::CollectPages(CAcDrawingPages& pages) const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (IsChecked(row))
            pages.AddPageEnd(row + 1);
}

void CAcPageSettingLstCtrl::CheckAll()
{
    m_filling = true;
    for (int row = 0; row < GetItemCount(); ++row)
        SetChecked(row, true);
    m_filling = false;
    Renumber();
}

void CAcPageSettingLstCtrl::UncheckAllButLast()
{
    m_filling = true;
    // The ventilation row lies past m_systemRows and so keeps its state too. Without systems the
    // bound is -1 and no row is touched.
    for (int row = 0; row < m_systemRows - 1; ++row)
        SetChecked(row, false);
    m_filling = false;
    Renumber();
}

// A row takes the current page before its check mark opens the next: with rows 1 and 2 of three
// checked, the pages are 1, 1, 2.
void CAcPageSettingLstCtrl::Renumber()
{
    m_filling = true;
    int page = 1;
    for (int row = 0; row < GetItemCount(); ++row) {
        topLevelItem(row)->setText(kColumnPage, QString::number(page));
        if (IsChecked(row))
            ++page;
    }
    m_filling = false;
    RebuildCombo();
}

void CAcPageSettingLstCtrl::RebuildCombo()
{
    if (!m_combo)
        return;
    // Read before clear(), which resets the index. The position is kept, not the page text.
    const int selected = m_combo->currentIndex();
    QStringList pages;
    for (int row = 0; row < GetItemCount(); ++row) {
        const QString p = GetItemText(row, kColumnPage);
        if (!pages.contains(p))
            pages.append(p);
    }
    m_combo->clear();
    m_combo->addItems(pages);
    if (pages.isEmpty())
        return;
    m_combo->setCurrentIndex(selected >= 0 && selected < pages.size() ? selected : int(pages.size()) - 1);
}
