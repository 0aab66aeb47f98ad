#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class PipeDlg;
}
class CDeviceAttribute;
class CSystem;

// Edits the length and bends of one pipe of the diagram, kept in the
// attribute of the device the pipe feeds, and in the replacement series
// which existing pipe sizes are reused. The caller sets the pipe position,
// the system and the replacement mode, then the attribute; on kIdOk the
// attribute holds the new values.
class QUORGUI_API CPipeDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CPipeDlg(QWidget* parent = nullptr);
    ~CPipeDlg() override;

    void SetAttribute(CDeviceAttribute* attribute);
    void OnInitDialog();
    int DoModal();

    CSystem* m_pSystem = nullptr;
    // -1 the attribute's own pipe; 0 an outdoor unit's second circuit; 1 an
    // indoor unit's joint pipe (others: the own pipe).
    int m_nPipePosition = -1;
    // -1 no existing-pipe rows; 0 outdoor, 1 indoor, 2 any other device.
    int m_nReplaceMode = -1;

    double m_dLength = 0.0;       // metres
    int m_nBends = 0;
    double m_dLiquidSize = 0.0;   // existing sizes, mm
    double m_dGasSize = 0.0;

    void accept() override;

private:
    bool HandlesSizes() const { return m_nPipePosition == -1 && m_nReplaceMode != -1; }

    std::unique_ptr<Ui::PipeDlg> m_ui;
    CDeviceAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
