// Feeds arbitrary bytes to the archive reader through a small object graph
// that uses every kind of field: strings, counts, owned and shared objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Archive.h"

namespace {
class CFuzzNode : public CObject {
    QUOR_DECLARE_SERIAL(CFuzzNode)
public:
    QString name;
    std::vector<std::unique_ptr<CFuzzNode>> children;
    CObject* peer = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        const UINT schema = ar.GetObjectSchema();
        ar >> name;
        const quint64 n = ar.ReadCount(2);
        for (quint64 i = 0; i < n; ++i)
            children.push_back(ar.ReadOwned<CFuzzNode>());
        if (schema >= 2)
            peer = ar.ReadReference(QUOR_RUNTIME_CLASS(CObject));
    }
};
QUOR_IMPLEMENT_SERIAL(CFuzzNode, CObject, 2)
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CArchive ar(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        std::unique_ptr<CObject> root(ar.ReadObject(QUOR_RUNTIME_CLASS(CFuzzNode)));
        ar.CheckAllOwned();
    } catch (const CArchiveException&) {
    }
    return 0;
}
