#pragma once
#include <memory>
#include <QString>
#include "EngineExport.h"
#include "framework/Types.h"

class CCsvRow;

// The class of a device record as a number.
enum DeviceSpecKind : int {
    kSpecOutdoor = 0x1,
    kSpecBranch = 0x2,     // joint or header
    kSpecIndoor = 0x4,
    kSpecDvParent = 0x8,   // main or single branch controller (also hybrid, water connection box)
    kSpecDvSlave = 0x10,   // sub branch controller
    kSpecBranchBox = 0x20,
    kSpecPackaged = 0x40,  // packaged close-control or floor-standing unit
};

// Catalogue record of one refrigerant-circuit model: one row of the main
// catalogue file, never changed after loading except for the release flag
// of some subclasses.
//
// The calculation library calls the virtual operations and reads the data
// members of this class and its subclasses; it is compiled from this
// declaration in the same build (docs/DESIGN.md, "One layout"). There is no
// virtual destructor: records are deleted through their concrete class by
// CDeviceSpecDeleter, chosen by GetSpecKind.
class QUORENGINE_API CDeviceSpec {
public:
    CDeviceSpec(const CDeviceSpec&) = delete;
    CDeviceSpec& operator=(const CDeviceSpec&) = delete;

    // --- virtual operations, slots 0 to 25 ---
    virtual int GetSpecKind() const = 0;
    virtual int GetAddressCount() const;          // -1: no address
    virtual QString GetNameText() const;
    virtual QString GetText0() const;
    virtual QString GetText1() const;
    virtual QString GetText2() const;
    virtual QString GetText3() const;
    virtual int IsAvailableInEurope() const;      // slot 7
    virtual int IsAvailableInOceania() const;
    virtual int IsAvailableInAfrica() const;
    virtual int IsAvailableInMiddleEast() const;
    virtual int IsAvailableInChina() const;
    virtual int IsAvailableInKorea() const;
    virtual int IsAvailableInBrazil() const;
    virtual int IsAvailableInTaiwan() const;
    virtual int IsAvailableInAsia50Hz() const;
    virtual int IsAvailableInAsia60Hz() const;
    virtual int IsAvailableInUsaMixed() const;    // slot 17: "USA (UL & non UL)"
    virtual int IsAvailableInUsaUl() const;       // slot 18
    virtual int IsAvailableInUsaNonUl() const;    // slot 19
    virtual int IsAvailableInCanada() const;
    virtual int IsAvailableInUk() const;
    virtual int IsAvailableInHongKong() const;
    virtual int IsAvailableInItaly() const;
    virtual int IsAvailableInTurkey() const;      // slot 24
    virtual int GetReservedValue() const;         // slot 25

    QString GetSeries() const { return m_series; }
    QString GetTypeName() const { return m_typeName; }
    QString GetModelName() const { return m_modelName; }
    // The item kind of the item key; -1 for a key the item-kind table lacks.
    int GetItemKind() const;
    // The flag of the sales area at the given position of the area table
    // (0 "Europe" ... 17 "Turkey"), through the area operation of that area.
    int GetAreaFlag(int areaIndex) const;

    // --- data members, in the order the library reads them ---
    QString m_series;       // column 0; empty: serves every series
    DWORD m_reserved = 0;   // never read
    QString m_typeName;     // column 2, "Main"/"Single"/"Sub" rewritten
    QString m_modelName;    // column 3
    QString m_frequency;    // column 5: "50", "60" or another text for both
    QString m_itemKey;      // column 4
    QString m_refrigerant;  // column 6: "3", "0" or another number for both
    QString m_ulFlag;       // column 7: "1" for a UL-listed model
    int m_spareNumber = -1;
    QString m_spareText;

protected:
    // From the common columns 0 and 2 to 7 of a catalogue row.
    explicit CDeviceSpec(const CCsvRow& row);
    CDeviceSpec(const QString& series, const QString& typeName, const QString& modelName, const QString& itemKey,
                const QString& frequency, const QString& refrigerant, const QString& ulFlag);
    ~CDeviceSpec();
};

// Deletes a record through its concrete class.
struct QUORENGINE_API CDeviceSpecDeleter {
    void operator()(CDeviceSpec* spec) const;
};
using DeviceSpecPtr = std::unique_ptr<CDeviceSpec, CDeviceSpecDeleter>;

// The unit-type rewrite of the catalogue: "Main", "Single", "Sub" (any case)
// become the display names of the branch-controller kinds.
QUORENGINE_API QString RewriteSpecTypeName(const QString& typeName);

// The eighteen area operations of a record that stores its flags in area
// table order (USA (UL), USA (non UL), USA (UL & non UL) at 10, 11, 12).
#define QUOR_DEVICE_SPEC_AREA_OPERATIONS(flags)                          \
    int IsAvailableInEurope() const override { return flags[0]; }       \
    int IsAvailableInOceania() const override { return flags[1]; }      \
    int IsAvailableInAfrica() const override { return flags[2]; }       \
    int IsAvailableInMiddleEast() const override { return flags[3]; }   \
    int IsAvailableInChina() const override { return flags[4]; }        \
    int IsAvailableInKorea() const override { return flags[5]; }        \
    int IsAvailableInBrazil() const override { return flags[6]; }       \
    int IsAvailableInTaiwan() const override { return flags[7]; }       \
    int IsAvailableInAsia50Hz() const override { return flags[8]; }     \
    int IsAvailableInAsia60Hz() const override { return flags[9]; }     \
    int IsAvailableInUsaMixed() const override { return flags[12]; }    \
    int IsAvailableInUsaUl() const override { return flags[10]; }       \
    int IsAvailableInUsaNonUl() const override { return flags[11]; }    \
    int IsAvailableInCanada() const override { return flags[13]; }      \
    int IsAvailableInUk() const override { return flags[14]; }          \
    int IsAvailableInHongKong() const override { return flags[15]; }    \
    int IsAvailableInItaly() const override { return flags[16]; }       \
    int IsAvailableInTurkey() const override { return flags[17]; }
