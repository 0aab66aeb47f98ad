/*
 * Builds a picture area for each kind of control equipment and shows those that the current
 * project can use. The areas are made once from the catalogue, in the order remote controllers,
 * system controllers, ventilation units and the shared PI/AI/DIDO picture. UpdateForProject then
 * only switches their visibility through IsAreaShown and has Layout stack the ones left. Layout
 * relies on that creation order, since it pairs neighbouring remote controllers and starts a new
 * row for anything else.
 */
#include "controlviews/ui/ControllerToolbox.h"
#include <algorithm>
#include <QSet>
#include "app/ui/DialogPlacement.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"

namespace {

constexpr int kFirstAreaId = 1001;
constexpr int kRemoteWidth = 56;
constexpr int kWideWidth = 114;
constexpr int kAreaHeight = 44;

bool Usable(const CGeneralSpec& spec)
{
    // Only the answer 1 counts as available; any other value keeps the record out, as does an
    // unreleased one.
    return IsGeneralSpecAvailableInArea(&spec) == 1 && spec.IsReleased();
}

// The area's size: its place's, grown to hold its whole picture.
QSize Fitting(const CODAToolbox::CArea* area, int width)
{
    const QSize picture = area->PictureSize();
    // The 2 extra pixels leave room around the picture. A picture of 120 by 40 in a place 114 wide
    // gives 122 by 44: the width grows, the height stays at its minimum.
    return {std::max(width, picture.width() + 2), std::max(kAreaHeight, picture.height() + 2)};
}

bool SameType(const CGeneralSpec& a, const CGeneralSpec& b)
{
    return a.GetTypeName().compare(b.GetTypeName(), Qt::CaseInsensitive) == 0;
}

} // namespace

CControllerToolbox::CControllerToolbox(QWidget* parent) : CODAToolbox(parent)
{
    setObjectName(QStringLiteral("dlg200"));
    // A title of its own: without one the window system shows the program's.
    setWindowTitle(QStringLiteral("Controls"));
    // Two places of 56 and the 2 pixels between them make 114, the same as one wide area, so both
    // sorts of row fill the box.
    setFixedWidth(2 * kRemoteWidth + 2);
    resize(2 * kRemoteWidth + 2, kEmptyHeight);
}

CControllerToolbox::~CControllerToolbox() = default;

void CControllerToolbox::DoDataExchange()
{
    // The areas are built from the catalogue set at the first call. A catalogue set later changes
    // what IsAreaShown looks up but adds no areas.
    if (m_built)
        return;
    m_built = true;
    const CGeneralSpecCatalogue* catalogue = m_catalogue ? m_catalogue : GetGeneralSpecCatalogue();
    int id = kFirstAreaId;
    // Makes one area for each type name, from the first record that passes. The limit counts areas
    // made, not records read, and id is captured by reference so that the numbers run on from
    // section to section.
    auto section = [&](int count, auto recordAt, auto passes, int limit, int width, const QString& tip) {
        QSet<QString> types;
        int made = 0;
        for (int i = 0; i < count && made < limit; ++i) {
            const CGeneralSpec& spec = *recordAt(i);
            // A type is noted only once a record has passed, so a rejected record does not block a
            // later one of the same type.
            if (types.contains(spec.GetTypeName()) || !passes(spec))
                continue;
            types.insert(spec.GetTypeName());
            CArea* area = AddArea(spec, id++);
            area->resize(Fitting(area, width));
            area->setToolTip(tip.isEmpty() ? spec.GetTypeName() : tip);
            area->setVisible(true);
            ++made;
        }
    };
    // Availability is not tested for this section; IsAreaShown does that on each update.
    section(
        catalogue->GetRemoteControllerCount(), [catalogue](int i) { return catalogue->GetRemoteController(i); },
        [](const CGeneralSpec& s) { return s.GetItemKind() != 190; }, kMaxRemoteAreas, kRemoteWidth, QString());
    section(
        catalogue->GetSystemControllerCount(), [catalogue](int i) { return catalogue->GetSystemController(i); },
        [](const CGeneralSpec& s) {
            return s.GetItemKind() != 117 && s.GetItemKind() != 130 && IsGeneralSpecAvailableInArea(&s) == 1
                && s.IsReleased();
        },
        kMaxSystemAreas, kWideWidth, QString());
    section(
        catalogue->GetAerwynCount(), [catalogue](int i) { return catalogue->GetAerwyn(i); },
        [](const CGeneralSpec&) { return true; }, kMaxAerwynAreas, kWideWidth, QString());
    // One picture stands for every PI/AI/DIDO controller.
    if (catalogue->GetPiAiDidoCount() > 0) {
        CArea* area = AddArea(*catalogue->GetPiAiDido(0), id++);
        area->resize(Fitting(area, kWideWidth));
        area->setToolTip(LoadQuorString(539));
        area->setVisible(true);
    }
    // The areas were all made visible above, so this first layout places the full set until
    // UpdateForProject narrows it.
    Layout();
}

bool CControllerToolbox::IsAreaShown(const CGeneralSpec& area, const CProject* project) const
{
    const CGeneralSpecCatalogue* catalogue = m_catalogue ? m_catalogue : GetGeneralSpecCatalogue();
    const bool ventilationOnly = project && project->m_aerwynWithoutQBus == 1;
    const CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    const QString kind = area.GetKindText();
    // An area stands for a whole type, so it is shown as soon as one catalogue record of that type
    // passes all the tests. A failing record only moves the search on to the next.
    if (kind == QLatin1String("remcon")) {
        for (int i = 0; i < catalogue->GetRemoteControllerCount(); ++i) {
            const CRemoteControllerSpec& s = *catalogue->GetRemoteController(i);
            if (!SameType(s, area) || !Usable(s))
                continue;
            // Kind 115 also needs a project in which some group can use it; with no project it
            // stays hidden.
            if (s.GetItemKind() == 115 && !(project && project->AnyGroupCanUseRC8RemoteController()))
                continue;
            // In a project with ventilation only, a remote controller must belong to the
            // ventilation family and have no unit family above 0.
            if (ventilationOnly
                && (control_columns::Family(s) != control_columns::kFamilyVentilation || control_columns::UnitFamily(s) > 0))
                continue;
            return true;
        }
        return false;
    }
    if (kind == QLatin1String("syscon")) {
        if (ventilationOnly)
            return false;
        for (int i = 0; i < catalogue->GetSystemControllerCount(); ++i) {
            const CSystemControllerSpec& s = *catalogue->GetSystemController(i);
            if (!SameType(s, area) || !Usable(s) || s.GetItemKind() == 117)
                continue;
            // Kinds 82 and 219 depend on the project's LAN connection, so they are hidden when the
            // project or its property is absent.
            if ((s.GetItemKind() == 82 || s.GetItemKind() == 219) && !(property && property->m_lanConnection))
                continue;
            return true;
        }
        return false;
    }
    if (kind == QLatin1String("aerwyn")) {
        // Without project properties the units are matched against 50.
        const int frequency = property ? property->m_frequency : 50;
        for (int i = 0; i < catalogue->GetAerwynCount(); ++i) {
            const CAerwynSpec& s = *catalogue->GetAerwyn(i);
            if (SameType(s, area) && Usable(s) && s.GetFrequency() == frequency)
                return true;
        }
        return false;
    }
    if (kind == QLatin1String("dcmc")) {
        if (ventilationOnly)
            return false;
        // One usable record is enough, and it need not be the first one, from which the picture
        // was made.
        for (int i = 0; i < catalogue->GetPiAiDidoCount(); ++i)
            if (Usable(*catalogue->GetPiAiDido(i)))
                return true;
        return false;
    }
    return false;
}

void CControllerToolbox::UpdateForProject(const CProject* project)
{
    DoDataExchange();
    // Visibility has to be settled before Layout, which leaves no space for hidden areas.
    for (CArea* area : Areas())
        area->setVisible(IsAreaShown(area->Spec(), project));
    Layout();
    // A shown toolbox that grew keeps its frame on the screen: growing in
    // place it ran past the screen's bottom over the sheet's last column.
    if (isVisible())
        KeepWindowOnScreen(this);
    update();
}

void CControllerToolbox::Layout()
{
    int gap = -1;
    int y = 0;
    int rowBottom = -1;
    int firstWidth = 0;
    int right = 2 * kRemoteWidth + 2;
    bool secondOfRow = false;
    bool placedAny = false;
    for (CArea* area : Areas()) {
        // isHidden looks at the area's own flag. isVisible would be false for every area while the
        // toolbox itself is not shown, and nothing would be placed.
        if (area->isHidden())
            continue;
        const int w = area->width();
        const int h = area->height();
        // The first shown area sets the gap for the whole layout. With a height of 44 it is 44 /
        // 24 = 1, so the first row starts at y = 1.
        if (gap < 0) {
            gap = h / 24;
            y = gap;
        }
        const bool remote = area->Spec().GetKindText() == QLatin1String("remcon");
        // Second place of a remote row. With two areas of 56 by 44 and a gap of 1, they stand at
        // (0, 1) and (58, 1), the row ends at 45 and the next one starts at 46. The taller of the
        // two decides where the row ends.
        if (remote && secondOfRow) {
            area->move(firstWidth + 2, y);
            secondOfRow = false;
            rowBottom = std::max(rowBottom, y + h);
            y = rowBottom + gap;
        } else {
            if (secondOfRow) {
                // A remote row left half-filled ends before the next section.
                y = rowBottom + gap;
                secondOfRow = false;
            }
            area->move(0, y);
            rowBottom = y + h;
            firstWidth = w;
            // y stays where it is after the first remote controller, so that a second one can
            // stand beside it.
            if (remote)
                secondOfRow = true;
            else
                y = rowBottom + gap;
        }
        right = std::max(right, area->x() + w);
        placedAny = true;
    }
    // As wide as its widest row, so that no picture is cut.
    setFixedWidth(right);
    // rowBottom rather than y closes the box, because y has not moved on when the last row is
    // half-filled.
    setFixedHeight(placedAny ? rowBottom + std::max(gap, 0) : kEmptyHeight);
}
