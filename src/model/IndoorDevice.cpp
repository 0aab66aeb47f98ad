/*
 * Models an indoor unit on the diagram: it draws the unit and its labels, reports the space they
 * take, copies the unit and answers questions about its place in the tree. The answers draw on the
 * indoor record, the system's type name or a walk up the parent chain. AddToExtent asks the label
 * rectangle methods for sizes through a measuring context, whose text sizes are cached per font
 * across units; an open CExtentMeasureScope on the thread lets units share that context.
 * SetUnitNumber must follow the parent's numbering, since it can copy the parent's branch path.
 */
#include "model/IndoorDevice.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include "catalogue/DeviceSpec.h"
#include "model/DeviceGroup.h"
#include "model/DeviceVisitor2.h"
#include "model/ExtentMeasure.h"
#include "model/IndoorAttribute.h"
#include "catalogue/ItemKind.h"
#include "model/ModelServices.h"
#include "model/PipeDevice.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CIndoorDevice, CChildDevice, 1)

namespace {
// Every extent update measures the labels of every unit again, and shaping
// the same texts each time cost more than the recalculation itself. Sizes
// are kept per font and text, and dropped when the resolution changes, so a
// changed text, font or screen is simply measured anew.
class CLabelMeasure : public CGraphicsContext {
public:
    CLabelMeasure(QPainter* painter, const QPaintDevice& device) : CGraphicsContext(painter)
    {
        Cache& cache = TheCache();
        if (cache.dpiX != device.logicalDpiX() || cache.dpiY != device.logicalDpiY()) {
            cache.sizes.clear();
            cache.dpiX = device.logicalDpiX();
            cache.dpiY = device.logicalDpiY();
        }
    }
    void CreateFonts() override
    {
        CGraphicsContext::CreateFonts();
        std::fill(std::begin(m_sizes), std::end(m_sizes), nullptr);
    }
    void MeasureTextInFont(CSize* size, const QString& text, int fontType) override
    {
        if (!size)
            return;
        QHash<QString, CSize>& sizes = SizesOf(fontType);
        if (auto it = sizes.constFind(text); it != sizes.cend()) {
            *size = *it;
            return;
        }
        CGraphicsContext::MeasureTextInFont(size, text, fontType);
        // Bounds each font's table: when it holds 4096 texts, the next new one empties it and is
        // then stored as the only entry.
        if (sizes.size() >= kMaxTexts)
            sizes.clear();
        sizes.insert(text, *size);
    }

private:
    // The measured strings of a font type, found once per context: its fonts stay the
    // same until it makes them again.
    QHash<QString, CSize>& SizesOf(int fontType)
    {
        const int slot = fontType == kFontNormal2 ? 1 : fontType == kFontBold ? 2 : fontType == kFontBoldItalic ? 3 : 0;
        if (!m_sizes[slot]) {
            // The font is selected only to use it as the key, and the earlier type is put back so
            // that the caller's selection is unchanged.
            const int saved = CurrentFontType();
            SelectFontOfType(fontType);
            m_sizes[slot] = &TheCache().sizes[GetDC()->font()];
            SelectFontOfType(saved);
        }
        return *m_sizes[slot];
    }

    static constexpr qsizetype kMaxTexts = 4096;
    struct Cache {
        int dpiX = 0;
        int dpiY = 0;
        // A map: the measured strings of a font stay where they are while others are added.
        std::map<QFont, QHash<QString, CSize>> sizes;
    };
    QHash<QString, CSize>* m_sizes[4] = {};
    // Fonts belong to the GUI thread, and so does this cache; its fonts go
    // with the application object, before the font system shuts down.
    static Cache& TheCache()
    {
        // The Cache object is never deleted, so no static destructor touches its fonts at exit;
        // the post routine empties the sizes instead.
        static Cache* cache = [] {
            qAddPostRoutine([] { TheCache().sizes.clear(); });
            return new Cache;
        }();
        return *cache;
    }
};

// A measuring context with the fonts of the screen.
struct CExtentMeasure {
    // The order matters: the painter needs the image and the context needs the painter when they
    // are built, and they are destroyed the other way round.
    QImage image{1, 1, QImage::Format_RGB32};
    QPainter painter{&image};
    CLabelMeasure gc{&painter, image};
    CExtentMeasure() { gc.CreateFonts(); }
};
thread_local CExtentMeasure* t_extentMeasure = nullptr;
thread_local int t_extentScopes = 0;
} // namespace

CExtentMeasureScope::CExtentMeasureScope()
{
    ++t_extentScopes;
}

CExtentMeasureScope::~CExtentMeasureScope()
{
    // With two nested scopes the count goes from 2 to 1 and the context stays; the next exit
    // reaches 0 and deletes it. If no unit was measured the pointer is null, and deleting null
    // does nothing.
    if (--t_extentScopes == 0) {
        delete t_extentMeasure;
        t_extentMeasure = nullptr;
    }
}

CIndoorDevice::CIndoorDevice() = default;

CIndoorDevice::CIndoorDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CChildDevice(system, parent, itemKind, rect)
{
    m_pAttribute = std::make_unique<CIndoorAttribute>();
    m_pAttribute->SetItemKind(itemKind);
}

CIndoorDevice::~CIndoorDevice() = default;

CIndoorAttribute* CIndoorDevice::IndoorAttribute() const
{
    // Only the indoor record's constructor sets its kind: no type walk needed.
    CDeviceAttribute* a = m_pAttribute.get();
    return a && a->m_nRecordKind == kAttributeRecordIndoor ? static_cast<CIndoorAttribute*>(a) : nullptr;
}

int CIndoorDevice::IsPlaced() const
{
    CIndoorAttribute* a = IndoorAttribute();
    return a ? a->m_bPlaced : 0;
}

int CIndoorDevice::HasSameId(const CIndoorDevice* other) const
{
    return other ? m_id.IsEqual(other->m_id) : 0;
}

// Assignment also copies the group pointer and the sequence number, so both are replaced
// afterwards. With the counter at 10, the constructor takes 11, assignment overwrites it with the
// source's number, and the copy ends up with 12.
CDevice* CIndoorDevice::Clone(CSystem* system, CDevice* parent)
{
    CIndoorAttribute* source = IndoorAttribute();
    auto copy = std::make_unique<CIndoorDevice>(system, parent, m_pAttribute ? m_pAttribute->GetItemKind() : -1, m_rect);
    CIndoorAttribute* target = copy->IndoorAttribute();
    if (source)
        *target = *source;
    target->m_pGroup = nullptr;
    copy->m_bSelected = m_bSelected;
    target->m_nSequence = CIndoorAttribute::NextSequenceNumber();
    if (CGroup* group = source ? source->GetGroup() : nullptr)
        AddCopyToGroup(*group, copy.get(), this);
    // Taken before the move, which leaves copy empty. With a system, its indoor box is handed the
    // ownership, and the caller must not delete the result.
    CIndoorDevice* raw = copy.get();
    if (system)
        DeviceSystemOf(system)->AppendToIndoorBox(std::move(copy));
    else
        copy.release(); // without a system the caller owns the copy
    return raw;
}

// Picks the picture from item kind and view. LH, LF and DOA systems keep the record's kind and may
// switch to view 1; elsewhere the spec's kind replaces it when there is a spec. Without record or
// spec the kind is -1.
int CIndoorDevice::GetBitmapId()
{
    int kind = m_pAttribute ? m_pAttribute->GetItemKind() : -1;
    int view = 0;
    CDeviceSpec* spec = GetSpec();
    if (m_pSystem && (DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF"))) {
        CDevice* root = DeviceSystem()->GetRoot();
        CDeviceAttribute* ra = root ? root->GetAttribute() : nullptr;
        if (ra && ds::PackagedCircuitCount(ds::FindPackagedUnit(ra->m_strModelName)) >= 2)
            view = 1;
    } else if (m_pSystem && DeviceSystem()->IsTypeName("DOA")) {
        if (spec && spec->GetSeries().compare(QLatin1String("VMQ"), Qt::CaseInsensitive) == 0)
            view = 1;
    } else if (spec) {
        kind = spec->GetItemKind();
    }
    return LookupItemBitmapId(kind, view);
}

void CIndoorDevice::Draw(CGraphicsContext& gc)
{
    gc.DrawDeviceBitmap(m_rect, GetBitmapId());
    DrawNameLabel(gc);
    DrawDescriptionLabel(gc);
    if (!(m_dwCalcFlags & kCalcNoCapacityLabels)) {
        DrawCoolingLabel(gc);
        DrawHeatingLabel(gc);
        DrawCoolingHeatingLabel(gc);
    }
    DrawAddressLabel(gc);
    DrawErrorLabel(gc);
}

namespace {
// A label rectangle: the device rectangle moved, keeping its left edge and
// taking the label's width.
CRect MovedLabel(const CRect& device, int dx, int dy, int width)
{
    // A device from 100 to 172 with dx 137 and a label 40 wide gives 237 to 277; the height stays
    // the device's.
    CRect r = device;
    r.OffsetRect(dx, dy);
    r.right = r.left + width;
    return r;
}
} // namespace

// A hidden label returns the device's own rectangle, as in the other label methods, which adds
// nothing to the extent. A shown one sits above the device by the height of its text.
void CIndoorDevice::GetNameLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowUnitName())
        return;
    CDeviceSpec* spec = GetSpec();
    CSize size;
    gc.MeasureTextInFont(&size, spec ? spec->GetModelName() : QString(), kFontNormal2);
    *rect = MovedLabel(m_rect, 0, -size.cy, size.cx);
}

void CIndoorDevice::GetDescriptionLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowUnitDescription())
        return;
    CIndoorAttribute* a = IndoorAttribute();
    CSize size;
    gc.MeasureTextInFont(&size, a ? a->Description() : QString(), kFontNormal2);
    *rect = MovedLabel(m_rect, 0, m_rect.Height(), size.cx);
}

// Placed 65 to the right of the device and raised by the text height; the error label uses the
// same column without the raise.
void CIndoorDevice::GetCoolingLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityCooling() || !m_pAttribute)
        return;
    QString text;
    m_pAttribute->FormatCooling(text);
    CSize size;
    gc.MeasureTextInFont(&size, text, kFontBold);
    *rect = MovedLabel(m_rect, m_rect.Width() + 65, -size.cy, size.cx);
}

void CIndoorDevice::GetHeatingLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityHeating() || !m_pAttribute)
        return;
    QString text;
    m_pAttribute->FormatHeating(text);
    CSize size;
    gc.MeasureTextInFont(&size, text, kFontBold);
    *rect = MovedLabel(m_rect, m_rect.Width() + 65, -size.cy, size.cx);
}

void CIndoorDevice::GetCoolingHeatingLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowCapacityBoth() || !m_pAttribute)
        return;
    QString cooling, heating;
    m_pAttribute->FormatCooling(cooling);
    m_pAttribute->FormatHeating(heating);
    CSize a, b, c;
    gc.MeasureTextInFont(&a, cooling, kFontBold);
    gc.MeasureTextInFont(&b, QStringLiteral(" / "), kFontBold);
    // Pieces of 30, 10 and 28 give a label 68 wide; the height used is that of the cooling text
    // alone.
    gc.MeasureTextInFont(&c, heating, kFontBold);
    *rect = MovedLabel(m_rect, m_rect.Width() + 65, -a.cy, a.cx + b.cx + c.cx);
}

void CIndoorDevice::GetErrorLabelRect(CGraphicsContext& gc, CRect* rect)
{
    *rect = m_rect;
    if (!m_pSystem || !DeviceSystem()->GetShowErrorMessage())
        return;
    CSize size;
    gc.MeasureTextInFont(&size, m_strErrorText, kFontBold);
    *rect = MovedLabel(m_rect, m_rect.Width() + 65, 0, size.cx);
}

// The device's rectangle widens the extent on all sides, but labels only push its right edge: with
// that edge at 300, a label ending at 277 changes nothing and one ending at 320 moves it to 320.
void CIndoorDevice::AddToExtent(CRect* rect, CRect* extent)
{
    *rect = m_rect;
    extent->UnionRect(*extent, m_rect);
    // Labels are measured only where a view draws them: text measuring needs
    // the fonts of a GUI session, which a headless run does not have.
    if (!m_pSystem || !DeviceSystem()->GetView())
        return;
    // Made on the first unit that needs it: a run without a view has no fonts.
    std::unique_ptr<CExtentMeasure> own;
    // Inside a scope the first unit makes the shared context and later ones reuse it; outside,
    // each call makes its own and drops it on return.
    if (t_extentScopes > 0 && !t_extentMeasure)
        t_extentMeasure = new CExtentMeasure;
    else if (!t_extentMeasure)
        own = std::make_unique<CExtentMeasure>();
    CLabelMeasure& gc = own ? own->gc : t_extentMeasure->gc;
    int right = std::max(extent->right, m_rect.right);
    CRect label;
    // A new kind of label must be added to this table, or the extent will not make room for it.
    void (CIndoorDevice::*getters[])(CGraphicsContext&, CRect*) = {
        &CIndoorDevice::GetNameLabelRect, &CIndoorDevice::GetDescriptionLabelRect, &CIndoorDevice::GetCoolingLabelRect,
        &CIndoorDevice::GetHeatingLabelRect, &CIndoorDevice::GetCoolingHeatingLabelRect, &CIndoorDevice::GetErrorLabelRect};
    for (auto getter : getters) {
        (this->*getter)(gc, &label);
        right = std::max(right, label.right);
    }
    extent->right = right;
}

int CIndoorDevice::GetDeviceType() const { return kDeviceTypeIndoor; }
const char* CIndoorDevice::GetTypeName() const { return "InDoorDevice"; }

int CIndoorDevice::CanInsertComponent()
{
    if (m_pParent && m_pParent->GetDeviceType() == kDeviceTypeRootBranch)
        return 0;
    return CChildDevice::CanInsertComponent();
}

int CIndoorDevice::CountIndoorUnits() { return 1; }

// The system's type name selects the visit method, and LeaveIndoor follows in each case. For GUHU
// and DLV the root's spec decides further; with no root or no spec the call goes to
// VisitRacHacIndoor.
void CIndoorDevice::Accept(CDeviceVisitor2& visitor)
{
    if (!m_pSystem) {
        visitor.VisitIndoor(this);
    } else if (DeviceSystem()->IsTypeName("GUHU") || DeviceSystem()->IsTypeName("DLV")) {
        CDevice* root = DeviceSystem()->GetRoot();
        CDeviceSpec* rs = root ? root->GetSpec() : nullptr;
        if (rs && ds::OutdoorDlvFlag(rs) == 1)
            visitor.VisitTenzaroIndoor(this);
        else
            visitor.VisitRacHacIndoor(this);
    } else if (DeviceSystem()->IsTypeName("TU")) {
        visitor.VisitTuIndoor(this);
    } else if (DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF")) {
        visitor.VisitSetsubiVuvIndoor(this);
    } else if (DeviceSystem()->IsTypeName("DOA")) {
        visitor.VisitDoasIndoor(this);
    } else {
        visitor.VisitIndoor(this);
    }
    visitor.LeaveIndoor(this);
}

CGroup* CIndoorDevice::GetGroup()
{
    CIndoorAttribute* a = IndoorAttribute();
    return a ? a->GetGroup() : nullptr;
}

// Two digits per level, filled up to three levels: path {1, 2} gives 010200 and an empty path
// 000000. Longer paths are not cut.
void CIndoorDevice::GetBranchNumberText(QString& text)
{
    text.clear();
    for (std::int32_t v : m_branchPath)
        text += QString::asprintf("%02d", v);
    for (size_t n = m_branchPath.size(); n < 3; ++n)
        text += QLatin1String("00");
}

void CIndoorDevice::ClearBranchNumbers() { m_branchPath.clear(); }

void CIndoorDevice::SetUnitNumber(int index)
{
    m_branchPath.clear();
    const int parentType = m_pParent ? m_pParent->GetDeviceType() : 0;
    if (!m_pParent || parentType == kDeviceTypeWaterBox) {
        m_branchPath = {1, 0, 0};
    } else if (parentType == kDeviceTypeHeader || parentType == kDeviceTypeBranchBox) {
        m_branchPath = m_pParent->m_branchPath;
    } else if (parentType == kDeviceTypeJoint) {
        m_branchPath = m_pParent->m_branchPath;
        // The counter gives the level, from 1, to which the index is added: path {1, 2, 0} with
        // counter 3 and index 2 gives {1, 2, 2}. A level outside the path leaves the copy
        // unchanged.
        const int at = m_pParent->GetBranchCounter() - 1;
        if (at >= 0 && at < int(m_branchPath.size()))
            m_branchPath[size_t(at)] += index;
    }
}

int CIndoorDevice::IsCoolingShort()
{
    CIndoorAttribute* a = IndoorAttribute();
    if (!a || !ds::IsRegionalSelectionOn())
        return 0;
    // A requirement of 0 is never short, and an exact match is enough: 5.0 against 5.0 gives 0,
    // 5.1 against 5.0 gives 1.
    return (a->m_dRequiredCooling > 0 && a->m_dRequiredCooling > a->m_dCoolingCapacity) ? 1 : 0;
}

int CIndoorDevice::IsSensibleShort()
{
    CIndoorAttribute* a = IndoorAttribute();
    if (!a || !ds::IsRegionalSelectionOn())
        return 0;
    return (a->m_dRequiredSensible > 0 && a->GetSensibleCapacity() < a->m_dRequiredSensible) ? 1 : 0;
}

int CIndoorDevice::IsUnderMainController()
{
    if (!m_pSystem || !ds::IsQ3Family(DeviceSystem()->GetTypeName()))
        return 0;
    // The first controller or water box met on the way up decides: unit, joint, sub-controller,
    // main controller gives 0, while unit, joint, main controller gives 1.
    for (CDevice* d = m_pParent; d; d = d->GetParent()) {
        const int t = d->GetDeviceType();
        if (t == kDeviceTypeMainController || t == kDeviceTypeSingleController || t == kDeviceTypeWaterBox
            || t == kDeviceTypeHybridController)
            return 1;
        if (t == kDeviceTypeSubController || !d->GetParent())
            return 0;
    }
    return 0;
}

int CIndoorDevice::IsUnderSubControllerOfType(int type)
{
    if (!m_pSystem || !ds::IsQ3Family(DeviceSystem()->GetTypeName()))
        return 0;
    // Stops at the first sub-controller above the unit, so one further up is not considered.
    for (CDevice* d = m_pParent; d; d = d->GetParent())
        if (d->GetDeviceType() == kDeviceTypeSubController)
            return d->GetSubType() == type ? 1 : 0;
    return 0;
}

int CIndoorDevice::IsUnderSubControllerType0() { return IsUnderSubControllerOfType(0); }
int CIndoorDevice::IsUnderSubControllerType1() { return IsUnderSubControllerOfType(1); }

void CIndoorDevice::GetPipeSizeText(QString& text)
{
    // The pipe lives only for this call; when the parent is the outdoor unit, outside DLV systems,
    // it is attached to that parent before the text is asked for.
    CPipeDevice pipe(m_pSystem, m_pParent, this, 0);
    if (m_pSystem && !DeviceSystem()->IsTypeName("DLV") && m_pParent && m_pParent->GetDeviceType() == kDeviceTypeOutdoor)
        pipe.AttachToJoint(m_pParent);
    pipe.GetPipeSizeText(text);
}

int CIndoorDevice::AcceptsLocalRemoteController()
{
    if (m_pSystem) {
        if (DeviceSystem()->IsTypeName("GUHU") || DeviceSystem()->IsTypeName("DLV") || DeviceSystem()->IsTypeName("LH"))
            return 0;
        if (IsNSystemBranchBoxChild(this))
            return 0;
    }
    // The system rules come first; after them a unit with no spec accepts, and only kinds 77 and
    // 78 refuse.
    CDeviceSpec* spec = GetSpec();
    if (!spec)
        return 1;
    const int kind = spec->GetItemKind();
    return (kind == 77 || kind == 78) ? 0 : 1;
}
