/*
 * Offers the items that can be dragged into the EC assignment view. Refresh reads the document,
 * hides or changes the buttons to suit the controller kinds present and lists the projects'
 * central controllers. The list rows and m_controllers run in parallel, which is how BeginListDrag
 * gets from a row to its controller. A drag from a button or from the list ends in the view's
 * BeginDrag, which takes over the mouse, so SetView must come first.
 */
#include "controlviews/ui/EcToolBoxDlg.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "services/QuorPipingApp.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/EcToolboxBmpButton.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "ui_EcToolBoxDlg.h"

namespace {
enum : int { kImageKind82 = 0, kImageKind218 = 1, kImageKind219 = 2 };
// Indexed by the kImage constants above, so both must keep the same order.
constexpr int kImageBitmaps[] = {411, 111, 112};
} // namespace

CEcToolBoxDlg::CEcToolBoxDlg(QWidget* parent)
    : CListToolbox(parent, &CQuorPipingApp::GetEcToolboxPlacement, &CQuorPipingApp::SetEcToolboxPlacement)
    , m_ui(std::make_unique<Ui::EcToolBoxDlg>())
{
    SetupForm(*m_ui);
    setWindowTitle(QStringLiteral("Controllers"));
    WatchList(m_ui->ctl1362);
    m_ui->ctl1363->SetBitmap(424);
    // The drag kind the button hands to the view's BeginDrag, not a controller kind such as 82.
    m_ui->ctl1363->m_nKind = 2;
    m_ui->ctl1361->SetBitmap(111);
    m_ui->ctl1361->m_nKind = 3;
    m_ui->ctl117->SetBitmap(378);
    m_ui->ctl117->m_nKind = 0;
    // Said in place of the buttons while no control system has an expansion
    // controller: without one nothing can be placed here.
    m_needed = new QLabel(LoadQuorString(kExpansionNeededText), this);
    m_needed->setObjectName(QStringLiteral("expansionNeeded"));
    m_needed->setWordWrap(true);
    m_needed->hide();
    if (auto* outer = qobject_cast<QBoxLayout*>(layout()))
        outer->insertWidget(0, m_needed);
}

CEcToolBoxDlg::~CEcToolBoxDlg() = default;

void CEcToolBoxDlg::SetView(CECPlaceView* view)
{
    m_pView = view;
    for (CEcToolboxBmpButton* b : {m_ui->ctl1361, m_ui->ctl117, m_ui->ctl1363})
        b->m_pView = view;
}

QListWidget* CEcToolBoxDlg::List() const
{
    return m_ui->ctl1362;
}

CEcToolboxBmpButton* CEcToolBoxDlg::Button(int id) const
{
    switch (id) {
    case 1361: return m_ui->ctl1361;
    case 117: return m_ui->ctl117;
    case 1363: return m_ui->ctl1363;
    default: return nullptr;
    }
}

void CEcToolBoxDlg::Refresh()
{
    m_ui->ctl1362->clear();
    // Cleared together with the list, as row i must stay the controller at index i.
    m_controllers.clear();
    if (!m_pView || !m_pDoc)
        return;
    const bool any82 = m_pDoc->AnyControllerOfKind(82) != 0;
    const bool any219 = m_pDoc->AnyControllerOfKind(219) != 0;
    m_needed->setVisible(!any82 && !any219);
    if (!any82) {
        m_ui->ctl117->hide();
        m_ui->ctl1363->hide();
        m_ui->ctl1543->hide();
    }
    if (!any219) {
        // With kind 82 alone, ctl1361 takes over picture 378 and drag kind 0 from ctl117, which is
        // then hidden as a duplicate.
        if (any82) {
            m_ui->ctl1361->SetBitmap(378);
            m_ui->ctl1361->m_nKind = 0;
            m_ui->ctl117->hide();
        } else {
            m_ui->ctl1361->hide();
            m_ui->ctl1544->hide();
        }
    }
    for (int i = 0; i < m_pDoc->GetProjectCount(); ++i) {
        CProject* p = m_pDoc->GetProject(i);
        if (m_pDoc->IsExcludedFromEcToolbox(p))
            continue;
        CSystemController* central = p->GetCentralController();
        // A project without a central controller gets -1, matches no picture and is skipped.
        const int kind = central ? central->GetItemKind() : -1;
        int image = -1;
        if (kind == 82)
            image = kImageKind82;
        else if (kind == 218 && any219)
            image = kImageKind218;
        else if (kind == 219)
            image = kImageKind219;
        if (image < 0)
            continue;
        auto* item = new QListWidgetItem(QIcon(ToolboxPicture(kImageBitmaps[image])), p->GetName());
        item->setData(Qt::UserRole, image);
        m_ui->ctl1362->addItem(item);
        m_controllers.push_back(central);
    }
}

void CEcToolBoxDlg::BeginListDrag()
{
    const int row = m_ui->ctl1362->currentRow();
    // The current row can outlast its selection, so it must be selected as well, or a press beside
    // the items would drag the last one used.
    if (!m_pView || row < 0 || row >= int(m_controllers.size()) || !m_ui->ctl1362->currentItem()->isSelected())
        return;
    CSystemController* c = m_controllers[size_t(row)];
    // Translates controller kinds into drag kinds: 82 becomes 1, 218 becomes 3 and 219 becomes 4.
    switch (c->GetItemKind()) {
    case 82: m_pView->BeginDrag(1, c); break;
    case 218: m_pView->BeginDrag(3, c); break;
    case 219: m_pView->BeginDrag(4, c); break;
    default: break;
    }
}





