// The outdoor dialog and the check panel's totals say how many units a
// residential multi-split unit takes as its combination table does, on the
// reference catalogue.
#include <QLineEdit>

#include "dialogs/ui/OutDoorUnitDlg.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "model/DeviceTotalStatus.h"
#include "model/OutdoorAttribute.h"
#include "model/ReferenceCatalogue.h"
#include "support/GuiTestSupport.h"

namespace {

class MultiUnitMostUnits : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QStringLiteral("Europe"));
    }
    CScriptedUi m_ui;
};

// The residential multi-split units (DLV, connected without branch units)
// take as many units as their largest combination in the combination table:
// TAVM-P50VHA-T two (rows of two), TAVM-P60VHA-T three, TAVM-P71VHA-T four,
// where their records say 5, 6 and 7. A unit of the branch-unit line
// (TAVM-P60VHA) and a TU unit keep their records' 6 and 2. The dialog and the
// check panel's totals say the same.
TEST_F(MultiUnitMostUnits, MaxQuantityIsWhatTheCombinationsAllow)
{
    const struct {
        const char* type;
        const char* outdoor;
        int most;
    } cases[] = {
        {"DLV", "TAVM-P50VHA-T", 2},
        {"DLV", "TAVM-P60VHA-T", 3},
        {"DLV", "TAVM-P71VHA-T", 4},
        {"DLV", "TAVM-P60VHA", 6},
        {"TU", "TAZL-ZRP100VKA", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        CSystem* s = AddSystem(c.type, c.outdoor);
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        COutDoorUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.SetAttribute(static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute()));
        dlg.OnInitDialog();
        auto* edit = qobject_cast<QLineEdit*>(Ctl(&dlg, 1002));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::number(c.most));

        s->LoadOutdoorTotals();
        EXPECT_EQ(s->GetTotals().m_nMostIndoorUnits, c.most);
        CDeviceTotalStatus totals;
        s->GetRoot()->AddToTotalStatus(totals);
        EXPECT_EQ(totals.m_nMostIndoorUnits, c.most);
    }
}

} // namespace
