/*
 * Keeps the control-equipment records in four owning lists and answers look-ups by walking them
 * from the front, so list order decides between equal names. Results are raw pointers that the
 * catalogue still owns; adding records moves only the owning pointers, not the records. The
 * ventilation look-ups by exact model and by availability also depend on the catalogue's
 * frequency.
 */
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/CatalogueArea.h"

#include <QSet>

namespace {
constexpr int kItemKindSimpleKaController = 37;

// Case-sensitive; of records with the same model name the first wins, and null means no match.
template <class T>
T* FindExact(const std::vector<std::unique_ptr<T>>& list, const QString& model)
{
    for (const auto& spec : list)
        if (spec->m_modelName == model)
            return spec.get();
    return nullptr;
}

// The record with the longest model name that begins the text; of equally
// long names the earlier one.
template <class T>
CGeneralSpec* LongestPrefix(const std::vector<std::unique_ptr<T>>& list, const QString& text)
{
    CGeneralSpec* best = nullptr;
    for (const auto& spec : list) {
        const QString& m = spec->m_modelName;
        // An empty name begins every text, so it must be skipped or it would match anything.
        if (m.isEmpty() || !text.startsWith(m, Qt::CaseSensitive))
            continue;
        // For the text "AB12-X", "AB12" replaces an earlier "AB1"; a strict comparison keeps the
        // first of equal names.
        if (!best || m.size() > best->m_modelName.size())
            best = spec.get();
    }
    return best;
}

// Only clears the flag: a later call with a shorter list releases nothing again.
template <class T>
void MarkListed(const std::vector<std::unique_ptr<T>>& list, const QSet<QString>& names)
{
    for (const auto& spec : list)
        if (names.contains(spec->m_modelName))
            spec->m_released = 0;
}
} // namespace

CGeneralSpecCatalogue::CGeneralSpecCatalogue() = default;
CGeneralSpecCatalogue::~CGeneralSpecCatalogue() = default;

void CGeneralSpecCatalogue::AddRemoteControllerSpec(std::unique_ptr<CRemoteControllerSpec> spec)
{
    if (!spec)
        return;
    // A record of this kind goes in just before the last one: K added to A, B gives A, K, B. The
    // empty test is needed because end() - 1 does not exist in an empty list.
    if (spec->GetItemKind() == kItemKindSimpleKaController && !m_remoteControllers.empty())
        m_remoteControllers.insert(m_remoteControllers.end() - 1, std::move(spec));
    else
        m_remoteControllers.push_back(std::move(spec));
}

void CGeneralSpecCatalogue::AddSystemControllerSpec(std::unique_ptr<CSystemControllerSpec> spec)
{
    if (spec)
        m_systemControllers.push_back(std::move(spec));
}

void CGeneralSpecCatalogue::AddAerwynSpec(std::unique_ptr<CAerwynSpec> spec)
{
    if (spec)
        m_aerwyns.push_back(std::move(spec));
}

void CGeneralSpecCatalogue::AddPiAiDidoSpec(std::unique_ptr<CDCMCSpec> spec)
{
    if (spec)
        m_piAiDido.push_back(std::move(spec));
}

CRemoteControllerSpec* CGeneralSpecCatalogue::FindRemoteControllerSpec(const QString& model) const
{
    return FindExact(m_remoteControllers, model);
}

CSystemControllerSpec* CGeneralSpecCatalogue::FindSystemControllerSpec(const QString& model) const
{
    return FindExact(m_systemControllers, model);
}

CDCMCSpec* CGeneralSpecCatalogue::FindPiAiDidoSpec(const QString& model) const
{
    return FindExact(m_piAiDido, model);
}

CAerwynSpec* CGeneralSpecCatalogue::FindAerwynSpec(const QString& model) const
{
    // A model listed only at 50 Hz is not found while the catalogue is set to 60.
    for (const auto& spec : m_aerwyns)
        if (spec->m_modelName == model && spec->m_frequency == m_frequency)
            return spec.get();
    return nullptr;
}

int CGeneralSpecCatalogue::HasAvailableAerwynSpec() const
{
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const auto& spec : m_aerwyns)
        if (spec->m_frequency == m_frequency && GeneralSpecAreaFlag(spec.get(), areaIndex) != 0 && spec->m_released != 0)
            return 1;
    return 0;
}

// The order of the lists outranks length: a short match among the ventilation units wins over a
// longer one among the system controllers. PI/AI/DIDO records are not searched.
CGeneralSpec* CGeneralSpecCatalogue::FindByModelInText(const QString& text) const
{
    if (CGeneralSpec* s = LongestPrefix(m_aerwyns, text))
        return s;
    if (CGeneralSpec* s = LongestPrefix(m_systemControllers, text))
        return s;
    return LongestPrefix(m_remoteControllers, text);
}

void CGeneralSpecCatalogue::ApplyNonReleaseList(const QStringList& models)
{
    // The set spares a scan of the whole name list for each record.
    const QSet<QString> names(models.begin(), models.end());
    MarkListed(m_remoteControllers, names);
    MarkListed(m_systemControllers, names);
    MarkListed(m_aerwyns, names);
    MarkListed(m_piAiDido, names);
}

CGeneralSpecCatalogue* GetGeneralSpecCatalogue()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static CGeneralSpecCatalogue catalogue;
    return &catalogue;
}
