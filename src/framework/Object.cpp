/*
 * Keeps run-time descriptions of classes, each linked to its base, so an object can be tested for
 * its kind and a class found and created by name. Constructing a description that has a create
 * function enters it in a shared table, which FromName reads.
 */
#include "framework/Object.h"
#include <QByteArray>
#include <QHash>

namespace {
QHash<QByteArray, const CRuntimeClass*>& Registry()
{
    // Built on first use, so descriptions constructed as globals in other files find the table
    // ready whatever their order.
    static QHash<QByteArray, const CRuntimeClass*> registry;
    return registry;
}
} // namespace

CRuntimeClass::CRuntimeClass(const char* name, UINT schema, bool versionable, CObject* (*create)(), const CRuntimeClass* base)
    : m_lpszClassName(name), m_wSchema(schema), m_bVersionable(versionable), m_pfnCreateObject(create), m_pBaseClass(base)
{
    // A class without a create function, such as CObject, is not found by name; a repeated name
    // replaces the earlier entry.
    if (create)
        Registry().insert(QByteArray(name), this);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    return FromName(QByteArray(name));
}

const CRuntimeClass* CRuntimeClass::FromName(const QByteArray& name)
{
    return Registry().value(name, nullptr);
}

const CRuntimeClass CObject::classCObject("CObject", 0xFFFF, false, nullptr, nullptr);

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &CObject::classCObject;
}

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
