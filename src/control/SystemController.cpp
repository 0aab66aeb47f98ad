#include "control/SystemController.h"

#include "catalogue/GeneralSpec.h"

QUOR_IMPLEMENT_SERIAL(CSystemController, CObject, 3)

CSystemController::CSystemController() = default;

CSystemController::CSystemController(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

CSystemController::CSystemController(const CSystemController& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_nConnection(other.m_nConnection),
      m_addresses(other.m_addresses),
      m_nIPAddress(other.m_nIPAddress),
      m_strSymbol(other.m_strSymbol),
      m_strName(other.m_strName),
      m_nToBMS(other.m_nToBMS)
{
}

CSystemController::~CSystemController() = default;

QString CSystemController::GetModelName() const { return m_strModel; }
int CSystemController::GetConnection() const { return m_nConnection; }

CSystemController& CSystemController::CopyFrom(const CSystemController& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_nConnection = other.m_nConnection;
    m_addresses = other.m_addresses;
    m_nIPAddress = other.m_nIPAddress;
    m_strSymbol = other.m_strSymbol;
    m_strName = other.m_strName;
    m_nToBMS = other.m_nToBMS;
    return *this;
}
