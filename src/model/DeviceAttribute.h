#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"
#include "model/Ints.h"

// Which record an attribute is, for readers that cannot ask the class (the
// calculation library links without the engine and its type information).
enum AttributeRecordKind : std::int32_t {
    kAttributeRecordOther = 0,
    kAttributeRecordOutdoor = 1,
    kAttributeRecordIndoor = 2,
};

// Base of every attribute record: model, kind, addresses, capacities and the
// data of the pipe that feeds the device. The calculation library reads and
// writes these members; it is compiled from this declaration in the same
// build and ships with the program, so a change of order or width changes
// both alike and no offset needs holding (docs/DESIGN.md, "One layout").
class QUORENGINE_API CDeviceAttribute : public CObject {
    QUOR_DECLARE_SERIAL(CDeviceAttribute)
public:
    CDeviceAttribute();
    // Copies members 1 to 10, the addresses and 15 to 19; the item kind
    // becomes -1 and the unstored members their defaults.
    CDeviceAttribute(const CDeviceAttribute& other);
    CDeviceAttribute& operator=(const CDeviceAttribute&) = delete;

    // --- virtual operations in slot order (0 to 2 come from CObject) ---
    ~CDeviceAttribute() override;                           // 1
    void Serialize(CArchive& ar) override;                  // 2 the common record
    virtual CDeviceAttribute* Clone() const;                // 3 null in the base
    virtual int GetCounter() const;                         // 4
    virtual double GetSensibleCapacity() const;             // 5
    virtual int IsOaProcessingUnit() const;                 // 6
    virtual int IsEqual(const CDeviceAttribute* other) const; // 7
    virtual void SetItemKind(int kind);                     // 8
    virtual const QString& GetModelName() const;            // 9

    // Copies members 1 to 10, the addresses and 15 to 19.
    void AssignCommon(const CDeviceAttribute& source);
    int GetAddress(int i) const;            // -1 beyond the stored count
    void SetAddress(int i, int value);      // grows the array with zeros
    // series: the system's own; its catalogue row wins over another
    // series' row of the same model (empty: the first row of the model).
    void AssignAddresses(int first, const QString& model, int specKind, const QString& series = QString());
    void AddCounts(const CDeviceAttribute& source);

    void FormatCooling(QString& text) const;
    void FormatSensible(QString& text) const;
    void FormatHeating(QString& text) const;
    void FormatCoolingAndSensible(QString& text) const;

    void SetModelName(const QString& model) { m_strModelName = model; }
    int GetItemKind() const { return m_nItemKind; }

    // The common record without the object header, for subclasses whose own
    // record starts with it. Reading re-derives the item kind from the model.
    void SerializeCommon(CArchive& ar);
    // Load: refuses the file when a capacity, the pipe length or its bends
    // lie outside what the fields can hold.
    void CheckCommonQuantities(const CArchive& ar) const;
    // Derives the item kind from the model name after a read (file version
    // rules). Given the archive, the answers are kept with it for the rest
    // of the read.
    void RefreshItemKindAfterRead(CArchive* ar = nullptr);

    // --- data members, numbered as the record lists them (the file's order is SerializeCommon's) ---
    std::int32_t m_nCapacityCodeSum = 0;    // 1
    double m_dCoolingCapacity = 0;          // 2
    double m_dSensibleCapacity = 0;         // 3
    double m_dHeatingCapacity = 0;          // 4
    double m_dPipeLength = 0;               // 5
    double m_dSpare = 0;                    // 6
    std::int32_t m_nBends = 0;              // 7
    std::int32_t m_nCounter = 0;            // 8
    QString m_strModelName;                 // 9
    std::int32_t m_nLayoutValue = 0;        // 10
    std::int32_t m_nItemKind = -1;          // 11
    CInts m_addresses;                      // 12
    std::int32_t m_nSpareInt = 0;           // 13 not stored
    std::int32_t m_nOutdoorNumber = -1;     // 14 not stored here
    std::int32_t m_bLiquidSizeGiven = 0;    // 15
    std::int32_t m_bGasSizeGiven = 0;       // 16
    double m_dLiquidSize = 0;               // 17
    double m_dGasSize = 0;                  // 18
    double m_dThirdSize = 0;                // 19
    std::int32_t m_nLiquidMark = 0;         // 20 not stored
    std::int32_t m_nGasMark = 0;            // 21 not stored
    // Set by the outdoor and indoor records' constructors; never copied.
    std::int32_t m_nRecordKind = kAttributeRecordOther;
};
