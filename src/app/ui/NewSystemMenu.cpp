/*
 * Prunes the popup by position, so the counts hold only for the item order of the loaded menu.
 */
#include "app/ui/NewSystemMenu.h"

#include "app/ui/MenuNode.h"
#include "catalogue/CatalogueArea.h"
#include "framework/SalesRegion.h"

namespace {
// Removes at the same position each time, because later items move up.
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
    if (RegionHasUlChoice(area)) {
        RemoveRun(newSystem, 0, 9);
        // With nine entries gone, position 8 is loaded position 17, the same three entries the
        // other branch removes at 9.
        if (!RegionOffersPackagedSeries(area))
            RemoveRun(newSystem, 8, 3);
    } else {
        RemoveRun(newSystem, 9, 8);
        if (!RegionOffersPackagedSeries(area))
            RemoveRun(newSystem, 9, 3);
    }
}
