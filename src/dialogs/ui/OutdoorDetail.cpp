/*
 * Opens the detail dialog that fits the system's series on the attribute of its root unit, then
 * passes a changed model on to the device. Both branches prepare their dialog the same way:
 * system, attribute, starting choice for a unit without model, design condition flag, then the
 * modal run. A missing root or attribute, an unavailable model or a cancelled dialog ends with 0
 * before the device is touched.
 */
#include "dialogs/ui/OutdoorDetail.h"

#include "dialogs/ui/OutDoorUnitDlg.h"
#include "dialogs/ui/SetOutdoorDialog.h"
#include "document/Project.h"
#include "framework/UiHooks.h"
#include "model/Device.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

int COutdoorDetail::Open(CSystem* system, QWidget* parent)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    auto* attribute = root ? dynamic_cast<COutDoorAttribute*>(root->Attribute()) : nullptr;
    if (!attribute)
        return 0;
    CProject* project = system->GetProject();
    CDesignCondition* condition = project ? project->GetDesignCondition() : nullptr;
    const int perUnit = condition ? condition->m_perUnitTemperatures : 0;
    const QString type = system->GetTypeName();
    // Read before the dialog runs, because OK writes the attribute and the old name could no
    // longer be compared afterwards.
    const QString before = attribute->GetModelName();
    QString chosen;
    if (type.compare(QLatin1String("LH"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("LF"), Qt::CaseInsensitive) == 0) {
        CSetOutdoorDialog dlg(parent);
        dlg.m_pSystem = system;
        dlg.SetAttribute(attribute);
        if (before.isEmpty())
            dlg.SetModelName(QString());
        dlg.m_nDesignPanel = perUnit;
        if (dlg.DoModal() != kIdOk)
            return 0;
        chosen = dlg.GetModelName();
    } else {
        COutDoorUnitDlg dlg(parent);
        dlg.m_pSystem = system;
        dlg.SetAttribute(attribute);
        if (before.isEmpty())
            dlg.SetInitialSelection(type, QString(), QString());
        // Asked before DoModal, since it shows its own message and the dialog should then not
        // appear.
        if (dlg.IsModelUnavailable())
            return 0;
        dlg.m_nDesignConditionFlag = perUnit;
        if (dlg.DoModal() != kIdOk)
            return 0;
        chosen = dlg.GetModelName();
    }
    // A new model brings its item kind and, for the packaged and DLV series,
    // its own branches with it.
    if (!chosen.isEmpty() && chosen.compare(before, Qt::CaseInsensitive) != 0)
        root->SetModel(chosen);
    // Also reached when the model stayed the same, as other values of the attribute may have
    // changed.
    return 1;
}
