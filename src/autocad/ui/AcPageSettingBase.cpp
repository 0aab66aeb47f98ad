/*
 * Carries the work shared by the page-setting dialogs, from loading the choices to starting a
 * print. Wire finds the controls and loads the stored choices, and LoadProject then fits the page
 * list and power source to one control system. Printing and closing both read the radio buttons
 * back through TakeOverValues before the project's power-supply model is updated.
 */
#include "autocad/ui/AcPageSettingBase.h"

#include <QComboBox>
#include <QPushButton>
#include "services/QuorError.h"
#include "app/ui/RadioGroups.h"
#include "autocad/AcDrawingPages.h"
#include "autocad/AcLevelValidator.h"
#include "autocad/ui/AcPageSettingLstCtrl.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"

namespace {
constexpr std::initializer_list<int> kPowerSource = {1339, 1340};
constexpr std::initializer_list<int> kReplaceList = {1507, 1508};
constexpr std::initializer_list<int> kDiagram = {1509, 1510};
constexpr std::initializer_list<int> kReplaceSymbol = {1511, 1512};
} // namespace

CAcPageSettingBase::CAcPageSettingBase(CQuorProjectDoc* document, QWidget* parent)
    : CQuorDialog(parent), m_document(document)
{
}

CAcPageSettingBase::~CAcPageSettingBase() = default;

// Has to run before LoadProject, which uses the list and combo pointers set here without testing
// them.
void CAcPageSettingBase::Wire()
{
    m_list = ControlAs<CAcPageSettingLstCtrl>(1238);
    m_pageCombo = ControlAs<QComboBox>(1059);
    MakeExclusive(this, kPowerSource);
    MakeExclusive(this, kReplaceList);
    MakeExclusive(this, kDiagram);
    MakeExclusive(this, kReplaceSymbol);
    auto button = [this](int id, void (CAcPageSettingBase::*f)()) {
        if (auto* b = ControlAs<QPushButton>(id))
            connect(b, &QPushButton::clicked, this, f);
    };
    if (auto* b = ControlAs<QPushButton>(3))
        connect(b, &QPushButton::clicked, this, [this] { m_list->CheckAll(); });
    if (auto* b = ControlAs<QPushButton>(5))
        connect(b, &QPushButton::clicked, this, [this] { m_list->UncheckAllButLast(); });
    button(1383, &CAcPageSettingBase::PrintAdapter);
    button(2, &CAcPageSettingBase::CloseDialog);
    Control(1383)->setVisible(m_document && m_document->HasControllerOfKind84());
    CAcPrint::LoadChoices(m_choices);
    SetRadioIndex(kReplaceList, m_choices.replacePipeList ? 1 : 0);
    SetRadioIndex(kDiagram, m_choices.powerSupplyDiagram ? 1 : 0);
    SetRadioIndex(kReplaceSymbol, m_choices.replaceSymbol ? 1 : 0);
}

void CAcPageSettingBase::LoadProject(CProject* project)
{
    m_project = project;
    m_list->Init(project, m_pageCombo);
    if (!project)
        return;
    m_choices.powerSource = project->m_powerSupplyModel;
    bool visible = project->IsPowerSupplyUnitApplicable() && project->m_powerSupplyNotUsed == 0;
    if (visible) {
        CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
        // The first controller on connection 2 with one of these kinds settles the power source,
        // so the choice is hidden: kind 32 forces 1, kinds 79 and 130 force 0. Controllers without
        // a catalogue record get -1 and are passed over.
        for (const CSystemController* c : project->m_systemControllers) {
            if (c->m_nConnection != 2 || !catalogue)
                continue;
            const CSystemControllerSpec* spec = catalogue->FindSystemControllerSpec(c->GetModelName());
            const int kind = spec ? spec->GetItemKind() : -1;
            if (kind == 79 || kind == 32 || kind == 130) {
                m_choices.powerSource = kind == 32 ? 1 : 0;
                visible = false;
                break;
            }
        }
    }
    SetRadioIndex(kPowerSource, m_choices.powerSource ? 1 : 0);
    Control(1338)->setVisible(visible);
    ShrinkToFit();
}

void CAcPageSettingBase::TakeOverValues()
{
    // A hidden group keeps the value LoadProject settled instead of reading it from the buttons.
    // isHidden asks about the group itself, whereas isVisible would also be false while the dialog
    // is not on screen.
    if (!Control(1338)->isHidden())
        m_choices.powerSource = std::max(0, RadioIndex(kPowerSource));
    // A negative index counts as the first choice, 0.
    m_choices.replacePipeList = std::max(0, RadioIndex(kReplaceList));
    m_choices.powerSupplyDiagram = std::max(0, RadioIndex(kDiagram));
    m_choices.replaceSymbol = std::max(0, RadioIndex(kReplaceSymbol));
}

void CAcPageSettingBase::StorePowerSource()
{
    if (!m_project)
        return;
    // Compared before the assignment below, so that closing the dialog without a change does not
    // mark the document as modified.
    if (m_project->m_powerSupplyModel != m_choices.powerSource && m_document)
        m_document->SetModifiedFlag();
    m_project->m_powerSupplyModel = m_choices.powerSource;
}

void CAcPageSettingBase::PrintPage(int lanConnection, bool checkLevels)
{
    TakeOverValues();
    if (!m_project)
        return;
    try {
        // The chosen model goes into the project before the power-supply unit is updated and the
        // network validated. It stays there even if a later check stops the print.
        StorePowerSource();
        m_project->UpdatePowerSupplyUnit();
        std::vector<int> codes;
        if (m_project->ValidateControlNetwork(codes) && !codes.empty())
            CAcPrint::ThrowFirst(codes);
        // Levels are checked before the DCMC systems are rebound, the same order as when the
        // document opens its page-setting dialog.
        if (checkLevels) {
            CAcLevelValidator levels;
            if (!levels.Validate(m_project)) {
                codes.clear();
                levels.GetErrors(codes);
                CAcPrint::ThrowFirst(codes);
            }
            m_project->RebindDcmcSystems();
        }
    } catch (const std::exception& e) {
        ReportException(e);
        return;
    }
    CAcDrawingPages pages;
    m_list->CollectPages(pages);
    // Text that is not a number converts to 0.
    pages.SetCurrentPage(m_pageCombo->currentText().toInt());
    // The ventilation page is recognised by position: it is the combo's last entry, and only when
    // the list has a ventilation row. With four entries, index 3 gives 1 and the others 0.
    const int ventilationPage =
        m_list->HasVentilationRow() && m_pageCombo->currentIndex() == m_pageCombo->count() - 1 ? 1 : 0;
    CAcPrint::PrintDrawing(m_project, pages, m_choices, ventilationPage, lanConnection, true);
}

void CAcPageSettingBase::PrintAdapter()
{
    TakeOverValues();
    CAcPrint::PrintAdapterSheet(m_document);
}

void CAcPageSettingBase::CloseDialog()
{
    reject();
}

void CAcPageSettingBase::reject()
{
    // The buttons must be read first, since both the project's model and the stored choices are
    // written from m_choices.
    TakeOverValues();
    StorePowerSource();
    CAcPrint::StoreChoices(m_choices);
    CQuorDialog::reject();
}
