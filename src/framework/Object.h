#pragma once
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

class CArchive;
class CObject;

// Runtime class record: name and schema as stored in project files, the
// declared base for kind-of tests and the factory for dynamic creation.
struct QUORBASE_API CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;            // schema number written with the class
    bool m_bVersionable;       // older schemas are read by the object itself
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CRuntimeClass(const char* name, UINT schema, bool versionable, CObject* (*create)(), const CRuntimeClass* base);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_pfnCreateObject != nullptr; }
    CObject* CreateObject() const;

    // Registered classes by exact name; null when none.
    static const CRuntimeClass* FromName(const char* name);
    static const CRuntimeClass* FromName(const QByteArray& name);
};

class QUORBASE_API CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* StaticRuntimeClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define QUOR_RUNTIME_CLASS(cls) (&cls::class##cls)

#define QUOR_DECLARE_DYNAMIC(cls)                          \
public:                                                    \
    static const CRuntimeClass class##cls;                 \
    static const CRuntimeClass* StaticRuntimeClass() { return &class##cls; } \
    const CRuntimeClass* GetRuntimeClass() const override;

#define QUOR_DECLARE_DYNCREATE(cls) \
    QUOR_DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define QUOR_DECLARE_SERIAL(cls) QUOR_DECLARE_DYNCREATE(cls)

#define QUOR_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, versionable, create)              \
    const CRuntimeClass cls::class##cls(#cls, schema, versionable, create, QUOR_RUNTIME_CLASS(base)); \
    const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }

#define QUOR_IMPLEMENT_DYNAMIC(cls, base) QUOR_IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, false, nullptr)

#define QUOR_IMPLEMENT_DYNCREATE(cls, base)             \
    CObject* cls::CreateObject() { return new cls; }    \
    QUOR_IMPLEMENT_RUNTIMECLASS_(cls, base, 0xFFFF, false, cls::CreateObject)

// A serialisable class whose older schemas its Serialize reads itself.
#define QUOR_IMPLEMENT_SERIAL(cls, base, schema)        \
    CObject* cls::CreateObject() { return new cls; }    \
    QUOR_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, true, cls::CreateObject)

// A serialisable class that accepts only its own schema.
#define QUOR_IMPLEMENT_SERIAL_STRICT(cls, base, schema) \
    CObject* cls::CreateObject() { return new cls; }    \
    QUOR_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, false, cls::CreateObject)

template <class T>
T* QuorDownCast(CObject* p)
{
    return (p && p->IsKindOf(T::StaticRuntimeClass())) ? static_cast<T*>(p) : nullptr;
}
