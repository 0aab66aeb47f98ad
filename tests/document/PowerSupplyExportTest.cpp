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

TEST_F(PowerSupplyExport, ThePowerSupplyUnitWords)
{
    CProject& p = P();
    auto reset = [&p] {
        p.m_powerSupplyModel = 1;
        p.m_powerSupplyNotUsed = 1;
    };
    // A kind-130 controller: the large unit, in use.
    reset();
    CSystemController* c = Controller("P-SC15", 2);
    p.UpdatePowerSupplyUnit();
    EXPECT_EQ(p.m_powerSupplyModel, 0);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 0);
    // Kind 32: the small unit.
    reset();
    c->m_strModel = QStringLiteral("P-SC5");
    p.UpdatePowerSupplyUnit();
    EXPECT_EQ(p.m_powerSupplyModel, 1);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 0);
    // Only kind 218: no central mark, the model stays; the line has a load
    // and no system powers it, so the unit is applicable and used.
    p.m_powerSupplyModel = 0;
    p.m_powerSupplyNotUsed = 1;
    c->m_strModel = QStringLiteral("P-SC17");
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 1);
    p.UpdatePowerSupplyUnit();
    EXPECT_EQ(p.m_powerSupplyModel, 0);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 0);
    // A system that powers the line leaves both words alone.
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    reset();
    p.UpdatePowerSupplyUnit();
    EXPECT_EQ(p.m_powerSupplyModel, 1);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 1);
}

TEST_F(PowerSupplyExport, ApplicableWithoutLoadOnlyForPackagedSystemsOnQBus)
{
    CProject& p = P();
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 0);
    AddSystem("GUHU", "G-O1", 1);
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 1);
    // Kind 82 on the centralized line sets the adapter condition.
    CSystemController* c = Controller("P-SC8", 2);
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 0);
    // A later kind 32 overrides it.
    Controller("P-SC5", 2);
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 1);
    (void)c;
    p.m_systemControllers.clear();
    AddSystem("K", "K-O1");
    EXPECT_EQ(p.IsPowerSupplyUnitApplicable(), 0);
}
