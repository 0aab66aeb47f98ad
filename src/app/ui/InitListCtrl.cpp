/*
 * Shows a flat, multi-column list whose rows carry red and blue marks, and offers access by row
 * and column number on top of QTreeWidget. The marks live in two lists beside the items, and the
 * delegate looks them up by row number at each paint, so changing them needs a repaint but no
 * change to the items. Column widths follow two rules: a heading is not cut when its column is
 * inserted with a positive width, and columns registered through KeepColumnWhole grow as their
 * texts are set.
 */
#include "app/ui/InitListCtrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Space before each cell's text, and as much kept after it where a column
// widens to its entries.
constexpr int kTextIndent = 5;

// A mark list may be shorter than the list of rows; rows past its end count as unmarked.
bool Marked(const QList<int>& marks, int row)
{
    return row >= 0 && row < marks.size() && marks[row] == 1;
}

// Paints every cell itself: the marker colours are the list's meaning, so
// no style may tint them.
class CMarkerDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent, so the delegate goes with it and m_list stays valid.
    explicit CMarkerDelegate(CInitListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        QColor fill, text;
        if (selected) {
            // The Active group is named outright, so a selected row keeps its full colours when
            // the list loses the focus.
            fill = pal.color(QPalette::Active, QPalette::Highlight);
            text = pal.color(QPalette::Active, QPalette::HighlightedText);
        } else if (m_list->IsRedMarked(row)) {
            fill = CInitListCtrl::RedMarker();
            text = Qt::black;
        } else if (m_list->IsBlueMarked(row)) {
            fill = CInitListCtrl::BlueMarker();
            text = Qt::black;
        } else {
            fill = pal.color(QPalette::Base);
            text = pal.color(QPalette::Text);
        }
        painter->save();
        painter->fillRect(option.rect, fill);
        // Clipped to the cell, since a text longer than the column would run into the next one.
        painter->setClipRect(option.rect);
        painter->setFont(option.font);
        painter->setPen(text);
        painter->drawText(option.rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    CInitListCtrl* m_list;
};
} // namespace

CInitListCtrl::CInitListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    // The last column keeps the width it is given instead of filling the rest of the view.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setItemDelegate(new CMarkerDelegate(this));
}

void CInitListCtrl::SetRedMarks(const QList<int>& marks)
{
    m_redMarks = marks;
    RefreshMarks();
}

void CInitListCtrl::SetBlueMarks(const QList<int>& marks)
{
    m_blueMarks = marks;
    RefreshMarks();
}

bool CInitListCtrl::IsRedMarked(int row) const
{
    return Marked(m_redMarks, row);
}

bool CInitListCtrl::IsBlueMarked(int row) const
{
    return Marked(m_blueMarks, row);
}

void CInitListCtrl::RefreshMarks()
{
    // The view's contents are drawn on its viewport, so that is the widget to repaint.
    viewport()->update();
}

int CInitListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    const int count = columnCount();
    column = qBound(0, column, count);
    QStringList labels;
    // The labels are collected before the column count changes and set again afterwards with the
    // new heading in place.
    for (int i = 0; i < count; ++i)
        labels << headerItem()->text(i);
    labels.insert(column, heading);
    setColumnCount(count + 1);
    // Existing cells move one column to the right.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = topLevelItem(r);
        // Runs from the right so that no text is overwritten before it is copied. Inserting at 1
        // into three columns copies 2 to 3, then 1 to 2, and then blanks 1.
        for (int c = count; c > column; --c)
            item->setText(c, item->text(c - 1));
        item->setText(column, QString());
    }
    setHeaderLabels(labels);
    // A negative width, the default, leaves the header's own default width.
    if (width >= 0) {
        // Never narrower than its heading: a cut heading ("Cooling Dry
        // Bu...") names no column; the list scrolls sideways instead. A
        // column of no width is one kept out of sight.
        const int margin = header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
        int heading = 0;
        // A heading may have several lines; the widest one counts.
        for (const QString& line : headerItem()->text(column).split(QLatin1Char('\n')))
            heading = std::max(heading, header()->fontMetrics().horizontalAdvance(line));
        // With a heading 80 pixels wide and a margin of 4, a width of 50 becomes 89, while a width
        // of 0 stays 0.
        setColumnWidth(column, width > 0 && heading > 0 ? std::max(width, heading + 2 * margin + 1) : width);
    }
    return column;
}

void CInitListCtrl::WidenColumnToEntries(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    int text = 0;
    for (int r = 0; r < topLevelItemCount(); ++r)
        text = std::max(text, fontMetrics().horizontalAdvance(topLevelItem(r)->text(column)));
    // A column whose cells are all empty keeps its width.
    if (text > 0)
        setColumnWidth(column, std::max(columnWidth(column), kTextIndent + text + kTextIndent));
}

void CInitListCtrl::KeepColumnWhole(int column)
{
    // The number is kept even if the column does not exist yet; the call below then does nothing,
    // and the column widens later as its cells are set.
    if (!m_wholeColumns.contains(column))
        m_wholeColumns.append(column);
    WidenColumnToEntries(column);
}

// The mark lists are not shifted here or in DeleteItem, so their owner must keep them in step with
// the rows.
int CInitListCtrl::InsertItem(int row, const QString& text)
{
    row = qBound(0, row, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    insertTopLevelItem(row, item);
    // The first column's text comes with the row: kept whole as any other.
    if (m_wholeColumns.contains(0) && !text.isEmpty())
        setColumnWidth(0, std::max(columnWidth(0), kTextIndent + fontMetrics().horizontalAdvance(text) + kTextIndent));
    return row;
}

bool CInitListCtrl::SetItemText(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    // Only the new text is measured, which spares a pass over all rows for each cell. The column
    // does not shrink when a long text is replaced by a shorter one.
    if (m_wholeColumns.contains(column) && !text.isEmpty())
        setColumnWidth(column, std::max(columnWidth(column), kTextIndent + fontMetrics().horizontalAdvance(text) + kTextIndent));
    return true;
}

QString CInitListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && column >= 0 ? item->text(column) : QString();
}

bool CInitListCtrl::DeleteItem(int row)
{
    // A row that does not exist gives null here, which makes the answer false.
    QTreeWidgetItem* item = takeTopLevelItem(row);
    delete item;
    return item != nullptr;
}

int CInitListCtrl::GetSelectedRow() const
{
    for (int r = 0; r < topLevelItemCount(); ++r) {
        if (topLevelItem(r)->isSelected())
            return r;
    }
    return -1;
}

// A row that does not exist leaves nothing selected.
void CInitListCtrl::SelectRow(int row)
{
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        setCurrentItem(item);
    }
}
