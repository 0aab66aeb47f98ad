/*
 * Builds a small device tree in memory and answers the virtual calls of the calculation library
 * from public fields that a test sets directly. CTestTree owns the project, the system, the
 * records and the devices; devices refer to records, parents and children by plain pointers, so
 * nothing taken from a tree may be used after it is gone. A test makes records first, then the
 * outdoor unit, then hangs further devices below it, because each step needs pointers from the one
 * before. MakeSpec feeds a line of comma-separated text to the record constructors.
 */
#pragma once
// Small systems for the report tests and the benchmark: devices that answer
// the library's virtual operations from test data, catalogue records built
// in memory and a text file that keeps what is written.
#include <memory>
#include <string>
#include <vector>

#include "calclib/engines/SystemReport.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/TextFile.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/OutdoorAttribute.h"
#include "model/OutdoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace reports_test {

// A text file that keeps every write.
class CMemoryTextFile : public CTextFile {
public:
    // Keeps each write twice: joined in m_text to compare the whole output, and as its own entry
    // in m_writes to see where one write ends and the next begins.
    void WriteString(const QString& text) override
    {
        m_text += text;
        m_writes.push_back(text);
    }
    QString m_text;
    std::vector<QString> m_writes;
};

class CTestProject : public CProject {
public:
    // The getter is const but hands out a pointer that can change the object, hence the cast. It
    // points at the member itself, so a value a test puts into m_property is seen by the next
    // caller.
    CProjectProperty* GetProjectProperty() const override { return const_cast<CProjectProperty*>(&m_property); }
    CDesignCondition* GetDesignCondition() const override { return const_cast<CDesignCondition*>(&m_design); }
    CProjectProperty m_property;
    CDesignCondition m_design;
};

class CTestSystem : public CSystem {
public:
    QString GetTypeName() const override { return m_type; }
    int GetUlFlag() const override { return m_ul; }
    int GetNetworkFlag() const override { return m_network; }
    QString m_type = QStringLiteral("K");
    int m_ul = 0;
    int m_network = 0;
};

// Any device below the outdoor unit: type, record, children and port flag from the test.
class CFakeDevice : public CDevice {
public:
    // The device takes ownership of the attribute, so it must come from new and must not be
    // shared. The system and the record are only pointed to and have to outlive the device.
    CFakeDevice(int type, CSystem* system, CDeviceAttribute* attribute, CDeviceSpec* spec)
        : m_type(type), m_spec(spec)
    {
        m_pSystem = system;
        m_pAttribute.reset(attribute);
    }
    int GetDeviceType() const override { return m_type; }
    int HasChildren() const override { return m_kids.empty() ? 0 : 1; }
    CDeviceArray* GetChildren() override { return &m_kids; }
    CDeviceSpec* GetSpec() override { return m_spec; }
    int GetPortFlag() override { return m_port; }
    int m_type;
    CDeviceSpec* m_spec;
    // Plain pointers to children that CTestTree::m_devices owns; clearing this list detaches them
    // without destroying them.
    CDeviceArray m_kids;
    int m_port = 0;
};

class CFakeOutdoor : public COutDoorDevice {
public:
    CFakeOutdoor(CSystem* system, CDeviceSpec* spec) : m_spec(spec)
    {
        m_pSystem = system;
        // Created here so that the cast in Attr() holds. Putting another attribute type into
        // m_pAttribute would break it.
        m_pAttribute = std::make_unique<COutDoorAttribute>();
    }
    int HasChildren() const override { return m_kids.empty() ? 0 : 1; }
    CDeviceArray* GetChildren() override { return &m_kids; }
    CDeviceSpec* GetSpec() override { return m_spec; }
    CSetsubiVuvSpec* GetVuvSpec() override { return m_vuv; }
    void GetPairedOutdoorModel(QString& text) override { text = m_packagedText; }
    int GetPairedOutdoorCount() override { return m_packagedCount; }
    COutDoorAttribute* Attr() { return static_cast<COutDoorAttribute*>(m_pAttribute.get()); }
    CDeviceSpec* m_spec;
    CDeviceArray m_kids;
    CSetsubiVuvSpec* m_vuv = nullptr;
    QString m_packagedText;
    int m_packagedCount = 0;
};

// A catalogue record from the common columns; the row's text lives while the record is made.
template <class Spec>
Spec* MakeSpec(const char* key, const QString& series, const QString& type, const QString& model)
{
    // Columns in order: series, key, type, model, then four fixed values. A comma inside an
    // argument would shift the columns after it. The text needs a named variable because the row
    // is built on a view of it.
    const std::string line = (series + QLatin1Char(',') + QLatin1String(key) + QLatin1Char(',') + type +
                              QLatin1Char(',') + model + QStringLiteral(",ITEM,50,3,0"))
                                 .toStdString();
    const CCsvRow row{std::string_view(line)};
    // The caller has to take over the new record; the CTestTree methods put it into m_specs at
    // once.
    return new Spec(row);
}

// Test system: records, devices and the project they belong to.
class CTestTree {
public:
    CTestTree()
    {
        m_system.SetProject(&m_project);
        m_system.SetName(QStringLiteral("System 1"));
    }
    // Devices go before the outdoor unit they hang from. The records, system and project are
    // declared earlier in the class and so are destroyed later, which keeps the devices' plain
    // pointers to them valid until here.
    ~CTestTree()
    {
        m_devices.clear();
        m_outdoor.reset();
    }

    COutDoorSpec* OutdoorSpec(const QString& model, const QString& series = QStringLiteral("K"))
    {
        auto* s = MakeSpec<COutDoorSpec>("outdoor", series, QStringLiteral("OD1"), model);
        m_specs.emplace_back(s);
        return s;
    }
    CInDoorSpec* IndoorSpec(const QString& model, int code, const QString& type = QStringLiteral("Wall mounted type"))
    {
        auto* s = MakeSpec<CInDoorSpec>("indoor", QString(), type, model);
        s->m_capacityCode = code;
        // Integer arithmetic drops the remainder: code 28 gives 112 / 10 = 11.
        s->m_capacityCodeUl = code * 4 / 10;
        m_specs.emplace_back(s);
        return s;
    }
    CDVcontrollerParentSpec* ControllerSpec(const QString& model)
    {
        auto* s = MakeSpec<CDVcontrollerParentSpec>("dvparent", QString(), QStringLiteral("Main"), model);
        m_specs.emplace_back(s);
        return s;
    }
    CBranchBoxSpec* BoxSpec(const QString& model)
    {
        auto* s = MakeSpec<CBranchBoxSpec>("branchbox", QString(), QStringLiteral("Branch box"), model);
        m_specs.emplace_back(s);
        return s;
    }
    // Joints and headers: any record whose model the rows print.
    CDeviceSpec* BranchSpec(const QString& model)
    {
        return ControllerSpec(model);
    }

    CFakeOutdoor* Outdoor(COutDoorSpec* spec)
    {
        // A tree has one outdoor unit. A second call destroys the first, so pointers to it,
        // including m_pParent of devices added below it, no longer hold.
        m_outdoor = std::make_unique<CFakeOutdoor>(&m_system, spec);
        // A null record is allowed and leaves the model name as the attribute's constructor set
        // it.
        if (spec)
            m_outdoor->m_pAttribute->m_strModelName = spec->GetModelName();
        return m_outdoor.get();
    }

    // Takes ownership of a given attribute and overwrites its model name when there is a record.
    // Without one it creates the attribute type that fits the device type, which IndoorAttr relies
    // on.
    CFakeDevice* Add(CDevice* parent, int type, CDeviceSpec* spec, CDeviceAttribute* attribute = nullptr)
    {
        if (!attribute)
            attribute = type == kDeviceTypeIndoor ? new CIndoorAttribute() : new CDeviceAttribute();
        if (spec)
            attribute->m_strModelName = spec->GetModelName();
        auto d = std::make_unique<CFakeDevice>(type, &m_system, attribute, spec);
        d->m_pParent = parent;
        CFakeDevice* raw = d.get();
        // Only the two fake classes have a child list to extend. With a null parent both casts
        // give null, and the device is kept in the tree without being anyone's child.
        if (auto* o = dynamic_cast<CFakeOutdoor*>(parent))
            o->m_kids.push_back(raw);
        else if (auto* f = dynamic_cast<CFakeDevice*>(parent))
            f->m_kids.push_back(raw);
        // Moving the unique_ptr leaves the device where it is, so raw and the parent's entry stay
        // valid even when the vector grows.
        m_devices.push_back(std::move(d));
        return raw;
    }
    CFakeDevice* Indoor(CDevice* parent, CInDoorSpec* spec, double liquid, double gas, double length, int bends = 0)
    {
        auto* a = new CIndoorAttribute();
        a->m_dLiquidSize = liquid;
        a->m_dGasSize = gas;
        a->m_dPipeLength = length;
        a->m_nBends = bends;
        a->m_bPlaced = 1;
        a->m_nItemKind = 12;
        CFakeDevice* d = Add(parent, kDeviceTypeIndoor, spec, a);
        // Numbers run from 1 in the order of the calls; an indoor unit made directly through Add
        // gets none from here.
        d->m_nSequenceNumber = ++m_sequence;
        return d;
    }
    // Unchecked cast: use it only for devices whose attribute is a CIndoorAttribute, as Indoor
    // makes them.
    static CIndoorAttribute* IndoorAttr(CDevice* d) { return static_cast<CIndoorAttribute*>(d->m_pAttribute.get()); }

    CTestProject m_project;
    CTestSystem m_system;
    std::vector<DeviceSpecPtr> m_specs;
    std::unique_ptr<CFakeOutdoor> m_outdoor;
    std::vector<std::unique_ptr<CFakeDevice>> m_devices;
    int m_sequence = 0;
};

} // namespace reports_test
