#include <gtest/gtest.h>
#include <QFile>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/SetsubiVuvSpec.h"

// A packaged set's units are created with its indoor entries' model: each
// entry needs an indoor record of the set's series wherever the set is sold,
// or the unit is drawn without name or capacity and counts for nothing.
TEST(PackagedSetUnits, EveryIndoorEntryOfTheReferenceCatalogueHasARecordWhereTheSetIsSold)
{
    QFile src(FixturePath(QStringLiteral("../../data/catalogue/csvdata.csv")));
    if (!src.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no reference catalogue in the source tree";
    const QByteArray text = src.readAll();
    CatalogueContainers c;
    ParseDeviceCatalogueText(ViewOf(text), c.Set());
    ASSERT_GT(c.packaged.GetCount(), 0);
    QStringList missing;
    for (int i = 0; i < c.packaged.GetCount(); ++i) {
        const CSetsubiVuvSpec* set = c.packaged.GetAt(i);
        for (int e = 0; e < set->m_secondCount; ++e) {
            const QString model = set->GetSecondListName(e);
            const CDeviceSpec* unit = c.devices.FindByModelKindAndSeries(model, kSpecIndoor, set->GetSeries());
            for (int area = 0; area < 18; ++area)
                if (set->m_areaFlags[area] && (!unit || !DeviceSpecAreaFlag(unit, area)))
                    missing << QStringLiteral("%1: %2 in area %3").arg(set->GetModelName(), model).arg(area);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}
