// The power-supply unit of a control system's centralized-control line.
#include "document/Project.h"

#include "document/ACPowerSupplyParser.h"
#include "control/SystemController.h"
#include "systems/System.h"

namespace {
// Decides whether the control line needs a power-supply unit and keeps the stored model and the
// not-used flag in step with the controllers. The update settles central controllers and the own
// adapter first, and asks the applicability test only when no system supplies the line.
constexpr int kOwnAdapterKind = 83;
} // namespace

int CProject::IsPowerSupplyUnitApplicable()
{
    NumberIndoorUnits();
    CACPowerSupplyParser parser;
    const int load = parser.GetControlLineLoad(this);
    int a = m_ownController && m_ownController->GetItemKind() == kOwnAdapterKind ? 1 : 0;
    int b = 0;
    // A later controller overrides an earlier one.
    for (const CSystemController* c : m_systemControllers) {
        if (c->m_nConnection != 2)
            continue;
        switch (c->GetItemKind()) {
        case 82:
        case 105: a = 1; break;
        case 32:
        case 79:
        case 130: a = 0; break;
        case 218:
        case 219: b = 1; break;
        default: break;
        }
    }
    if (load > 0)
        return a == 0 ? 1 : 0;
    // Without load, one system of another type rules the unit out, and a project without systems
    // gives 0.
    bool packagedOnQBus = false;
    for (const auto& s : m_systems) {
        if (!s->IsGuHuTuOrDlv())
            return 0;
        packagedOnQBus = packagedOnQBus || s->GetNetworkFlag() == 1;
    }
    return packagedOnQBus && a == 0 && !m_ownController && b == 0 ? 1 : 0;
}

void CProject::UpdatePowerSupplyUnit()
{
    bool large = false, central = false;
    for (const CSystemController* c : m_systemControllers) {
        const int kind = c->GetItemKind();
        if (kind == 79 || kind == 130)
            large = central = true;
        else if (kind == 32 || kind == 82 || kind == 105)
            central = true;
    }
    if (central || (m_ownController && m_ownController->GetItemKind() == kOwnAdapterKind)) {
        m_powerSupplyModel = large ? 0 : 1;
        m_powerSupplyNotUsed = 0;
        return;
    }
    // The flag is only cleared here; otherwise it keeps its value.
    if (!CACPowerSupplyParser::GetSupplyingSystem(this) && IsPowerSupplyUnitApplicable())
        m_powerSupplyNotUsed = 0;
}
