#pragma once
#include <cstdint>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "model/UniqueId.h"
#include "framework/Object.h"
#include "model/Ints.h"

class CDCMCSpec;
class CGeneralSpec;
class CSystem;
class QImage;

// A PI, AI or DIDO controller of a centralized-control system. The
// calculation library reads it, so what it calls stays virtual or a data
// member, and the virtual slots keep their order.
class QUORENGINE_API CDCMC : public CObject {
    QUOR_DECLARE_SERIAL(CDCMC)
public:
    static constexpr UINT kSchema = 2;

    CDCMC();
    explicit CDCMC(const CGeneralSpec* spec);
    // A new id, every other field.
    CDCMC(const CDCMC& other);
    CDCMC& operator=(const CDCMC&) = delete;
    ~CDCMC() override;
    void Serialize(CArchive& ar) override;

    virtual QString GetModelName() const;
    // The external I/O adapter its catalogue record names; empty when the
    // record names none or the catalogue lacks the model.
    virtual QString GetAdapterModel() const;

    // Takes back a dialog's edited copy; the id stays.
    CDCMC& CopyFrom(const CDCMC& other);
    int HasSameId(const CDCMC& other) const { return m_id.IsEqual(other.m_id); }

    const CDCMCSpec* FindSpec() const;
    int GetItemKind() const;
    int GetAddressCount() const;
    int LoadPicture(QImage* picture) const;

    int GetAddress(int i) const;
    void SetAddress(int i, int value);
    void AssignAddresses(int first);

    // Empty beyond the list; setting beyond it grows it with empty texts.
    QString GetMonitoredDevice(int i) const;
    void SetMonitoredDevice(int i, const QString& text);

    void ToText(QString& text) const;
    // Appends the text's monitored-device texts to the list.
    int FromText(const QString& text, int position);

    QString m_strModel;
    CUniqueId m_id;
    CInts m_addresses;
    CSystem* m_pSystem = nullptr; // not owned; rebound from the index after loading
    // The record's text form holds the index in two digits.
    static constexpr int kMaxSystemIndex = 99;
    std::int32_t m_nSystemIndex = 0;
    std::int32_t m_nContacts = 2; // 1 to 6
    std::int32_t m_nConnection = 0; // 0 TB5 on the indoor unit, 1 TB7 on the outdoor unit
    QStringList m_monitoredDevices; // one per contact channel
};
