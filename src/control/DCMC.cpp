#include "control/DCMC.h"

#include "catalogue/GeneralSpecCatalogue.h"

QUOR_IMPLEMENT_SERIAL(CDCMC, CObject, 2)

CDCMC::CDCMC() = default;

CDCMC::CDCMC(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

CDCMC::CDCMC(const CDCMC& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_addresses(other.m_addresses),
      m_pSystem(other.m_pSystem),
      m_nSystemIndex(other.m_nSystemIndex),
      m_nContacts(other.m_nContacts),
      m_nConnection(other.m_nConnection),
      m_monitoredDevices(other.m_monitoredDevices)
{
}

CDCMC::~CDCMC() = default;

QString CDCMC::GetModelName() const { return m_strModel; }

QString CDCMC::GetAdapterModel() const
{
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CDCMCSpec* spec = catalogue ? catalogue->FindPiAiDidoSpec(m_strModel) : nullptr;
    return spec ? spec->GetAdapterModel() : QString();
}

CDCMC& CDCMC::CopyFrom(const CDCMC& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_addresses = other.m_addresses;
    m_pSystem = other.m_pSystem;
    m_nSystemIndex = other.m_nSystemIndex;
    m_nContacts = other.m_nContacts;
    m_nConnection = other.m_nConnection;
    m_monitoredDevices = other.m_monitoredDevices;
    return *this;
}
