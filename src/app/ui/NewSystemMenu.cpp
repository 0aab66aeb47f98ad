#include "app/ui/NewSystemMenu.h"

#include <initializer_list>
#include "app/ui/MenuNode.h"
#include "catalogue/CatalogueArea.h"

namespace {
bool AreaIsOneOf(const QString& area, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (area.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void RemoveRun(CMenuNode* popup, int pos, int count)
{
    for (int i = 0; i < count; ++i)
        popup->RemoveAt(pos);
}
} // namespace

void PruneNewSystemPopup(CMenuNode* newSystem, const QString& area)
{
    if (!newSystem)
        return;
    if (IsMixedUlArea(area)) {
        RemoveRun(newSystem, 0, 9);
        if (AreaIsOneOf(area, {"Brazil"}))
            RemoveRun(newSystem, 8, 3);
    } else {
        RemoveRun(newSystem, 9, 8);
        if (!AreaIsOneOf(area, {"Europe", "U.K", "Italy", "Turkey", "Oceania", "USA (UL)"}))
            RemoveRun(newSystem, 9, 3);
    }
}
