#include "views/ui/ToolBox.h"

#include <algorithm>
#include <functional>
#include <QCloseEvent>
#include <QResizeEvent>
#include "app/ui/BmpRadioButton.h"
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/WindowPlacement.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "model/Device.h"
#include "systems/System.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"
#include "systems/QuorPipingView.h"

namespace {

constexpr UINT kJointNeedsCtrl = 40521;

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 16;
constexpr int kButtonStep = 18;

} // namespace

CToolBox::CToolBox(CQuorPipingView* view, QWidget* parent, const QString& typeName)
    : CQuorDialog(parent), m_view(view)
{
    // A title of its own (without one the window system shows the
    // program's), and no title-bar buttons: the palette is neither closed
    // nor sized by the user.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Parts"));
    setObjectName(QStringLiteral("toolbox"));
    setModal(false);
    m_kinds.fill(-1);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new CBmpRadioButton(this);
        b->setObjectName(QStringLiteral("ctl%1").arg(kFirstButtonId + i));
        b->SetPipingView(view);
        b->setAutoExclusive(true);
        b->hide();
        m_buttons[size_t(i)] = b;
    }
    resize(79, 452);
    LayoutButtons();
    ShowButtonsForType(typeName);
}

CToolBox::~CToolBox() = default;

namespace {
// What the palette asks the catalogue; the read ahead of the pictures takes
// every answer as yes, which makes its kinds a superset of any palette's.
struct PaletteOffer {
    std::function<bool(int)> available;  // a released record of the kind in the area
    std::function<bool()> kind89;        // a released record of kind 89
    bool branchBoxes = false;            // of the series
    std::function<bool(int)> packaged;   // a packaged indoor record of the kind
};

std::vector<int> PaletteKinds(const QString& t, int refrigerant, const PaletteOffer& offer)
{
    std::vector<int> kinds;
    // Builds the set from a table; skip(position, kind) leaves a kind out.
    auto build = [&](ItemKind (*table)(int), int count, auto skip, bool generalRule, bool keepHoles) {
        for (int p = 0; p < count; ++p) {
            const int kind = table(p);
            const bool skipped = skip(p, kind) || (generalRule && IsIndoorKind(kind) && !offer.available(kind));
            if (!skipped)
                kinds.push_back(kind);
            else if (keepHoles)
                kinds.push_back(-1);
        }
    };
    // Asked once, and only by the palettes it shapes: the answer walks the whole list.
    int kind89 = -1;
    auto hasKind89 = [&] {
        if (kind89 < 0)
            kind89 = offer.kind89() ? 1 : 0;
        return kind89 == 1;
    };
    auto none = [](int, int) { return false; };
    const bool r410 = refrigerant == CProjectProperty::kRefrigerantCurrent;
    const bool r22 = refrigerant == CProjectProperty::kRefrigerantOlder;
    if (Same(t, "K") || Same(t, "ZV")) {
        const bool zv = Same(t, "ZV");
        if (r410)
            build(GetKPaletteKind, 20, [&](int p, int) { return zv && (p == 17 || p == 18); }, true, false);
        else if (r22)
            build(GetKPaletteKindR22, 16, none, true, false);
    } else if (Same(t, "Q3") || Same(t, "ZVQ3")) {
        const bool zvq3 = Same(t, "ZVQ3");
        if (r410)
            build(GetQ3PaletteKind, 25,
                  [&](int p, int) {
                      return ((p == 3 || p == 5 || p == 6 || p == 7) && !hasKind89()) || (zvq3 && (p == 22 || p == 23));
                  },
                  true, false);
        else
            build(GetQ3PaletteKindR22, 16, none, true, false);
    } else if (Same(t, "N")) {
        if (r410) {
            const bool boxes = offer.branchBoxes;
            build(GetNPaletteKind, 22,
                  [&](int p, int kind) {
                      if (!boxes && (IsBranchBoxItemKind(kind) || p == 18 || p == 19 || p == 20))
                          return true;
                      return !offer.packaged(kind);
                  },
                  true, false);
        } else if (r22) {
            build(GetNPaletteKindR22, 16, none, true, false);
        }
    } else if (Same(t, "WK")) {
        if (r410)
            build(GetKPaletteKind, 20, none, true, false);
        else if (r22)
            build(GetWKPaletteKindR22, 16, none, true, false);
    } else if (Same(t, "WQ3")) {
        build(GetQ3PaletteKind, 25, [&](int p, int) { return (p == 3 || p == 5 || p == 6 || p == 7) && !hasKind89(); },
              true, false);
    } else if (Same(t, "GUHU")) {
        build(GetGuHuPaletteKind, 4, none, false, false);
    } else if (Same(t, "TU")) {
        build(GetTuPaletteKind, 9, none, false, false);
    } else if (Same(t, "DLV")) {
        build(GetDLVPaletteKind, 10, none, false, false);
    } else if (Same(t, "HVN")) {
        build(GetHVNPaletteKind, 5, none, true, true);
    }
    return kinds;
}
} // namespace

std::vector<int> CToolBox::KindsForType(const QString& t, int refrigerant, const CDeviceSpecCatalogue* catalogue)
{
    // The catalogue's answers for every kind at once, in one walk of its
    // list, when the first question comes.
    std::vector<int> availableKinds;
    bool walked = false;
    auto available = [&](int kind) {
        if (!walked) {
            walked = true;
            if (catalogue)
                availableKinds = catalogue->AvailableItemKinds();
        }
        return std::binary_search(availableKinds.begin(), availableKinds.end(), kind);
    };
    PaletteOffer offer;
    offer.available = available;
    offer.kind89 = [&] { return available(89); };
    // Asked only of the series that uses the answer, as the walk is long.
    offer.branchBoxes = Same(t, "N") && refrigerant == CProjectProperty::kRefrigerantCurrent && catalogue
                        && catalogue->HasAvailableBranchBoxOfSeries(t);
    offer.packaged = [catalogue](int kind) { return catalogue && catalogue->HasPackagedIndoorOfItemKind(kind); };
    return PaletteKinds(t, refrigerant, offer);
}

std::vector<int> CToolBox::PictureIdsForType(const QString& typeName, int refrigerant)
{
    PaletteOffer everything;
    everything.available = [](int) { return true; };
    everything.kind89 = [] { return true; };
    everything.branchBoxes = true;
    everything.packaged = [](int) { return true; };
    std::vector<int> ids;
    for (int kind : PaletteKinds(typeName, refrigerant, everything)) {
        const int id = kind < 0 ? 0 : GetItemBitmapId(kind, kViewDiagram);
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

int CToolBox::RefrigerantOf(const CQuorProjectDoc* doc)
{
    if (doc)
        if (CProject* project = doc->GetCurrentProject())
            if (CProjectProperty* property = project->GetProjectProperty())
                return property->m_refrigerant;
    return CProjectProperty::kRefrigerantCurrent;
}

std::vector<int> CToolBox::PictureIdsFor(const CQuorProjectDoc* doc)
{
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    if (!project || project->GetCurrentIndex() < 0)
        return {};
    CSystem* system = project->GetCurrentSystem();
    return system ? PictureIdsForType(system->GetTypeName(), RefrigerantOf(doc)) : std::vector<int>{};
}

void CToolBox::ShowButtonsForType(const QString& typeName)
{
    ShowButtonsForType(typeName, RefrigerantOf(m_view ? m_view->GetDocument() : nullptr));
}

void CToolBox::ShowButtonsForType(const QString& typeName, int refrigerant)
{
    for (CBmpRadioButton* b : m_buttons) {
        b->hide();
        b->setToolTip(QString());
    }
    m_kinds.fill(-1);
    const CDeviceSpecCatalogue* catalogue = QuorApp() ? QuorApp()->GetDeviceSpecCatalogue() : nullptr;
    const std::vector<int> kinds = KindsForType(typeName, refrigerant, catalogue);
    const bool dlv = Same(typeName, "DLV");
    const bool dlvBoxes = dlv && catalogue && catalogue->HasAvailableBranchBoxOfSeries(typeName);
    // The N and DLV rules refuse every branch box, without a word, under an
    // outdoor unit that takes none (DLV every joint too, and N the units that
    // hang on boxes only): such a unit's palette does not offer them.
    const bool n = Same(typeName, "N");
    const bool noBoxes = (n || dlv) && !OutdoorTakesBranchBoxes();
    // The kinds left out leave no empty rows: the shown buttons follow on.
    size_t next = 0;
    for (size_t i = 0; i < kinds.size() && next < size_t(kButtons); ++i) {
        const int kind = kinds[i];
        if (kind < 0)
            continue;
        if (noBoxes && (IsBranchBoxItemKind(kind) || (n && kind >= 52 && kind <= 54) || (dlv && IsJointKind(kind))))
            continue;
        const size_t at = next++;
        CBmpRadioButton* b = m_buttons[at];
        m_kinds[at] = kind;
        b->SetPipingView(m_view);
        b->SetIndex(kind);
        b->LoadBitmaps(GetItemBitmapId(kind, kViewDiagram));
        b->SizeToContent();
        // A button that shows another kind names only the new one.
        if (!dlv || !IsBranchBoxItemKind(kind) || dlvBoxes) {
            const int nameId = GetItemBitmapId(kind, kViewName);
            QString tip = nameId > 0 ? LoadQuorString(UINT(nameId)) : QString();
            // A joint goes in above a unit only with Ctrl held on the drop;
            // without it the drop is refused, so the tip says so.
            if (IsJointKind(kind) && !tip.isEmpty())
                tip += QLatin1Char('\n') + LoadQuorString(kJointNeedsCtrl);
            b->setToolTip(tip);
        }
        b->show();
    }
    LayoutButtons();
    update();
}

bool CToolBox::OutdoorTakesBranchBoxes() const
{
    CQuorProjectDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    if (!system || !system->GetRoot())
        return true;
    const bool dlv = system->IsTypeName("DLV");
    if (!dlv && !system->IsTypeName("N"))
        return true;
    const auto* outdoor = dynamic_cast<const COutDoorSpec*>(system->GetRoot()->LookupSpec());
    // The DLV rules take a unit without record as one that connects its units directly.
    if (dlv)
        return outdoor && outdoor->m_dlvFlag == 1;
    return !outdoor || outdoor->m_dlvFlag == 2;
}

std::vector<int> CToolBox::ShownKinds() const
{
    int last = -1;
    for (int i = 0; i < kButtons; ++i)
        if (!m_buttons[size_t(i)]->isHidden())
            last = i;
    std::vector<int> kinds;
    for (int i = 0; i <= last; ++i)
        kinds.push_back(m_buttons[size_t(i)]->isHidden() ? -1 : m_kinds[size_t(i)]);
    return kinds;
}

void CToolBox::LayoutButtons()
{
    const int left = contentsRect().left();
    for (int i = 0; i < kButtons; ++i)
        m_buttons[size_t(i)]->setGeometry(left, 2 + kButtonStep * i, kButtonWidth, kButtonHeight);
}

void CToolBox::resizeEvent(QResizeEvent* event)
{
    CQuorDialog::resizeEvent(event);
    LayoutButtons();
}

void CToolBox::closeEvent(QCloseEvent* event)
{
    // Only the program's end takes the palette away.
    event->ignore();
}

bool CToolBox::RestorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (!app || !app->GetToolboxWindowPlacement(&wp))
        return false;
    // The palette keeps its own size.
    return ApplyPlacementToWindow(this, wp, true);
}

void CToolBox::StorePlacement() const
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return;
    app->SetToolboxWindowPlacement(PlacementOfWindow(this));
}
