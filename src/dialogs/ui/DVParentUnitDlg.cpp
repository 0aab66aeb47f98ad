/*
 * Runs the main or single controller dialog on top of the shared controller members. OnInitDialog
 * fills the type list, the model list and the edits once; after that a type change rebuilds the
 * model list, and a model change updates m_strModel. Because the list signals also fire while code
 * fills the lists, m_filling shuts the two reactions off during a fill. accept runs its checks
 * first and then hands the values to StoreAccepted, so a refused OK leaves the attribute
 * untouched.
 */
#include "dialogs/ui/DVParentUnitDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "dialogs/ui/ComponentDialogSupport.h"
#include "dialogs/ComponentOfferRules.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DVControllerAttribute.h"
#include "model/Device.h"
#include "systems/RulesQ3.h"
#include "systems/System.h"
#include "ui_DVParentUnitDlg.h"
#include "model/RefText.h"

namespace {
enum : UINT { kTitleNew = 170, kTitleChange = 172, kTitleDetail = 174, kNotAvailable = 239, kCannotChange = 520, kOwnModelNotOffered = 40690 };
using Support = CComponentDialogSupport;
using Rules = CComponentOfferRules;
} // namespace

CDVParentUnitDlg::CDVParentUnitDlg(QWidget* parent)
    : CDVControllerDlgBase(parent), m_ui(std::make_unique<Ui::DVParentUnitDlg>())
{
    SetupForm(*m_ui);
    Support::FilterLengthAndBends(m_ui->ctl1017, m_ui->ctl1019);
    Support::FilterAddress(m_ui->ctl1054);
    m_ui->ctl1386->setMaxLength(kRefTextLimit);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CDVParentUnitDlg::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CDVParentUnitDlg::reject);
    connect(m_ui->ctl1053, &QPushButton::clicked, this, &CDVParentUnitDlg::OnUnitDataPdf);
    connect(m_ui->ctl1015, &QComboBox::currentIndexChanged, this, &CDVParentUnitDlg::OnTypeChanged);
    connect(m_ui->ctl1016, &QComboBox::currentIndexChanged, this, &CDVParentUnitDlg::OnModelChanged);
}

// Defined here because the header just forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CDVParentUnitDlg::~CDVParentUnitDlg() = default;

QString CDVParentUnitDlg::SystemSeries() const { return m_pSystem ? m_pSystem->GetTypeName() : QString(); }
bool CDVParentUnitDlg::ShowsPipeSizes() const { return IsZvFamilySeries(SystemSeries()) != 0; }

bool CDVParentUnitDlg::IsTypeUnavailable()
{
    return IsTypeUnavailableOf(kSpecDvParent);
}

void CDVParentUnitDlg::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // The first item added to an empty combo box becomes current and emits currentIndexChanged.
    // Without the flag OnTypeChanged would then replace m_strUnitType before the unit's own type
    // has been looked up.
    m_filling = true;
    const bool pipeRows = Rules::UsesReplacementPipeRows(m_pSystem);
    SetRowVisible(m_ui->ctl1537, pipeRows);
    SetRowVisible(m_ui->ctl1083, pipeRows);

    const bool choose = m_nMode != 2;
    m_ui->ctl1015->setEnabled(choose);
    m_ui->ctl1016->setEnabled(choose);
    // The opening model is kept apart because m_strModel follows the list from here on, while the
    // offer rules and the message below still need the original name.
    m_strInitialModel = m_strModel;

    for (const QString& type : Rules::ParentTypes(m_strSeries, SystemSeries(), SystemUl(), OwnModelAllowed(),
                                                  m_strInitialModel))
        m_ui->ctl1015->addItem(m_typeNames.ToDisplayName(type));
    if (m_strUnitType.isEmpty()) {
        m_strUnitType = Rules::FirstParentType(m_strSeries);
        m_ui->ctl1015->setCurrentIndex(0);
    }
    const bool doa = SystemSeries().compare(QLatin1String("DOA"), Qt::CaseInsensitive) == 0;
    m_ui->ctl1016->addItems(
        Rules::ParentModels(m_strSeries, m_strUnitType, SystemUl(), OwnModelAllowed(), m_strInitialModel, doa));
    const QString ownType = m_typeNames.ToDisplayName(m_strUnitType);
    int type = m_ui->ctl1015->findText(ownType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An exact match wins; the second search accepts the first entry that starts with the model
    // name, ignoring case. A new unit has an empty name and ends on the first entry.
    int model = m_ui->ctl1016->findText(m_strModel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (model < 0)
        model = m_ui->ctl1016->findText(m_strModel, Qt::MatchStartsWith);
    // A controller's own model that the system does not offer: Detail shows
    // it (and OK keeps it), Change chooses none for the user and says why.
    const bool own = m_nMode != 0 && model < 0 && !m_strInitialModel.isEmpty() && FindDeviceSpec(m_strInitialModel);
    bool ownNotOffered = false;
    if (own && m_nMode == 2) {
        // The type can be missing from its list as well, so it is added before the model;
        // otherwise the type box would stand empty beside a shown model.
        if (type < 0 && !m_strUnitType.isEmpty()) {
            m_ui->ctl1015->addItem(ownType);
            type = m_ui->ctl1015->count() - 1;
        }
        m_ui->ctl1016->addItem(m_strInitialModel);
        model = m_ui->ctl1016->count() - 1;
    } else if (own) {
        // The model index stays -1 here, so the model box is blank and accept refuses with message
        // 239 until the user picks an entry.
        ownNotOffered = true;
    } else if (model < 0 && m_ui->ctl1016->count()) {
        model = 0;
    }
    m_ui->ctl1015->setCurrentIndex(type);
    m_ui->ctl1016->setCurrentIndex(model);

    Support::ShowBends(m_ui->ctl1019, m_nBends);
    Support::ShowLength(m_ui->ctl1017, m_ui->ctl1009, m_dPipeLength);
    m_strModel = m_ui->ctl1016->currentText();
    const UINT title = m_nMode == 0 ? kTitleNew : m_nMode == 1 ? kTitleChange : kTitleDetail;
    setWindowTitle(LoadQuorString(title));
    m_ui->ctl1054->setText(Support::AddressText(m_nAddress));
    m_ui->ctl1386->setText(m_strRefText.left(20));

    if (ShowsPipeSizes()) {
        Support::FillPipeSizes(m_ui->ctl1537, m_pSystem, SystemSeries(), 0, 0, m_dLiquidSize);
        Support::FillPipeSizes(m_ui->ctl1538, m_pSystem, SystemSeries(), 0, 1, m_dGasSize);
        m_ui->ctl1083->setPlainText(Support::ReuseResult(m_nLiquidStatus, m_nGasStatus));
    }
    ShrinkToFit();
    m_filling = false;
    if (ownNotOffered)
        QuorMessageBox(FormatQuorString(kOwnModelNotOffered, {m_strInitialModel, SystemSeries(), m_strInitialModel}),
                       kMbOk | kMbIconInformation);
}

int CDVParentUnitDlg::DoModal()
{
    // Filling first lets a caller run OnInitDialog earlier by itself; m_initialised then keeps
    // this call from adding the entries twice.
    OnInitDialog();
    return CQuorDialog::DoModal();
}

void CDVParentUnitDlg::OnTypeChanged(int)
{
    if (m_filling)
        return;
    // Clearing and refilling the model list emits index changes of its own. With the flag set
    // OnModelChanged ignores them, and m_strModel is set once from the final selection.
    m_filling = true;
    m_strUnitType = m_typeNames.ToCatalogueName(m_ui->ctl1015->currentText());
    m_ui->ctl1016->clear();
    m_ui->ctl1016->addItems(
        Rules::ParentModels(m_strSeries, m_strUnitType, SystemUl(), OwnModelAllowed(), m_strInitialModel, false));
    m_ui->ctl1015->setCurrentIndex(
        m_ui->ctl1015->findText(m_typeNames.ToDisplayName(m_strUnitType), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_ui->ctl1016->setCurrentIndex(m_ui->ctl1016->count() ? 0 : -1);
    m_strModel = m_ui->ctl1016->currentText();
    m_filling = false;
}

void CDVParentUnitDlg::OnModelChanged(int)
{
    if (!m_filling)
        m_strModel = m_ui->ctl1016->currentText();
}

void CDVParentUnitDlg::OnUnitDataPdf()
{
    m_strModel = m_ui->ctl1016->currentText();
    Support::OpenUnitData(m_strModel);
}

void CDVParentUnitDlg::accept()
{
    const QString chosen = m_ui->ctl1016->currentText();
    // No model is ever stored empty.
    if (chosen.isEmpty()) {
        QuorMessageBoxId(kNotAvailable, kMbOk | kMbIconError);
        return;
    }
    const QString series = SystemSeries();
    auto* rules = m_pSystem ? dynamic_cast<CRulesQ3*>(m_pSystem->GetRules()) : nullptr;
    // The rules are asked in Change mode alone, and not for DOA or HVN systems. An answer of 0
    // refuses the exchange; when the old or the new record cannot be found the question is skipped
    // and the change goes on.
    if (m_nMode == 1 && rules && series.compare(QLatin1String("DOA"), Qt::CaseInsensitive) != 0 &&
        series.compare(QLatin1String("HVN"), Qt::CaseInsensitive) != 0) {
        CDevice* target = m_pSystem->GetCommandTarget();
        CDeviceSpec* oldRecord = target ? target->GetSpec() : nullptr;
        CDeviceSpec* newRecord = FindDeviceSpec(chosen);
        if (oldRecord && newRecord && rules->CanChangeController(target, newRecord) == 0) {
            QuorMessageBoxId(kCannotChange, kMbOk | kMbIconInformation);
            return;
        }
    }
    bool ok = false;
    // Controllers take addresses 51 to 100, and an empty edit gives -1, which passes. An entry of
    // 120 brings up the range message, and the dialog stays open with the focus in the address
    // edit.
    const int address = Support::ReadAddress(m_ui->ctl1054, 51, 100, &ok);
    if (!ok) {
        m_ui->ctl1054->setFocus();
        return;
    }
    m_strUnitType = m_typeNames.ToCatalogueName(m_ui->ctl1015->currentText());
    StoreAccepted(address, chosen, m_ui->ctl1017, m_ui->ctl1019, m_ui->ctl1386);
    // The pipe sizes go no further than these members; StoreAccepted does not write them to the
    // attribute, so the caller has to read them after OK.
    if (ShowsPipeSizes()) {
        m_dLiquidSize = Support::ReadPipeSize(m_ui->ctl1537, m_pSystem);
        m_dGasSize = Support::ReadPipeSize(m_ui->ctl1538, m_pSystem);
    }
    CQuorDialog::accept();
}
