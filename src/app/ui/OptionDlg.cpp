/*
 * Lets the user pick nine units, each held as a radio index, and translates the indices to and
 * from two stores: the application's settings and the unit fields of a control system.
 * RunUnitOfMeasurement calls LoadUnits, runs the dialog and calls StoreUnits after OK. In between,
 * showEvent moves the members into the radio buttons and accept moves them back, so Cancel changes
 * neither store. The id lists in ToControls and FromControls must keep the same order, since the
 * position in a list is the stored index.
 */
#include "app/ui/OptionDlg.h"

#include <QPushButton>
#include "app/ui/ModalSeam.h"
#include "services/QuorPipingApp.h"
#include "app/ui/RadioGroups.h"
#include "document/Project.h"
#include "ui_OptionDlg.h"

COptionDlg::COptionDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::OptionDlg>())
{
    SetupForm(*m_ui);
    MakeExclusive(this, {1025, 1026});
    MakeExclusive(this, {1046, 1047});
    MakeExclusive(this, {1048, 1049, 1050});
    MakeExclusive(this, {1051, 1052});
    MakeExclusive(this, {1053, 1054});
    MakeExclusive(this, {1055, 1056, 1057, 1066, 1067});
    MakeExclusive(this, {1058, 1059});
    MakeExclusive(this, {1062, 1063, 1068});
    MakeExclusive(this, {1064, 1065, 1069});
    connect(m_ui->ctl1, &QPushButton::clicked, this, &COptionDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &COptionDlg::reject);
}

COptionDlg::~COptionDlg() = default;

void COptionDlg::showEvent(QShowEvent* event)
{
    // Done on show and not in the constructor, because the opener calls LoadUnits after
    // construction.
    ToControls();
    CQuorDialog::showEvent(event);
}

void COptionDlg::ToControls()
{
    SetRadioIndex({1025, 1026}, m_nPipeLength);
    SetRadioIndex({1046, 1047}, m_nDiameter);
    SetRadioIndex({1048, 1049, 1050}, m_nCapacity);
    SetRadioIndex({1051, 1052}, m_nTemperature);
    SetRadioIndex({1053, 1054}, m_nCharge);
    // The position counts, not the id: 1066 is index 3 and 1067 is index 4.
    SetRadioIndex({1055, 1056, 1057, 1066, 1067}, m_nWaterFlow);
    SetRadioIndex({1058, 1059}, m_nWaterDrop);
    SetRadioIndex({1062, 1063, 1068}, m_nAirFlow);
    SetRadioIndex({1064, 1065, 1069}, m_nAerwynFlow);
}

void COptionDlg::FromControls()
{
    // A negative index becomes 0, the first unit of the group, so no negative value reaches the
    // settings.
    m_nPipeLength = std::max(0, RadioIndex({1025, 1026}));
    m_nDiameter = std::max(0, RadioIndex({1046, 1047}));
    m_nCapacity = std::max(0, RadioIndex({1048, 1049, 1050}));
    m_nTemperature = std::max(0, RadioIndex({1051, 1052}));
    m_nCharge = std::max(0, RadioIndex({1053, 1054}));
    m_nWaterFlow = std::max(0, RadioIndex({1055, 1056, 1057, 1066, 1067}));
    m_nWaterDrop = std::max(0, RadioIndex({1058, 1059}));
    m_nAirFlow = std::max(0, RadioIndex({1062, 1063, 1068}));
    m_nAerwynFlow = std::max(0, RadioIndex({1064, 1065, 1069}));
}

void COptionDlg::accept()
{
    FromControls();
    CQuorDialog::accept();
}

void COptionDlg::LoadUnits(const CProject* p)
{
    CQuorPipingApp* app = QuorApp();
    int v = 0;
    if (app && app->GetUnitInch(&v))
        m_nDiameter = v != 0 ? 1 : 0;
    else if (p)
        m_nDiameter = p->m_unitInch ? 1 : 0;
    if (app && app->GetUnitFeet(&v))
        m_nPipeLength = v != 0 ? 1 : 0;
    else if (p)
        m_nPipeLength = p->m_unitFeet ? 1 : 0;
    int cal = 0, btu = 0;
    // Both settings must be present, else the control system's flags decide. When both flags are
    // set, kcal/h wins: cal 1 and btu 1 give index 1.
    if (app && app->GetUnitCal(&cal) && app->GetUnitBtu(&btu))
        m_nCapacity = cal ? 1 : (btu ? 2 : 0);
    else if (p)
        m_nCapacity = p->m_unitCal ? 1 : (p->m_unitBtu ? 2 : 0);
    // The flag is inverted, because index 0 stands for Celsius; the kg flag below works the same
    // way.
    if (app && app->GetUnitCelsius(&v))
        m_nTemperature = v ? 0 : 1;
    else if (p)
        m_nTemperature = p->m_unitCelsius ? 0 : 1;
    if (app && app->GetUnitKg(&v))
        m_nCharge = v ? 0 : 1;
    else if (p)
        m_nCharge = p->m_unitKg ? 0 : 1;
    if (app && app->GetUnitWaterFlow(&v)) {
        m_nWaterFlow = v;
    } else if (p) {
        const int* f = p->m_waterFlowUnit; // flags of the units 1 to 4
        // The second flag is tested first, so {1, 1, 0, 0} gives 2, not 1. No flag at all gives 0,
        // m3/h.
        m_nWaterFlow = f[1] ? 2 : (f[0] ? 1 : (f[2] ? 3 : (f[3] ? 4 : 0)));
    }
    if (app && app->GetUnitWaterDrop(&v))
        m_nWaterDrop = v;
    else if (p)
        m_nWaterDrop = p->m_waterDropPsi ? 1 : 0;
    // The two air flows are not read from the control system; without a setting they keep their
    // present value.
    if (app && app->GetUnitAirFlow(&v))
        m_nAirFlow = v;
    if (app && app->GetUnitAerwynFlow(&v))
        m_nAerwynFlow = v;
}

void COptionDlg::StoreUnits(CProject* p) const
{
    if (CQuorPipingApp* app = QuorApp()) {
        app->SetUnitInch(m_nDiameter == 1);
        app->SetUnitFeet(m_nPipeLength == 1);
        app->SetUnitCal(m_nCapacity == 1);
        app->SetUnitBtu(m_nCapacity == 2);
        app->SetUnitCelsius(m_nTemperature == 0);
        app->SetUnitKg(m_nCharge == 0);
        app->SetUnitWaterFlow(m_nWaterFlow);
        app->SetUnitWaterDrop(m_nWaterDrop);
        app->SetUnitAirFlow(m_nAirFlow);
        app->SetUnitAerwynFlow(m_nAerwynFlow);
    }
    // The settings are already written here, so the command also works without a control system.
    if (!p)
        return;
    p->m_unitInch = m_nDiameter == 1;
    p->m_unitFeet = m_nPipeLength == 1;
    p->m_unitCal = m_nCapacity == 1;
    p->m_unitBtu = m_nCapacity == 2;
    p->m_unitCelsius = m_nTemperature == 0;
    p->m_unitKg = m_nCharge == 0;
    // Index 3 gives {0, 0, 1, 0}, which LoadUnits reads back as 3; index 0 clears all four flags.
    for (int i = 0; i < 4; ++i)
        p->m_waterFlowUnit[i] = m_nWaterFlow == i + 1;
    p->m_waterDropPsi = m_nWaterDrop == 1;
}

bool RunUnitOfMeasurement(CProject* controlSystem, QWidget* parent)
{
    COptionDlg dlg(parent);
    dlg.LoadUnits(controlSystem);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return false;
    dlg.StoreUnits(controlSystem);
    return true;
}
