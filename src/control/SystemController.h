#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "document/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CGeneralSpec;
class CProject;

// A system controller, centralized controller or network adapter of a
// centralized-control system. The calculation library reads it, so what it
// calls stays virtual or a data member.
class QUORENGINE_API CSystemController : public CObject {
    QUOR_DECLARE_SERIAL(CSystemController)
public:
    CSystemController();
    explicit CSystemController(const CGeneralSpec* spec);
    // A new id; the owner is not copied.
    CSystemController(const CSystemController& other);
    CSystemController& operator=(const CSystemController&) = delete;
    ~CSystemController() override;

    virtual QString GetModelName() const;
    virtual int GetConnection() const;

    void SetConnection(int connection) { m_nConnection = connection; }
    // Takes back a dialog's edited copy; id and owner stay.
    CSystemController& CopyFrom(const CSystemController& other);
    int HasSameId(const CSystemController& other) const { return m_id.IsEqual(other.m_id); }

    QString m_strModel;
    CUniqueId m_id;
    std::int32_t m_nConnection = 2; // 1 indoor/outdoor line, 2 centralized control line
    CInts m_addresses;
    std::uint32_t m_nIPAddress = 0; // first octet in the high byte; 0 not set
    QString m_strSymbol;
    CProject* m_pOwner = nullptr; // not owned, never stored
    QString m_strName;
    std::int32_t m_nToBMS = 0;
};
