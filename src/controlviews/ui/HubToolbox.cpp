/*
 * Offers what can be dragged into the LAN tree: fixed buttons for new items, and a list of the
 * document's controllers that the tree does not hold yet. RefreshList rebuilds the list from the
 * document and must run again after a change to the tree, or the list goes stale. Both kinds of
 * drag end in the view's StartDrag: the buttons call it themselves, the list through
 * BeginListDrag. The document and the view are set from outside, and without them the list stays
 * as it is and no drag starts.
 */
#include "controlviews/ui/HubToolbox.h"

#include <algorithm>
#include <QGroupBox>
#include <QListWidget>

#include "services/QuorPipingApp.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/HubBmpButton.h"
#include "controlviews/ui/HubView.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SalesRegion.h"
#include "ui_HubToolbox.h"

namespace {
// The list's pictures by image index, and the catalogue kind of each.
constexpr int kImageBitmaps[] = {219, 287, 378, 411, 424, 467, 500, 111, 112};
// Runs parallel to kImageBitmaps, so a new kind needs an entry at the same place in both. Kind 83
// stands at index 4 and uses bitmap 424. RefreshList also uses the indexes 2, 4 and 7 directly, so
// reordering the arrays would change its pictures.
constexpr int kImageKinds[] = {32, 33, 79, 82, 83, 105, 130, 218, 219};
constexpr int kGenericPicture = 405;
constexpr int kAdapterImage = 4;

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    // A null item counts as not held. RefreshList relies on this for an entry that has no linked
    // controller.
    return item && std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

CHubToolbox::CHubToolbox(QWidget* parent)
    : CListToolbox(parent, &CQuorPipingApp::GetHubToolboxPlacement, &CQuorPipingApp::SetHubToolboxPlacement)
    , m_ui(std::make_unique<Ui::HubToolbox>())
{
    SetupForm(*m_ui);
    setWindowTitle(QStringLiteral("LAN Devices"));
    WatchList(m_ui->ctl1374);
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

CHubToolbox::~CHubToolbox() = default;

void CHubToolbox::SetView(CHUBView* view)
{
    // The buttons start their drags without going through the toolbox, so each of them needs the
    // view as well.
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
    // The widget and m_items are cleared and filled together: row n of the list is described by
    // m_items[n], which BeginListDrag looks up by row number.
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
    const QString area = ReadSalesRegion();
    // The JACE button and ctl1540 stay only when some project has a controller of item kind 130
    // and the sales region is North America; failing either condition hides both.
    if (!any130 || !RegionIsNorthAmerica(area)) {
        m_ui->ctl1540->hide();
        m_ui->ctl1375->hide();
    }

    const auto addRow = [this](const CHubListItem& record, const QString& text, int image) {
        // A kind without a picture of its own arrives as -1 and gets the generic picture, but -1
        // is still what the row stores as its image.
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
        // A central controller that an entry links to is not listed under its project. The loop
        // below offers it through the entry, whose row carries both pointers.
        const bool linked = std::any_of(entries.begin(), entries.end(),
                                        [central](const CEcController* e) { return e->m_pLinked == central; });
        if (linked)
            continue;
        addRow({kHubSystemController, central, nullptr}, p->GetName(), ImageOfKind(central->GetItemKind()));
    }
    for (CEcController* e : entries) {
        // The entry is left out when either it or its linked controller is already in the tree.
        // Its adapter is judged separately and can have a row even when the entry has none.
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
    // The current row can remain set after its selection is gone, so the selection is tested too.
    // Otherwise a drag could start from a row that does not look chosen.
    if (!m_pView || row < 0 || row >= int(m_items.size()) || !m_ui->ctl1374->currentItem()->isSelected())
        return;
    const CHubListItem& r = m_items[size_t(row)];
    m_pView->StartDrag(r.kind, r.systemController, r.ecController);
}





