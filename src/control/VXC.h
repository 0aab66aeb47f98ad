#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "model/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CGeneralSpec;
class CSystemControllerSpec;
class QImage;

// A VXC controller item of a group; its models live among the system
// controllers of the catalogue. The calculation library reads it, so what
// it calls stays virtual or a data member.
class QUORENGINE_API CVXC : public CObject {
    QUOR_DECLARE_SERIAL(CVXC)
public:
    static constexpr UINT kSchema = 2;

    CVXC();
    explicit CVXC(const CGeneralSpec* spec);
    // A new id, every other field.
    CVXC(const CVXC& other);
    CVXC& operator=(const CVXC&) = delete;
    ~CVXC() override;
    void Serialize(CArchive& ar) override;

    virtual QString GetModelName() const;

    // Takes back a dialog's edited copy; the id stays.
    CVXC& CopyFrom(const CVXC& other);
    int HasSameId(const CVXC& other) const { return m_id.IsEqual(other.m_id); }

    const CSystemControllerSpec* FindSpec() const;
    int GetItemKind() const;
    // At least 1: a record's 0 counts as 1.
    int GetAddressCount() const;
    int LoadPicture(QImage* picture) const;

    int GetAddress(int i) const;
    void SetAddress(int i, int value);
    void AssignAddresses(int first);

    void ToText(QString& text) const;
    int FromText(const QString& text, int position);

    QString m_strModel;
    CUniqueId m_id;
    CInts m_addresses;
    std::int32_t m_nConnection = 1;  // 1 TB5 on the indoor unit, 0 TB7 on the outdoor unit
    std::int32_t m_nPowerSource = 1; // 1 DC24V, 2 AC100-240V
    QString m_strText;
    std::int32_t m_nAiAo = 1;        // 1 use AI/AO
};
