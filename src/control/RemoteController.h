#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "model/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CGeneralSpec;
class CRemoteControllerSpec;
class QImage;

// A remote controller of a control group. The calculation library reads it,
// so what it calls stays virtual or a data member.
class QUORENGINE_API CRemoteController : public CObject {
    QUOR_DECLARE_SERIAL(CRemoteController)
public:
    static constexpr UINT kSchema = 3;

    CRemoteController();
    explicit CRemoteController(const CGeneralSpec* spec);
    // A new id, every other field.
    CRemoteController(const CRemoteController& other);
    CRemoteController& operator=(const CRemoteController&) = delete;
    ~CRemoteController() override;
    void Serialize(CArchive& ar) override;

    virtual QString GetModelName() const;
    // Of the KE family, which takes a network address; false for a model
    // the catalogue lacks.
    virtual bool IsKE() const;

    void SetModel(const QString& model) { m_strModel = model; }
    // Takes back a dialog's edited copy; id and the included flag stay.
    CRemoteController& CopyFrom(const CRemoteController& other);
    int HasSameId(const CRemoteController& other) const { return m_id.IsEqual(other.m_id); }
    // The catalogue item kind of the model; -1 when the catalogue lacks it.
    int GetItemKind() const;
    const CRemoteControllerSpec* FindSpec() const;
    // Item kinds 39, 93 and 118: may serve ventilation units.
    bool IsAerwynRemoteController() const;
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
    // For the RC8 kind: the centralized controller chosen for it, which the
    // reports order in its place.
    QString m_strLinkedModel;
    // 1 when it comes with the group's lead unit, 0 when ordered separately.
    std::int32_t m_nStandard = 0;
};

// A group's remote controllers; the group owns them.
using CRemoteControllerList = std::vector<std::unique_ptr<CRemoteController>>;
