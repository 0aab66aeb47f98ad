// Indoor Unit Detail of a unit of the packaged series shows the one rated
// figure the files print, on the reference catalogue.
#include <QGroupBox>
#include <QLineEdit>

#include "catalogue/DeviceSpecCatalogue.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "framework/QuorLocale.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "model/ReferenceCatalogue.h"
#include "support/AmericanRatings.h"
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
    // Detail of the unit as the piping view opens it.
    static void Open(CInDoorUnitDlg& dlg, CSystem* s, CDevice* unit)
    {
        dlg.m_pSystem = s;
        dlg.SetAttribute(unit->GetAttribute());
        dlg.m_nMode = 2;
        dlg.m_pTargetDevice = unit;
        dlg.OnInitDialog();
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
        Open(dlg, s, unit);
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

// In the American form (a UL system where UL units are sold) Detail shows
// every rating of the shipped data as the table's whole BTU/h figure (kcal/h
// as BTU/h x 860 / 3412), as the files do.
TEST_F(PackagedRatingDialogs, DetailShowsTheAmericanTablesOwnFigure)
{
    const int oldHz = s_app->GetDeviceSpecCatalogue()->GetFrequency();
    QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
    // Whole figures with a comma between thousands: 14300 is "14,300".
    auto grouped = [](double value) {
        QString digits = QString::asprintf("%.0f", value);
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));
        return digits;
    };
    for (const char* setting : {"unit_btu", "unit_cal"}) {
        SCOPED_TRACE(setting);
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(setting), 1);
        const bool btu = std::string(setting) == "unit_btu";
        for (const AmericanRating& c : kAmericanRatings) {
            SCOPED_TRACE(std::string(c.outdoor) + " " + c.unit);
            CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                                   c.usa ? QStringLiteral("USA (UL)") : QStringLiteral("Brazil"));
            s_app->GetDeviceSpecCatalogue()->SetFrequency(c.usa ? 60 : 50);
            CSystem* s = System(c.type, c.outdoor);
            s->SetUlFlag(1);
            CDevice* at = s->GetRoot();
            if (*c.hub)
                at = HangDevice(at, 0, kDistribution2, QString::fromLatin1(c.hub));
            CDevice* unit = nullptr;
            for (int i = 0; i < c.units; ++i) {
                CDevice* d = HangDevice(at, i, kIndoorKind, QString::fromLatin1(c.unit));
                unit = unit ? unit : d;
            }

            CInDoorUnitDlg dlg;
            Open(dlg, s, unit);
            const double cool = btu ? c.cooling : c.cooling * 860.0 / 3412.0;
            const double heat = btu ? c.heating : c.heating * 860.0 / 3412.0;
            const QString unitText = btu ? QStringLiteral("BTU/h") : QStringLiteral("kcal/h");
            EXPECT_EQ(EditText(&dlg, 1001), grouped(cool) + unitText + QStringLiteral(" [Total]"));
            EXPECT_EQ(EditText(&dlg, 1013), grouped(heat) + unitText);
        }
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(setting));
    }
    QuorLocale::ClearOverride();
    s_app->GetDeviceSpecCatalogue()->SetFrequency(oldHz);
}

} // namespace
