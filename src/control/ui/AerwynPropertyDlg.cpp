/*
 * Edits a private copy of a ventilation unit. OnOpen fills the widgets from m_item, the radio pair
 * 1051/1052 decides which rows show, and accept checks the input, writes it back to m_item and
 * ends in BaseOK, which adds the chosen type and model. GetResult then hands the copy to the
 * caller's unit. The group name ties the parts together: it tells the two modes apart, may be
 * suggested once, and decides whether the main unit box can be ticked.
 */
#include "control/ui/AerwynPropertyDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "services/QuorPipingApp.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/AcAddressValidator.h"
#include "control/Group.h"
#include "control/ui/AerwynHistoryComboBox.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/UiHooks.h"
#include "ui_AerwynPropertyDlg.h"
#include "model/RefText.h"

CAerwynPropertyDlg::CAerwynPropertyDlg(QWidget* parent, const CAerwyn& unit)
    : CODADlgBase(parent), m_ui(std::make_unique<Ui::AerwynPropertyDlg>()), m_item(unit)
{
    SetupForm(*m_ui);
    BindBase();
    SetRadioIndex({1051, 1052}, unit.HasGroupName() ? kStandAlone : kInterlock);
    // A name is suggested only for a unit that came without one.
    m_suggestName = !unit.HasGroupName();
    connect(m_ui->ctl1052, &QRadioButton::clicked, this, &CAerwynPropertyDlg::OnStandAloneClicked);
    connect(m_ui->ctl1051, &QRadioButton::clicked, this, &CAerwynPropertyDlg::UpdateModeControls);
    // The group can change by picking an entry or by typing, so both signals lead to the main unit
    // check.
    connect(m_ui->ctl1053, &QComboBox::currentIndexChanged, this, [this] {
        if (m_aerwynOnly && !IsFilling())
            UpdateMainCheck(m_ui->ctl1053->currentText());
    });
    connect(m_ui->ctl1053, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_aerwynOnly && !IsFilling())
            UpdateMainCheck(text);
    });
}

CAerwynPropertyDlg::~CAerwynPropertyDlg() = default;

// With groups "4" and "3", n is 2 and the first candidate is "3". The second group bears it, so
// "4" is tried, the walk restarts, the first group bears that, and the result is "5". Without the
// restart, "4" would be returned although it is taken.
QString CAerwynPropertyDlg::SuggestGroupName(const std::vector<CGroup*>& groups)
{
    const int n = int(groups.size());
    int k = 1;
    QString candidate = QString::number(n + k);
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] && groups[i]->GetName() == candidate) {
            candidate = QString::number(n + ++k);
            // The largest size_t wraps to 0 at the loop's ++i, so the next pass looks at the first
            // group.
            i = size_t(-1);   // walk again from the first group
        }
    }
    return candidate;
}

void CAerwynPropertyDlg::SuggestNameIfEmpty()
{
    if (!m_ui->ctl1053->currentText().isEmpty() || !m_suggestName)
        return;
    // The flag drops with the first suggestion, so a name the user later clears stays empty and
    // accept asks for one.
    m_suggestName = false;
    m_ui->ctl1053->setEditText(SuggestGroupName(GetGroups()));
}

void CAerwynPropertyDlg::OnStandAloneClicked()
{
    if (m_ui->ctl1053->currentText().isEmpty() && m_suggestName) {
        SuggestNameIfEmpty();
        m_ui->ctl1053->setFocus();
    }
    UpdateModeControls();
}

void CAerwynPropertyDlg::UpdateModeControls()
{
    CProject* controlSystem = GetControlSystem();
    const bool standAloneOnly = !controlSystem || controlSystem->GetSystemCount() == 0;
    // Without a system to interlock with, only standing alone is possible. This must come before
    // the mode is read below, because it may change the radio choice that the row visibility
    // follows.
    if (standAloneOnly) {
        SetRadioIndex({1051, 1052}, kStandAlone);
        SetRadioIndex({1040, 1041}, 1);
        m_ui->ctl1051->setEnabled(false);
        m_ui->ctl1040->setEnabled(false);
        SuggestNameIfEmpty();
    }
    const bool standAlone = RadioIndex({1051, 1052}) == kStandAlone;
    for (QWidget* w : {static_cast<QWidget*>(m_ui->ctl1053), static_cast<QWidget*>(m_ui->ctl1054),
                       static_cast<QWidget*>(m_ui->ctl1040), static_cast<QWidget*>(m_ui->ctl1055)})
        SetRowVisible(w, standAlone);
    // The connection row shows only where the mode row does.
    if (m_aerwynOnly)
        SetRowVisible(m_ui->ctl1040, false);
    ShrinkToFit();
}

// The text stays empty for a model without a record and for a flow unit other than 0, 1 or 2.
void CAerwynPropertyDlg::UpdateAirVolume()
{
    QString text;
    if (const CAerwynSpec* spec = GetGeneralSpecCatalogue()->FindAerwynSpec(GetSelectedModel())) {
        switch (m_flowUnit) {
        case 0: text = FormatPrintf(QStringLiteral("%.0f m3/h"), {spec->m_airflowM3h}); break;
        case 1: text = FormatPrintf(QStringLiteral("%.0f L/S"), {spec->m_airflowLs}); break;
        case 2: text = FormatPrintf(QStringLiteral("%.0f cfm"), {spec->m_airflowCfm}); break;
        default: break;
        }
    }
    m_ui->ctl1050->setText(text);
}

// When the document reports another main unit for the named group, the box is cleared as well as
// locked, so accept stores 0. The other branch only unlocks it and leaves the tick as it is.
void CAerwynPropertyDlg::UpdateMainCheck(const QString& groupName)
{
    CQuorProjectDoc* doc = GetDocument();
    if (doc && doc->HasOtherMainAerwyn(groupName, &m_item)) {
        m_ui->ctl1056->setEnabled(false);
        m_ui->ctl1056->setChecked(false);
    } else {
        m_ui->ctl1056->setEnabled(true);
    }
}

bool CAerwynPropertyDlg::OnOpen()
{
    // Without an application object or a configured flow unit, 0 is used, which shows m3/h.
    int unit = 0;
    if (CQuorPipingApp* app = QuorApp(); !app || !app->GetUnitAerwynFlow(&unit))
        unit = 0;
    m_flowUnit = unit;

    QComboBox* groups = m_ui->ctl1053;
    // The base class has already ended its filling phase when OnOpen runs, so IsFilling would not
    // hold back the handlers of this box. The blocker does, until the method returns; that is why
    // UpdateMainCheck is called explicitly below.
    const QSignalBlocker block(groups);
    groups->clear();
    int selected = -1;
    if (CProject* controlSystem = GetControlSystem()) {
        for (CGroup* g : GetGroups()) {
            if (!controlSystem->IsAerwynGroup(g))
                continue;
            groups->addItem(g->GetName());
            if (selected < 0 && m_item.IsGroupNamed(*g))
                selected = groups->count() - 1;
        }
    }
    groups->setCurrentIndex(selected);
    // A name whose group is not listed is kept rather than lost.
    groups->setEditText(selected >= 0 ? groups->itemText(selected) : m_item.m_strGroupName);
    groups->lineEdit()->setMaxLength(40);

    m_ui->ctl1054->ReloadHistory();
    m_ui->ctl1054->lineEdit()->setMaxLength(40);
    m_ui->ctl1055->setMaxLength(kRefTextLimit);
    m_ui->ctl1054->setEditText(m_item.m_strDescription);
    SetRadioIndex({1040, 1041}, m_item.m_nConnection == 1 ? 1 : 0);
    m_ui->ctl1055->setText(m_item.m_strReference);

    // Runs after the group name and the connection are set: it suggests a name only into an empty
    // box, and it may override the connection when standing alone is forced.
    UpdateModeControls();
    UpdateAirVolume();
    AddressEdit()->setText(AddressText(m_item.GetAddress(0)));
    QFont bold = m_ui->ctl9012->font();
    bold.setWeight(QFont::Bold);
    m_ui->ctl9012->setFont(bold);

    // The stored tick goes in first, so that UpdateMainCheck can still take it away when the group
    // has another main unit.
    m_ui->ctl1056->setChecked(m_item.m_nMain != 0);
    if (!m_aerwynOnly) {
        SetRowVisible(m_ui->ctl1056, false);
    } else {
        SetRowVisible(m_ui->ctl1056, true);
        UpdateMainCheck(groups->currentText());
        // In a ventilation-only system the mode, connection and address rows are hidden. With the
        // address hidden, accept skips the whole address check and the unit keeps its addresses.
        SetRowVisible(m_ui->ctl1051, false);
        SetRowVisible(m_ui->ctl1040, false);
        SetAddressShown(false);
    }
    return true;
}

// The base class refills the model box with its signals held back, so a new type does not reach
// OnModelChanged and the air volume has to be refreshed here too.
void CAerwynPropertyDlg::OnTypeChanged()
{
    UpdateAirVolume();
}

void CAerwynPropertyDlg::OnModelChanged()
{
    UpdateAirVolume();
}

int CAerwynPropertyDlg::GetResult(CAerwyn& target) const
{
    target.CopyFrom(m_item);
    return 1;
}

// Each refusal returns before BaseOK, so the dialog stays open and the next attempt reads all
// widgets again.
void CAerwynPropertyDlg::accept()
{
    if (RadioIndex({1051, 1052}) == kStandAlone) {
        const QString name = m_ui->ctl1053->currentText();
        if (name.isEmpty()) {
            QuorMessageBoxId(kEmptyText, kMbOk | kMbIconError);
            return;
        }
        if (CProject* controlSystem = GetControlSystem()) {
            for (CGroup* g : GetGroups()) {
                // A name borne by a ventilation group is accepted, as the unit may join that
                // group. Only a group of another sort makes the name a duplicate.
                if (g->GetName() == name && !controlSystem->IsAerwynGroup(g)) {
                    QuorMessageBoxId(kDuplicateText, kMbOk | kMbIconError);
                    return;
                }
            }
        }
        m_item.SetGroupName(name);
        m_item.m_strReference = m_ui->ctl1055->text();
    } else {
        // An interlocked unit has no group of its own, so reference text and main mark go along
        // with the name.
        m_item.ClearGroupName();
        m_item.m_strReference.clear();
        m_item.m_nMain = 0;
    }
    m_item.m_strDescription = m_ui->ctl1054->currentText();
    m_ui->ctl1054->AddCurrentTextToHistory();
    m_item.m_nConnection = RadioIndex({1040, 1041}) == 1 ? 1 : 0;
    if (m_aerwynOnly)
        m_item.m_nMain = m_ui->ctl1056->isChecked() ? 1 : 0;
    if (IsAddressShown()) {
        int address = -1;
        // An empty field passes with address -1; a number must lie in 1 to 50.
        if (!CheckAddress(1, 50, false, &address))
            return;
        // The addresses the unit would take, checked as the address check
        // of the network counts them, so a taken one is said here and not
        // first at a view switch.
        CAerwyn proposed = m_item;
        // The selected model is passed because m_item still has the old one; BaseOK sets the new
        // one at the very end. Working on a copy leaves the addresses of m_item alone until the
        // check has passed.
        AssignAddressesFor(proposed, GetSelectedModel(), address);
        std::vector<int> wanted;
        for (int i = 0; i < proposed.GetAddressCount(); ++i)
            wanted.push_back(proposed.GetAddress(i));
        CAcAddressValidator validator;
        // The unit's own entry in the control system must not count as a conflict. It is
        // recognised by id, since m_item is the dialog's copy and a different object. A negative
        // result means that no address is taken.
        const int taken = validator.FindAddressTakenBesides(GetControlSystem(), wanted, [this](const CObject* holder) {
            const auto* other = dynamic_cast<const CAerwyn*>(holder);
            return other && other->HasSameId(m_item);
        });
        if (taken >= 0) {
            QuorMessageBox(FormatQuorString(kAddressTakenText, {taken}), kMbOk | kMbIconError);
            FocusControl(kAddressEdit);
            return;
        }
        m_item.CopyFrom(proposed);
    }
    BaseOK();
}
