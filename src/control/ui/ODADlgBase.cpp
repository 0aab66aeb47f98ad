/*
 * Common part of the dialogs that choose a catalogue type and model and may give an address. A
 * derived class sets up its form, calls BindBase, and gets its list of specs through AddSpec;
 * DoModal then fills the two boxes before anything is shown and lets OnOpen fill the rest. The
 * model list follows the selected type, and m_filling keeps the handlers quiet while the boxes are
 * rebuilt. On OK the derived accept stores its own fields and calls BaseOK, which passes type and
 * model on and closes the dialog.
 */
#include "control/ui/ODADlgBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "control/Group.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

CODADlgBase::CODADlgBase(QWidget* parent) : CQuorDialog(parent) {}

CODADlgBase::~CODADlgBase() = default;

// Finds the controls by id, so the form must be set up first. The two boxes and the address field
// are required; the three buttons are connected only where the form has them.
void CODADlgBase::BindBase()
{
    m_type = ControlAs<QComboBox>(kTypeCombo);
    m_model = ControlAs<QComboBox>(kModelCombo);
    m_address = ControlAs<QLineEdit>(kAddressEdit);
    Q_ASSERT(m_type && m_model && m_address);
    CComponentDialogSupport::FilterAddress(m_address);
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnTypeSelected();
    });
    connect(m_model, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            OnModelChanged();
    });
    if (auto* pdf = ControlAs<QPushButton>(kUnitData))
        connect(pdf, &QPushButton::clicked, this, [this] { CComponentDialogSupport::OpenUnitData(GetSelectedModel()); });
    if (auto* ok = ControlAs<QPushButton>(1))
        connect(ok, &QPushButton::clicked, this, &CODADlgBase::accept);
    if (auto* cancel = ControlAs<QPushButton>(2))
        connect(cancel, &QPushButton::clicked, this, &CODADlgBase::reject);
}

void CODADlgBase::AddSpec(const CGeneralSpec& spec)
{
    m_specs.emplace_back(spec);
}

// Bits add up, so 3 locks both boxes. A cleared bit does not lift a lock set earlier.
void CODADlgBase::SetLocks(int flags)
{
    if (flags & 1)
        m_typeLocked = true;
    if (flags & 2)
        m_modelLocked = true;
}

// Availability 1 and released is open to all. Availability 2, or an unreleased model with any
// availability but 0, is kept only for an existing item that already has this very model, so that
// opening the dialog does not force a change. Availability 0 is not offered.
bool CODADlgBase::IsOffered(int availability, bool released, bool newItem, const QString& model,
                            const QString& initialModel)
{
    if (availability == 1 && released)
        return true;
    if (availability == 2 || (availability != 0 && !released))
        return !newItem && model == initialModel;
    return false;
}

bool CODADlgBase::Offers(const CGeneralSpec& spec, int areaIndex) const
{
    return IsOffered(GeneralSpecAreaFlag(&spec, areaIndex), spec.IsReleased() != 0, m_newItem,
                     spec.GetModelName(), m_strInitialModel);
}

// True means that not a single listed model can be offered; the first one that can ends the search
// with false. Before the dialog is initialised m_strInitialModel is not set yet, so the item's
// current model stands in.
bool CODADlgBase::ValidateModels()
{
    const QString initial = m_initialised ? m_strInitialModel : GetModel();
    const int area = ReadConfiguredAreaIndex();
    for (const CGeneralSpec& spec : m_specs)
        if (IsOffered(GeneralSpecAreaFlag(&spec, area), spec.IsReleased() != 0, m_newItem, spec.GetModelName(),
                      initial))
            return false;
    return true;
}

void CODADlgBase::ReportUnavailable()
{
    QuorMessageBoxId(kNotAvailableText, kMbOk | kMbIconError);
}

QString CODADlgBase::GetTypeNameOfModel() const
{
    const QString model = GetModel();
    for (const CGeneralSpec& spec : m_specs)
        if (spec.GetModelName() == model)
            return spec.GetTypeName();
    return QString();
}

// The base class drops the values BaseOK passes; a derived class overrides the setters it needs.
void CODADlgBase::SetType(const QString&) {}

void CODADlgBase::SetModel(const QString&) {}

int CODADlgBase::GetItemKindOfListedModel(const QString& model) const
{
    for (const CGeneralSpec& spec : m_specs)
        if (spec.GetModelName() == model)
            return spec.GetItemKind();
    return 0;
}

QString CODADlgBase::GetSelectedModel() const
{
    return m_model && m_model->currentIndex() >= 0 ? m_model->currentText() : QString();
}

QString CODADlgBase::GetSelectedTypeName() const
{
    if (!m_type || m_type->currentIndex() < 0)
        return QString();
    // The box shows display names, while specs are compared by catalogue name, hence the
    // translation back.
    return m_typeNames.ToCatalogueName(m_type->currentText());
}

void CODADlgBase::FillModelCombo(const QString& catalogueType)
{
    // Callers may already be in a filling phase. The former state is restored at the end, so this
    // call does not end theirs early.
    const bool wasFilling = m_filling;
    m_filling = true;
    const QString remembered = GetSelectedModel();
    m_model->clear();
    const int area = ReadConfiguredAreaIndex();
    for (const CGeneralSpec& spec : m_specs) {
        if (spec.GetTypeName() != catalogueType || !Offers(spec, area))
            continue;
        // MatchFixedString ignores case, so names differing only in case give one entry.
        if (m_model->findText(spec.GetModelName(), Qt::MatchFixedString) < 0)
            m_model->addItem(spec.GetModelName());
    }
    // The model selected before the refill comes first, then the item's own model, then the first
    // entry. An empty list leaves -1, and GetSelectedModel returns an empty string.
    int index = remembered.isEmpty() ? -1 : m_model->findText(remembered, Qt::MatchFixedString);
    if (index < 0)
        index = m_model->findText(GetModel(), Qt::MatchFixedString);
    if (index < 0 && m_model->count() > 0)
        index = 0;
    m_model->setCurrentIndex(index);
    m_filling = wasFilling;
}

CQuorProjectDoc* CODADlgBase::GetDocument()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetActiveProjectDoc() : nullptr;
}

CProject* CODADlgBase::GetControlSystem()
{
    CQuorProjectDoc* doc = GetDocument();
    return doc ? doc->GetCurrentProject() : nullptr;
}

std::vector<CGroup*> CODADlgBase::GetGroups()
{
    std::vector<CGroup*> groups;
    if (CProject* p = GetControlSystem())
        for (int i = 0, n = p->GetGroupCount(); i < n; ++i)
            groups.push_back(p->GetGroup(i));
    return groups;
}

// -1 stands for no address and shows as an empty field; CheckAddress turns an empty field back
// into -1.
QString CODADlgBase::AddressText(int address)
{
    return address == -1 ? QString() : QString::number(address);
}

bool CODADlgBase::OnInitDialog()
{
    // A repeated call returns the first result and fills nothing twice.
    if (m_initialised)
        return m_openable;
    m_initialised = true;
    m_filling = true;
    m_type->setEnabled(!IsTypeLocked());
    m_model->setEnabled(!IsModelLocked());
    // Taken before the specs are filtered, since Offers compares with it. It stays fixed when
    // SetModel later changes the item.
    m_strInitialModel = GetModel();
    const int area = ReadConfiguredAreaIndex();
    for (const CGeneralSpec& spec : m_specs) {
        if (GeneralSpecAreaFlag(&spec, area) == 0 || !Offers(spec, area))
            continue;
        const QString display = m_typeNames.ToDisplayName(spec.GetTypeName());
        if (m_type->findText(display, Qt::MatchFixedString) < 0)
            m_type->addItem(display);
    }
    int index = m_type->findText(m_typeNames.ToDisplayName(GetTypeNameOfModel()), Qt::MatchFixedString);
    if (index < 0 && m_type->count() > 0)
        index = 0;
    m_type->setCurrentIndex(index);
    if (index >= 0)
        FillModelCombo(GetSelectedTypeName());
    if (m_captionId)
        setWindowTitle(LoadQuorString(m_captionId));
    // Ends before OnOpen, so a derived class that fills boxes of its own there has to block their
    // signals itself.
    m_filling = false;
    m_openable = OnOpen();
    ShrinkToFit();
    return m_openable;
}

// When OnOpen refuses, the dialog is not shown and the caller sees a cancel.
int CODADlgBase::DoModal()
{
    if (!OnInitDialog())
        return kIdCancel;
    return CQuorDialog::DoModal();
}

void CODADlgBase::OnTypeSelected()
{
    // Held during the refill so that OnModelChanged does not run for each passing model; the
    // derived class gets a single OnTypeChanged afterwards.
    m_filling = true;
    if (m_type->currentIndex() >= 0)
        FillModelCombo(GetSelectedTypeName());
    m_filling = false;
    OnTypeChanged();
}

bool CODADlgBase::IsAddressShown() const
{
    // isHidden tells whether the field itself was hidden. isVisible would also be false while the
    // dialog is not on screen yet, as in OnOpen.
    return !m_address->isHidden();
}

void CODADlgBase::SetAddressShown(bool shown)
{
    SetRowVisible(m_address, shown);
    if (QWidget* label = Control(kAddressLabel))
        label->setVisible(shown);
}

bool CODADlgBase::CheckAddress(int lo, int hi, bool zeroAllowed, int* address)
{
    const QString text = m_address->text();
    // Text that is no number becomes 0 and is judged like a typed 0. With a range of 1 to 50, "50"
    // passes and "51" is refused; *address is written only on success.
    const int value = text.isEmpty() ? -1 : text.toInt();
    if (value == -1 || (value >= lo && value <= hi) || (zeroAllowed && value == 0)) {
        *address = value;
        return true;
    }
    QuorMessageBox(FormatQuorString(zeroAllowed ? kAddressRangeOrZeroText : kAddressRangeText, {lo, hi}), kMbOk);
    FocusControl(kAddressEdit);
    return false;
}

void CODADlgBase::BaseOK()
{
    const QString type = GetSelectedTypeName();
    const QString model = GetSelectedModel();
    // Without a selected type and model the dialog stays open and the item's type and model are
    // untouched.
    if (type.isEmpty() || model.isEmpty())
        return;
    SetType(type);
    SetModel(model);
    // Calls the base version by name: a plain accept() would enter the derived override again,
    // which is what calls this method.
    CQuorDialog::accept();
}
