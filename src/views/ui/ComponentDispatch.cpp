#include "views/ui/PipingViewWidget.h"

#include "systems/SystemFamily.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "dialogs/ui/BranchBoxDlg.h"
#include "dialogs/ui/BranchUnitDlg.h"
#include "dialogs/ui/DVParentUnitDlg.h"
#include "dialogs/ui/DVSlaveUnitDlg.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "dialogs/ui/MultiDistributionDlg.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "dialogs/ui/SetOutdoorDialog.h"
#include "dialogs/ui/PipeDlg.h"
#include "document/DocumentStrings.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/UiHooks.h"
#include "model/BranchBoxAttribute.h"
#include "model/DVControllerAttribute.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "catalogue/ItemKind.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"
#include "systems/SystemDOA.h"
#include "systems/SystemQ3.h"
#include "systems/UnitEditing.h"
#include "views/ui/MouseUI.h"

// The component dialog of the selected device: the dialog of its kind runs
// on a copy of its attribute (or, for units and pipes, on its own), and OK
// puts the result back in place or through a replacement.

namespace {
// A device's own pipe length and bends, taken before a dialog shows the
// pipe's above it in their place: an OK that did not change them, or a
// Cancel, puts them back, so the device keeps what it had.
class KeptLength {
public:
    explicit KeptLength(const CDeviceAttribute& a) : m_length(a.m_dPipeLength), m_bends(a.m_nBends) {}
    void PutBack(CDeviceAttribute& a) const
    {
        a.m_dPipeLength = m_length;
        a.m_nBends = m_bends;
    }

private:
    double m_length;
    int m_bends;
};

bool SameLength(const CDeviceAttribute& a, const CDeviceAttribute& b)
{
    return a.m_dPipeLength == b.m_dPipeLength && a.m_nBends == b.m_nBends;
}

bool Is(const CDevice* d, int mask)
{
    return d && (d->GetDeviceType() & mask) != 0;
}

// Where the pipe into a component is recorded: the main pipe, else its own.
CDeviceAttribute* PipeHolder(CSystem* s, CDevice* d)
{
    CDeviceAttribute* main = MainPipeAttribute(*s, d);
    return main ? main : d->GetAttribute();
}

const COutDoorSpec* OutdoorRecord(CDeviceSpec* spec)
{
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(spec) : nullptr;
}

// Which length of the attribute the pipe dialog edits: the circuit of a
// packaged outdoor unit's pipe, a DOA unit's joint pipe, else the pipe's own.
int PipePosition(CDevice* pipe, CSystem* s)
{
    auto* p = dynamic_cast<CPipeDevice*>(pipe);
    CDevice* fed = p ? p->GetFedDevice() : nullptr;
    if ((s->IsTypeName("LH") || s->IsTypeName("LF")) && Is(fed, kDeviceTypeOutdoor)) {
        const CDeviceAttribute* a = fed->GetAttribute();
        const CSetsubiVuvSpec* set = a ? GetPackagedUnitCatalogue()->FindByModel(a->m_strModelName) : nullptr;
        CPipeArray* pipes = fed->GetPipes();
        if (set && set->m_circuitCount > 1 && pipes)
            for (size_t i = 0; i < pipes->size(); ++i)
                if ((*pipes)[i].get() == p)
                    return int(i);
    }
    if (s->IsTypeName("DOA") && pipe->GetDeviceType() == kDeviceTypePipeJoint)
        return 1;
    return -1;
}

// The existing-pipe rows of the replacement line: by what the pipe feeds,
// none on a branch controller's port below a main controller.
int ReplaceMode(CDevice* pipe, CSystem* s)
{
    if (!IsZvFamilySeries(s->GetTypeName()))
        return -1;
    const COutDoorSpec* outdoor = OutdoorRecord(s->GetRoot() ? s->GetRoot()->LookupSpec() : nullptr);
    auto* p = dynamic_cast<CPipeDevice*>(pipe);
    CDevice* fed = p ? p->GetFedDevice() : nullptr;
    if (!outdoor || !outdoor->m_replacementPipeCheck || !fed)
        return -1;
    if (fed->GetPortFlag()) {
        for (CDevice* up = fed->GetParent(); up; up = up->GetParent())
            if (Is(up, kDeviceTypeMainController))
                return -1;
    }
    if (Is(fed, kDeviceTypeOutdoor))
        return 0;
    return Is(fed, kDeviceTypeIndoor) ? 1 : 2;
}

int PerSystemConditions(CSystem* s)
{
    CProject* p = s->GetProject();
    CDesignCondition* c = p ? p->GetDesignCondition() : nullptr;
    return c ? c->m_perUnitTemperatures : 0;
}

} // namespace

void CPipingViewWidget::RegeneratePackagedSystem(CSystem* s, const QString& model)
{
    CDevice* root = s->GetRoot();
    CProject* project = s->GetProject();
    // Copied first: removing a child may rebuild the list.
    const std::vector<CDevice*> children(root->GetChildren()->begin(), root->GetChildren()->end());
    for (CDevice* child : children)
        s->RemoveDevice(child, 0, 1, 0);
    s->PurgeIndoorBox();
    if (project)
        project->PruneEmptyGroups();
    CDeviceArray* places = root->GetChildren();
    if (places->empty())
        return;
    CRect first = (*places)[0]->Rect();
    first.bottom = first.top + 16;

    const CSetsubiVuvSpec* set = GetPackagedUnitCatalogue()->FindByModel(model);
    if (!set || set->m_secondCount <= 0 || !project)
        return;
    const QString indoorModel = set->GetSecondListName(0);
    int kind = GetItemKindOfModelAndKind(indoorModel, kSpecIndoor);
    // Only a model with its own record is written on the units: a file
    // naming one without would not open again.
    const bool named = kind >= 0;
    // An indoor model without its own record takes the kind of the set's units.
    if (kind < 0)
        kind = ItemKeyToKind(set->m_itemKey);
    if (kind < 0)
        return;
    std::vector<std::unique_ptr<CIndoorDevice>> units;
    for (int i = 0; i < set->m_secondCount; ++i) {
        std::unique_ptr<CDevice> d(CreateDevice(s, nullptr, kind, first, indoorModel));
        if (!dynamic_cast<CIndoorDevice*>(d.get()))
            return;
        // Without its model the unit counts for nothing in the check.
        if (named)
            d->GetAttribute()->SetModelName(indoorModel);
        units.emplace_back(static_cast<CIndoorDevice*>(d.release()));
    }
    // The set's units form one group named by the first free number.
    int number = 1;
    auto taken = [project](int n) {
        for (int i = 0; i < project->GetGroupCount(); ++i)
            if (project->GetGroup(i)->GetName() == QString::number(n))
                return true;
        return false;
    };
    while (taken(number))
        ++number;
    auto owned = std::make_unique<CGroup>();
    owned->SetName(QString::number(number));
    CGroup* group = project->InsertGroup(project->GetGroupCount(), std::move(owned));
    for (auto& unit : units) {
        if (group)
            group->AddIndoorUnit(unit.get());
        s->AppendToIndoorBox(std::move(unit));
    }
    if (set->m_secondCount != 1)
        return;
    // One indoor unit: it goes under the outdoor unit at once.
    CIndoorDevice* unit = s->GetIndoorBoxUnit(s->GetIndoorBoxCount() - 1);
    CRect r = first;
    if (set->m_pairedCount >= 2) {
        r.bottom += (set->m_pairedCount - 1) * 41;
        unit->GetAttribute()->m_nLayoutValue = 385;
    }
    unit->SetPlacement(s, root, r);
    unit->IndoorAttribute()->SetPlaced(1);
    root->ReplaceChild(0, unit);
}

int CPipingViewWidget::OpenOutdoorDialog(CSystem* s, int mode)
{
    Q_UNUSED(mode);
    CDevice* root = s->GetRoot();
    auto* attribute = dynamic_cast<COutDoorAttribute*>(root ? root->GetAttribute() : nullptr);
    if (!attribute)
        return 0;
    const QString series = s->GetTypeName();
    const QString previous = attribute->GetModelName();
    QString chosen;
    const bool packaged = IsOneOfNoCase(series, {"LH", "LF"});

    if (packaged) {
        CSetOutdoorDialog dlg(window());
        dlg.m_pSystem = s;
        dlg.SetAttribute(attribute);
        dlg.m_nDesignPanel = PerSystemConditions(s);
        if (dlg.DoModal() != kIdOk)
            return 0;
        chosen = dlg.GetModelName();
        if (chosen.compare(previous, Qt::CaseInsensitive) != 0)
            RegeneratePackagedSystem(s, chosen);
        root->SetModel(chosen);
    } else {
        COutDoorUnitDlg dlg(window());
        dlg.m_pSystem = s;
        dlg.SetAttribute(attribute);
        if (previous.isEmpty())
            dlg.SetInitialSelection(series, QString(), QString());
        if (dlg.IsModelUnavailable())
            return 0;
        dlg.m_nDesignConditionFlag = PerSystemConditions(s);
        if (dlg.DoModal() != kIdOk)
            return 0;
        chosen = dlg.GetModelName();
        CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
        const COutDoorSpec* now = catalogue ? OutdoorRecord(catalogue->FindByModelAndKind(chosen, kSpecOutdoor)) : nullptr;
        const COutDoorSpec* before = catalogue ? OutdoorRecord(catalogue->FindByModel(previous)) : nullptr;
        if (series.compare(QLatin1String("DLV"), Qt::CaseInsensitive) == 0 && now && before
            && now->m_dlvFlag != before->m_dlvFlag) {
            const std::vector<CDevice*> children(root->GetChildren()->begin(), root->GetChildren()->end());
            for (CDevice* child : children)
                s->RemoveDevice(child, 0, 1, 0);
        }
        root->SetModel(chosen);
        if (series.compare(QLatin1String("DOA"), Qt::CaseInsensitive) == 0 && (!before || !now || before->m_series != now->m_series))
            if (auto* doa = dynamic_cast<CSystemDOA*>(s))
                doa->BuildFromOutdoorModel();
        CProjectProperty* property = s->GetProject() ? s->GetProject()->GetProjectProperty() : nullptr;
        if (IsQ3FamilySeries(series) && property && property->m_refrigerant == 3 && now
            && !IsRestrictedOutdoorCode(now->m_outdoorCode) && (!before || IsRestrictedOutdoorCode(before->m_outdoorCode)))
            s->RebuildControllers(0);
        if (now && now->m_coolingOnly == 1) {
            s->SetShowCapacityCooling(1);
            s->SetShowCapacityHeating(0);
            s->SetShowCapacityBoth(0);
            s->SetShowAddresses(0);
        }
    }
    // The dialog also opens by itself as a system is shown, before this view
    // took it (the first system of another control system): its OK lays the
    // system out and measures it in the view, as every other OK does.
    if (s->GetView() != this)
        s->AttachView(this);
    s->SetAutoSelectRequest(0);
    s->LoadOutdoorTotals();
    s->Relayout();
    // What the palette offers may follow the model (N's branch boxes).
    if (m_hooks.showPaletteFor)
        m_hooks.showPaletteFor(series);
    RefreshAfterEdit(1);
    s->Recalculate(root, 1);
    viewport()->update();
    // A water-cooled set needs the inlet water temperature: asked once per
    // control system, and only while the conditions are project-wide.
    CProject* project = s->GetProject();
    if (packaged && m_doc && project && !project->m_hasWaterCooledSystem && IsWaterCooledSystem(s)) {
        if (PerSystemConditions(s) == 0) {
            QuorMessageBoxId(doc_strings::kSetInletWater, kMbOk);
            if (!m_doc->EditProjectProperty())
                return 1;
        }
        project->m_hasWaterCooledSystem = 1;
    }
    return 1;
}

CDevice* CPipingViewWidget::ReplaceOrUpdate(CDevice* old, CDeviceAttribute* copy, const QString& model)
{
    // The same model keeps the device and the units below it (their
    // numbers, groups and places in the box); only another one replaces it.
    const QString before = old->GetAttribute() ? old->GetAttribute()->GetModelName() : QString();
    if (!before.isEmpty() && before.compare(model, Qt::CaseInsensitive) == 0) {
        copy->SetModelName(before);
        old->SetAttribute(copy);
        return old;
    }
    return ReplaceWithCopy(old, copy, model);
}

CDevice* CPipingViewWidget::ReplaceWithCopy(CDevice* old, CDeviceAttribute* copy, const QString& model)
{
    CSystem* s = CurrentSystem();
    const int kind = GetItemKindOfModel(model);
    CDevice* created = CreateDevice(s, old->GetParent(), kind >= 0 ? kind : copy->GetItemKind(), old->Rect(), model);
    created->SetAttribute(copy);
    created->SetModel(model);
    m_mouse->Select(created);
    s->ReplaceDevice(created, old, 1, 0);
    return created;
}

int CPipingViewWidget::OpenComponentDialog(int mode)
{
    CSystem* s = CurrentSystem();
    CDevice* d = m_mouse ? m_mouse->GetCurrent() : nullptr;
    if (!s || !d)
        return 0;
    s->SetCommandTarget(d);
    QWidget* parent = window();
    const int type = d->GetDeviceType();
    CDevice* result = nullptr;
    bool relayout = true;

    if (type == kDeviceTypeOutdoor) {
        return m_hooks.openOutdoorDetail ? m_hooks.openOutdoorDetail(s) : OpenOutdoorDialog(s, mode);
    } else if (type & (kDeviceTypeHeader | kDeviceTypeJoint | kDeviceTypeDistribution)) {
        std::unique_ptr<CDeviceAttribute> copy(d->GetAttribute()->Clone());
        CBranchUnitDlg dlg(parent);
        CDeviceAttribute* main = MainPipeAttribute(*s, d);
        // The copy becomes the device's attribute: what is kept on the device goes there.
        CDeviceAttribute* holder = main ? main : copy.get();
        const KeptLength own(*copy);
        copy->m_dPipeLength = holder->m_dPipeLength;
        copy->m_nBends = holder->m_nBends;
        dlg.SetAttribute(copy.get());
        dlg.m_pSystem = s;
        dlg.m_nMode = mode;
        dlg.m_pDevice = d;
        dlg.SetSeriesTypeName(s->GetTypeName());
        if (CProjectProperty* p = s->GetProject() ? s->GetProject()->GetProjectProperty() : nullptr)
            dlg.m_nRefrigerant = p->m_refrigerant;
        dlg.m_dLiquidSize = ChosenLiquidSize(*holder);
        dlg.m_dGasSize = ChosenGasSize(*holder);
        dlg.m_nLiquidStatus = holder->m_nLiquidMark;
        dlg.m_nGasStatus = holder->m_nGasMark;
        if (main) {
            dlg.m_nHeaderLimitCheck = 1;
            const COutDoorSpec* outdoor = OutdoorRecord(d->GetParent()->LookupSpec());
            if (outdoor && Is(d, kDeviceTypeDistribution))
                dlg.m_nOutdoorBranchLimit = outdoor->m_maxDistributionBranches;
        }
        if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
            return 0;
        const QString model = dlg.GetModelName();
        const int kind = GetItemKindOfModel(model);
        const bool swap = (Is(d, kDeviceTypeHeader) && IsJointKind(kind)) || (Is(d, kDeviceTypeJoint) && IsHeaderKind(kind));
        const bool typed = !SameLength(*copy, *holder);
        holder->m_dPipeLength = copy->m_dPipeLength;
        holder->m_nBends = copy->m_nBends;
        if (!typed)
            own.PutBack(*copy);
        WriteChosenPipeSizes(holder, dlg.m_dLiquidSize, dlg.m_dGasSize);
        if (swap) {
            result = ReplaceWithCopy(d, copy.release(), model);
            relayout = false;
        } else {
            copy->SetModelName(model);
            d->SetAttribute(copy.release());
            d->SetModel(model);
            result = d;
        }
    } else if (type == kDeviceTypeIndoor) {
        CInDoorUnitDlg dlg(parent);
        auto* a = static_cast<CIndoorAttribute*>(d->GetAttribute());
        CDeviceAttribute* holder = PipeHolder(s, d);
        const KeptLength own(*a);
        a->m_dPipeLength = holder->m_dPipeLength;
        a->m_nBends = holder->m_nBends;
        // The system first: the unit's series, which decides the rows shown, is the system's.
        dlg.m_pSystem = s;
        dlg.SetAttribute(a);
        dlg.m_nMode = mode;
        dlg.DesignConditionMode = PerSystemConditions(s);
        dlg.m_pTargetDevice = d;
        dlg.m_dExistingLiquidDiameter = ChosenLiquidSize(*holder);
        dlg.m_dExistingGasDiameter = ChosenGasSize(*holder);
        dlg.m_nLiquidReuseStatus = holder->m_nLiquidMark;
        dlg.m_nGasReuseStatus = holder->m_nGasMark;
        if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk) {
            own.PutBack(*a);
            return 0;
        }
        d->SetModel(dlg.GetModelName());
        // Another model may need more ports, or fewer, than the unit holds.
        if (mode == 1 && !s->IsTypeName("DOA"))
            ReviewPortConnection(*s, d);
        const bool typed = !SameLength(*a, *holder);
        holder->m_dPipeLength = a->m_dPipeLength;
        holder->m_nBends = a->m_nBends;
        if (!typed && holder != a)
            own.PutBack(*a);
        WriteChosenPipeSizes(holder, dlg.m_dExistingLiquidDiameter, dlg.m_dExistingGasDiameter);
        // Joins the groups of the chosen name, leaving the old one.
        if (CProject* project = s->GetProject()) {
            const QString chosen = dlg.GetGroupName();
            CGroup* current = nullptr;
            for (int i = 0; i < project->GetGroupCount(); ++i)
                if (project->GetGroup(i)->HasMember(d))
                    current = project->GetGroup(i);
            if (!current || current->GetName() != chosen) {
                if (current)
                    current->RemoveIndoorUnit(d);
                for (int i = 0; i < project->GetGroupCount(); ++i)
                    if (project->GetGroup(i)->GetName() == chosen)
                        project->GetGroup(i)->AddIndoorUnit(d);
            }
        }
        result = d;
    } else if (type & (kDeviceTypePipe | kDeviceTypePipeJoint | kDeviceTypePipeJoint4)) {
        CPipeDlg dlg(parent);
        dlg.m_pSystem = s;
        dlg.m_nPipePosition = PipePosition(d, s);
        dlg.m_nReplaceMode = ReplaceMode(d, s);
        dlg.SetAttribute(d->GetAttribute());
        if (dlg.DoModal() != kIdOk)
            return 0;
        result = d->GetParent() && Is(d, kDeviceTypePipe) ? d->GetParent() : d;
    } else if (type & (kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeWaterBox | kDeviceTypeHybridController)) {
        std::unique_ptr<CDeviceAttribute> copy(d->GetAttribute()->Clone());
        CDVParentUnitDlg dlg(parent);
        CDeviceAttribute* holder = d->GetParent() ? d->GetParent()->GetAttribute() : d->GetAttribute();
        dlg.SetAttribute(static_cast<CDVControllerAttribute*>(copy.get()));
        dlg.m_pSystem = s;
        dlg.m_nMode = mode;
        dlg.m_dPipeLength = holder->m_dPipeLength;
        dlg.m_nBends = holder->m_nBends;
        dlg.m_dLiquidSize = ChosenLiquidSize(*holder);
        dlg.m_dGasSize = ChosenGasSize(*holder);
        dlg.m_nLiquidStatus = holder->m_nLiquidMark;
        dlg.m_nGasStatus = holder->m_nGasMark;
        const KeptLength own(*copy);
        if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
            return 0;
        const bool typed = dlg.m_dPipeLength != holder->m_dPipeLength || dlg.m_nBends != holder->m_nBends;
        holder->m_dPipeLength = dlg.m_dPipeLength;
        holder->m_nBends = dlg.m_nBends;
        if (!typed)
            own.PutBack(*copy);
        WriteChosenPipeSizes(holder, dlg.m_dLiquidSize, dlg.m_dGasSize);
        result = ReplaceOrUpdate(d, copy.release(), dlg.GetModelName());
        ReselectOutdoorForSingleController(*s, result);
        if (auto* doa = dynamic_cast<CSystemDOA*>(s))
            doa->CapEmptyPorts();
        relayout = false;
    } else if (type == kDeviceTypeSubController) {
        std::unique_ptr<CDeviceAttribute> copy(d->GetAttribute()->Clone());
        CDVSlaveUnitDlg dlg(parent);
        dlg.SetAttribute(static_cast<CDVControllerAttribute*>(copy.get()));
        dlg.m_pSystem = s;
        dlg.m_nMode = mode;
        if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
            return 0;
        result = ReplaceWithCopy(d, copy.release(), dlg.GetModelName());
        relayout = false;
    } else if (type == kDeviceTypeRootBranch) {
        std::unique_ptr<CDeviceAttribute> copy(d->GetAttribute()->Clone());
        CMultiDistributionDlg dlg(parent);
        dlg.SetAttribute(copy.get());
        dlg.m_nMode = mode;
        dlg.DoModal(); // it only shows the data
        return 0;
    } else if (type == kDeviceTypeBranchBox) {
        std::unique_ptr<CDeviceAttribute> copy(d->GetAttribute()->Clone());
        CBranchBoxDlg dlg(parent);
        CDeviceAttribute* holder = PipeHolder(s, d);
        const KeptLength own(*copy);
        copy->m_dPipeLength = holder->m_dPipeLength;
        copy->m_nBends = holder->m_nBends;
        dlg.SetAttribute(static_cast<CBranchBoxAttribute*>(copy.get()));
        dlg.m_pSystem = s;
        dlg.m_nMode = mode;
        if (mode == 1)
            dlg.m_pDevice = d;
        if (dlg.IsTypeUnavailable() || dlg.DoModal() != kIdOk)
            return 0;
        const double length = copy->m_dPipeLength;
        const int bends = copy->m_nBends;
        if (SameLength(*copy, *holder) && holder != d->GetAttribute())
            own.PutBack(*copy);
        result = ReplaceOrUpdate(d, copy.release(), dlg.GetModelName());
        if (Is(result->GetParent(), kDeviceTypeOutdoor)) {
            result->GetParent()->GetAttribute()->m_dPipeLength = length;
            result->GetParent()->GetAttribute()->m_nBends = bends;
        }
        if (s->IsTypeName("N"))
            if (CAddressManager* manager = GetAddressManager())
                s->RenumberBranchBoxAddresses(*manager, result);
        relayout = false;
    } else {
        return 0;
    }
    if (relayout)
        s->Relayout();
    RefreshAfterEdit(1);
    s->Recalculate(result, 1);
    // A unit's new model may change the capacity the outdoor unit was chosen for.
    if (type == kDeviceTypeIndoor)
        s->AutoSelectOutdoorUnit();
    viewport()->update();
    return 1;
}
