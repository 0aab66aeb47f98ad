// Units built by the indoor list and the quotation keep their models: each
// system takes the type its units' series needs, and the indoor unit and
// branch controller dialogs never write a model they could not show.
#include <QComboBox>
#include <QLineEdit>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "dialogs/IndoorOfferRules.h"
#include "dialogs/OutdoorUnitRules.h"
#include "dialogs/ui/DVParentUnitDlg.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "model/DVControllerAttribute.h"
#include "model/ReferenceCatalogue.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "support/GuiTestSupport.h"
#include "support/RouteRows.h"
#include "systems/SystemUlFlag.h"

namespace {

QComboBox* Combo(QWidget* d, int id) { return qobject_cast<QComboBox*>(Ctl(d, id)); }

class ImportedUnitModelsTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
    }
    void TearDown() override
    {
        GetAppDeviceSpecCatalogue()->SetFrequency(50);
        ReferenceCatalogueTest::TearDown();
    }
    static void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
    static CInitIndoorRow Row(const QString& model, const QString& outdoor, const QString& control = QStringLiteral("C"))
    {
        return routerows::ListRow(model, outdoor, QStringLiteral("G"), control);
    }
    // The dialog on a unit as the diagram opens it.
    static std::unique_ptr<CInDoorUnitDlg> Dialog(CSystem* s, CIndoorDevice* unit, int mode)
    {
        auto dlg = std::make_unique<CInDoorUnitDlg>();
        dlg->m_pSystem = s;
        dlg->SetAttribute(unit->GetAttribute());
        dlg->m_nMode = mode;
        dlg->m_pTargetDevice = unit;
        return dlg;
    }
    // The saved bytes without the save counter.
    QByteArray Saved() const
    {
        CArchive ar;
        m_doc->Serialize(ar);
        QByteArray bytes = ar.Data();
        bytes.replace(16, 4, QByteArray(4, '\0'));
        return bytes;
    }
    QStringList Messages() const
    {
        QStringList out;
        for (const auto& m : m_ui.messages)
            out << m.text;
        return out;
    }
    // Detail shows the unit's own model, and OK keeps it; Change pre-selects
    // it or, where the system does not offer it, nothing and says so. Either
    // way an unchanged OK writes no other model.
    void ExpectDialogsKeep(CSystem* s, CIndoorDevice* unit)
    {
        const QString model = unit->GetAttribute()->GetModelName();
        SCOPED_TRACE(model.toStdString() + " in " + s->GetTypeName().toStdString());
        {
            auto detail = Dialog(s, unit, 2);
            ASSERT_FALSE(detail->IsTypeUnavailable()) << Messages().join(QLatin1Char('|')).toStdString();
            detail->OnInitDialog();
            EXPECT_EQ(Combo(detail.get(), 1016)->currentText(), CIndoorOfferRules::ListText(model));
            detail->accept();
            EXPECT_EQ(detail->result(), QDialog::Accepted) << Messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(unit->GetAttribute()->GetModelName(), model);
        }
        m_ui.messages.clear();
        auto change = Dialog(s, unit, 1);
        if (change->IsTypeUnavailable()) {
            EXPECT_EQ(unit->GetAttribute()->GetModelName(), model);
            m_ui.messages.clear();
            return;
        }
        change->OnInitDialog();
        QComboBox* models = Combo(change.get(), 1016);
        if (models->currentIndex() >= 0)
            EXPECT_EQ(models->currentText(), CIndoorOfferRules::ListText(model));
        else
            EXPECT_TRUE(!Messages().isEmpty() && Messages().front().contains(model)) << Messages().join(QLatin1Char('|')).toStdString();
        change->accept();
        EXPECT_EQ(unit->GetAttribute()->GetModelName(), model);
        m_ui.messages.clear();
    }
    CScriptedUi m_ui;
};

// The system type by the series of the units: the indoor list's rows carry
// no series, so the model's record gives it.
TEST_F(ImportedUnitModelsTest, AListBuiltSystemTakesTheTypeItsUnitsSeriesNeeds)
{
    SetArea("Europe");
    struct Case {
        const char* model;
        const char* type;
    };
    // Series from the records: "" main line, TU, HVN, GUHU, DLV, LH, LF, VMK, VMQ.
    const Case cases[] = {
        {"ROLA-P50DGQ-N", "K"},    {"ROLA-P50VKM", "TU"},      {"RONH-P25DKT-H", "HVN"},
        {"RONC-P35VGA", "GUHU"},   {"RONC-P25VKA-E", "DLV"},   {"QDCC-P250VM-E", "LH"},
        {"LFI-P250VM-E", "LF"},    {"ROXD-P125DOAS-K", "DOA"}, {"ROXD-P200DOAS-Q", "DOA"},
    };
    CInitIndoorRows rows;
    for (const Case& c : cases)
        rows.push_back(Row(QString::fromLatin1(c.model), QString::fromLatin1(c.model)));
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 0)) << Messages().join(QLatin1Char('|')).toStdString();
    CProject* p = m_doc->GetProject(0);
    ASSERT_EQ(p->GetSystemCount(), int(std::size(cases)));
    for (int i = 0; i < p->GetSystemCount(); ++i) {
        EXPECT_EQ(p->GetSystem(i)->GetTypeName(), QString::fromLatin1(cases[i].type)) << cases[i].model;
        ASSERT_EQ(p->GetSystem(i)->GetIndoorBoxCount(), 1);
        EXPECT_EQ(p->GetSystem(i)->GetIndoorBoxUnit(0)->GetAttribute()->GetModelName(), cases[i].model);
    }
}

// Two series on one outdoor unit: refused by its lines before anything is
// built. Lines count from 1 in the grid's order.
TEST_F(ImportedUnitModelsTest, UnitsOfTwoSeriesOnOneOutdoorUnitAreRefusedByLine)
{
    SetArea("Europe");
    const CInitIndoorRows rows = {
        Row("ROLA-P50DGQ-N", "S1"), Row("RONE-P25DKT-N", "S2"), Row("ROLA-P20DGQ-N", "S1"),
        Row("ROLA-P50VKM", "S1"), Row("ROKA-P35VKM", "S3"),
    };
    const CInitIndoorBuild::SRefusal refusal = CInitIndoorBuild::Validate(rows);
    EXPECT_EQ(refusal.Text(),
              "Outdoor Unit \"S1\": line 1 (ROLA-P50DGQ-N) and line 4 (ROLA-P50VKM) are units of different series, "
              "which no one system takes together.\nGive them different outdoor units. Project file cannot be created.");
    const QByteArray before = Saved();
    EXPECT_FALSE(CInitIndoorBuild::Run(*m_doc, rows, 1));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, refusal.Text());
    EXPECT_EQ(Saved(), before);
    // The same outdoor name under another centralized control is another system.
    EXPECT_EQ(CInitIndoorBuild::Validate({Row("ROLA-P50DGQ-N", "S1", "A"), Row("ROLA-P50VKM", "S1", "B")}).messageId, 0u);
}

// No outdoor unit of the TU series takes more than 4 indoor units (the
// largest, TAZL-RP250YHM-A, shows "Max quantity of Indoor Unit: 4"): four on
// one outdoor unit are built, a fifth is refused by its line.
TEST_F(ImportedUnitModelsTest, MoreUnitsThanAnyOutdoorUnitOfTheirSeriesTakesAreRefusedByLine)
{
    SetArea("Europe");
    CInitIndoorRows rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(Row(QStringLiteral("ROLA-P50VKM"), QStringLiteral("TU-1")));
    rows.push_back(Row(QStringLiteral("ROLA-P50VKM"), QStringLiteral("TU-2")));
    EXPECT_EQ(CInitIndoorBuild::Validate(rows).messageId, 0u);
    rows.push_back(Row(QStringLiteral("ROKA-P35VKM"), QStringLiteral("TU-1")));
    const CInitIndoorBuild::SRefusal refusal = CInitIndoorBuild::Validate(rows);
    EXPECT_EQ(refusal.Text(), "Outdoor Unit \"TU-1\": line 6 is its indoor unit 5, and no outdoor unit of its series (TU) "
                              "takes more than 4.\nGive the units more outdoor units. Project file cannot be created.");
}

// The catalogue table: in each region every model the indoor list accepts
// (the quotation accepts those of the main and hybrid lines among them),
// built into its system, shows in Detail and Change as itself. Brazil sells
// Europe's 50 Hz models and systems of the same UL flag (non-UL units, UL
// outdoor-air units), so there only the models Europe did not show are
// opened again; USA (UL) has a catalogue of its own at 60 Hz.
TEST_F(ImportedUnitModelsTest, EveryAcceptedModelShowsAsItselfInItsSystem)
{
    const struct {
        const char* area;
        int hz;
    } regions[] = {{"Europe", 50}, {"Brazil", 50}, {"USA (UL)", 60}};
    QStringList shownInEurope;
    for (const auto& region : regions) {
        SCOPED_TRACE(region.area);
        SetArea(region.area);
        GetAppDeviceSpecCatalogue()->SetFrequency(region.hz);
        m_doc->OnNewDocument();
        CInitIndoorRows rows;
        QStringList seen = shownInEurope;
        for (const CDeviceSpec* spec : GetAppDeviceSpecCatalogue()->FindSpecsOfKind(kSpecIndoor)) {
            const QString model = spec->GetModelName();
            if (seen.contains(model))
                continue;
            seen << model;
            CInitIndoorRow row = Row(model, model, QStringLiteral("C%1").arg(rows.size() / 50));
            if (!row.m_strType.isEmpty())
                rows.push_back(row);
        }
        ASSERT_GT(rows.size(), 30u);
        if (QLatin1String(region.area) == QLatin1String("Europe"))
            for (const CInitIndoorRow& row : rows)
                shownInEurope << row.m_strModel;
        ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 0)) << Messages().join(QLatin1Char('|')).toStdString();
        size_t units = 0;
        for (int c = 0; c < m_doc->GetProjectCount(); ++c) {
            CProject* p = m_doc->GetProject(c);
            m_doc->SelectControlSystem(c);
            for (int i = 0; i < p->GetSystemCount(); ++i) {
                CSystem* s = p->GetSystem(i);
                for (int u = 0; u < s->GetIndoorBoxCount(); ++u, ++units)
                    ExpectDialogsKeep(s, s->GetIndoorBoxUnit(u));
            }
        }
        EXPECT_EQ(units, rows.size());
    }
}

// A unit whose model its system does not offer (a system saved before the
// list typed its systems): Change says so and chooses nothing; Detail shows
// the model, and a Ref typed there changes only the Ref.
TEST_F(ImportedUnitModelsTest, AModelTheSystemDoesNotOfferIsShownAndKept)
{
    SetArea("Europe");
    CSystem* s = AddSystem("K");
    CIndoorDevice* unit = BoxUnit(s, "ROLA-P50VKM");
    auto group = std::make_unique<CGroup>();
    group->SetName(QStringLiteral("1"));
    m_doc->GetCurrentProject()->AppendGroup(std::move(group))->AddIndoorUnit(unit);
    auto* a = static_cast<CIndoorAttribute*>(unit->GetAttribute());
    a->SetDescription(QStringLiteral("Office"));

    auto change = Dialog(s, unit, 1);
    ASSERT_FALSE(change->IsTypeUnavailable());
    change->OnInitDialog();
    EXPECT_EQ(Combo(change.get(), 1016)->currentIndex(), -1);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "The model ROLA-P50VKM of this unit is not offered in this K system as it stands (its "
                              "series and outdoor unit), so no model is chosen.\n"
                              "Choose the model to change to, or Cancel to keep ROLA-P50VKM.")});
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconInformation));
    m_ui.messages.clear();
    change->accept();
    EXPECT_EQ(change->result(), QDialog::Rejected);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The specified unit type is not available.")});
    EXPECT_EQ(a->GetModelName(), "ROLA-P50VKM");

    // 5.6 kW cooling, the record's rated value.
    auto detail = Dialog(s, unit, 2);
    ASSERT_FALSE(detail->IsTypeUnavailable());
    detail->OnInitDialog();
    EXPECT_EQ(Combo(detail.get(), 1016)->currentText(), "ROLA-P50VKM");
    EXPECT_EQ(Combo(detail.get(), 1015)->currentText(), "Ceiling cassette(4way air flow) type");
    qobject_cast<QLineEdit*>(Ctl(detail.get(), 1386))->setText(QStringLiteral("R-1"));
    detail->accept();
    ASSERT_EQ(detail->result(), QDialog::Accepted);
    EXPECT_EQ(a->GetModelName(), "ROLA-P50VKM");
    EXPECT_EQ(unit->GetSpec()->GetModelName(), "ROLA-P50VKM");
    EXPECT_EQ(a->AreaName(), "R-1");
    EXPECT_EQ(a->Description(), "Office");
    EXPECT_EQ(unit->GetGroup()->GetName(), "1");
}

// A saved system holding units of another series opens as saved (no type
// changes unasked) and the program says which system holds which models.
TEST_F(ImportedUnitModelsTest, ASavedSystemOfUnitsOfAnotherSeriesOpensAsSavedAndSaysSo)
{
    SetArea("Europe");
    CSystem* s = AddSystem("K");
    s->SetName(QStringLiteral("K-1"));
    BoxUnit(s, "ROLA-P50VKM");
    BoxUnit(s, "ROLA-P50DGQ-N");
    BoxUnit(s, "ROLA-P50VKM");
    BoxUnit(s, "QDCC-P250VM-E");
    CArchive out;
    m_doc->Serialize(out);
    const int count = m_doc->GetCurrentProject()->GetSystemCount();
    ASSERT_EQ(m_doc->OpenFromBytes(out.Data(), QStringLiteral("mixed.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->GetCurrentProject()->GetSystemCount(), count);
    CSystem* read = m_doc->GetCurrentProject()->GetSystem(count - 1);
    EXPECT_EQ(read->GetTypeName(), "K");
    ASSERT_EQ(read->GetIndoorBoxCount(), 4);
    EXPECT_EQ(read->GetIndoorBoxUnit(0)->GetAttribute()->GetModelName(), "ROLA-P50VKM");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "These systems hold indoor units of a series their system does not offer:\n"
                              "System \"K-1\" (K): ROLA-P50VKM, QDCC-P250VM-E\n"
                              "The units keep their models, and Detail shows them. To choose among the models of their own "
                              "series, change the system with System > Change System where that series is offered, or make "
                              "a system of that series with System > New System and move the units there.")});
    m_ui.messages.clear();
    for (int u = 0; u < read->GetIndoorBoxCount(); ++u) {
        auto detail = Dialog(read, read->GetIndoorBoxUnit(u), 2);
        ASSERT_FALSE(detail->IsTypeUnavailable());
        detail->OnInitDialog();
        EXPECT_EQ(Combo(detail.get(), 1016)->currentText(), read->GetIndoorBoxUnit(u)->GetAttribute()->GetModelName());
    }
}

// The Q3 family's rule filter drops models of another refrigerant code from
// the lists; the unit's own model stays listed, so Change shows it (and the
// rules still answer at OK).
TEST_F(ImportedUnitModelsTest, TheHeatRecoveryFilterKeepsTheUnitsOwnModel)
{
    SetArea("Europe");
    // ROLA-P50DGQ-N has refrigerant code 1; ROLA-P15DJQ-N code 3.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    CIndoorDevice* unit = BoxUnit(s, "ROLA-P50DGQ-N");
    auto group = std::make_unique<CGroup>();
    group->SetName(QStringLiteral("1"));
    m_doc->GetCurrentProject()->AppendGroup(std::move(group))->AddIndoorUnit(unit);
    CIndoorOfferRules::Context c;
    c.system = s;
    c.series = QStringLiteral("Q3");
    c.unitType = QStringLiteral("Ceiling cassette(4way air flow) type");
    c.mode = 1;
    c.model = c.previousModel = QStringLiteral("ROLA-P50DGQ-N");
    QStringList listed;
    for (const auto& e : CIndoorOfferRules::ModelList(c))
        listed << e.text;
    EXPECT_TRUE(listed.contains("ROLA-P50DGQ-N"));
    EXPECT_FALSE(listed.contains("ROLA-P35DGQ-N"));
    EXPECT_TRUE(CIndoorOfferRules::TypeList(c).contains(c.unitType));
    auto change = Dialog(s, unit, 1);
    ASSERT_FALSE(change->IsTypeUnavailable());
    change->OnInitDialog();
    EXPECT_EQ(Combo(change.get(), 1016)->currentText(), "ROLA-P50DGQ-N");
    change->accept();
    EXPECT_EQ(unit->GetAttribute()->GetModelName(), "ROLA-P50DGQ-N");
    ExpectDialogsKeep(s, unit);

    // The same unit reached by Change System from a list-built K system.
    m_doc->OnNewDocument();
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, {Row(QStringLiteral("ROLA-P50DGQ-N"), QStringLiteral("S"))}, 0));
    ASSERT_EQ(m_doc->ChangeSystemTypeUl(QStringLiteral("Q3"), 1, 1), 1);
    CSystem* q3 = m_doc->GetCurrentProject()->GetCurrentSystem();
    ASSERT_EQ(q3->GetTypeName(), "Q3");
    ASSERT_EQ(q3->GetIndoorBoxCount(), 1);
    ExpectDialogsKeep(q3, q3->GetIndoorBoxUnit(0));
}

// The branch controller dialog: a controller's model its system does not
// offer (a UL model in a non-UL system) stays in Detail and is not replaced
// by the first entry in Change.
TEST_F(ImportedUnitModelsTest, TheBranchControllerDialogKeepsItsModel)
{
    SetArea("USA (UL & non UL)");
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    CSystem* s = AddSystem("Q3", "TAVQ-P72YNMU-A");
    s->SetUlFlag(0);
    for (int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        m_ui.messages.clear();
        CDVControllerAttribute a;
        a.SetModelName(QStringLiteral("BQD-P12V-TGU"));
        CDVParentUnitDlg dlg;
        dlg.m_pSystem = s;
        dlg.m_nMode = mode;
        dlg.SetAttribute(&a);
        dlg.OnInitDialog();
        if (mode == 2) {
            EXPECT_EQ(Combo(&dlg, 1016)->currentText(), "BQD-P12V-TGU");
            EXPECT_EQ(dlg.GetModelName(), "BQD-P12V-TGU");
        } else {
            EXPECT_EQ(Combo(&dlg, 1016)->currentIndex(), -1);
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_TRUE(m_ui.messages[0].text.startsWith("The model BQD-P12V-TGU of this unit is not offered in this Q3"));
            dlg.accept();
            EXPECT_EQ(dlg.result(), QDialog::Rejected);
            EXPECT_TRUE(dlg.GetModelName().isEmpty() || dlg.GetModelName() == "BQD-P12V-TGU");
        }
    }
}

// Europe sells no UL system: a UL-marked first unit (the outdoor-air unit)
// leaves a system of the main line non-UL, so it gets an outdoor unit; the
// outdoor-air series, UL-listed wherever it is sold, keeps its UL systems.
TEST_F(ImportedUnitModelsTest, AUlMarkedFirstUnitInEuropeLeavesTheSystemAnOutdoorUnit)
{
    SetArea("Europe");
    CSystem* k = AddSystem("K");
    BoxUnit(k, "ROXD-P125DOAS-K");
    BoxUnit(k, "ROLA-P50DGQ-N");
    EXPECT_EQ(UlFlagOfBox(*k), 1);
    EXPECT_EQ(SettledUlFlag(*k), 0);
    // As the earlier build stored it: UL.
    k->SetUlFlag(1);
    CArchive out;
    m_doc->Serialize(out);
    ASSERT_EQ(m_doc->OpenFromBytes(out.Data(), QStringLiteral("ul.vdz")), 1);
    CProject* opened = m_doc->GetCurrentProject();
    CSystem* read = opened->GetSystem(opened->GetSystemCount() - 1);
    EXPECT_EQ(read->GetUlFlag(), 0);
    EXPECT_FALSE(COutdoorUnitRules::IsModelUnavailable(QStringLiteral("K"), read->GetUlFlag(), QString()));
    // The list route: the units' own systems.
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, {Row("ROXD-P125DOAS-K", "D"), Row("ROLA-P50DGQ-N", "S")}, 0));
    CSystem* doa = m_doc->GetProject(0)->GetSystem(0);
    CSystem* main = m_doc->GetProject(0)->GetSystem(1);
    EXPECT_EQ(doa->GetUlFlag(), 1);
    EXPECT_EQ(main->GetUlFlag(), 0);
    EXPECT_FALSE(COutdoorUnitRules::IsModelUnavailable(QStringLiteral("DOA"), doa->GetUlFlag(), QString()));
    EXPECT_FALSE(COutdoorUnitRules::IsModelUnavailable(QStringLiteral("K"), main->GetUlFlag(), QString()));
    // Where UL systems are sold the first unit still decides.
    SetArea("USA (UL & non UL)");
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    CSystem* mixed = AddSystem("K");
    BoxUnit(mixed, "ROLA-P06NCMU-E");
    EXPECT_EQ(SettledUlFlag(*mixed), 1);
}

// A project of every list-built kind, saved and read back: each system keeps
// its type and each unit its model, and every Detail and Change shows it.
TEST_F(ImportedUnitModelsTest, ASavedProjectOfEachKindReopensEditable)
{
    SetArea("Europe");
    const char* models[] = {"ROLA-P50DGQ-N", "ROLA-P50VKM", "RONH-P25DKT-H", "RONC-P35VGA",
                            "RONC-P25VKA-E", "QDCC-P250VM-E", "LFI-P250VM-E", "ROXD-P125DOAS-K"};
    CInitIndoorRows rows;
    for (const char* m : models)
        rows.push_back(Row(QString::fromLatin1(m), QString::fromLatin1(m)));
    ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, rows, 0));
    CArchive out;
    m_doc->Serialize(out);
    m_doc->OnNewDocument();
    m_ui.messages.clear();
    ASSERT_EQ(m_doc->OpenFromBytes(out.Data(), QStringLiteral("kinds.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    // Every unit is of its system's series: nothing to say.
    EXPECT_TRUE(m_ui.messages.empty()) << Messages().join(QLatin1Char('|')).toStdString();
    CProject* p = m_doc->GetProject(0);
    ASSERT_EQ(p->GetSystemCount(), int(std::size(models)));
    const char* types[] = {"K", "TU", "HVN", "GUHU", "DLV", "LH", "LF", "DOA"};
    for (int i = 0; i < p->GetSystemCount(); ++i) {
        CSystem* s = p->GetSystem(i);
        EXPECT_EQ(s->GetTypeName(), types[i]);
        ASSERT_EQ(s->GetIndoorBoxCount(), 1);
        EXPECT_EQ(s->GetIndoorBoxUnit(0)->GetAttribute()->GetModelName(), models[i]);
        ExpectDialogsKeep(s, s->GetIndoorBoxUnit(0));
    }
}

} // namespace
