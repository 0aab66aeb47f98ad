/*
 * Keeps an indoor unit's own data through creation, copying and storing. A new record draws its
 * number from one process-wide counter, while both ways of copying pass through CopyIndoorMembers
 * and keep the source's number. Serialize writes the newest layout and reads older ones group by
 * group, in the writer's order. CheckQuantities bounds the values on both paths: before the first
 * field is written, and once the quantities have been read.
 */
#include "model/IndoorAttribute.h"

#include "services/QuorPipingApp.h"
#include "model/DeviceGroup.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"

QUOR_IMPLEMENT_SERIAL(CIndoorAttribute, CDeviceAttribute, 10)

namespace {
// Without an application object (tools, some tests) the counter lives here.
int g_sequenceCounter = 0;

int& Counter()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->SequenceCounter : g_sequenceCounter;
}
} // namespace

int CIndoorAttribute::NextSequenceNumber()
{
    // The counter stops at the largest a file may hold: every save writes it
    // and every unit made counts on, so a project opened at that limit would
    // otherwise be saved past it and never open again.
    int& counter = Counter();
    // From 999999999 the counter goes to 1000000000 and then stays, so later units share that
    // number. The test comes before the addition, which therefore cannot overflow.
    counter = counter < kLargestStoredSequence ? counter + 1 : kLargestStoredSequence;
    return counter;
}
int CIndoorAttribute::GetSequenceCounter() { return Counter(); }
void CIndoorAttribute::SetSequenceCounter(int value) { Counter() = value; }

// Each default-made record uses up a number, also one that Serialize then fills with a stored
// number.
CIndoorAttribute::CIndoorAttribute() : m_nSequence(NextSequenceNumber()) { m_nRecordKind = kAttributeRecordIndoor; }

CIndoorAttribute::CIndoorAttribute(const CIndoorAttribute& other) : CDeviceAttribute(other)
{
    // CIndoorDevice finds its record by this kind and then casts without a type check, so both
    // constructors have to set it.
    m_nRecordKind = kAttributeRecordIndoor;
    CopyIndoorMembers(other, false);
}

CIndoorAttribute& CIndoorAttribute::operator=(const CIndoorAttribute& other)
{
    if (this != &other) {
        AssignCommon(other);
        CopyIndoorMembers(other, true);
    }
    return *this;
}

CIndoorAttribute::~CIndoorAttribute() = default;

// The list of remote controllers is not copied: a copy-constructed record starts with none, and an
// assigned one keeps its own.
void CIndoorAttribute::CopyIndoorMembers(const CIndoorAttribute& o, bool withRoomData)
{
    m_strRefText = o.m_strRefText;
    // Only the pointer is copied; the group is not owned, and whoever copies has to settle the
    // membership, as CIndoorDevice::Clone does.
    m_pGroup = o.m_pGroup;
    m_nSequence = o.m_nSequence;
    m_bPlaced = o.m_bPlaced;
    m_strGroupName = o.m_strGroupName;
    m_dCoolingWaterFlow = o.m_dCoolingWaterFlow;
    m_dHeatingWaterFlow = o.m_dHeatingWaterFlow;
    m_dCoolingInletWater = o.m_dCoolingInletWater;
    m_dHeatingInletWater = o.m_dHeatingInletWater;
    m_dIndoorCoolingDryBulb = o.m_dIndoorCoolingDryBulb;
    m_dIndoorCoolingWetBulb = o.m_dIndoorCoolingWetBulb;
    m_dIndoorHeatingDryBulb = o.m_dIndoorHeatingDryBulb;
    m_dOutdoorCoolingDryBulb = o.m_dOutdoorCoolingDryBulb;
    m_dOutdoorCoolingWetBulb = o.m_dOutdoorCoolingWetBulb;
    m_dOutdoorHeatingDryBulb = o.m_dOutdoorHeatingDryBulb;
    m_dOutdoorHeatingWetBulb = o.m_dOutdoorHeatingWetBulb;
    m_strAreaName = o.m_strAreaName;
    m_bAirVolumeControl = o.m_bAirVolumeControl;
    m_bCN105 = o.m_bCN105;
    m_bCN2A = o.m_bCN2A;
    // Assignment carries the room's required loads and the joint pipe data along; copy
    // construction starts them at 0. CIndoorDevice::Clone assigns, so its copy keeps them.
    if (withRoomData) {
        m_dJointPipeLength = o.m_dJointPipeLength;
        m_nJointPipeBends = o.m_nJointPipeBends;
        m_dRequiredCooling = o.m_dRequiredCooling;
        m_dRequiredSensible = o.m_dRequiredSensible;
    } else {
        m_dJointPipeLength = 0;
        m_nJointPipeBends = 0;
        m_dRequiredCooling = 0;
        m_dRequiredSensible = 0;
    }
    m_bAccessory = o.m_bAccessory;
}

int CIndoorAttribute::IsOaProcessingUnit() const { return m_nItemKind == 22 ? 1 : 0; }

CGroup* CIndoorAttribute::GetGroup() const { return m_pGroup; }

void CIndoorAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring())
        CheckQuantities(ar);
    SerializeCommon(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_bAccessory);
        ar << m_dRequiredCooling << m_dRequiredSensible << m_dJointPipeLength;
        ar << std::int32_t(m_nJointPipeBends) << std::int32_t(m_bAirVolumeControl) << std::int32_t(m_bCN105)
           << std::int32_t(m_bCN2A);
        ar << m_strGroupName;
        ar << m_dIndoorCoolingDryBulb << m_dIndoorCoolingWetBulb << m_dOutdoorCoolingDryBulb << m_dOutdoorCoolingWetBulb
           << m_dIndoorHeatingDryBulb << m_dOutdoorHeatingDryBulb << m_dOutdoorHeatingWetBulb;
        ar << m_strAreaName;
        ar << m_dCoolingWaterFlow << m_dHeatingWaterFlow << m_dCoolingInletWater << m_dHeatingInletWater;
        ar << std::int32_t(m_nOutdoorNumber);
        ar << m_strRefText;
        ar << std::int32_t(m_nSequence) << std::int32_t(m_bPlaced);
        // The reader makes the same test on the name it has read, so the reference is there
        // exactly when the name is empty; changing one side alone would shift all that follows in
        // the archive.
        if (m_strGroupName.isEmpty())
            WriteGroupReference(ar, m_pGroup);
        return;
    }

    // An unknown schema counts as the newest, 10. Outside 2 to 10, only the room text is read
    // after the common part, and the checks below are not reached.
    const UINT s = (schema == CArchive::kUnknownSchema) ? kSchema : schema;
    if (s < 2 || s > 10) {
        ar >> m_strRefText;
        return;
    }
    if (s >= 10) {
        // The newest record's fields as one run each between its texts.
        ar.ReadFields(m_bAccessory, m_dRequiredCooling, m_dRequiredSensible, m_dJointPipeLength, m_nJointPipeBends,
                      m_bAirVolumeControl, m_bCN105, m_bCN2A);
    } else {
        // Fields newer than the record keep what the object held: a schema 7 record reads the
        // three flags here, while loads, pipe length and bends stay at 0 in a new object.
        if (s >= 9)
            ar >> m_dRequiredCooling >> m_dRequiredSensible;
        if (s >= 8)
            ar >> m_dJointPipeLength;
        if (s >= 8)
            ar >> m_nJointPipeBends;
        if (s >= 7)
            ar >> m_bAirVolumeControl >> m_bCN105 >> m_bCN2A;
    }
    if (s >= 6)
        ar >> m_strGroupName;
    if (s >= 5) {
        ar.ReadFields(m_dIndoorCoolingDryBulb, m_dIndoorCoolingWetBulb, m_dOutdoorCoolingDryBulb, m_dOutdoorCoolingWetBulb,
                      m_dIndoorHeatingDryBulb, m_dOutdoorHeatingDryBulb, m_dOutdoorHeatingWetBulb);
        ar >> m_strAreaName;
    }
    if (s >= 4)
        ar.ReadFields(m_dCoolingWaterFlow, m_dHeatingWaterFlow, m_dCoolingInletWater, m_dHeatingInletWater);
    if (s >= 3)
        ar >> m_nOutdoorNumber;
    ar >> m_strRefText;
    ar.ReadFields(m_nSequence, m_bPlaced);
    CheckQuantities(ar);
    // Before schema 6 no name is read, so a new object's name is still empty and the reference is
    // read.
    if (m_strGroupName.isEmpty())
        m_pGroup = ReadGroupReference(ar);
}

// A quantity added to the record needs its bound here to hold for saving and loading alike.
void CIndoorAttribute::CheckQuantities(const CArchive& ar) const
{
    using namespace field_limits;
    ar.CheckLength(m_dJointPipeLength, "joint pipe length");
    ar.CheckBends(m_nJointPipeBends, "joint pipe bends");
    // The loads a unit is selected for, as the load list gives them: never below zero.
    for (const double load : {m_dRequiredCooling, m_dRequiredSensible})
        ar.CheckField(IsLoad(load), "indoor unit required load", load);
    for (const double flow : {m_dCoolingWaterFlow, m_dHeatingWaterFlow})
        ar.CheckField(IsWaterFlow(flow), "indoor unit water flow", flow);
    // The unit's own air, in every design mode: what its Design Condition
    // panel refuses, no file brings in. A fresh-air unit's panel edits the
    // outdoor set and every other unit's the indoor one; the other set
    // keeps its defaults, within the same bounds.
    ar.CheckField(IsIndoorAir(m_dIndoorCoolingDryBulb, m_dIndoorCoolingWetBulb, m_dIndoorHeatingDryBulb),
                  "indoor unit indoor air", {m_dIndoorCoolingDryBulb, m_dIndoorCoolingWetBulb, m_dIndoorHeatingDryBulb});
    ar.CheckField(IsOutdoorCoolingAir(m_dOutdoorCoolingDryBulb, m_dOutdoorCoolingWetBulb), "indoor unit outdoor cooling air",
                  {m_dOutdoorCoolingDryBulb, m_dOutdoorCoolingWetBulb});
    ar.CheckField(IsOutdoorHeatingAir(m_dOutdoorHeatingDryBulb, m_dOutdoorHeatingWetBulb), "indoor unit outdoor heating air",
                  {m_dOutdoorHeatingDryBulb, m_dOutdoorHeatingWetBulb});
    for (const double water : {m_dCoolingInletWater, m_dHeatingInletWater})
        ar.CheckField(IsInletWater(water), "indoor unit inlet water", water);
}
