/*
 * Forwards range questions to the application's series-mix table, which is looked up afresh on
 * each call so that no pointer to it is kept here; 0 also stands for a missing application object.
 */
#include "systems/SystemInternal.h"
#include "services/QuorPipingApp.h"
#include "catalogue/SeriesMixedSpecList.h"

namespace system_detail {

// Without a table (no catalogue loaded) no range is allowed.
int SeriesMixHasRangeAbove(const QString& model, int kind, int x, int y)
{
    const CQuorPipingApp* app = QuorApp();
    const CSeriesMixedSpecList* table = app ? app->GetSeriesMixedSpecList() : nullptr;
    return table ? table->HasRangeAbove(model, kind, x, y) : 0;
}

int SeriesMixHasRangeBelow(const QString& model, int kind, int x, int y)
{
    const CQuorPipingApp* app = QuorApp();
    const CSeriesMixedSpecList* table = app ? app->GetSeriesMixedSpecList() : nullptr;
    return table ? table->HasRangeBelow(model, kind, x, y) : 0;
}

} // namespace system_detail
