/*
 * Offers the ways to start and hands the choice back to the caller: a task button leaves its code
 * in m_nTaskCode, stores the region and accepts, while a confirmed exit rejects. The constructor
 * fills the region list, selects the stored region and decides whether the automatic selection
 * button shows at first. From then on that button depends on the current region and on
 * m_nRevealed, which the region list's signal and a double-click on the region label act on.
 */
#include "rooms/ui/TaskSelectDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include "app/ui/ModalSeam.h"
#include "services/QuorPipingApp.h"
#include "services/SharedTables.h"
#include "app/ui/GeneralInputDlg.h"
#include "app/ui/OptionDlg.h"
#include "catalogue/NameCollation.h"
#include "document/ProjectDoc.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_TaskSelectDlg.h"

namespace {
enum : UINT { kAreYouSure = 801, kChooseRegionFirst = 40612 };
} // namespace

CTaskSelectDlg::CTaskSelectDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::TaskSelectDlg>())
{
    SetupForm(*m_ui);
    // A caption bar, no system menu.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    const std::pair<QPushButton*, int> tasks[] = {{m_ui->ctl1001, kStartRoomInput},  {m_ui->ctl1002, kStartRoomCsv},
                                                  {m_ui->ctl1003, kStartIndoorInput}, {m_ui->ctl1004, kStartMainView},
                                                  {m_ui->ctl1005, kStartOpenProject}, {m_ui->ctl1006, kStartAutoIndoorSelection}};
    // The lambda copies the code out of the pair, because the table is local and gone by the time
    // a button is clicked.
    for (const auto& task : tasks)
        connect(task.first, &QPushButton::clicked, this, [this, code = task.second] { OnTask(code); });
    connect(m_ui->ctl1008, &QPushButton::clicked, this, &CTaskSelectDlg::OnUnitOfMeasurement);
    connect(m_ui->ctl1009, &QPushButton::clicked, this, &CTaskSelectDlg::OnExit);
    m_ui->ctl1001->setDefault(true);
    m_ui->ctl9001->installEventFilter(this);

    QString area;
    CQuorPipingApp* app = QuorApp();
    if (app)
        area = ReadSalesRegion();
    // The list is sorted in the catalogue's case-blind name order.
    QStringList names;
    for (const SalesRegionInfo& r : kSalesRegions)
        names << QString::fromLatin1(r.name);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return CompareCatalogueNamesNoCase(a, b) < 0; });
    m_ui->ctl1007->addItems(names);
    // The entry that begins with the stored name: searched from the second
    // entry on and round to the first.
    int selected = -1;
    // Every name starts with an empty string, so without this test a missing stored region would
    // select the entry at index 1.
    if (!area.isEmpty()) {
        for (int k = 1; k <= names.size() && selected < 0; ++k) {
            // With five names the order is 1, 2, 3, 4, 0, so the first entry wins only when no
            // other one matches.
            const int i = k % int(names.size());
            if (names[i].startsWith(area, Qt::CaseInsensitive))
                selected = i;
        }
    }
    // An index of -1 leaves no region chosen, and OnTask then refuses to start. The change signal
    // is connected further down, so this call does not reach OnRegionChanged and the button's
    // visibility is set here by hand.
    m_ui->ctl1007->setCurrentIndex(selected);
    m_nRevealed = app && app->IsSelectionUnlocked() ? 1 : 0;
    m_ui->ctl1006->setVisible(RegionIs(area, kAreaOceania) && m_nRevealed == 1);
    connect(m_ui->ctl1007, &QComboBox::currentIndexChanged, this, &CTaskSelectDlg::OnRegionChanged);
    adjustSize();
}

// Defaulted here, where the generated form header makes Ui::TaskSelectDlg complete, as the
// unique_ptr needs to delete it.
CTaskSelectDlg::~CTaskSelectDlg() = default;

// Returns null for an unknown code; the pairs must agree with the constructor's table.
QPushButton* CTaskSelectDlg::TaskButton(int code) const
{
    switch (code) {
    case kStartRoomInput: return m_ui->ctl1001;
    case kStartRoomCsv: return m_ui->ctl1002;
    case kStartIndoorInput: return m_ui->ctl1003;
    case kStartMainView: return m_ui->ctl1004;
    case kStartOpenProject: return m_ui->ctl1005;
    case kStartAutoIndoorSelection: return m_ui->ctl1006;
    default: return nullptr;
    }
}

QStringList CTaskSelectDlg::RegionNames() const
{
    QStringList names;
    for (int i = 0; i < m_ui->ctl1007->count(); ++i)
        names << m_ui->ctl1007->itemText(i);
    return names;
}

bool CTaskSelectDlg::CurrentIsOceania() const
{
    return m_ui->ctl1007->currentIndex() >= 0 && RegionIs(m_ui->ctl1007->currentText(), kAreaOceania);
}

void CTaskSelectDlg::StoreSelectedArea()
{
    const QString area = m_ui->ctl1007->currentIndex() >= 0 ? m_ui->ctl1007->currentText() : QStringLiteral("");
    if (CQuorPipingApp* app = QuorApp())
        app->SetArea(area);
}

void CTaskSelectDlg::OnTask(int code)
{
    // A project made with no region offers every model, and is refused on
    // reopening once a region is set: a region comes first.
    if (m_ui->ctl1007->currentIndex() < 0) {
        QuorMessageBoxId(kChooseRegionFirst, kMbOk | kMbIconInformation);
        m_ui->ctl1007->setFocus();
        return;
    }
    // Code and region are set before accept() ends the dialog, so both are in place when the
    // caller resumes.
    m_nTaskCode = code;
    StoreSelectedArea();
    accept();
}

void CTaskSelectDlg::OnRegionChanged()
{
    if (m_nRevealed == 1)
        m_ui->ctl1006->setVisible(CurrentIsOceania());
}

void CTaskSelectDlg::OnRegionLabelDoubleClick()
{
    // Asks only while the button is still locked and Oceania is current; a cancelled prompt
    // changes nothing, so the next double-click asks again.
    if (m_nRevealed != 0 || !CurrentIsOceania())
        return;
    CGeneralInputDlg prompt(this);
    prompt.m_nMode = 1;
    if (QuorRunModal(&prompt) == QDialog::Accepted) {
        m_ui->ctl1006->setVisible(true);
        m_nRevealed = 1;
    }
}

bool CTaskSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->ctl9001 && event->type() == QEvent::MouseButtonDblClick)
        OnRegionLabelDoubleClick();
    // The double-click is still passed on to the base class, not swallowed.
    return CQuorDialog::eventFilter(watched, event);
}

void CTaskSelectDlg::OnExit()
{
    if (QuorMessageBoxId(kAreYouSure, kMbYesNo | kMbIconQuestion) == kIdYes)
        reject();
}

void CTaskSelectDlg::OnUnitOfMeasurement()
{
    // Nothing is drawn yet, so nothing is recalculated.
    CQuorProjectDoc* doc = GetActiveProjectDoc();
    RunUnitOfMeasurement(doc ? doc->GetCurrentProject() : nullptr, this);
}
