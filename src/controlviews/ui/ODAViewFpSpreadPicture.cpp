// The arrangement as a table of boxes, drawn from the model into any
// painter (image, clipboard, PDF page).
#include <algorithm>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include "catalogue/CatalogueUtils.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "document/ControlPredicates.h"
#include "document/Project.h"
#include "framework/StringTable.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"

namespace {

// Left edge of one item column to the left edge of the next. Columns are drawn from 532 + 111k to
// 644 + 111k, so each is 112 wide and laps one unit over its neighbour: column 0 ends at 644 and
// column 1 begins at 643.
constexpr int kItemStep = 111;

// Measuring, row cutting and drawing all take their units from here, in the order of m_units, so
// row i means the same unit in each. Entries that are null, have no indoor unit or are not placed
// get no row, and callers may use the pointers without a null test. The pointers are borrowed from
// the group.
std::vector<CIndoorDevice*> Placed(const CGroup* group)
{
    std::vector<CIndoorDevice*> out;
    for (const auto& entry : group->m_units)
        if (entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced())
            out.push_back(entry->m_pIndoor);
    return out;
}

// A missing unit or one without an indoor attribute gives an empty text, so the caller can draw it
// without a test.
QString Description(CIndoorDevice* unit)
{
    CIndoorAttribute* a = unit ? unit->IndoorAttribute() : nullptr;
    return a ? a->Description() : QString();
}

// Addresses of the interface and the system controllers show 0 too.
QString ControllerAddress(int address) { return address < 0 ? QString() : QString::asprintf("%03d", address); }

// The same picture of every column, unit and page as one image, so that a
// document embeds it once rather than once per place it is drawn.
QImage Shared(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    // One table per thread, so it needs no lock.
    thread_local QHash<size_t, QImage> pictures;
    // Size and format seed the hash, so the same bytes in another shape get another key.
    const size_t key = qHashBits(picture.constBits(), size_t(picture.sizeInBytes()),
                                 qHashMulti(0, picture.width(), picture.height(), int(picture.format())));
    auto it = pictures.constFind(key);
    // Equal hashes do not prove equal pictures, so the pixels are compared as well. On a clash the
    // insert below replaces the older entry, which costs sharing but does not show a wrong
    // picture.
    if (it != pictures.constEnd() && *it == picture)
        return *it;
    // Bounds the memory by dropping everything. Images handed out earlier stay valid, since QImage
    // counts references to its data.
    if (pictures.size() > 256)
        pictures.clear();
    pictures.insert(key, picture);
    return picture;
}

// The kind decides which type DrawArrangement casts the untyped pointer back to, so both must be
// set together: 0 and 1 are read as CSystemController, 2 as CAerwyn, 3 as CDCMC. The project keeps
// ownership.
struct ItemColumn {
    int kind = 0; // 0 interface, 1 system controller, 2 ventilation unit, 3 PI/AI/DIDO
    const void* item = nullptr;
};

} // namespace

// The items counted here must be those DrawArrangement puts in its columns. No item, or no
// project, gives 542, one gives 653 and three give 875; the last rule then lies 9 from the edge.
int CODAViewFpSpread::GetPictureWidth() const
{
    CProject* project = GetProject();
    int items = 0;
    if (project)
        items = int(project->m_systemControllers.size() + project->m_aerwyns.size() + project->m_dcmcs.size())
              + (project->GetOwnController() ? 1 : 0);
    return (items - 1) * kItemStep + 653;
}

// The height leaves room for the picture row, a name line if shown (54 instead of 34) and the
// tallest ventilation unit description. With both texts on and no description to measure it is 54
// + 6 + 20 = 80. The result is also kept in m_headerHeight, so calling this changes the view's
// state.
int CODAViewFpSpread::MeasureHeaderHeight()
{
    int h = m_showUnitName ? 54 : 34;
    if (m_showUnitDescription) {
        // The image is never shown; it only gives the painter a device to take font metrics from.
        QImage scratch(100, 100, QImage::Format_RGB888);
        QPainter p(&scratch);
        p.setFont(m_font);
        int tallest = 0;
        if (CProject* project = GetProject()) {
            for (const CAerwyn* aerwyn : project->m_aerwyns) {
                const QRect r = p.fontMetrics().boundingRect(QRect(0, 0, 108, 100000), Qt::TextWordWrap,
                                                             aerwyn->GetDescription());
                // Empty descriptions are left out, so that if all are empty the default of 20
                // below applies.
                if (!aerwyn->GetDescription().isEmpty())
                    tallest = std::max(tallest, r.height());
            }
        }
        h += 6 + (tallest > 0 ? tallest : 20);
    }
    m_headerHeight = h;
    return h;
}

// Two or more units can share the space of one when no description is shown: one unit takes 50,
// two take 25 each, three make 75. Descriptions need the full 50 per unit.
int CODAViewFpSpread::UnitHeight(const CGroup* group) const
{
    if (m_showUnitDescription)
        return 50;
    return group && Placed(group).size() >= 2 ? 25 : 50;
}

// The label alone is the key, so a stored layout holds only for the m_font and column width it was
// made with.
QStringList CODAViewFpSpread::GroupNameLines(const CGroup* group) const
{
    // Laid out once per name: every part of a print measures every block.
    const QString label = GroupLabel(group);
    auto it = m_nameLines.constFind(label);
    if (it != m_nameLines.constEnd())
        return *it;
    if (m_nameLines.size() > 1024)
        m_nameLines.clear();
    return *m_nameLines.insert(label, WholeLines(label, m_font, kGroupNameRight - kGroupNameLeft));
}

// Uses the same line pitch as the drawing, so the space reserved in BlockHeight is the space the
// lines take.
int CODAViewFpSpread::GroupNameHeight(const CGroup* group) const
{
    return int(GroupNameLines(group).size()) * LinePitch(m_font);
}

// A ventilation group has a fixed row of 50 whatever its units. A group without placed units has
// no rows, and its height comes from the name and its margins alone.
int CODAViewFpSpread::BlockHeight(const CGroup* group) const
{
    CProject* project = GetProject();
    const int rows = project && project->IsAerwynGroup(group) ? 50 : int(Placed(group).size()) * UnitHeight(group);
    // A name of more lines than the rows hold makes the block taller: it is
    // printed whole, in the picture's font, clear of the box's lines.
    return std::max(rows, GroupNameHeight(group) + 2 * kGroupNameMargin);
}

// The last member takes what is left of the block, so the rows fill it without a gap when a long
// name has made it taller. With three units of 25 in a block of 90 the rows are 25, 25 and 40.
// BlockHeight is at least the sum of the rows, so the rest is not less than unitHeight.
int CODAViewFpSpread::MemberHeight(int unitHeight, size_t members, int blockHeight, size_t index)
{
    return index + 1 < members ? unitHeight : blockHeight - int(index) * unitHeight;
}

// Measures the header afresh, which also updates m_headerHeight. Blocks start 6 below that height,
// so the 12 added here leave 6 under the last one.
int CODAViewFpSpread::GetPictureHeight()
{
    int h = MeasureHeaderHeight();
    for (CGroup* group : ShownGroups())
        h += BlockHeight(group);
    return h + 12;
}

// The list is nested, not a plain sequence: each block comes first, then its unit rows, then,
// where needed, the joined rows behind its name. Ventilation blocks add only themselves.
std::vector<QRect> CODAViewFpSpread::PictureRows()
{
    CProject* project = GetProject();
    std::vector<QRect> rows;
    const int width = GetPictureWidth();
    int y = PictureHeading();
    for (CGroup* group : ShownGroups()) {
        const int h = BlockHeight(group);
        rows.emplace_back(0, y, width, h);
        if (!(project && project->IsAerwynGroup(group))) {
            // The last unit's row reaches down to the block's end.
            const int u = UnitHeight(group);
            const int n = int(Placed(group).size());
            // Must be the same centring as in DrawArrangement, or the rows kept together would not
            // be those the name is drawn over.
            const QRect name(0, y + (h - GroupNameHeight(group)) / 2, width, GroupNameHeight(group));
            QRect nameRows;
            for (int i = 0; i < n; ++i) {
                const QRect row(0, y + i * u, width, MemberHeight(u, size_t(n), h, size_t(i)));
                rows.push_back(row);
                if (row.intersects(name))
                    nameRows |= row;
            }
            // The rows the name stands across stay together, so that no cut
            // runs through one of its lines.
            if (nameRows.height() > u)
                rows.push_back(nameRows);
        }
        y += h;
    }
    return rows;
}

std::vector<QRect> CODAViewFpSpread::PictureColumns()
{
    // The item columns from the first; each one's right rule is where the
    // next begins, as the rows share theirs.
    std::vector<QRect> columns;
    const int height = GetPictureHeight();
    // The test drops the margin at the right edge: for one item the width is 653, so 532 passes
    // (643 < 653) and 643 does not (754). Without items the width is 542 and the list stays empty.
    for (int x = 532; x + kItemStep < GetPictureWidth(); x += kItemStep)
        columns.emplace_back(x, 0, kItemStep, height);
    return columns;
}

// Draws at fixed logical coordinates, so the caller places, scales and clips the painter
// beforehand. An empty clip rectangle counts as no restriction. Blocks and columns outside the
// clip are skipped to save loading their pictures.
void CODAViewFpSpread::DrawArrangement(QPainter* painter)
{
    CProject* project = GetProject();
    if (!painter || !project)
        return;
    QPainter& p = *painter;
    CGraphicsContext gc(painter);
    const int H = MeasureHeaderHeight();
    p.save();
    p.setPen(m_pen);
    p.setBrush(Qt::NoBrush);
    p.setFont(m_font);
    // A print of a part of the picture writes only the texts it shows, so
    // no page holds another's texts unseen. A text is shown by the part its
    // middle lies in: a part ends on the rule that is its neighbour's first
    // row, where the neighbour's texts begin.
    const QRectF shown = p.hasClipping() ? p.clipBoundingRect() : QRectF();
    // Takes corners rather than a size. Neighbouring boxes are given edges that lap by one, such
    // as 105 and 104, so their rules fall together.
    auto box = [&p](int left, int top, int right, int bottom) { p.drawRect(left, top, right - left, bottom - top); };
    // Rules use m_pen but texts are black, so the pen is changed and put back around each text.
    auto text = [&p, &shown](const QRect& r, int flags, const QString& s) {
        if (!shown.isEmpty() && !shown.contains(QRectF(r).center()))
            return;
        p.save();
        p.setPen(Qt::black);
        p.drawText(r, flags, s);
        p.restore();
    };
    // Unlike a text, a picture is drawn by every part it touches, and the clip cuts it. A null
    // picture is skipped, so callers need not test whether loading worked.
    auto image = [&p, &shown](int x, int y, const QImage& picture) {
        if (!picture.isNull() && (shown.isEmpty() || shown.intersects(QRectF(x, y, picture.width(), picture.height()))))
            p.drawImage(QPoint(x, y), Shared(picture));
    };

    // 1. The fixed header boxes.
    box(6, 6, 105, H + 7);
    text(QRect(6, 6, 99, H + 1), Qt::AlignCenter, LoadQuorString(308));
    box(104, 6, 336, H + 7);
    text(QRect(104, 6, 232, H + 1), Qt::AlignCenter, LoadQuorString(367));
    box(335, 6, 533, H + 7);
    text(QRect(335 + (198 - 158) / 2, 6, 158, H + 1), Qt::AlignCenter | Qt::TextWordWrap, LoadQuorString(356));

    // 2. One header per item column.
    std::vector<ItemColumn> columns;
    if (project->GetOwnController())
        columns.push_back({0, project->GetOwnController()});
    for (const CSystemController* c : project->m_systemControllers)
        columns.push_back({1, c});
    for (const CAerwyn* a : project->m_aerwyns)
        columns.push_back({2, a});
    for (const CDCMC* d : project->m_dcmcs)
        columns.push_back({3, d});
    // The position k alone fixes a column's place, here and in steps 3 and 4, so the list must not
    // change in between.
    for (size_t k = 0; k < columns.size(); ++k) {
        const int x = 532 + kItemStep * int(k);
        const int right = 644 + kItemStep * int(k);
        if (!shown.isEmpty() && !shown.intersects(QRectF(x, 6, right - x, H + 2)))
            continue;
        QImage picture;
        QString model, description, address;
        switch (columns[k].kind) {
        case 0:
        case 1: {
            auto* c = static_cast<const CSystemController*>(columns[k].item);
            c->LoadPicture(&picture);
            model = c->GetModelName();
            address = ControllerAddress(c->GetAddress(0));
            break;
        }
        case 2: {
            auto* a = static_cast<const CAerwyn*>(columns[k].item);
            a->LoadPicture(&picture, project->m_aerwynWithoutQBus == 1);
            model = a->GetModelName();
            description = a->GetDescription();
            address = FormatThreeDigits(a->GetAddress(0));
            break;
        }
        default: {
            auto* d = static_cast<const CDCMC*>(columns[k].item);
            d->LoadPicture(&picture);
            model = d->GetModelName();
            address = FormatThreeDigits(d->GetAddress(0));
            break;
        }
        }
        if (m_showUnitAddress) {
            box(x, 6, x + 31, 41);
            p.save();
            p.setFont(m_addressFont);
            text(QRect(x + 3, 9, 25, 29), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, address);
            p.restore();
            box(x + 30, 6, right, 41);
            // Centred in what the address cell leaves: a picture 40 wide starts at x + 51, against
            // x + 36 without the cell.
            image(x + 30 + (right - x - 30 - picture.width()) / 2, 6, picture);
        } else {
            box(x, 6, right, 41);
            image(x + (right - x - picture.width()) / 2, 6, picture);
        }
        box(x, 40, right, H + 7);
        const int textRight = right - 3;
        if (m_showUnitName && m_showUnitDescription) {
            text(QRect(x + 3, 43, textRight - x - 3, 18), Qt::AlignLeft | Qt::TextSingleLine, model);
            // Only ventilation units print a description, the same ones MeasureHeaderHeight
            // measures. For a tallest text t the header is 60 + t, which leaves t + 2 here.
            if (columns[k].kind == 2)
                text(QRect(x + 3, 62, textRight - x - 3, std::max(0, H + 4 - 62)), Qt::AlignLeft | Qt::TextWordWrap,
                     description);
        } else if (m_showUnitName) {
            text(QRect(x + 3, 43, textRight - x - 3, std::max(0, H + 4 - 43)), Qt::AlignLeft | Qt::TextSingleLine, model);
        } else if (m_showUnitDescription && columns[k].kind == 2) {
            text(QRect(x + 3, 43, textRight - x - 3, std::max(0, H + 4 - 43)), Qt::AlignLeft | Qt::TextWordWrap,
                 description);
        }
    }

    // 3. The blocks (those a part of the picture shows).
    int y = H + 6;
    for (CGroup* group : ShownGroups()) {
        const bool ventilation = project->IsAerwynGroup(group) != 0;
        const int h = BlockHeight(group);
        // A skipped block must still advance y, since later blocks and the columns of step 4 are
        // placed by it.
        if (!shown.isEmpty() && (y + h < shown.top() || y > shown.bottom())) {
            y += h;
            continue;
        }
        const std::vector<CIndoorDevice*> members = Placed(group);
        // Centres a mark 24 high: for h = 50 this is y + 13, the fixed offset ventilation blocks
        // use.
        const int markY = ventilation ? y + 13 : y + h - (h + 24) / 2;
        box(6, y, 105, y + h);
        gc.DrawBitmap(CPoint(ventilation ? 11 : 10, ventilation ? y + 13 : y + h - (h + 24) / 2),
                      ventilation ? kAerwynGroupBitmap : kGroupBitmap);
        {
            // Line by line, centred on the block, each line a text of its own
            // so that a print shows it where it writes it.
            const int lineHeight = LinePitch(m_font);
            const QStringList lines = GroupNameLines(group);
            int ly = y + (h - lineHeight * int(lines.size())) / 2;
            for (const QString& line : lines) {
                text(QRect(kGroupNameLeft, ly, kGroupNameRight - kGroupNameLeft, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
                ly += lineHeight;
            }
        }
        if (ventilation) {
            box(104, y, 336, y + h);
        } else {
            int uy = y;
            for (size_t i = 0; i < members.size(); ++i) {
                CIndoorDevice* unit = members[i];
                const int u = MemberHeight(UnitHeight(group), members.size(), h, i);
                const int x = 104, right = 336;
                QImage picture;
                if (CDeviceAttribute* a = unit->Attribute())
                    picture = QImage(BitmapResourcePath(GetItemBitmapId(ItemKind(a->GetItemKind()), 0)));
                const QString model = unit->Attribute() ? unit->Attribute()->GetModelName() : QString();
                if (m_showUnitAddress) {
                    box(x, uy, x + 31, uy + 26);
                    p.save();
                    p.setFont(m_addressFont);
                    text(QRect(x + 3, uy + 3, 25, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         FormatThreeDigits(UnitAddress(unit)));
                    p.restore();
                    box(x + 30, uy, right, uy + 26);
                    image(x + 35, uy + 3, picture);
                    if (m_showUnitName)
                        text(QRect(x + 115, uy, right - 3 - x - 115, 26), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             model);
                } else {
                    box(x, uy, right, uy + 26);
                    image(x + 6, uy + 3, picture);
                    if (m_showUnitName)
                        text(QRect(x + 85, uy, right - 3 - x - 85, 26), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             model);
                }
                // The part below the 26 high top cell. In a row of 25 it has no height and falls
                // on the row's bottom rule; in a stretched last row it fills the rest.
                box(x, uy + 25, right, uy + u);
                if (m_showUnitDescription)
                    text(QRect(x + 3, uy + 28, right - 3 - x - 3, std::max(0, u - 28)), Qt::AlignLeft | Qt::TextWordWrap,
                         Description(unit));
                uy += u;
            }
        }
        // Remote controllers, one row of 25 each.
        box(335, y, 533, y + h);
        int ry = y;
        for (const auto& rc : group->GetRemoteControllers()) {
            int x = 335;
            if (m_showUnitAddress) {
                box(335, ry, 366, ry + 25);
                p.save();
                p.setFont(m_addressFont);
                text(QRect(338, ry + 2, 25, 21), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     FormatThreeDigits(rc->GetAddress(0)));
                p.restore();
                x = 365;
            }
            QImage picture;
            rc->LoadPicture(&picture);
            // 21 leaves 2 free above and below in a row of 25.
            if (picture.height() > 21) {
                // Scaled once per picture, not once per controller.
                thread_local QHash<qint64, QImage> scaled;
                // Each load makes an image with a cacheKey of its own. Only after Shared do equal
                // pictures carry the same key, so without this step the lookup below would miss
                // every time.
                picture = Shared(picture);
                auto it = scaled.find(picture.cacheKey());
                if (it == scaled.end()) {
                    if (scaled.size() > 64)
                        scaled.clear();
                    it = scaled.insert(picture.cacheKey(), picture.scaledToHeight(21, Qt::SmoothTransformation));
                }
                picture = *it;
            }
            image(x + 4, ry + (25 - picture.height()) / 2, picture);
            text(QRect(x + 4 + std::max(0, picture.width()), ry, 533 - (x + 4 + std::max(0, picture.width())), 25),
                 Qt::AlignCenter | Qt::TextSingleLine, RemoteText(rc.get(), group));
            ry += 25;
        }
        // Item columns: system controllers and ventilation units carry marks.
        for (size_t k = 0; k < columns.size(); ++k) {
            const int x = 532 + kItemStep * int(k);
            const int right = 644 + kItemStep * int(k);
            // Kinds 0 and 3 match neither branch, as their columns are not divided by block and
            // are drawn in step 4.
            if (columns[k].kind == 1) {
                auto* c = static_cast<const CSystemController*>(columns[k].item);
                box(x, y, right, y + h);
                if (project->GroupHasSystemController(group, c))
                    gc.DrawBitmap(CPoint(x + 44, markY), kCheckMarkBitmap);
            } else if (columns[k].kind == 2) {
                // Three cases, tested in this order: in a ventilation block the mark depends on
                // the group being named by the unit; a unit with a group name gets one mark for
                // the whole block; otherwise each indoor unit has its own cell and mark.
                auto* a = static_cast<const CAerwyn*>(columns[k].item);
                if (ventilation) {
                    box(x, y, right, y + h);
                    if (a->IsGroupNamed(*group))
                        gc.DrawBitmap(CPoint(x + 46, y + 13), kCheckMarkBitmap);
                } else if (a->HasGroupName()) {
                    box(x, y, right, y + h);
                    if (std::find(group->m_aerwyns.begin(), group->m_aerwyns.end(), a) != group->m_aerwyns.end())
                        gc.DrawBitmap(CPoint(x + 46, markY), kCheckMarkBitmap);
                } else {
                    int uy = y;
                    for (size_t i = 0; i < members.size(); ++i) {
                        CIndoorDevice* unit = members[i];
                        const int u = MemberHeight(UnitHeight(group), members.size(), h, i);
                        box(x, uy, right, uy + u);
                        // Members holds only the indoor units, so the link to the ventilation unit
                        // is looked up in the group's entries again.
                        for (const auto& entry : group->m_units)
                            if (entry && entry->m_pIndoor == unit && entry->m_pAerwyn == a)
                                gc.DrawBitmap(CPoint(x + 46, uy + u - (u + 24) / 2), kCheckMarkBitmap);
                        uy += u;
                    }
                }
            }
        }
        y += h;
    }
    // 4. PI/AI/DIDO and interface columns over the whole height of the blocks.
    for (size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].kind != 0 && columns[k].kind != 3)
            continue;
        // Drawn last because y has only now reached the end of the blocks. Without any block it
        // still equals H + 6.
        box(532 + kItemStep * int(k), H + 6, 644 + kItemStep * int(k), std::max(y, H + 6));
    }
    p.restore();
}
