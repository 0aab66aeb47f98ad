// The power-supply count of a control system read from a file, written
// through the library's control-information exports.
#include "support/PowerSupplyFixture.h"

#include "calclib/interface/Corvalis.h"
#include "framework/Archive.h"
#include "document/ProjectProperty.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/TextFile.h"

using namespace psfix;

namespace {

class StringTextFile : public CTextFile {
public:
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};

class PowerSupplyExport : public PowerSupplyTest {
public:
    CScriptedUi m_ui;
};

} // namespace

TEST_F(PowerSupplyExport, CountAndControlInformationOfALoadedControlSystem)
{
    // The test's rows are sold in no particular area, at 50 Hz with refrigerant 3.
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
    m_doc->GetProjectProperty()->m_frequency = 50;
    m_doc->GetProjectProperty()->m_refrigerant = 3;
    P().SetName(QStringLiteral("CC"));
    CSystem* s = AddSystem("K", "K-OF3");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 33, "K-I"); // one break on the system's line
    Group("G", {units[0]}, {"P-KA"});
    for (int i = 0; i < 7; ++i)
        Controller("P-SC4", 2); // the seventh of its kind needs a supply of its own
    Vent("G", 1);
    EXPECT_EQ(m_doc->CountPowerSupplies(nullptr), 2);

    CArchive ar;
    m_doc->Serialize(ar);
    ASSERT_EQ(m_doc->OpenFromBytes(ar.Data(), QStringLiteral("cc.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    CProject& p = *m_doc->GetProject(0);
    const int supplies = m_doc->CountPowerSupplies(&p);
    EXPECT_EQ(supplies, 2);

    StringTextFile tagged;
    EXPECT_EQ(OutputControlInformation(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                       &p.m_dcmcs.List(), &tagged, 0, supplies, 1),
              0);
    EXPECT_EQ(tagged.m_text.toStdString(), "<Aerwyn Unit Title>,Model,Quantity\n"
                                           "<Aerwyn Unit>,P-AW,1\n"
                                           "<Controller Title>,Model,Quantity\n"
                                           "<Controller>,P-SC4,7\n"
                                           "<Component Title>,Model,Quantity\n"
                                           "<Component>,KAX-SC51KUA,1\n"
                                           "<Component>,KAX-SF46EPA,2\n"
                                           "\n");
    StringTextFile quantity;
    EXPECT_EQ(OutputControlInformationQty(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                          &p.m_dcmcs.List(), &quantity, p.GetName(), 0, supplies, 2),
              0);
    EXPECT_EQ(quantity.m_text.toStdString(), "<Centralized Control>,CC\n"
                                             "P-AW,1,\n"
                                             "P-SC4,7\n"
                                             "KAX-SC50KUA,1\n"
                                             "KAX-SF46EPA,2\n");
}
