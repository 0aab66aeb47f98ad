#include "control/Aerwyn.h"

#include "catalogue/GeneralSpec.h"

QUOR_IMPLEMENT_SERIAL(CAerwyn, CObject, 3)

CAerwyn::CAerwyn() = default;

CAerwyn::CAerwyn(const CGeneralSpec* spec)
{
    if (spec)
        m_strModel = spec->GetModelName();
}

CAerwyn::CAerwyn(const CAerwyn& other)
    : CObject(other),
      m_strModel(other.m_strModel),
      m_id(other.m_id),
      m_strGroupName(other.m_strGroupName),
      m_strDescription(other.m_strDescription),
      m_addresses(other.m_addresses),
      m_nConnection(other.m_nConnection),
      m_strReference(other.m_strReference),
      m_nMain(other.m_nMain)
{
}

CAerwyn::~CAerwyn() = default;

CAerwyn& CAerwyn::CopyFrom(const CAerwyn& other)
{
    if (&other == this)
        return *this;
    m_strModel = other.m_strModel;
    m_id = other.m_id;
    m_strGroupName = other.m_strGroupName;
    m_strDescription = other.m_strDescription;
    m_addresses = other.m_addresses;
    m_nConnection = other.m_nConnection;
    m_strReference = other.m_strReference;
    m_nMain = other.m_nMain;
    return *this;
}

bool CAerwyn::IsSameModel(const CAerwyn& other) const
{
    return m_strModel.compare(other.m_strModel, Qt::CaseInsensitive) == 0;
}

bool CAerwyn::IsOtherModel(const CAerwyn& other) const { return !IsSameModel(other); }
QString CAerwyn::GetModelName() const { return m_strModel; }
QString CAerwyn::GetDescription() const { return m_strDescription; }
int CAerwyn::GetConnection() const { return m_nConnection; }
