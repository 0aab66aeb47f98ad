#pragma once
// Small device trees for the engine tests: a system of a given series in a
// project with its own property and design condition, and devices whose
// type, record and children the test states in a line.
#include <deque>
#include <memory>
#include <vector>

#include "calclib/engines/CalcEngine.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/SettingsStore.h"
#include "model/Device.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace enginetest {

class TestProject : public CProject {
public:
    CProjectProperty* GetProjectProperty() const override { return &m_property; }
    CDesignCondition* GetDesignCondition() const override { return &m_design; }
    // Mutable because the const getters hand out non-const pointers; a test may also change the
    // objects directly.
    mutable CProjectProperty m_property;
    mutable CDesignCondition m_design;
};

class TestSystem : public CSystem {
public:
    explicit TestSystem(const char* type) : m_type(QString::fromLatin1(type)) {}
    QString GetTypeName() const override { return m_type; }
    int GetUlFlag() const override { return m_ul; }
    QString m_type;
    int m_ul = 0;
};

class TestDevice : public CDevice {
public:
    // Takes ownership of attr but not of spec, which must outlive the device. The parent is only
    // stored here: entering the device in the parent's child list is left to Tree::Add.
    TestDevice(int type, CSystem* system, CDevice* parent, CDeviceSpec* spec, CDeviceAttribute* attr)
        : CDevice(system, parent), m_type(type), m_spec(spec)
    {
        m_pAttribute.reset(attr);
    }
    int GetDeviceType() const override { return m_type; }
    // True also for an empty list when the type carries the has-children bit, so a branch without
    // devices still counts as a parent.
    int HasChildren() const override { return !m_children.empty() || (m_type & kMaskHasChildren) != 0; }
    CDeviceArray* GetChildren() override { return &m_children; }
    CDeviceSpec* GetSpec() override { return m_spec; }
    void SetModel(const QString& model) override
    {
        // Each call is logged in order, even when the device has no attribute. The record follows
        // the model only if a lookup is set; a lookup returning null leaves the device without a
        // record.
        if (m_pAttribute)
            m_pAttribute->m_strModelName = model;
        m_modelsSet.push_back(model);
        if (m_lookup)
            m_spec = m_lookup(model);
    }
    int GetPortFlag() override { return m_portFlag; }
    int HasTwoPortConnection() override { return m_twoPort; }
    int HasAncestorOfType(int mask) override
    {
        // Starts at the parent, so the device's own type never counts. The mask may combine
        // several type bits; one shared bit is enough.
        for (CDevice* d = m_pParent; d; d = d->m_pParent)
            if (d->GetDeviceType() & mask)
                return 1;
        return 0;
    }
    CSetsubiVuvSpec* GetVuvSpec() override { return m_vuv; }

    int m_type;
    CDeviceSpec* m_spec;
    CDeviceArray m_children;
    // Owns the devices that m_children lists as bare pointers; both must be filled together.
    std::vector<std::unique_ptr<TestDevice>> m_owned;
    std::vector<QString> m_modelsSet;
    int m_portFlag = 0;
    int m_twoPort = 0;
    CSetsubiVuvSpec* m_vuv = nullptr; // the unit's circuit record
    // A plain function pointer: a lambda given here can't capture anything.
    CDeviceSpec* (*m_lookup)(const QString&) = nullptr;
};

// Records built from an empty row and filled by the test.
inline std::unique_ptr<COutDoorSpec> OutdoorRecord(const char* model, int capacityCode)
{
    auto s = std::make_unique<COutDoorSpec>(CCsvRow(std::string_view()));
    s->m_modelName = QString::fromLatin1(model);
    s->m_capacity = capacityCode;
    // Integer division cuts: 200 gives 66.
    s->m_capacityUl = capacityCode / 3;
    s->m_outdoorCode = 61;
    s->m_maxIndoorCode = 250;
    s->m_minIndoorCode = 10;
    s->m_minIndoorCount = 1;
    s->m_maxIndoorCount = 50;
    // Multiplied before dividing to keep the tenths: 200 gives 260, 25 gives 32.
    s->m_value25 = capacityCode * 13 / 10;
    s->m_ratedValues[0] = 1000; // total length
    s->m_ratedValues[1] = 165;  // furthest actual
    s->m_ratedValues[2] = 190;  // furthest equivalent
    s->m_ratedValues[3] = 40;   // after first branch
    s->m_values32[2] = 90;      // after first branch, equivalent
    s->m_value38 = 0.5;         // per bend
    s->m_values12[0] = capacityCode * 0.112;
    s->m_values12[1] = capacityCode * 0.125;
    s->m_liquid1 = 12.7;
    s->m_gas1 = 25.4;
    s->m_values59[1] = -5.0; s->m_values59[2] = 46.0;  // cooling outdoor
    s->m_values59[3] = -20.0; s->m_values59[4] = 15.5; // heating outdoor
    s->m_values59[5] = 15.0; s->m_values59[6] = 24.0;  // cooling indoor
    s->m_values59[7] = 15.0; s->m_values59[8] = 27.0;  // heating indoor
    return s;
}

inline std::unique_ptr<CInDoorSpec> IndoorRecord(const char* model, int code)
{
    auto s = std::make_unique<CInDoorSpec>(CCsvRow(std::string_view()));
    s->m_modelName = QString::fromLatin1(model);
    s->m_capacityCode = code;
    s->m_capacityCodeUl = code / 3;
    s->m_ratedValues[0] = code * 0.112;
    s->m_ratedValues[1] = code * 0.08;
    s->m_ratedValues[2] = code * 0.125;
    // The step lies above 50: code 50 still gets 6.35 / 12.7, code 56 gets 9.52 / 15.88.
    s->m_liquidDiameter = code > 50 ? 9.52 : 6.35;
    s->m_gasDiameter = code > 50 ? 15.88 : 12.7;
    s->m_values73[0] = 0.1;       // bypass factor
    s->m_values73[1] = code * 0.2; // air flow
    s->m_freshAirIntake = QStringLiteral("FALSE");
    return s;
}

inline std::unique_ptr<CBranchSpec> BranchRecord(const char* model, int branches, int rank)
{
    auto s = std::make_unique<CBranchSpec>(CCsvRow(std::string_view()));
    s->m_modelName = QString::fromLatin1(model);
    s->m_branchCount = branches;
    s->m_jointValue1 = rank;
    return s;
}

// A system with its outdoor unit; devices are added below any device.
class Tree {
public:
    explicit Tree(const char* type, COutDoorSpec* outdoorSpec)
        : m_system(type)
    {
        m_system.SetProject(&m_project);
        auto* attr = new COutDoorAttribute();
        // A null parent makes this the root where ancestor walks end. The device now owns attr,
        // which stays valid for the name set below.
        m_outdoor = std::make_unique<TestDevice>(kDeviceTypeOutdoor, &m_system, nullptr, outdoorSpec, attr);
        if (outdoorSpec)
            attr->m_strModelName = outdoorSpec->m_modelName;
    }
    // Detaches the project while system and project both still exist; the members then go in
    // reverse order, devices first and project last.
    ~Tree() { m_system.SetProject(nullptr); }

    TestDevice* Outdoor() { return m_outdoor.get(); }
    COutDoorAttribute* OutdoorAttr() { return static_cast<COutDoorAttribute*>(m_outdoor->m_pAttribute.get()); }

    TestDevice* Add(TestDevice* parent, int type, CDeviceSpec* spec, double length = 0.0, int bends = 0)
    {
        // Only the exact indoor type gets the indoor attribute, which the cast below relies on.
        CDeviceAttribute* attr = type == kDeviceTypeIndoor ? new CIndoorAttribute() : new CDeviceAttribute();
        attr->m_dPipeLength = length;
        attr->m_nBends = bends;
        if (spec)
            attr->m_strModelName = spec->m_modelName;
        if (type == kDeviceTypeIndoor)
            static_cast<CIndoorAttribute*>(attr)->m_bPlaced = 1;
        auto child = std::make_unique<TestDevice>(type, &m_system, parent, spec, attr);
        // Taken before the move empties child; the pointer stays valid as long as the parent
        // lives.
        TestDevice* raw = child.get();
        parent->m_children.push_back(raw);
        parent->m_owned.push_back(std::move(child));
        return raw;
    }

    TestProject m_project;
    TestSystem m_system;
    std::unique_ptr<TestDevice> m_outdoor;
};

// The sales area for one test; the setting is removed again afterwards.
class AreaScope {
public:
    explicit AreaScope(const char* area)
    {
        CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
    ~AreaScope()
    {
        // Removes the value instead of restoring an earlier one, so scopes must not be nested.
        CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
    }
};

// Empty tables: every lookup answers "no row".
class TablesScope {
public:
    TablesScope() { CCorvalisApp::SetCurrent(&m_app); }
    // Runs before m_app is destroyed, so the current pointer never outlives its object.
    ~TablesScope() { CCorvalisApp::SetCurrent(nullptr); }
    CCorvalisApp m_app;

    // One rating row ("rated,<fields>") sold in all 18 regions.
    void AddRatingRowInEveryRegion(const char* fields)
    {
        // The fields come without a trailing comma: "A,5" becomes "rated,A,5" followed by eighteen
        // ",1".
        QByteArray row = QByteArray("rated,") + fields;
        for (int i = 0; i < 18; ++i)
            row += ",1";
        m_app.m_ratingDataTable.Parse(row + "\r\n");
    }
};

} // namespace enginetest
