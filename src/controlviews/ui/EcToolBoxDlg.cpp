#include "controlviews/ui/EcToolBoxDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "app/QuorPipingApp.h"
#include "app/WindowPlacement.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/EcToolboxBmpButton.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "ui_EcToolBoxDlg.h"

namespace {
enum : int { kImageKind82 = 0, kImageKind218 = 1, kImageKind219 = 2 };
constexpr int kImageBitmaps[] = {411, 111, 112};
} // namespace

CEcToolBoxDlg::CEcToolBoxDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::EcToolBoxDlg>())
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    SetupForm(*m_ui);
    QListWidget* list = m_ui->ctl1362;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(55, 35));
    list->setWordWrap(true);
    list->setSpacing(4);
    list->viewport()->installEventFilter(this);
    m_ui->ctl1363->SetBitmap(424);
    m_ui->ctl1363->m_nKind = 2;
    m_ui->ctl1361->SetBitmap(111);
    m_ui->ctl1361->m_nKind = 3;
    m_ui->ctl117->SetBitmap(378);
    m_ui->ctl117->m_nKind = 0;
}

CEcToolBoxDlg::~CEcToolBoxDlg()
{
    StorePlacement();
}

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
    m_controllers.clear();
    if (!m_pView || !m_pDoc)
        return;
    const bool any82 = m_pDoc->AnyControllerOfKind(82) != 0;
    const bool any219 = m_pDoc->AnyControllerOfKind(219) != 0;
    if (!any82) {
        m_ui->ctl117->hide();
        m_ui->ctl1363->hide();
        m_ui->ctl1543->hide();
    }
    if (!any219) {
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
    if (!m_pView || row < 0 || row >= int(m_controllers.size()) || !m_ui->ctl1362->currentItem()->isSelected())
        return;
    CSystemController* c = m_controllers[size_t(row)];
    switch (c->GetItemKind()) {
    case 82: m_pView->BeginDrag(1, c); break;
    case 218: m_pView->BeginDrag(3, c); break;
    case 219: m_pView->BeginDrag(4, c); break;
    default: break;
    }
}

bool CEcToolBoxDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->ctl1362->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            m_pressed = e->button() == Qt::LeftButton;
            m_pressPos = e->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressed = false;
        } else if (event->type() == QEvent::MouseMove && m_pressed) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                m_pressed = false;
                BeginListDrag();
                return true;
            }
        }
    }
    return CQuorDialog::eventFilter(watched, event);
}

void CEcToolBoxDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape do not close a toolbox.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQuorDialog::keyPressEvent(event);
}

void CEcToolBoxDlg::closeEvent(QCloseEvent* event)
{
    // The toolbox lives as long as the view.
    event->ignore();
}

void CEcToolBoxDlg::RestorePlacementAndShow()
{
    CWindowPlacement wp;
    if (QuorApp() && QuorApp()->GetEcToolboxPlacement(&wp)) {
        // Only the position: the toolbox keeps its own size.
        move(wp.normalPosition.left, wp.normalPosition.top);
    } else if (parentWidget()) {
        const QRect w = parentWidget()->window()->frameGeometry();
        move(w.right() - width() - 24, w.top() + 80);
    }
    m_placementStored = true;
    show();
}

void CEcToolBoxDlg::StorePlacement()
{
    if (!QuorApp() || !m_placementStored)
        return;
    CWindowPlacement wp;
    const QRect g = geometry();
    wp.normalPosition = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    wp.showCmd = 1;
    QuorApp()->SetEcToolboxPlacement(wp);
}
