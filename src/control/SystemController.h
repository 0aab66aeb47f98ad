#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"
#include "model/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CGeneralSpec;
class CProject;
class CSystemControllerSpec;
class QImage;

// A system controller, centralized controller or network adapter of a
// centralized-control system. The calculation library reads it, so what it
// calls stays virtual or a data member, and the virtual slots keep their order.
class QUORENGINE_API CSystemController : public CObject {
    QUOR_DECLARE_SERIAL(CSystemController)
public:
    static constexpr UINT kSchema = 3;

    CSystemController();
    explicit CSystemController(const CGeneralSpec* spec);
    // A new id; the owner is not copied.
    CSystemController(const CSystemController& other);
    CSystemController& operator=(const CSystemController&) = delete;
    ~CSystemController() override;
    void Serialize(CArchive& ar) override;

    virtual QString GetModelName() const;
    virtual int GetConnection() const;

    void SetConnection(int connection) { m_nConnection = connection; }
    // Takes back a dialog's edited copy; id and owner stay.
    CSystemController& CopyFrom(const CSystemController& other);
    int HasSameId(const CSystemController& other) const { return m_id.IsEqual(other.m_id); }

    // --- catalogue answers (no for a model the catalogue lacks) ---
    const CSystemControllerSpec* FindSpec() const;
    // The item kind of the model; -1 when the catalogue lacks it.
    int GetItemKind() const;
    int GetAddressCount() const;
    // Item kinds 32, 33, 79, 82, 92, 105, 130, 218 and 219.
    bool IsCentralController() const;
    // Loads the model's picture; 1 when one was made, else 0 and the image stays.
    int LoadPicture(QImage* picture) const;

    // --- addresses ---
    int GetAddress(int i) const;
    void SetAddress(int i, int value);
    void AssignAddresses(int first);

    const QString& GetSymbol() const { return m_strSymbol; }
    void SetSymbol(const QString& symbol) { m_strSymbol = symbol; }
    const QString& GetName() const { return m_strName; }

    // --- text form ---
    void ToText(QString& text) const;
    int FromText(const QString& text, int position);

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
