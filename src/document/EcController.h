#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "control/SystemController.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CSystemController;

// An entry of the EC assignment: a central controller with up to three
// expansion controllers (system controllers of control systems) and at most
// one RZ adapter. The document owns the entries.
class QUORENGINE_API CEcController : public CObject {
    QUOR_DECLARE_SERIAL(CEcController)
public:
    static constexpr UINT kSchema = 3;
    static constexpr int kMaxSlots = 3;
    static constexpr int kKindLinked = 3;

    CEcController();
    // Deletes the adapter; the attached and linked controllers stay.
    ~CEcController() override;
    CEcController(const CEcController&) = delete;
    CEcController& operator=(const CEcController&) = delete;
    void Serialize(CArchive& ar) override;

    const QString& GetSymbol() const { return m_strSymbol; }
    void SetSymbol(const QString& symbol) { m_strSymbol = symbol; }
    const QString& GetModel() const { return m_strModel; }
    void SetModel(const QString& model) { m_strModel = model; }
    // While linked: the linked control system's name.
    QString GetName() const;
    void SetName(const QString& name);
    // While linked: the linked controller's address.
    std::uint32_t GetIpAddress() const;
    void SetIpAddress(std::uint32_t ip);
    // Linked: a linked controller that belongs to a control system.
    bool IsLinked() const;

    int GetSystemControllerCount() const { return int(m_systemControllers.size()); }
    // Null when i is not below the count.
    CSystemController* GetSystemController(int i) const;
    // Appends while fewer than three are attached.
    void AddSystemController(CSystemController* controller);
    // Later slots move up.
    void RemoveSystemControllerAt(int i);
    int FindSystemController(const CSystemController* controller) const;

    CSystemController* GetAdapter() const { return m_adapter.get(); }
    void SetAdapter(std::unique_ptr<CSystemController> adapter);
    std::unique_ptr<CSystemController> TakeAdapter() { return std::move(m_adapter); }

    QString m_strSymbol;
    QString m_strName;
    QString m_strModel;
    std::vector<CSystemController*> m_systemControllers; // not owned
    std::uint32_t m_nIpAddress = 0;
    CInts m_numbers; // carried unchanged
    std::unique_ptr<CSystemController> m_adapter;
    CSystemController* m_pLinked = nullptr; // not owned
    std::int32_t m_nKind = 0;
};

// "%d.%d.%d.%d" of an address, the highest byte first, each byte unsigned.
QUORENGINE_API QString FormatIpAddress(std::uint32_t ip);
