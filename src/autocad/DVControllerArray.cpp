/*
 * Numbers the ports of a heat-recovery system by walking the device tree below the outdoor unit's
 * first child. Parse resets the counters and hands a running port number to Walk, which fills one
 * table entry per indoor unit and returns the number for the next sibling. An unsuitable system
 * type or an empty tree leaves the table as it was.
 */
#include "autocad/DVControllerArray.h"

#include <algorithm>
#include "catalogue/SeriesPredicates.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "systems/System.h"

int CDVControllerArray::GetMaxValue() const
{
    return empty() ? 0 : *std::max_element(begin(), end());
}

CDevice* CDVControllerArray::GetSubController(int index) const
{
    return index >= 0 && index < int(subControllers.size()) ? subControllers[size_t(index)] : nullptr;
}

static const CDeviceArray& Children(CDevice* d)
{
    static const CDeviceArray none;
    CDeviceArray* c = d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? *c : none;
}

static bool IsHeatRecoveryType(const QString& t)
{
    for (const char* s : {"Q3", "WQ3", "ZVQ3", "HVN"})
        if (t == QLatin1String(s))
            return true;
    return false;
}

void CQ3Parser::Parse(CSystem* system, CDVControllerArray& table)
{
    m_subCounter = 0;
    m_unitCount = 0;
    if (!system || !IsHeatRecoveryType(system->GetTypeName()))
        return;
    CDevice* outdoor = system->GetRoot();
    // A heat-recovery outdoor unit without its main controller has no ports.
    if (!outdoor || Children(outdoor).empty())
        return;
    CDevice* main = Children(outdoor).front();
    if (!main)
        return;
    int p = 1;
    for (CDevice* c : Children(main))
        p = Walk(c, p, table);
    table.subControllerCount = m_subCounter;
}

int CQ3Parser::Walk(CDevice* d, int p, CDVControllerArray& table)
{
    if (!d)
        return p + 1;
    switch (d->GetDeviceType()) {
    case kDeviceTypeHeader:
        // Everything directly below a header shares its port, so the children's results are
        // dropped and the header uses up one number.
        for (CDevice* c : Children(d))
            Walk(c, p, table);
        return p + 1;
    case kDeviceTypeJoint: {
        const CDeviceArray& ch = Children(d);
        CDevice* a = ch.size() > 0 ? ch[0] : nullptr;
        CDevice* b = ch.size() > 1 ? ch[1] : nullptr;
        // Both branches are walked with the same p; the swap only changes which of them fills the
        // earlier table entries.
        if (a && b && a->GetDeviceType() == kDeviceTypeJoint && b->GetDeviceType() == kDeviceTypeIndoor)
            std::swap(a, b);
        if (a)
            Walk(a, p, table);
        if (b)
            Walk(b, p, table);
        return p + 1;
    }
    case kDeviceTypeIndoor:
        // A new table holds 32 entries, so the 33rd unit is the first to make it grow.
        if (m_unitCount >= int(table.size()))
            table.resize(size_t(m_unitCount) + 1, 0);
        table[size_t(m_unitCount++)] = p;
        return p + 1;
    case kDeviceTypeEmpty:
    case kDeviceTypeCap:
        return p + 1;
    case kDeviceTypeSubController: {
        if (m_subCounter == 0)
            table.subControllers.assign(1, d);
        else if (table.subControllers.size() < 2)
            table.subControllers.push_back(d);
        else
            table.subControllers[1] = d;
        // A sub controller numbers its children in a range of its own and returns p unchanged, as
        // it takes no main port. Main children indoor, first sub, indoor give the two indoor units
        // ports 1 and 2, while the sub's own indoor units start at 17.
        int q = m_subCounter == 0 ? 17 : 33;
        ++m_subCounter;
        for (CDevice* e : Children(d))
            q = Walk(e, q, table);
        table.subControllerCount = m_subCounter;
        return p;
    }
    default:
        return p;
    }
}
