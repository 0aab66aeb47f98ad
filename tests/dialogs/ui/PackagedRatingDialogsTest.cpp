// Indoor Unit Detail of a unit of the packaged series shows the one rated
// figure the files print, on the reference catalogue.
#include <QGroupBox>
#include <QLineEdit>

#include "dialogs/ui/InDoorUnitDlg.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "model/ReferenceCatalogue.h"
#include "support/GuiTestSupport.h"
#include "support/HangDevice.h"

namespace {

constexpr int kIndoorKind = 12;
constexpr int kDistribution2 = 49;

QString EditText(QWidget* d, int id)
{
    auto* e = qobject_cast<QLineEdit*>(Ctl(d, id));
    return e ? e->text() : QStringLiteral("<none>");
}

class PackagedRatingDialogs : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
        for (const char* s : {"unit_cal", "unit_btu"})
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(s));
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QStringLiteral("Europe"));
    }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = AddSystem(type, outdoor);
        s->SetUlFlag(0);
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        return s;
    }
    CScriptedUi m_ui;
};

// Figures from the catalogue rows by hand: TU TAZL-ZRP100VKA with two
// ROLA-P50VKM on BQT-D2-S has no rating row, each unit rated alone 5.6 /
// 6.3 kW; GUHU GUZ-GE25VA with ROLA-P25VGA 2.5 / 3.2 kW (alone 2.8 / 3.2);
// DLV TAVM-P50VHA-T with two ROLA-P25VKA-E 2.5 / 3.0 kW each (alone 2.8 /
// 3.2), with two ROLA-P35VKA-E no row, each alone 3.5 / 4.0 kW.
TEST_F(PackagedRatingDialogs, DetailShowsTheRatingTheFilesPrint)
{
    const struct {
        const char* type;
        const char* outdoor;
        const char* hub;
        const char* unit;
        const char* total;
        const char* heating;
        bool alone;
    } cases[] = {
        {"TU", "TAZL-ZRP100VKA", "BQT-D2-S", "ROLA-P50VKM", "5.60kW [Total]", "6.30kW", true},
        {"GUHU", "GUZ-GE25VA", "", "ROLA-P25VGA", "2.50kW [Total]", "3.20kW", false},
        {"DLV", "TAVM-P50VHA-T", "", "ROLA-P25VKA-E", "2.50kW [Total]", "3.00kW", false},
        {"DLV", "TAVM-P50VHA-T", "", "ROLA-P35VKA-E", "3.50kW [Total]", "4.00kW", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.unit);
        CSystem* s = System(c.type, c.outdoor);
        CDevice* at = s->GetRoot();
        if (*c.hub)
            at = HangDevice(at, 0, kDistribution2, QString::fromLatin1(c.hub));
        CDevice* unit = HangDevice(at, 0, kIndoorKind, QString::fromLatin1(c.unit));
        if (std::string(c.type) != "GUHU") // a GUHU unit takes one
            HangDevice(at, 1, kIndoorKind, QString::fromLatin1(c.unit));

        CInDoorUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.SetAttribute(unit->GetAttribute());
        dlg.m_nMode = 2;
        dlg.m_pTargetDevice = unit;
        dlg.OnInitDialog();
        EXPECT_FALSE(Ctl(&dlg, 1289)->isHidden());
        EXPECT_EQ(EditText(&dlg, 1001), QLatin1String(c.total));
        EXPECT_EQ(EditText(&dlg, 1002), QString()); // the rating gives no sensible figure
        EXPECT_EQ(EditText(&dlg, 1013), QLatin1String(c.heating));
        const QString title = qobject_cast<QGroupBox*>(Ctl(&dlg, 1289))->title();
        EXPECT_EQ(title.contains(QStringLiteral("unit alone (none for it with %1)").arg(QLatin1String(c.outdoor))),
                  c.alone)
            << title.toStdString();
    }
}

} // namespace
