#include "controlviews/ui/HubToolbox.h"

#include <algorithm>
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
#include "controlviews/EcController.h"
#include "controlviews/HubSkeleton.h"
#include "controlviews/ui/HubBmpButton.h"
#include "controlviews/ui/HubView.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "ui_HubToolbox.h"

namespace {
// The list's pictures by image index, and the catalogue kind of each.
constexpr int kImageBitmaps[] = {219, 287, 378, 411, 424, 467, 500, 111, 112};
constexpr int kImageKinds[] = {32, 33, 79, 82, 83, 105, 130, 218, 219};
constexpr int kGenericPicture = 405;
constexpr int kAdapterImage = 4;

bool IsJaceArea(const QString& area)
{
    for (const char* name : {"USA (UL)", "Canada", "USA (UL & non UL)", "USA (non UL)"})
        if (area.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    return item && std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

CHubToolbox::CHubToolbox(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::HubToolbox>())
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    SetupForm(*m_ui);
    QListWidget* list = m_ui->ctl1374;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(55, 35));
    list->setWordWrap(true);
    list->setSpacing(4);
    list->viewport()->installEventFilter(this);
    const struct {
        CHubBmpButton* button;
        int bitmap;
        int kind;
    } buttons[] = {
        {m_ui->ctl1369, 400, kHubPc},    {m_ui->ctl1370, 401, kHubHub5},  {m_ui->ctl1371, 402, kHubHub8},
        {m_ui->ctl1372, 403, kHubHub16}, {m_ui->ctl1373, 404, kHubHub24}, {m_ui->ctl1375, 570, kHubJace},
    };
    for (const auto& b : buttons) {
        b.button->SetBitmap(b.bitmap);
        b.button->m_nKind = b.kind;
    }
}

CHubToolbox::~CHubToolbox()
{
    StorePlacement();
}

void CHubToolbox::SetView(CHUBView* view)
{
    m_pView = view;
    for (CHubBmpButton* b : {m_ui->ctl1369, m_ui->ctl1370, m_ui->ctl1371, m_ui->ctl1372, m_ui->ctl1373, m_ui->ctl1375})
        b->m_pView = view;
}

QListWidget* CHubToolbox::List() const
{
    return m_ui->ctl1374;
}

CHubBmpButton* CHubToolbox::Button(int id) const
{
    switch (id) {
    case 1369: return m_ui->ctl1369;
    case 1370: return m_ui->ctl1370;
    case 1371: return m_ui->ctl1371;
    case 1372: return m_ui->ctl1372;
    case 1373: return m_ui->ctl1373;
    case 1375: return m_ui->ctl1375;
    default: return nullptr;
    }
}

int CHubToolbox::ImageOfKind(int itemKind)
{
    for (int i = 0; i < int(std::size(kImageKinds)); ++i)
        if (kImageKinds[i] == itemKind)
            return i;
    return -1;
}

void CHubToolbox::RefreshList()
{
    if (!m_pDoc)
        return;
    m_ui->ctl1374->clear();
    m_items.clear();
    std::vector<CSystemController*> placed;
    std::vector<CEcController*> placedEntries;
    m_pDoc->GetLanTree().CollectSystemControllers(placed);
    m_pDoc->GetLanTree().CollectEcControllers(placedEntries);

    bool any130 = false;
    for (int i = 0; i < m_pDoc->GetProjectCount() && !any130; ++i)
        for (const CSystemController* c : m_pDoc->GetProject(i)->m_systemControllers.List())
            any130 = any130 || c->GetItemKind() == 130;
    QString area;
    if (QuorApp())
        QuorApp()->GetArea(&area);
    if (!any130 || !IsJaceArea(area)) {
        m_ui->ctl1540->hide();
        m_ui->ctl1375->hide();
    }

    const auto addRow = [this](const CHubListItem& record, const QString& text, int image) {
        const int bitmap = image >= 0 ? kImageBitmaps[image] : kGenericPicture;
        auto* row = new QListWidgetItem(QIcon(ToolboxPicture(bitmap)), text);
        row->setData(Qt::UserRole, image);
        m_ui->ctl1374->addItem(row);
        m_items.push_back(record);
    };
    const std::vector<CEcController*>& entries = m_pDoc->m_ecControllers.List();
    for (int i = 0; i < m_pDoc->GetProjectCount(); ++i) {
        CProject* p = m_pDoc->GetProject(i);
        CSystemController* central = p->GetCentralController();
        if (!central || Holds(placed, central))
            continue;
        const bool linked = std::any_of(entries.begin(), entries.end(),
                                        [central](const CEcController* e) { return e->m_pLinked == central; });
        if (linked)
            continue;
        addRow({kHubSystemController, central, nullptr}, p->GetName(), ImageOfKind(central->GetItemKind()));
    }
    for (CEcController* e : entries) {
        if (!Holds(placedEntries, e) && !Holds(placed, e->m_pLinked))
            addRow({kHubEcController, e->m_pLinked, e}, e->GetName(),
                   CEcAssignmentLayout::CatalogueKindOf(e->GetModel()) == 218 ? 7 : 2);
        CSystemController* adapter = e->GetAdapter();
        if (adapter && !Holds(placed, adapter))
            addRow({kHubSystemController, adapter, nullptr}, adapter->GetName(), kAdapterImage);
    }
}

void CHubToolbox::BeginListDrag()
{
    const int row = m_ui->ctl1374->currentRow();
    if (!m_pView || row < 0 || row >= int(m_items.size()) || !m_ui->ctl1374->currentItem()->isSelected())
        return;
    const CHubListItem& r = m_items[size_t(row)];
    m_pView->StartDrag(r.kind, r.systemController, r.ecController);
}

bool CHubToolbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->ctl1374->viewport()) {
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

void CHubToolbox::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape keep the toolbox open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQuorDialog::keyPressEvent(event);
}

void CHubToolbox::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void CHubToolbox::RestorePlacementAndShow()
{
    CWindowPlacement wp;
    if (QuorApp() && QuorApp()->GetHubToolboxPlacement(&wp)) {
        move(wp.normalPosition.left, wp.normalPosition.top);
    } else if (parentWidget()) {
        const QRect w = parentWidget()->window()->frameGeometry();
        move(w.right() - width() - 24, w.top() + 80);
    }
    m_shown = true;
    show();
}

void CHubToolbox::StorePlacement()
{
    if (!QuorApp() || !m_shown)
        return;
    CWindowPlacement wp;
    const QRect g = geometry();
    wp.normalPosition = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    wp.showCmd = 1;
    QuorApp()->SetHubToolboxPlacement(wp);
}
