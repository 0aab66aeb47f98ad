#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"

namespace Ui {
class IndoorUnitOptionalDlg;
}
class CDevice;
class CDeviceAttribute;

// The controller arrangement's short dialog for one placed indoor unit: the
// model shown, the description (with its input history) and the Q-BUS
// address edited. On kIdOk the attribute's description and addresses (or
// the address device's) have been written.
class QUORGUI_API CIndoorUnitOptionalDlg : public CQuorDialog {
    Q_OBJECT
public:
    CIndoorUnitOptionalDlg(QWidget* parent, CDeviceAttribute* attribute);
    ~CIndoorUnitOptionalDlg() override;

    void OnInitDialog();
    int DoModal();

    // Set by the caller: a device whose attribute holds the address instead
    // of the unit's own (the outdoor unit of some "TU" systems), and 0 to
    // hide the address row.
    CDevice* m_pAddressDevice = nullptr;
    int m_nShowAddress = 1;

    QString m_strModel;
    QString m_strDescription;
    int m_nAddress = -1;

    void accept() override;

private:
    std::unique_ptr<Ui::IndoorUnitOptionalDlg> m_ui;
    CDeviceAttribute* m_pAttribute;
    bool m_initialised = false;
};
