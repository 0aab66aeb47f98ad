/*
 * Lets the user pick the series that replaces the current system, or a ventilation layout, or
 * leave the program. The constructor runs Layout, which reads the region, start mode and current
 * system, and then InitChoices, which enables what is sold, hides the rest and sets the UL radios.
 * After that a radio click only changes which buttons are enabled. Each series button hands its
 * choice to the document and closes the dialog, and RunSeriesSelection turns the result into the
 * caller's codes.
 */
#include "dialogs/ui/SeriesSelectDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include "app/ui/ModalSeam.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/UiHooks.h"
#include "systems/System.h"
#include "ui_SeriesSelectDlg.h"

namespace {
enum : UINT { kAreYouSure = 801, kNothingSold = 40523 };

struct SeriesButton {
    int id;
    const char* series;
};
// The buttons that change the system with the UL choice.
constexpr SeriesButton kUlButtons[] = {
    {CSeriesSelectDlg::kK, "K"},     {CSeriesSelectDlg::kZv, "ZV"}, {CSeriesSelectDlg::kQ3, "Q3"},
    {CSeriesSelectDlg::kZvq3, "ZVQ3"}, {CSeriesSelectDlg::kWk, "WK"}, {CSeriesSelectDlg::kWq3, "WQ3"},
    {CSeriesSelectDlg::kHvn, "HVN"}, {CSeriesSelectDlg::kN, "N"},   {CSeriesSelectDlg::kLh, "LH"},
    {CSeriesSelectDlg::kLf, "LF"},
};
// InitChoices indexes this table with id - kGuhuNet, so its order must follow the enum from
// kGuhuNet to kDlv. For example kTu is 1115 and kGuhuNet 1112, which gives entry 3, "TU".
constexpr SeriesButton kNetworkButtons[] = {
    {CSeriesSelectDlg::kGuhuNet, "GUHU"}, {CSeriesSelectDlg::kGuhu, "GUHU"}, {CSeriesSelectDlg::kTuNet, "TU"},
    {CSeriesSelectDlg::kTu, "TU"},        {CSeriesSelectDlg::kDlvNet, "DLV"}, {CSeriesSelectDlg::kDlv, "DLV"},
};

QString Area()
{
    const QString area = ReadSalesRegion();
    return area;
}

bool Is(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Without an application object nothing counts as available, so the buttons that depend on this
// stay disabled.
bool Available(const char* series)
{
    return QuorApp() && QuorApp()->IsSeriesAvailable(QString::fromLatin1(series));
}

bool VariantAvailable(const char* series, int ul)
{
    return QuorApp() && QuorApp()->IsSeriesVariantAvailable(QString::fromLatin1(series), ul);
}

bool AerwynAvailable()
{
    CGeneralSpecCatalogue* general = QuorApp() ? QuorApp()->GetGeneralSpecCatalogue() : nullptr;
    return general && general->HasAvailableAerwynSpec();
}
} // namespace

ISeriesSelectHost::~ISeriesSelectHost() = default;

CSeriesSelectDlg::CSeriesSelectDlg(CQuorProjectDoc* doc, ISeriesSelectHost* host, QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::SeriesSelectDlg>()), m_doc(doc), m_host(host)
{
    SetupForm(*m_ui);
    // No close box: the dialog ends through its buttons or Escape.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    for (const SeriesButton& b : kUlButtons)
        connect(Button(b.id), &QPushButton::clicked, this, [this, id = b.id] { OnSeries(id); });
    connect(Button(kDoa), &QPushButton::clicked, this, [this] { OnSeries(kDoa); });
    for (const SeriesButton& b : kNetworkButtons)
        connect(Button(b.id), &QPushButton::clicked, this, [this, id = b.id] { OnNetworkSeries(id); });
    connect(Button(kAerwynNet), &QPushButton::clicked, this, [this] { OnVentilation(true); });
    connect(Button(kAerwyn), &QPushButton::clicked, this, [this] { OnVentilation(false); });
    connect(Button(kExit), &QPushButton::clicked, this, &CSeriesSelectDlg::OnExit);
    connect(Button(kCancel), &QPushButton::clicked, this, &QDialog::reject);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them;
    // keyPressEvent swallows Enter for the same reason.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // The group ids are the values of m_nUlChoice, 0 for UL and 1 for non-UL, so the clicked id
    // can be stored as it is.
    m_ulGroup = new QButtonGroup(this);
    m_ulGroup->addButton(ControlAs<QRadioButton>(kUl), 0);
    m_ulGroup->addButton(ControlAs<QRadioButton>(kNonUl), 1);
    ControlAs<QRadioButton>(kUl)->setEnabled(false);
    ControlAs<QRadioButton>(kNonUl)->setEnabled(false);
    // As wide as the whole form, whichever rows the region leaves.
    setMinimumWidth(sizeHint().width());
    // Layout must come first: it sets m_mixedUl and m_fullChoice, and InitChoices branches on
    // both.
    Layout();
    InitChoices();
    // idClicked comes only from a user's click, not from setChecked, so checking a radio in code
    // does not run this handler.
    connect(m_ulGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_nUlChoice = id;
        OnUlChanged();
    });
    ShrinkToFit();
}

CSeriesSelectDlg::~CSeriesSelectDlg() = default;

QPushButton* CSeriesSelectDlg::Button(int id) const
{
    return ControlAs<QPushButton>(id);
}

void CSeriesSelectDlg::SetUlChoice(int choice)
{
    m_nUlChoice = choice;
    if (QAbstractButton* b = m_ulGroup->button(choice))
        b->setChecked(true);
    // Called directly because setChecked above does not emit idClicked.
    OnUlChanged();
}

void CSeriesSelectDlg::Layout()
{
    const QString area = Area();
    m_mixedUl = RegionHasUlChoice(area) != 0;
    if (!m_mixedUl)
        SetRowVisible(Control(kStandard), false);
    m_fullChoice = QuorApp() && QuorApp()->StartMode == kStartMainView;
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    const QString type = system ? system->GetTypeName() : QString();
    // Started from the main view, the dialog offers the whole range, and only the three network
    // rows may go here, when none of their series is sold. Otherwise the choice is narrowed to
    // what fits the current system's type.
    if (m_fullChoice) {
        if (!Available("TU") && !Available("GUHU") && !Available("DLV")) {
            for (int id : {kGuhuNet, kTuNet, kDlvNet})
                SetRowVisible(Control(id), false);
        }
        return;
    }
    for (int id : {kLh, kLf, kDlvNet, kAerwynNet, kAerwyn})
        SetRowVisible(Control(id), false);
    if (!Is(type, "GUHU"))
        SetRowVisible(Control(kGuhuNet), false);
    if (!Is(type, "TU"))
        SetRowVisible(Control(kTuNet), false);
    Button(kDoa)->setEnabled(false);
    Button(kHvn)->setEnabled(false);
}

void CSeriesSelectDlg::InitChoices()
{
    const QString area = Area();
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    const int ulFlag = system ? system->GetUlFlag() : -1;
    auto enableRadios = [this] {
        ControlAs<QRadioButton>(kUl)->setEnabled(true);
        ControlAs<QRadioButton>(kNonUl)->setEnabled(true);
    };
    // A system whose UL flag is still -1 takes the region's default, non-UL in Brazil and UL in
    // the other mixed markets. Once the flag is set it decides: 1 gives choice 0 (UL), and other
    // values give choice 1. Regions without a mix have a fixed choice and their radios stay
    // disabled.
    if (m_mixedUl && ulFlag == -1) {
        enableRadios();
        m_nUlChoice = RegionIs(area, kAreaBrazil) ? 1 : 0;
    } else if (RegionIsUlOnly(area)) {
        m_nUlChoice = 0;
    } else if (RegionIs(area, kAreaUsaNonUl)) {
        m_nUlChoice = 1;
    } else if (m_mixedUl) {
        enableRadios();
        m_nUlChoice = ulFlag == 1 ? 0 : 1;
    } else {
        m_nUlChoice = 1;
    }
    // The catalogue's UL code runs opposite to the radio ids: choice 0 asks for variant 1, and
    // choice 1 for variant 0.
    const int ulCode = m_nUlChoice == 0 ? 1 : 0;
    if (m_fullChoice) {
        const std::pair<int, const char*> plain[] = {{kK, "K"},   {kQ3, "Q3"},     {kN, "N"},     {kWk, "WK"},
                                                     {kWq3, "WQ3"}, {kZv, "ZV"}, {kZvq3, "ZVQ3"}, {kHvn, "HVN"}};
        for (const auto& [id, series] : plain)
            Button(id)->setEnabled(Available(series));
        for (const SeriesButton& b : kNetworkButtons)
            Button(b.id)->setEnabled(Available(b.series));
        Button(kLh)->setEnabled(VariantAvailable("LH", ulCode));
        Button(kLf)->setEnabled(VariantAvailable("LF", ulCode));
        // The button makes a UL system whatever the choice: ask for UL models.
        Button(kDoa)->setEnabled(VariantAvailable("VMK", 1) || VariantAvailable("VMQ", 1));
        Button(kAerwynNet)->setEnabled(AerwynAvailable());
        Button(kAerwyn)->setEnabled(AerwynAvailable());
    } else {
        // Everything is switched off first, so that just the buttons matching the current type
        // come back. A TU system gets its two TU buttons, for example, while a type not named
        // below gets the seven plain series.
        for (const SeriesButton& b : kUlButtons)
            Button(b.id)->setEnabled(false);
        for (const SeriesButton& b : kNetworkButtons)
            Button(b.id)->setEnabled(false);
        Button(kDoa)->setEnabled(false);
        const QString type = system ? system->GetTypeName() : QString();
        if (Is(type, "TU")) {
            Button(kTuNet)->setEnabled(Available("TU"));
            Button(kTu)->setEnabled(Available("TU"));
        } else if (Is(type, "GUHU")) {
            Button(kGuhuNet)->setEnabled(Available("GUHU"));
            Button(kGuhu)->setEnabled(Available("GUHU"));
        } else if (Is(type, "HVN")) {
            Button(kHvn)->setEnabled(Available("HVN"));
        } else {
            for (const auto& [id, series] : {std::pair<int, const char*>{kK, "K"}, {kQ3, "Q3"}, {kWk, "WK"},
                                             {kWq3, "WQ3"}, {kN, "N"}, {kZv, "ZV"}, {kZvq3, "ZVQ3"}})
                Button(id)->setEnabled(Available(series));
        }
    }
    // Only what can be chosen is shown: a button the region does not sell at
    // the project's frequency would be a dead end. In a mixed UL market the
    // radio decides among what is sold in either listing, so those stay.
    const bool choosable = m_fullChoice && m_mixedUl;
    // The loop relies on the enum running without gaps from kK to kAerwyn, with a push button for
    // each id.
    for (int id = kK; id <= kAerwyn; ++id) {
        QPushButton* b = Button(id);
        bool shown = b->isEnabled();
        if (choosable && (id == kLh || id == kLf))
            shown = Available(id == kLh ? "LH" : "LF");
        else if (choosable && id == kDoa)
            shown = Available("VMK") || Available("VMQ");
        else if (choosable && id >= kGuhuNet && id <= kDlv)
            shown = Available(kNetworkButtons[id - kGuhuNet].series);
        if (!shown) {
            b->setEnabled(false);
            b->setVisible(false);
        }
    }
    // A pair shares its row; a row left empty goes.
    for (int id : {kGuhuNet, kTuNet, kDlvNet})
        if (Button(id)->isHidden() && Button(id + 1)->isHidden())
            SetRowVisible(Control(id), false);
    // The dialog is not on screen yet, so isVisible() would be false for every button; isHidden()
    // tells which were hidden on purpose. The range stops at kDlv, so the ventilation buttons do
    // not count as a series and the message can appear beside them.
    bool anySeries = false;
    for (int id = kK; id <= kDlv; ++id)
        anySeries = anySeries || !Button(id)->isHidden();
    if (!anySeries) {
        // 50 Hz stands in for the message when there is no application or device catalogue to ask.
        const int hz = QuorApp() && QuorApp()->GetDeviceSpecCatalogue()
                           ? QuorApp()->GetDeviceSpecCatalogue()->GetFrequency()
                           : 50;
        m_ui->nothingSold->setText(FormatQuorString(kNothingSold, {Area(), hz}));
    }
    m_ui->nothingSold->setVisible(!anySeries);
    if (QAbstractButton* b = m_ulGroup->button(m_nUlChoice))
        b->setChecked(true);
    if (m_host)
        m_host->IgnoreNextSystemListDrag();
}

// Changes only the enabled state, since InitChoices has already settled which buttons are shown.
// The plain series, K to N, are not touched because their availability is not asked per listing.
// With non-UL chosen, the network series and DOA cannot be picked.
void CSeriesSelectDlg::OnUlChanged()
{
    if (!m_mixedUl)
        return;
    if (m_nUlChoice == 0) {
        for (const SeriesButton& b : kNetworkButtons)
            Button(b.id)->setEnabled(Available(b.series));
        Button(kLf)->setEnabled(VariantAvailable("LF", 1));
        Button(kLh)->setEnabled(VariantAvailable("LH", 1));
        Button(kDoa)->setEnabled(Available("VMK") || Available("VMQ"));
    } else {
        for (const SeriesButton& b : kNetworkButtons)
            Button(b.id)->setEnabled(false);
        Button(kDoa)->setEnabled(false);
        Button(kLf)->setEnabled(VariantAvailable("LF", 0));
        Button(kLh)->setEnabled(VariantAvailable("LH", 0));
    }
}

// checkedId() is -1 when no radio is checked, and the stored choice is used then. Outside mixed
// markets the region alone decides, whatever m_nUlChoice holds.
int CSeriesSelectDlg::PassedUlChoice() const
{
    const QString area = Area();
    if (m_mixedUl)
        return m_ulGroup->checkedId() < 0 ? m_nUlChoice : m_ulGroup->checkedId();
    return RegionIsUlOnly(area) ? 0 : 1;
}

void CSeriesSelectDlg::OnSeries(int id)
{
    if (!m_doc)
        return;
    // DOA is passed with UL choice 0 whatever the radios say. It is also the one series whose
    // answer from the document matters here: a zero answer closes the dialog as rejected, whereas
    // the others close it as accepted.
    if (id == kDoa) {
        const int answer = m_doc->ChangeSystemTypeUl(QStringLiteral("DOA"), 0, 1);
        done(answer ? Accepted : Rejected);
        return;
    }
    for (const SeriesButton& b : kUlButtons) {
        if (b.id == id) {
            m_doc->ChangeSystemTypeUl(QString::fromLatin1(b.series), PassedUlChoice(), 1);
            break;
        }
    }
    done(Accepted);
}

void CSeriesSelectDlg::OnNetworkSeries(int id)
{
    for (const SeriesButton& b : kNetworkButtons) {
        if (b.id == id && m_doc) {
            // Both buttons of a pair name the same series and differ only in this flag: kTuNet
            // passes "TU" with 1, and kTu passes "TU" with 0.
            const bool withQBus = id == kGuhuNet || id == kTuNet || id == kDlvNet;
            m_doc->ChangeSystemType(QString::fromLatin1(b.series), withQBus ? 1 : 0);
            break;
        }
    }
    done(Accepted);
}

void CSeriesSelectDlg::OnVentilation(bool withQBus)
{
    if (m_host)
        m_host->RemoveSelectedSystem();
    // done() does not leave this method, so the steps below still run. The skip flag and the
    // project's m_aerwynWithoutQBus are set before PostControlView, so that both are in place when
    // the view switches.
    done(Accepted);
    if (m_host)
        m_host->SetSkipChecksOnce();
    if (!withQBus && m_doc && m_doc->GetCurrentProject())
        m_doc->GetCurrentProject()->m_aerwynWithoutQBus = 1;
    if (m_host)
        m_host->PostControlView();
}

void CSeriesSelectDlg::OnExit()
{
    // Any answer but Yes returns to the open dialog with nothing changed.
    if (QuorMessageBoxId(kAreYouSure, kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    if (CQuorPipingApp* app = QuorApp())
        app->StartMode = kStartNothingPending;
    if (m_doc)
        m_doc->MarkModified(0, 1);
    done(kExitResult);
}

void CSeriesSelectDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is Cancel; Enter presses nothing.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Swallowed here rather than passed on, because QDialog's own handling would look for a
    // default button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    CQuorDialog::keyPressEvent(event);
}

int RunSeriesSelection(CQuorProjectDoc* doc, ISeriesSelectHost* host, QWidget* parent)
{
    CSeriesSelectDlg dlg(doc, host, parent);
    const int result = QuorRunModal(&dlg);
    // The exit result is passed through unchanged so the caller can tell leaving the program from
    // a cancel; any other result becomes kIdOk or kIdCancel.
    if (result == CSeriesSelectDlg::kExitResult)
        return result;
    return result == QDialog::Accepted ? kIdOk : kIdCancel;
}
