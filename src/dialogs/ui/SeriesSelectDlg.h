#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class SeriesSelectDlg;
}
class QButtonGroup;
class QPushButton;
class CQuorProjectDoc;

// What the series selection asks of the main frame and the system list.
class QUORGUI_API ISeriesSelectHost {
public:
    virtual ~ISeriesSelectHost();
    // The system list drops the system of its selected item.
    virtual void RemoveSelectedSystem() = 0;
    // The next switch to the control view runs without the document's checks.
    virtual void SetSkipChecksOnce() = 0;
    // Posts the switch to the control view (20146) to the main frame.
    virtual void PostControlView() = 0;
    // The system list ignores its next drag start.
    virtual void IgnoreNextSystemListDrag() = 0;
};

// "Series Select": what the current system of a new control system is. One
// button per series replaces the current system through the document; the
// two ventilation buttons start a ventilation-only layout in the control
// view; "Cancel" (as Escape) leaves the system as it is; "Exit" ends the
// program. Only what the catalogue offers in the sales area at the
// project's frequency is shown; mixed UL markets choose UL or non-UL.
class QUORGUI_API CSeriesSelectDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 205;
    static constexpr int kExitResult = 1299;
    enum : int {
        kK = 1101, kZv, kQ3, kZvq3, kWk, kWq3, kHvn, kDoa, kN, kLh, kLf, kGuhuNet, kGuhu, kTuNet, kTu, kDlvNet, kDlv,
        kAerwynNet, kAerwyn, kStandard, kUl, kNonUl, kExit, kCancel,
    };

    CSeriesSelectDlg(CQuorProjectDoc* doc, ISeriesSelectHost* host, QWidget* parent = nullptr);
    ~CSeriesSelectDlg() override;

    QPushButton* Button(int id) const;
    // 0 UL, 1 non-UL.
    int UlChoice() const { return m_nUlChoice; }
    void SetUlChoice(int choice);
    bool IsFullChoice() const { return m_fullChoice; }
    void OnExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void InitChoices();
    void OnUlChanged();
    void OnSeries(int id);
    void OnNetworkSeries(int id);
    void OnVentilation(bool withQBus);
    int PassedUlChoice() const;

    std::unique_ptr<Ui::SeriesSelectDlg> m_ui;
    CQuorProjectDoc* m_doc;
    ISeriesSelectHost* m_host;
    QButtonGroup* m_ulGroup = nullptr;
    int m_nUlChoice = 0;
    bool m_fullChoice = true;
    bool m_mixedUl = false;
};

// Runs the series selection for the document's current system; its result
// (kIdOk, kIdCancel or 1299).
QUORGUI_API int RunSeriesSelection(CQuorProjectDoc* doc, ISeriesSelectHost* host, QWidget* parent = nullptr);
