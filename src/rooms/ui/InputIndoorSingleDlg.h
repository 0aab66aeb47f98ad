#pragma once
#include <memory>
#include "rooms/ui/IndoorPickerDlg.h"

namespace Ui {
class InputIndoorSingleDlg;
}

// "Single Input" (198) of the indoor-unit grid: adds one row, inserts rows
// before the selected one (every Add at the same index), or changes a row
// and closes with Apply.
class QUORGUI_API CInputIndoorSingleDlg : public CIndoorPickerDlg {
    Q_OBJECT
public:
    // Add mode.
    CInputIndoorSingleDlg(CInitIndoorRows* rows, QWidget* parent = nullptr);
    // Change mode for one valid row index.
    CInputIndoorSingleDlg(CInitIndoorRows* rows, int changeRow, QWidget* parent = nullptr);
    ~CInputIndoorSingleDlg() override;

    // The row index before which Add inserts; -1 appends. Set before showing.
    int m_nInsertPosition = -1;
    int ChangeRow() const { return m_nChangeRow; }

    void OnSelect();
    void OnAdd();

private:
    void Init();

    std::unique_ptr<Ui::InputIndoorSingleDlg> m_ui;
    int m_nChangeRow = -1;
};
