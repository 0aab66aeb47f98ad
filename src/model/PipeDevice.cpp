/*
 * Draws, hit-tests, moves and saves the line between a parent and one branch, as a segment leaving
 * the parent and one reaching the fed device. Label data belongs to the fed device's attribute, so
 * labels are worked out through m_pFed. AttachToJoint redirects m_pFed to a shared joint pipe and
 * keeps the former device in m_pRemembered; DetachJoint undoes that. While m_pJoint is set,
 * drawing and hit tests go on to the joint pipe. The texts DrawLabels paints are kept per thread,
 * keyed by the values they are built from.
 */
#include "model/PipeDevice.h"

#include <bit>
#include <QHash>
#include "services/DisplayUnits.h"
#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/ParentDevice.h"
#include "model/PipeJointDevice.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CPipeDevice, CChildDevice, 3)

namespace {
// COLORREF holds blue, green, red from the high byte down, so red is 0x0000FF.
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x008000;

bool TypeIs(const CDevice* d, int type) { return d && d->GetDeviceType() == type; }
} // namespace

CPipeDevice::CPipeDevice() = default;

CPipeDevice::CPipeDevice(CSystem* system, CDevice* parent, CDevice* fed, int portFlag)
    : CChildDevice(system, parent), m_pFed(fed), m_nPortFlag(portFlag)
{
}

CPipeDevice::~CPipeDevice()
{
    ReleaseJointOnDestroy();
}

void CPipeDevice::ReleaseJointOnDestroy()
{
    if (!m_pJoint)
        return;
    // The devices the pipes remember may be gone already (a parent deletes its
    // children before its pipes), so the links are cleared without touching them.
    CPipeJointDevice* joint = m_pJoint;
    // Must come before the delete: a joint pipe that still knows its pipes calls DetachJoint on
    // them, and that touches the remembered devices.
    joint->ForgetPipes();
    delete joint;
}

// The fed, remembered and joint pointers are not written. A reader gets only the flags that say
// whether the pipe hung on a joint pipe and of which kind, so the links have to be set again
// afterwards.
void CPipeDevice::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    CChildDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_bDotted);
        ar << std::int32_t(m_pJoint ? 1 : 0);
        ar << std::int32_t(m_nPortFlag);
        if (m_pJoint) {
            const bool four = m_pJoint->GetDeviceType() == kDeviceTypePipeJoint4;
            // Written in the order the reader takes them, two-port then four-port: a four-way
            // joint pipe stores 0, 1 and any other stores 1, 0.
            ar << std::int32_t(four ? 0 : 1) << std::int32_t(four ? 1 : 0);
        }
        m_seg1.Serialize(ar);
        m_seg2.Serialize(ar);
        return;
    }
    // An unknown schema is read with the current layout.
    const UINT s = (schema == CArchive::kUnknownSchema) ? kSchema : schema;
    // Schema 3 only adds the dotted flag in front of the schema 2 fields. The two joint flags
    // follow only when the pipe hung on a joint pipe; otherwise they keep the values they have, 0
    // in a new pipe.
    if (s == 3 || s == 2) {
        std::int32_t hangs = 0;
        if (s == 3)
            ar.ReadFields(m_bDotted, hangs, m_nPortFlag);
        else
            ar.ReadFields(hangs, m_nPortFlag);
        if (hangs == 1)
            ar.ReadFields(m_bTwoPort, m_bFourPort);
    } else {
        // The oldest layout has neither a dotted flag nor a four-way joint pipe, so only two
        // fields are read here.
        ar >> m_bTwoPort >> m_nPortFlag;
        m_bFourPort = 0;
    }
    m_seg1.Serialize(ar);
    m_seg2.Serialize(ar);
}

// The copy still points at the fed device of the original and has no joint pipe or remembered
// device, even when its copied two-port or four-port flag is 1. Whoever clones a subtree has to
// point it at the copied device.
CDevice* CPipeDevice::Clone(CSystem* system, CDevice* parent)
{
    auto* p = new CPipeDevice(system, parent, m_pFed, 0);
    p->m_seg1 = m_seg1;
    p->m_seg2 = m_seg2;
    p->m_bSelected = m_bSelected;
    p->m_nPortFlag = m_nPortFlag;
    p->m_bTwoPort = m_bTwoPort;
    p->m_bFourPort = m_bFourPort;
    p->m_bDotted = m_bDotted;
    return p;
}

namespace {
// The first of the pipes hanging on the pipe's joint pipe.
bool FirstOnJoint(const CPipeDevice* pipe)
{
    const CPipeJointDevice* joint = pipe->m_pJoint;
    // Links that are null or whose pipe now hangs on another joint pipe are passed over. If none
    // is left the answer is true, so the joint pipe still gets drawn.
    for (int i = 0; i < joint->PipeLinkCount(); ++i) {
        const CPipeDevice* p = joint->PipeLink(i);
        if (p && p->m_pJoint == joint)
            return p == pipe;
    }
    return true;
}
} // namespace

void CPipeDevice::Draw(CGraphicsContext& gc)
{
    if (m_pJoint) {
        // A copy is shortened to end at the top of the joint picture; m_seg1 itself must not
        // change in a paint.
        C2Point first = m_seg1;
        first.y2 = m_pJoint->m_rect.top;
        gc.DrawLine(first);
        // Every pipe on it would draw the joint pipe; its labels drawn over
        // themselves read bold and smeared, so the first pipe on it draws it.
        if (FirstOnJoint(this))
            m_pJoint->Draw(gc);
        return;
    }
    // Tested after the joint branch, so a pipe on a joint pipe is drawn even while it is inactive.
    if (!m_bActive)
        return;
    if (m_bDotted) {
        gc.DrawDottedLine(m_seg1);
        gc.DrawDottedLine(m_seg2);
        return;
    }
    gc.DrawLine(m_seg1);
    gc.DrawLine(m_seg2);
    DrawLabels(gc, m_seg2.Start(), m_seg2.End());
}

int CPipeDevice::HitTest(const CRect& rect, CDevice** hit)
{
    *hit = nullptr;
    // The order matters: a dotted pipe can't be hit even on a joint pipe, and on a joint pipe the
    // hit is whatever the joint pipe reports, not this pipe.
    if (m_bDotted)
        return 0;
    if (m_pJoint)
        return m_pJoint->HitTest(rect, hit);
    if (IsFedEmptyOrCap())
        return 0;
    // The segment is level and has no height, so it is widened by 10 each way: a pipe at y 100 is
    // hit from 90 to 110. Normalizing is needed for a pipe that runs from right to left, whose
    // rectangle would otherwise intersect nothing.
    CRect band(m_seg2.x1, m_seg2.y1 - 10, m_seg2.x2, m_seg2.y2 + 10);
    band.NormalizeRect();
    CRect common;
    if (!common.IntersectRect(band, rect))
        return 0;
    *hit = this;
    return 1;
}

int CPipeDevice::GetDeviceType() const { return kDeviceTypePipe; }
const char* CPipeDevice::GetTypeName() const { return "PipeDevice"; }

namespace {
// A point moved by the layout or an edit stays within the bound the reader
// takes, as the devices do.
std::int32_t Moved(std::int32_t v, int by)
{
    // Summed in 64 bits, so the addition can't overflow before the result is held to the bound.
    return C2Point::Held(std::int64_t(v) + by);
}
} // namespace

// Moves the bend and the level segment. The end at the parent, m_seg1.y1, stays, so the first
// segment gets longer or shorter.
void CPipeDevice::MoveToTop(int y)
{
    // Adding 0 only holds y to the bound.
    y = Moved(y, 0);
    m_seg1.y2 = y;
    m_seg2.y1 = y;
    m_seg2.y2 = y;
}

void CPipeDevice::Offset(int dx, int dy)
{
    for (C2Point* seg : {&m_seg1, &m_seg2})
        seg->Set(Moved(seg->x1, dx), Moved(seg->y1, dy), Moved(seg->x2, dx), Moved(seg->y2, dy));
    // The joint pipe is shared, so a pipe passes the move on only while its remembered device is
    // active. Two such pipes on one joint pipe would move it twice.
    if (m_pJoint && m_pRemembered && m_pRemembered->IsActive())
        m_pJoint->Offset(dx, dy);
}

void CPipeDevice::MoveVertically(int dy)
{
    for (std::int32_t* y : {&m_seg1.y1, &m_seg1.y2, &m_seg2.y1, &m_seg2.y2})
        *y = Moved(*y, dy);
    if (m_pJoint && m_pRemembered && m_pRemembered->IsActive())
        m_pJoint->Offset(0, dy);
}

CRect CPipeDevice::GetRect()
{
    // Where the pipe is drawn follows its segments. The rectangle the file
    // keeps stays as the pipe was made or read: the selection frame's paint
    // asks for this one, and a paint never changes what is saved.
    return CRect(m_seg2.x1, m_seg2.y1 - 1, m_seg2.x2, m_seg2.y1 + 1);
}

// The qualified call keeps to this class's rectangle even when a derived class overrides GetRect.
CRect CPipeDevice::GetConnectRect() { return CPipeDevice::GetRect(); }
int CPipeDevice::CanInsertComponent() { return CChildDevice::CanInsertComponent(); }
CDeviceSpec* CPipeDevice::GetSpec() { return CDevice::GetSpec(); }

void CPipeDevice::SetSystem(CSystem* system)
{
    m_pSystem = system;
    // A joint pipe is itself a pipe, so the test against this stops endless recursion if one ever
    // points at itself.
    if (m_pJoint && m_pJoint != this)
        m_pJoint->SetSystem(system);
}

// A pipe answers with the fed device's attribute. On a joint pipe m_pFed is the joint pipe, so the
// question goes there first.
CDeviceAttribute* CPipeDevice::GetAttribute()
{
    return (m_pFed && m_pFed != this) ? m_pFed->GetAttribute() : nullptr;
}

int CPipeDevice::CanDrag() { return 0; }
int CPipeDevice::GetPortFlag() { return 0; }

// Detach before attaching to another joint pipe: a second attach would remember the first joint
// pipe in place of the real device. Any other kind of device, or null, just becomes the fed device
// and leaves the joint link as it is.
void CPipeDevice::AttachToJoint(CDevice* device)
{
    // Called wherever the fed device is replaced, here and in DetachJoint and SetFedDevice; a new
    // way to change m_pFed needs it too.
    ForgetPortFlags();
    if (device && device->GetDeviceType() == kDeviceTypePipeJoint) {
        m_pRemembered = m_pFed;
        m_pJoint = static_cast<CPipeJointDevice*>(device);
        m_pFed = device;
        m_bTwoPort = 1;
    } else if (device && device->GetDeviceType() == kDeviceTypePipeJoint4) {
        m_pRemembered = m_pFed;
        m_pJoint = static_cast<CPipeJointDevice*>(device);
        m_pFed = device;
        m_bFourPort = 1;
    } else {
        m_pFed = device;
    }
}

// Only for a pipe that hangs on a joint pipe. Without one m_pRemembered is null, and the pipe
// would lose its fed device. The joint pipe is not deleted here.
void CPipeDevice::DetachJoint()
{
    ForgetPortFlags();
    m_bTwoPort = 0;
    m_bFourPort = 0;
    m_pJoint = nullptr;
    m_pFed = m_pRemembered;
    // The pipe leads straight to this device again, so it has to be active.
    if (m_pFed && !m_pFed->IsActive())
        m_pFed->SetActive(1);
    m_pRemembered = nullptr;
}

// Defined here because the header only forward-declares the joint class, and the conversion to its
// base needs the full type.
CPipeDevice* CPipeDevice::GetJointPipe() const { return m_pJoint; }
CDevice* CPipeDevice::GetJointPipeDevice() const { return m_pJoint; }

bool CPipeDevice::IsFedEmptyOrCap() const
{
    if (!m_pFed)
        return true;
    const int t = m_pFed->GetDeviceType();
    return t == kDeviceTypeEmpty || t == kDeviceTypeCap;
}

// True for a sub controller, and for a joint directly below a main controller whose port flag is
// set. LabelSizes and FormatPipeSizes both ask this, so the value and the number of parts in the
// text agree.
int CPipeDevice::HasThirdSize()
{
    if (!m_pFed)
        return 0;
    const int t = m_pFed->GetDeviceType();
    if (t == kDeviceTypeSubController)
        return 1;
    if (t == kDeviceTypeJoint && TypeIs(m_pFed->GetParent(), kDeviceTypeMainController) && m_pFed->GetPortFlag())
        return 1;
    return 0;
}

bool CPipeDevice::IsOutdoorCircuitPipe()
{
    // The first pipe of a two-circuit packaged outdoor unit carries the second circuit.
    if (!TypeIs(m_pFed, kDeviceTypeOutdoor) || !m_pSystem)
        return false;
    if (!(DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF")))
        return false;
    CDeviceAttribute* a = m_pFed->GetAttribute();
    if (!a || ds::PackagedCircuitCount(ds::FindPackagedUnit(a->m_strModelName)) <= 1)
        return false;
    CPipeArray* pipes = m_pFed->GetPipes();
    // A missing or empty pipe list counts as yes, since there is no first pipe to compare with.
    return !pipes || pipes->empty() || (*pipes)[0].get() == this;
}

void CPipeDevice::LabelLengthAndBends(double* length, int* bends)
{
    *length = 0;
    *bends = 0;
    CDeviceAttribute* a = m_pFed ? m_pFed->GetAttribute() : nullptr;
    if (!a)
        return;
    *length = a->m_dPipeLength;
    *bends = a->m_nBends;
    // Two cases replace the attribute's usual values: the second circuit of a packaged outdoor
    // unit, and in a DOA system the joint pipe that feeds an indoor unit. GetDeviceType is
    // virtual, so the second case applies when this object is itself a two-way joint pipe. If the
    // attribute is of another class, the usual values stay.
    if (IsOutdoorCircuitPipe()) {
        if (auto* oa = dynamic_cast<COutDoorAttribute*>(a)) {
            *length = oa->m_dCircuitLength;
            *bends = oa->m_nCircuitBends;
        }
    } else if (TypeIs(m_pFed, kDeviceTypeIndoor) && GetDeviceType() == kDeviceTypePipeJoint && m_pSystem
               && DeviceSystem()->IsTypeName("DOA")) {
        if (auto* ia = dynamic_cast<CIndoorAttribute*>(a)) {
            *length = ia->m_dJointPipeLength;
            *bends = ia->m_nJointPipeBends;
        }
    }
}

void CPipeDevice::GetLengthText(QString& text)
{
    double length = 0;
    int bends = 0;
    LabelLengthAndBends(&length, &bends);
    // Attributes hold metres: 10 becomes "32.8ft " or "10.0m ". The space at the end separates the
    // bends that DrawLabels may append.
    if (ds::ProjectFeet(m_pSystem))
        text = QString::asprintf("%.1fft ", length * 3.28084);
    else
        text = QString::asprintf("%.1fm ", length);
}

// The sizes stay 0 when the fed device, its spec or its attribute is missing, or its type has no
// case below. DrawLabels sets circuitRule; GetPipeSizeText does not, and gets the plain attribute
// sizes for an outdoor unit.
void CPipeDevice::LabelSizes(bool circuitRule, double* liquid, double* gas, double* third)
{
    *liquid = *gas = *third = 0;
    if (!m_pFed || !m_pFed->GetSpec())
        return;
    CDeviceAttribute* a = m_pFed->GetAttribute();
    if (!a)
        return;
    switch (m_pFed->GetDeviceType()) {
    case kDeviceTypeOutdoor: {
        *liquid = a->m_dLiquidSize;
        *gas = a->m_dGasSize;
        if (circuitRule && m_pSystem && (DeviceSystem()->IsTypeName("LH") || DeviceSystem()->IsTypeName("LF"))
            && ds::PackagedCircuitCount(ds::FindPackagedUnit(a->m_strModelName)) > 1) {
            CPipeArray* pipes = m_pFed->GetPipes();
            int index = 0;
            if (pipes)
                for (int i = 0; i < int(pipes->size()); ++i)
                    if ((*pipes)[size_t(i)].get() == this)
                        index = i;
            // With two circuits, pipe 0 shows the circuit sizes, pipe 1 keeps the attribute's
            // sizes and pipes from 2 on show 0. A pipe that isn't in the list counts as pipe 0.
            if (index == 0) {
                if (auto* oa = dynamic_cast<COutDoorAttribute*>(a)) {
                    *liquid = oa->m_dCircuitLiquidSize;
                    *gas = oa->m_dCircuitGasSize;
                }
            } else if (index > 1) {
                *liquid = *gas = 0;
            }
        }
        break;
    }
    case kDeviceTypeHeader:
    case kDeviceTypeJoint:
    case kDeviceTypeSubController:
    case kDeviceTypeBranchBox:
        *liquid = a->m_dLiquidSize;
        *gas = a->m_dGasSize;
        if (HasThirdSize())
            *third = a->m_dThirdSize;
        break;
    case kDeviceTypeIndoor:
        // The joint pipe of a DOA indoor unit takes its sizes from the spec, number 1 for liquid
        // and 2 for gas; other pipes use the attribute.
        if (m_pSystem && DeviceSystem()->IsTypeName("DOA") && GetDeviceType() == kDeviceTypePipeJoint) {
            *liquid = ds::IndoorDiameter(m_pFed->GetSpec(), 1);
            *gas = ds::IndoorDiameter(m_pFed->GetSpec(), 2);
        } else {
            *liquid = a->m_dLiquidSize;
            *gas = a->m_dGasSize;
        }
        break;
    default:
        break;
    }
}

QString CPipeDevice::FormatDiameter(double mm)
{
    if (ds::UnitInch())
        return ds::FormatPipeSizeInch(mm);
    return CDisplayUnits::FormatMillimetres(mm);
}

// Follows the project's inch setting, where FormatDiameter follows the user's, so the two can give
// different units for one pipe.
void CPipeDevice::FormatDiameterText(double mm, QString& text)
{
    if (ds::ProjectInch(m_pSystem)) {
        text = ds::FormatPipeSizeInch(mm);
        return;
    }
    text = CDisplayUnits::FormatMillimetres(mm);
}

void CPipeDevice::FormatPipeSizes(double liquid, double gas, double third, QString& text)
{
    // The third size stands in the middle: liquid / third / gas.
    if (HasThirdSize())
        text = FormatDiameter(liquid) + QLatin1String(" / ") + FormatDiameter(third) + QLatin1String(" / ") + FormatDiameter(gas);
    else
        text = FormatDiameter(liquid) + QLatin1String(" / ") + FormatDiameter(gas);
}

void CPipeDevice::FormatThreeSizes(double a, double b, double c, QString& text)
{
    text = FormatDiameter(a) + QLatin1String(" / ") + FormatDiameter(b) + QLatin1String(" / ") + FormatDiameter(c);
}

// Leaves text untouched when nothing, an empty branch or a cap is fed, so the caller's earlier
// content remains.
void CPipeDevice::GetPipeSizeText(QString& text)
{
    if (IsFedEmptyOrCap())
        return;
    double liquid, gas, third;
    LabelSizes(false, &liquid, &gas, &third);
    // HVN sizes are printed as whole numbers: 25 and 50 give "25A / 50A".
    if (m_pSystem && DeviceSystem()->GetTypeName() == QLatin1String("HVN") && !TypeIs(m_pFed, kDeviceTypeOutdoor))
        text = QString::asprintf("%.0fA / %.0fA", liquid, gas);
    else
        FormatPipeSizes(liquid, gas, third, text);
}

void CPipeDevice::GetOutdoorPipeSizeText(QString& text)
{
    if (m_pFed && TypeIs(m_pFed, kDeviceTypeOutdoor) && m_pFed->GetSpec()) {
        CDeviceSpec* s = m_pFed->GetSpec();
        // An outdoor unit without a spec falls to the next branch, which writes three zeros.
        FormatThreeSizes(ds::OutdoorLiquid(s, 1), ds::OutdoorGas(s, 1), ds::OutdoorThird(s), text);
    } else if (!IsFedEmptyOrCap()) {
        FormatThreeSizes(0, 0, 0, text);
    }
}

namespace {
// Formats diameter n of the outdoor unit in its own place and 0 in the other. A pipe with no fed
// device gets zeros; one that feeds an empty branch or a cap leaves text unchanged.
void OneDiameter(CPipeDevice* pipe, QString& text, int n, bool liquid)
{
    CDevice* fed = pipe->GetFedDevice();
    double d = 0;
    if (fed) {
        const int t = fed->GetDeviceType();
        if (t == kDeviceTypeEmpty || t == kDeviceTypeCap)
            return;
        if (t == kDeviceTypeOutdoor && fed->GetSpec())
            d = liquid ? ds::OutdoorLiquid(fed->GetSpec(), n) : ds::OutdoorGas(fed->GetSpec(), n);
    }
    if (liquid)
        pipe->FormatPipeSizes(d, 0, 0, text);
    else
        pipe->FormatPipeSizes(0, d, 0, text);
}
} // namespace

void CPipeDevice::GetOutdoorLiquidSizeText(QString& text) { OneDiameter(this, text, 1, true); }
void CPipeDevice::GetOutdoorGasSizeText(QString& text) { OneDiameter(this, text, 1, false); }
void CPipeDevice::GetOutdoorLiquidSizeText2(QString& text) { OneDiameter(this, text, 2, true); }
void CPipeDevice::GetOutdoorGasSizeText2(QString& text) { OneDiameter(this, text, 2, false); }
void CPipeDevice::GetOutdoorLiquidSizeText3(QString& text) { OneDiameter(this, text, 3, true); }
void CPipeDevice::GetOutdoorGasSizeText3(QString& text) { OneDiameter(this, text, 3, false); }
void CPipeDevice::GetOutdoorLiquidSizeText4(QString& text) { OneDiameter(this, text, 4, true); }
void CPipeDevice::GetOutdoorGasSizeText4(QString& text) { OneDiameter(this, text, 4, false); }

namespace {

// Every paint after an edit formats the labels of every pipe, mostly the
// same few lengths and diameters: a label's text is kept by what it is
// made of.
struct LengthLabelKey {
    // Holds the bits of the double, so equality and hash agree exactly, even for NaN.
    quint64 length = 0;
    int bends = 0;
    bool feet = false;
    bool showLength = false;
    bool showBends = false;
    bool operator==(const LengthLabelKey&) const = default;
};
size_t qHash(const LengthLabelKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.length, k.bends, k.feet, k.showLength, k.showBends);
}

struct SizeLabelKey {
    quint64 liquid = 0;
    quint64 gas = 0;
    quint64 third = 0;
    bool hvn = false;
    bool withThird = false;
    bool inch = false;
    bool operator==(const SizeLabelKey&) const = default;
};
size_t qHash(const SizeLabelKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.liquid, k.gas, k.third, k.hvn, k.withThird, k.inch);
}

// The reference points into the table and lasts only until the table next changes; both callers
// copy it at once.
template <class Key, class Make>
const QString& KeptLabel(QHash<Key, QString>& kept, const Key& key, Make make)
{
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    // Bounds the memory: a full table is emptied and refills from the labels still being drawn.
    if (kept.size() >= 4096)
        kept.clear();
    return *kept.insert(key, make());
}
} // namespace

void CPipeDevice::DrawLabels(CGraphicsContext& gc, CPoint p1, CPoint p2)
{
    // The lines below use the system and the fed device without further null tests.
    if (IsFedEmptyOrCap() || !m_pSystem)
        return;

    const bool showLength = DeviceSystem()->GetShowPipeLength() != 0;
    const bool showBends = DeviceSystem()->GetShowPipeBends() != 0;
    QString text;
    if (showLength || showBends) {
        double length;
        int bends;
        LabelLengthAndBends(&length, &bends);
        thread_local QHash<LengthLabelKey, QString> lengthTexts;
        // The key must hold everything the text depends on. Feet counts only when the length is
        // shown, so a text with bends alone is kept once for both units.
        const LengthLabelKey key{std::bit_cast<quint64>(length), bends, showLength && ds::ProjectFeet(m_pSystem),
                                 showLength, showBends};
        text = KeptLabel(lengthTexts, key, [&] {
            QString made;
            if (showLength)
                GetLengthText(made);
            if (showBends)
                made += QString::asprintf("( %d )", bends);
            return made;
        });
    }
    if (!text.isEmpty()) {
        CSize size;
        gc.MeasureText(&size, text);
        gc.SelectFontOfType(kFontNormal2);
        // The length goes below the pipe, right-aligned 20 short of its end: at y 100 with text 12
        // high, the box runs from 105 to 117.
        CRect r(p1.x, p1.y, p2.x - 20, p2.y + size.cy);
        r.OffsetRect(0, 5);
        gc.DrawColoredTextNoClip(r, text, kBlack, kTextRight);
    }

    if (!DeviceSystem()->GetShowPipeSize())
        return;
    double liquid, gas, third;
    LabelSizes(true, &liquid, &gas, &third);
    const bool hvn = DeviceSystem()->GetTypeName() == QLatin1String("HVN") && !TypeIs(m_pFed, kDeviceTypeOutdoor);
    thread_local QHash<SizeLabelKey, QString> sizeTexts;
    // An HVN text depends on neither the third size nor inches, so those flags are held false. For
    // the others withThird is needed as well as the value, because a third size of 0 can still be
    // a printed part.
    const SizeLabelKey sizeKey{std::bit_cast<quint64>(liquid),
                               std::bit_cast<quint64>(gas),
                               std::bit_cast<quint64>(third),
                               hvn,
                               !hvn && HasThirdSize() != 0,
                               !hvn && ds::UnitInch()};
    const QString sizes = KeptLabel(sizeTexts, sizeKey, [&] {
        QString made;
        if (hvn)
            made = QString::asprintf("%.0fA / %.0fA", liquid, gas);
        else
            FormatPipeSizes(liquid, gas, third, made);
        return made;
    });
    CSize size;
    gc.MeasureTextInFont(&size, sizes, kFontNormal2);
    // The sizes go above the pipe: at y 100 with text 12 high, the box runs from 83 to 95.
    CRect r(p1.x, p1.y - size.cy, p2.x - 20, p2.y);
    r.OffsetRect(0, -5);
    gc.SelectFontOfType(kFontNormal2);

    CDevice* root = DeviceSystem()->GetRoot();
    CDeviceSpec* rootSpec = root ? root->GetSpec() : nullptr;
    if (rootSpec && ds::OutdoorReplacePipeCheck(rootSpec)) {
        CDeviceAttribute* a = m_pFed->GetAttribute();
        const int gasMark = a ? a->m_nGasMark : 0;
        const int liquidMark = a ? a->m_nLiquidMark : 0;
        // Bit 0x1 wins over 0x40: a mark of 0x41 is red, 0x40 green, 0 black.
        auto markColor = [](int mark) { return (mark & 0x1) ? kRed : (mark & 0x40) ? kGreen : kBlack; };
        // The parts have different colours, so each is drawn alone, from the right edge leftwards
        // and in reverse order: gas, third, liquid. With the edge at 200 and a gas text 30 wide,
        // gas fills 170 to 200 and the separator ends at 170.
        int right = r.right;
        auto part = [&](const QString& t, COLORREF color) {
            CSize sz;
            gc.MeasureTextInFont(&sz, t, kFontNormal2);
            gc.SelectFontOfType(kFontNormal2); // the text call before put the previous font back
            gc.DrawColoredTextNoClip(CRect(right - sz.cx, r.top, right, r.bottom), t, color, kTextLeft);
            right -= sz.cx;
        };
        QString d;
        FormatDiameterText(gas, d);
        part(d, markColor(gasMark));
        part(QStringLiteral(" / "), kBlack);
        if (HasThirdSize()) {
            FormatDiameterText(third, d);
            part(d, kBlack);
            part(QStringLiteral(" / "), kBlack);
        }
        FormatDiameterText(liquid, d);
        part(d, markColor(liquidMark));
        return;
    }
    gc.DrawColoredTextNoClip(r, sizes, kBlack, kTextRight);
}
