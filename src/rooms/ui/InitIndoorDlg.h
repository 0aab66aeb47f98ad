#pragma once
#include <array>
#include <memory>
#include <QMenu>
#include "app/ui/QuorDialog.h"
#include "dialogs/TypeNameTable.h"
#include "rooms/InitIndoorRow.h"

class CInitListCtrl;
class CQuorProjectDoc;
class QToolButton;
namespace Ui {
class InitIndoorDlg;
}

// "Indoor Unit Input Dialog" (197): every indoor unit of a new project as a
// row of a grid, added through the single and multi input, read from an
// indoor list, reordered, sorted and deleted. OK builds the project
// (CInitIndoorBuild); Skip leaves the document as it was.
class QUORGUI_API CInitIndoorDlg : public CQuorDialog {
    Q_OBJECT
public:
    enum Button : int { kSingle = 0, kMulti, kUp, kDown, kInsert, kDelete };
    enum SortColumn : int { kSortGroup = 0, kSortOutdoor, kSortControl };

    CInitIndoorDlg(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CInitIndoorDlg() override;

    CInitIndoorRows& Rows() { return m_rows; }
    CInitListCtrl* Grid() const;
    QToolButton* SmallButton(int button) const;
    int AutoPiping() const { return m_nAutoPiping; }
    int SortDirection(int column) const { return m_sortDirections[size_t(column)]; }

    // Refills the grid from the rows: after every change of the rows.
    void RefreshList();
    void OnSingleInput();
    void OnMultiInput();
    void OnInsert();
    void OnDoubleClick();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnHeaderClick(int column);
    void OnOpenCsvFile();
    void OnSkip();
    // The context menu for a right click on an item (or on none), states set.
    std::unique_ptr<QMenu> MakeContextMenu(bool onItem);
    // The first selected row and the rows selected, as the grid shows them.
    QList<int> SelectedRows() const;

    // Runs the dialog on the document (registered under its id).
    static int Run(void* doc, QWidget* parent);

    void accept() override;
    void reject() override;
    void done(int result) override;

private:
    void UpdateButtons();
    void RestorePlacement();
    void StorePlacement();
    void RunSingle(int insertPosition);
    void ShowContextMenu(const QPoint& pos);

    std::unique_ptr<Ui::InitIndoorDlg> m_ui;
    CQuorProjectDoc* m_doc;
    CInitIndoorRows m_rows;
    int m_nAutoPiping = 1;
    CTypeNameTable m_typeNames;
    std::array<int, 3> m_sortDirections = {0, 0, 0};
    int m_nHighestCount = 0;
    bool m_stored = false;
};
