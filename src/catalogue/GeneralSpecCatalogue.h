#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SystemControllerSpec.h"

// The control-equipment records of the catalogue, one list per kind in file
// order (remote controllers as AddRemoteControllerSpec shapes it), and the
// frequency of the current project, which the ventilation look-ups follow.
class QUORENGINE_API CGeneralSpecCatalogue {
public:
    CGeneralSpecCatalogue();
    ~CGeneralSpecCatalogue();
    CGeneralSpecCatalogue(const CGeneralSpecCatalogue&) = delete;
    CGeneralSpecCatalogue& operator=(const CGeneralSpecCatalogue&) = delete;

    int GetFrequency() const { return m_frequency; }
    void SetFrequency(int hz) { m_frequency = hz; }

    // Appends; a record of item kind 37 goes just before the last entry
    // instead (appended when the list is empty).
    void AddRemoteControllerSpec(std::unique_ptr<CRemoteControllerSpec> spec);
    void AddSystemControllerSpec(std::unique_ptr<CSystemControllerSpec> spec);
    void AddAerwynSpec(std::unique_ptr<CAerwynSpec> spec);
    void AddPiAiDidoSpec(std::unique_ptr<CDCMCSpec> spec);

    // The first record whose model equals the text exactly, or null;
    // availability and release are not consulted.
    CRemoteControllerSpec* FindRemoteControllerSpec(const QString& model) const;
    CSystemControllerSpec* FindSystemControllerSpec(const QString& model) const;
    CDCMCSpec* FindPiAiDidoSpec(const QString& model) const;
    // The same among the ventilation units of the catalogue frequency.
    CAerwynSpec* FindAerwynSpec(const QString& model) const;
    // 1 when a ventilation unit of the catalogue frequency is available in
    // the configured area and released.
    int HasAvailableAerwynSpec() const;
    // The record whose model name begins the text: ventilation units first,
    // then system controllers, then remote controllers; the longest model
    // name of the first list with a match. A record without a model name
    // matches nothing.
    CGeneralSpec* FindByModelInText(const QString& text) const;
    void ApplyNonReleaseList(const QStringList& models);

    int GetRemoteControllerCount() const { return int(m_remoteControllers.size()); }
    CRemoteControllerSpec* GetRemoteController(int i) const { return m_remoteControllers.at(size_t(i)).get(); }
    int GetSystemControllerCount() const { return int(m_systemControllers.size()); }
    CSystemControllerSpec* GetSystemController(int i) const { return m_systemControllers.at(size_t(i)).get(); }
    int GetAerwynCount() const { return int(m_aerwyns.size()); }
    CAerwynSpec* GetAerwyn(int i) const { return m_aerwyns.at(size_t(i)).get(); }
    int GetPiAiDidoCount() const { return int(m_piAiDido.size()); }
    CDCMCSpec* GetPiAiDido(int i) const { return m_piAiDido.at(size_t(i)).get(); }

private:
    std::vector<std::unique_ptr<CRemoteControllerSpec>> m_remoteControllers;
    std::vector<std::unique_ptr<CSystemControllerSpec>> m_systemControllers;
    std::vector<std::unique_ptr<CAerwynSpec>> m_aerwyns;
    std::vector<std::unique_ptr<CDCMCSpec>> m_piAiDido;
    int m_frequency = 50;
};

// The one control-equipment catalogue of the run.
QUORENGINE_API CGeneralSpecCatalogue* GetGeneralSpecCatalogue();
