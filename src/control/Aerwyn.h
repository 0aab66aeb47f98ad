#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "model/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CAerwynSpec;
class CGeneralSpec;
class CGroup;
class QImage;

// A ventilation unit of a centralized-control system. The calculation
// library reads it, so what it calls stays virtual or a data member, and the
// virtual slots keep their order.
class QUORENGINE_API CAerwyn : public CObject {
    QUOR_DECLARE_SERIAL(CAerwyn)
public:
    static constexpr UINT kSchema = 3;

    CAerwyn();
    explicit CAerwyn(const CGeneralSpec* spec);
    // Unlike the other control items, a copy keeps the id: groups find the
    // unit by id, and a dialog's copy must still be found.
    CAerwyn(const CAerwyn& other);
    CAerwyn& operator=(const CAerwyn&) = delete;
    ~CAerwyn() override;
    void Serialize(CArchive& ar) override;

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
    void SetGroupName(const QString& name) { m_strGroupName = name; }
    void ClearGroupName() { m_strGroupName.clear(); }
    // The group name equals the group's, with case.
    bool IsGroupNamed(const CGroup& group) const;
    void ApplyGroupNameTo(CGroup& group) const;

    // Looked up among the records of the catalogue's frequency.
    const CAerwynSpec* FindSpec() const;
    int GetItemKind() const;
    int GetAddressCount() const;
    // The alternate picture when asked for and the unit is the main one.
    int LoadPicture(QImage* picture, bool alternate = false) const;

    int GetAddress(int i) const;
    void SetAddress(int i, int value);
    void AssignAddresses(int first);

    void ToText(QString& text) const;
    int FromText(const QString& text, int position);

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
