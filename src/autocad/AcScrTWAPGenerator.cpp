/*
 * Draws a sheet on which a fixed terminal and bus line feed a vertical chain of adapter blocks.
 * Generate calls Init first, and Init refills m_adapters with the own controllers whose catalogue
 * item kind is kAdapterKind. The drawing loop then walks that list downwards, so its order follows
 * the projects in the document.
 */
#include "autocad/AcScrTWAPGenerator.h"

#include "services/QuorPipingApp.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"

CAcScrTWAPGenerator::CAcScrTWAPGenerator(int version, CQuorProjectDoc* document) : m_document(document)
{
    m_version = version;
}

void CAcScrTWAPGenerator::Init()
{
    AcScrBaseGenerator::Init();
    if (!m_document)
        m_document = GetActiveProjectDoc();
    // Cleared before the early returns, so a second Generate neither repeats adapters nor keeps
    // old ones when there is no document or catalogue.
    m_adapters.clear();
    if (!m_document)
        return;
    if (!GetGeneralSpecCatalogue())
        return;
    for (int i = 0, n = m_document->GetProjectCount(); i < n; ++i) {
        CSystemController* own = m_document->GetProject(i)->GetOwnController();
        if (!own)
            continue;
        const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(own->GetModelName());
        if (spec && spec->GetItemKind() == kAdapterKind)
            m_adapters.push_back(own);
    }
}

int CAcScrTWAPGenerator::Generate()
{
    Init();
    AddHeader();
    m_extentRight = 30;
    m_extentBottom = 250;
    AddTextAt(35, 234, 5.0, QStringLiteral("BMS"));
    AddLine(63, 236, 93, 236);
    AddTextBetween(95, 235.5, 142, 235.5, 2.5, QStringLiteral("Connection terminal (Field supply)"));
    AddLinetype(kLinetypeHidden);
    AddColor(1);
    AddRectangle(93, 242, 143, 232);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddTextBetween(121.5, 226, 135, 226, 2.0, QStringLiteral("LON Works"));
    AddLine(137, 232, 137, 222.5);
    AddLine(137, 222.5, 173, 222.5);
    AddStyle(kStyleYourfont, 0.8, 0);
    double y = 221;
    for (size_t i = 0; i < m_adapters.size(); ++i) {
        CSystemController* a = m_adapters[i];
        if (y < m_extentBottom)
            m_extentBottom = y;
        const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(a->GetModelName());
        AddInsert(173, y, spec ? spec->GetBlockName() : QString());
        const QString t = a->GetSymbol() + QLatin1Char('/') + (a->m_pOwner ? a->m_pOwner->GetName() : QString());
        const double w = GetTextWidth(t, 2.0);
        AddTextBetween(203, y + 6.5, 203 + w, y + 6.5, 2.5, t);
        if (203 + w > m_extentRight)
            m_extentRight = 203 + w;
        // Links this adapter to the one 25 above. With y = 196 the line leaves at 219.5, 1.5 below
        // the previous insertion point at 221, and ends at 197.5, 1.5 above this one; the first
        // adapter gets the line at 222.5 from the terminal instead.
        if (i > 0) {
            AddLine(173, y + 23.5, 171, y + 21.5);
            AddLine(171, y + 21.5, 171, y + 3.5);
            AddLine(171, y + 3.5, 173, y + 1.5);
        }
        y -= 25;
    }
    AddTitleFrame();
    return 1;
}
