#pragma once
#include <QColor>
#include <QList>
#include <QTreeWidget>
#include "GuiExport.h"

// A report list whose rows the owning dialog can mark red or blue (row i is
// marked when element i of the marker list exists and is 1; red wins). A
// selected row shows the selection colours whatever its marks; every cell's
// text starts 5 pixels from its left edge.
class QUORGUI_API CInitListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CInitListCtrl(QWidget* parent = nullptr);

    // The marker fills, for the legends that explain them. Both carry black
    // text; the blue is lightened so that the text stays readable on it.
    static QColor RedMarker() { return QColor(255, 0, 0); }
    static QColor BlueMarker() { return QColor(80, 80, 255); }

    // The markers, one element per row; call RefreshMarks after changing them.
    QList<int>& RedMarks() { return m_redMarks; }
    QList<int>& BlueMarks() { return m_blueMarks; }
    const QList<int>& RedMarks() const { return m_redMarks; }
    const QList<int>& BlueMarks() const { return m_blueMarks; }
    void SetRedMarks(const QList<int>& marks);
    void SetBlueMarks(const QList<int>& marks);
    bool IsRedMarked(int row) const;
    bool IsBlueMarked(int row) const;
    void RefreshMarks();

    // Columns and rows as a report list numbers them.
    int InsertColumn(int column, const QString& heading, int width = -1);
    int GetColumnCount() const { return columnCount(); }
    void SetColumnWidth(int column, int width) { setColumnWidth(column, width); }
    int GetColumnWidth(int column) const { return columnWidth(column); }
    // Widens the column, never narrows it, until each of its cells shows its
    // text whole: for columns of catalogue names a user must read entire.
    void WidenColumnToEntries(int column);
    // The column is widened so from now on, as each of its cells is set:
    // every grid of model names shows each name whole.
    void KeepColumnWhole(int column);
    // Inserts a row (clamped to the end) and answers its index.
    int InsertItem(int row, const QString& text);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteItem(int row);
    void DeleteAllItems() { clear(); }
    // The first selected row, -1 when none.
    int GetSelectedRow() const;
    void SelectRow(int row);

private:
    QList<int> m_redMarks;
    QList<int> m_blueMarks;
    QList<int> m_wholeColumns;
};
