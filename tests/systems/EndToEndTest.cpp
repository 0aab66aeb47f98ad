/*
 * Builds small piping systems on the shipped catalogue and runs the full path over them: layout,
 * recalculation, system check and height check. NewSystem and Put make the device tree,
 * Recalculated and HeightCheck run a step and return the messages it showed, and the Expect
 * helpers read the results from the device attributes. The scripted interface m_ui collects
 * messages and supplies queued answers, so it is cleared before each step whose messages are to be
 * judged alone. An answer must be queued before the call that asks the question.
 */
#include "SystemTestSupport.h"
#include "catalogue/CatalogueLookup.h"
#include "framework/Archive.h"
#include "support/FuzzCorpus.h"
#include "systems/HeightLimitationCheck.h"

using namespace systest;

// Recalculate, Check System and the height check on the reference catalogue,
// through the calculation library and its tables.
namespace {

// Error text expected on the unit at the end of the longest run, both by actual and by equivalent
// length.
const QString kFurthest = QStringLiteral("Furthest Actual Equivalent");

class EndToEndTest : public SystemsTest {
protected:
    // Does not call the base SetUp: the application and the document are made here, so that the
    // catalogue is the shipped one. The document is made active by plain pointer and stays owned
    // by m_doc.
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>();   // reads the catalogue beside the program
        m_app->SetActiveProjectDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The projects built here, on the shipped catalogue, seed the project fuzz corpus.
        if (!qEnvironmentVariableIsEmpty("TESSARINE_FUZZ_CORPUS_OUT")) {
            // Has to happen before the base TearDown, while the document still holds the systems
            // of the test. The name of the test goes with the data.
            CArchive ar;
            m_doc->Serialize(ar);
            KeepForFuzzing(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()), ar.Data());
        }
        SystemsTest::TearDown();
    }
    CSystem* NewSystem(const char* type, const char* outdoor)
    {
        CSystem* s = AddSystem(type);
        s->AttachView(&m_view);
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        return s;
    }
    // The device kind comes from the catalogue by model name, so a model that is not found is
    // reported here by name. The index i is the slot below the parent, and a length left out is 0.
    CDevice* Put(CDevice* parent, int i, const char* model, double pipeLength = 0)
    {
        const int kind = GetItemKindOfModel(QString::fromLatin1(model));
        EXPECT_GT(kind, 0) << model;
        CDevice* d = Hang(parent, i, kind, model);
        d->Attribute()->m_dPipeLength = pipeLength;
        return d;
    }
    // Lays the system out before calculating and returns only the messages of this run. An empty
    // list means that no rule was reported.
    QStringList Recalculated(CSystem* s)
    {
        m_ui.messages.clear();
        s->Relayout();
        s->Recalculate(nullptr, 1);
        return Shown();
    }
    // The texts fill the input fields from 0 upwards, and how many there are depends on the
    // system: three for the water source one, five for those with a controller. Messages are
    // cleared after the input, so only what RunCheck shows is returned.
    QStringList HeightCheck(CSystem* s, std::initializer_list<const char*> texts)
    {
        CHeightLimitationCheck check;
        check.SetOutdoor(s->GetRoot());
        check.SetCondition(&s->GetHeightCondition());
        check.InitTexts();
        int field = 0;
        for (const char* t : texts)
            check.SetText(field++, QString::fromLatin1(t));
        m_ui.messages.clear();
        check.RunCheck();
        return Shown();
    }
    QStringList Shown() const
    {
        QStringList texts;
        for (const auto& m : m_ui.messages)
            texts << m.text;
        return texts;
    }
    static CDeviceAttribute& Of(CDevice* d) { return *d->Attribute(); }
    static void ExpectPipe(CDevice* d, double liquid, double gas)
    {
        EXPECT_DOUBLE_EQ(Of(d).m_dLiquidSize, liquid) << qPrintable(Of(d).GetModelName());
        EXPECT_DOUBLE_EQ(Of(d).m_dGasSize, gas) << qPrintable(Of(d).GetModelName());
    }
    // The library's actual capacity: positive and not above the rating.
    static void ExpectCapacity(CDevice* unit, double ratedCooling)
    {
        // Heating is only checked to be positive, because the callers pass just the cooling
        // rating. The tiny margin absorbs floating-point error.
        EXPECT_GT(Of(unit).m_dCoolingCapacity, 0.0);
        EXPECT_LE(Of(unit).m_dCoolingCapacity, ratedCooling + 1e-9);
        EXPECT_GT(Of(unit).m_dHeatingCapacity, 0.0);
    }
    static void ExpectSum(CDevice* parent, std::initializer_list<CDevice*> below)
    {
        double cooling = 0;
        for (CDevice* d : below)
            cooling += Of(d).m_dCoolingCapacity;
        // Allows the total to be off by a hundredth, with a little room for floating-point error.
        EXPECT_NEAR(Of(parent).m_dCoolingCapacity, cooling, 0.011);
    }

    RecordingView m_view{nullptr};
};

} // namespace

TEST_F(EndToEndTest, HeatPumpSizesMarksAndReportsItsRules)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
    // Lengths add up along the tree: a lies at 30 + 5 = 35, b at 30 + 10 + 5 = 45 and c at 30 + 10
    // + 20 = 60, so c alone must carry the furthest mark.
    CDevice* j1 = Put(s->GetRoot(), 0, "BQJ-Y102S-G2", 30);
    CDevice* a = Put(j1, 0, "ROLA-P50DJQ-N", 5);
    CDevice* j2 = Put(j1, 1, "BQJ-Y102S-G2", 10);
    CDevice* b = Put(j2, 0, "ROLA-P50DJQ-N", 5);
    CDevice* c = Put(j2, 1, "ROLB-P63DWFT-N", 20);

    EXPECT_EQ(Recalculated(s), QStringList());
    ExpectPipe(s->GetRoot(), 9.52, 19.05);   // the outdoor record's sizes
    ExpectPipe(j2, 9.52, 15.88);
    ExpectPipe(a, 6.35, 12.70);
    ExpectPipe(c, 9.52, 15.88);
    ExpectCapacity(a, 5.6);
    ExpectCapacity(c, 7.1);
    ExpectSum(j2, {b, c});
    // Since j2 has just been compared with b and c, this sum covers all three units.
    ExpectSum(j1, {a, j2});
    EXPECT_EQ(c->GetErrorText(), kFurthest);
    EXPECT_EQ(a->GetErrorText(), QString());
    EXPECT_EQ(b->GetErrorText(), QString());
    // Kept to show below that the same unit gives less cooling once its pipe is longer.
    const double before = Of(c).m_dCoolingCapacity;

    // Nothing failed: the check says so and offers the height check.
    m_ui.QueueAnswer(kIdNo);
    s->CheckSystem();
    ASSERT_EQ(Shown(), QStringList{QStringLiteral("System check is completed.\n\nDo you want to check the height "
                                                   "difference between each component?")});
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconInformation));
    // The No that was queued must keep the height dialog from opening.
    EXPECT_TRUE(m_ui.dialogsRun.empty());

    // A 200 m run and far too many units: the failed rules in their order.
    Of(c).m_dPipeLength = 200;
    // Takes slot 0 of j1, the place given to a before, so a is not looked at again. By their model
    // numbers the two units below come to 280 against an outdoor unit of 200, while the run to c
    // is now 30 + 10 + 200 = 240.
    CDevice* j0 = Put(j1, 0, "BQJ-Y102S-G2");
    Put(j0, 0, "ROLA-P140DGQ-N");
    Put(j0, 1, "ROLA-P140DGQ-N");
    // These are the rules of bytes 6, 8, 7, 9 and 5, in the display order of the message table and
    // not in byte order.
    const QString failed = QStringLiteral("Furthest pipe length (actual) exceeds the limit.\n"
                                          "Furthest pipe length (actual) after the first joint exceeds the limit.\n"
                                          "Furthest pipe length (equivalent) exceeds the limit.\n"
                                          "Furthest pipe length (equivalent) after the first joint exceeds the limit.\n"
                                          "Error in the total capacity of indoor units.\n");
    EXPECT_EQ(Recalculated(s), QStringList{failed});
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
    EXPECT_DOUBLE_EQ(Of(c).m_dLiquidSize, 12.70);   // one size up for the long run
    EXPECT_LT(Of(c).m_dCoolingCapacity, before);
    EXPECT_EQ(c->GetErrorText(), kFurthest);

    // Drops the message of the recalculation, so that the one counted below comes from
    // CheckSystem.
    m_ui.messages.clear();
    m_ui.QueueAnswer(kIdNo);
    s->CheckSystem();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // The failed rules and the offer of the height check share one message, and the icon changes
    // from information to error.
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(failed));
    EXPECT_TRUE(m_ui.messages[0].text.endsWith(
        QStringLiteral("Do you want to check the height difference between each component?")));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconError));
}

TEST_F(EndToEndTest, HeatRecoveryWithSubControllers)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("Q3", "TAVQ-P400YGM-A");
    CDevice* main = Put(s->GetRoot(), 0, "BQD-P16V-GB1");
    CDevice* units[3];
    for (int i = 0; i < 3; ++i)
        units[i] = Put(main, i, "ROLA-P50DJQ-N");
    CDevice* joint = Put(main, 15, "BQJ-K102S-G2");
    CDevice* subs[2] = {Put(joint, 0, "BQD-P8V-GB"), Put(joint, 1, "BQD-P8V-GB")};
    CDevice* below[2][2];   // 80 in all behind the joint on the main controller's port
    for (int i = 0; i < 2; ++i) {
        below[i][0] = Put(subs[i], 0, "ROLB-P25DWFT-N");
        below[i][1] = Put(subs[i], 1, "ROMA-P15DGQ-N");
    }

    EXPECT_EQ(Recalculated(s), QStringList());
    for (CDevice* u : units) {
        ExpectPipe(u, 6.35, 12.70);
        ExpectCapacity(u, 5.6);
    }
    for (int i = 0; i < 2; ++i) {
        ExpectPipe(below[i][0], 6.35, 12.70);
        ExpectCapacity(below[i][0], 2.8);
        ExpectCapacity(below[i][1], 1.7);
        ExpectSum(subs[i], {below[i][0], below[i][1]});
        // The pipe to a sub controller serves both units below it, so it must be wider than the
        // pipe of one of them.
        EXPECT_GT(Of(subs[i]).m_dGasSize, Of(below[i][0]).m_dGasSize);
    }
    ExpectSum(joint, {subs[0], subs[1]});
    // No lengths are given in this system, so every run is 0 long, and the first unit is still
    // expected to carry the mark.
    EXPECT_EQ(units[0]->GetErrorText(), kFurthest);

    // One height of 60 breaks two limits, and both lines come in a single message. The second call
    // enters lower heights on the same system and must pass.
    EXPECT_EQ(HeightCheck(s, {"0", "60", "0", "0", "0"}),
              QStringList{QStringLiteral("Height difference between the highest indoor unit and lowest indoor unit "
                                         "exceeds the limit.\nHeight difference between the indoor unit and DV "
                                         "controller exceeds the limit.\n")});
    EXPECT_EQ(HeightCheck(s, {"0", "10", "0", "5", "0"}), QStringList{QStringLiteral("Height Limitation Check OK!")});
}

TEST_F(EndToEndTest, WaterSourceHeatPump)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("WK", "TAWK-P200YLM-A");
    CDevice* joint = Put(s->GetRoot(), 0, "BQJ-Y102S-G2");
    CDevice* a = Put(joint, 0, "ROLA-P50DJQ-N");
    CDevice* b = Put(joint, 1, "ROLB-P63DWFT-N");

    EXPECT_EQ(Recalculated(s), QStringList());
    ExpectPipe(a, 6.35, 12.70);
    ExpectPipe(b, 9.52, 15.88);
    ExpectCapacity(a, 5.6);
    ExpectCapacity(b, 7.1);
    ExpectSum(joint, {a, b});
    // The same 60 in the second field is measured against the outdoor unit here, as there is no
    // controller to compare with.
    EXPECT_EQ(HeightCheck(s, {"0", "60", "0"}),
              QStringList{QStringLiteral("Height difference between the highest indoor unit and lowest indoor unit "
                                         "exceeds the limit.\nHeight difference between the indoor unit and outdoor "
                                         "unit (lower) exceeds the limit.\n")});
}

TEST_F(EndToEndTest, HybridController)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("HVN", "TAVH-P200YNM-A");
    CDevice* controller = Put(s->GetRoot(), 0, "BQH-P8V-A");
    CDevice* a = Put(controller, 0, "RONH-P50DKT-H");
    CDevice* b = Put(controller, 1, "RONH-P63DKT-H");

    EXPECT_EQ(Recalculated(s), QStringList());
    ExpectPipe(a, 6.35, 12.70);
    ExpectPipe(b, 9.52, 15.88);
    ExpectCapacity(a, 5.6);
    ExpectCapacity(b, 7.1);
    ExpectSum(controller, {a, b});
    // With a controller and this outdoor unit the single height of 60 breaks three limits,
    // reported in one message in this fixed order.
    EXPECT_EQ(HeightCheck(s, {"0", "60", "0", "0", "0"}),
              QStringList{QStringLiteral("Height difference between the highest indoor unit and lowest indoor unit "
                                         "exceeds the limit.\nHeight difference between the indoor unit and outdoor "
                                         "unit (lower) exceeds the limit.\nHeight difference between the indoor unit "
                                         "and DV controller exceeds the limit.\n")});
}
