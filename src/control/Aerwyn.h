#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "document/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CGeneralSpec;

// A ventilation unit of a centralized-control system. The calculation
// library reads it, so what it calls stays virtual or a data member.
class QUORENGINE_API CAerwyn : public CObject {
    QUOR_DECLARE_SERIAL(CAerwyn)
public:
    CAerwyn();
    explicit CAerwyn(const CGeneralSpec* spec);
    // Unlike the other control items, a copy keeps the id: groups find the
    // unit by id, and a dialog's copy must still be found.
    CAerwyn(const CAerwyn& other);
    CAerwyn& operator=(const CAerwyn&) = delete;
    ~CAerwyn() override;

    // Every field, the id too.
    virtual CAerwyn& CopyFrom(const CAerwyn& other);
    // Models compared without case.
    virtual bool IsSameModel(const CAerwyn& other) const;
    virtual bool IsOtherModel(const CAerwyn& other) const;
    virtual QString GetModelName() const;
    virtual QString GetDescription() const;
    virtual int GetConnection() const;

    int HasSameId(const CAerwyn& other) const { return m_id.IsEqual(other.m_id); }
    bool HasGroupName() const { return !m_strGroupName.isEmpty(); }

    QString m_strModel;
    CUniqueId m_id;
    // Not empty: the unit stands alone and forms the group of that name.
    QString m_strGroupName;
    QString m_strDescription;
    CInts m_addresses;
    std::int32_t m_nConnection = 0; // 0 TB5 on the indoor unit, 1 TB7 on the outdoor unit
    QString m_strReference;
    std::int32_t m_nMain = 0;
};
