// Which drawer lays out a system's piping, by series, outdoor record and
// the first branch controller below the outdoor unit.
#include "autocad/AcScrGeneratorImpl.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {

// Checks the drawer chosen for a system against a table of expected kinds. The fixture adds
// outdoor records to those of the base fixture, so that one series can appear with and without a
// special record. The test builds systems with different branch controllers, then passes each one
// with a refrigerant number to the static ChooseDrawer; nothing is drawn.
class DrawerChoice : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        CatalogueText t;
        // The K and N records that carry field 41 are expected to give kNK, while K-O1 and N-O1
        // give kK. Field 107 plays the same part below for DLV and GUHU, moving them from kRacHac
        // to kTenzaro.
        t.Outdoor("K", "K-ODIST", {{8, "63"}, {41, "1"}, {74, "1"}});
        t.Outdoor("N", "N-ODIST", {{8, "80"}, {41, "1"}, {74, "1"}});
        t.Outdoor("WK", "W-O1", {{8, "61"}, {74, "1"}});
        t.Outdoor("ZV", "Z-O1", {{8, "61"}, {74, "1"}});
        t.Outdoor("DLV", "D-OBU", {{8, "52"}, {74, "1"}, {107, "1"}});
        t.Outdoor("GUHU", "G-OBU", {{8, "11"}, {74, "1"}, {107, "1"}});
        t.Outdoor("LF", "F-O1", {{8, "330"}, {74, "1"}});
        t.Outdoor("DOA", "O-O1", {{8, "311"}, {74, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    // A heat-recovery system whose first branch is a single controller
    // (passed over) carrying the given device on its first port.
    CSystem* Q3With(int kind, const char* model)
    {
        CSystem* s = AddSystem("Q3", "Q-O1");
        CDevice* single = Hang(s->GetRoot(), 0, kSingle, "Q-M");
        // A negative kind leaves the single controller empty, and the model is then ignored.
        if (kind >= 0)
            Hang(single, 0, kind, model);
        return s;
    }
};

} // namespace

TEST_F(DrawerChoice, BySeriesRecordAndFirstController)
{
    // This system and q3Main are built ahead of the table because each is used in two rows, so
    // that only the refrigerant changes between them.
    CSystem* q3Sub = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(q3Sub->GetRoot(), 0, kMain, "Q-M");
    Hang(main, 0, kSub, "Q-S");
    CSystem* q3Main = AddSystem("HVN", "H-O1");
    Hang(q3Main->GetRoot(), 0, kMain, "H-M");
    // For Q3 and HVN the refrigerant picks the question asked. With 0 a sub controller decides:
    // q3Sub gives kBigQ3 and q3Main, which has none, gives kQ3. With 3 the first controller that
    // is not a single one decides, so the same q3Main gives kBigQ3. The Q3With rows that hang a
    // device all use model Q-M, so only the device kind can tell them apart.
    const struct {
        CSystem* system;
        int refrigerant;
        AcDrawerKind expected;
        const char* what;
    } cases[] = {
        {AddSystem("K", "K-O1"), 3, AcDrawerKind::kK, "K"},
        {AddSystem("K", "K-ODIST"), 3, AcDrawerKind::kNK, "K with distributor"},
        {AddSystem("WK", "W-O1"), 3, AcDrawerKind::kK, "WK"},
        {AddSystem("ZV", "Z-O1"), 3, AcDrawerKind::kK, "ZV"},
        {AddSystem("N", "N-O1"), 3, AcDrawerKind::kK, "N"},
        {AddSystem("N", "N-ODIST"), 3, AcDrawerKind::kNK, "N with distributor"},
        {AddSystem("Q3", "Q-O1"), 0, AcDrawerKind::kQ3, "Q3, refrigerant 0, no sub"},
        {q3Sub, 0, AcDrawerKind::kBigQ3, "Q3, refrigerant 0, a sub"},
        {q3Sub, 3, AcDrawerKind::kBigQ3, "Q3, a main first"},
        {q3Main, 3, AcDrawerKind::kBigQ3, "HVN, a main first"},
        {q3Main, 0, AcDrawerKind::kQ3, "HVN, refrigerant 0, a main but no sub"},
        {Q3With(89, "Q-M"), 3, AcDrawerKind::kWdv, "a water box behind a single controller"},
        {Q3With(kMain, "Q-M"), 3, AcDrawerKind::kBigQ3, "a main behind a single controller"},
        {Q3With(129, "Q-M"), 3, AcDrawerKind::kQ3, "a hybrid controller only"},
        {Q3With(-1, ""), 3, AcDrawerKind::kQ3, "no main nor water box"},
        {AddSystem("TU", "T-VUV"), 3, AcDrawerKind::kATidra, "TU"},
        {AddSystem("DLV", "D-O1"), 3, AcDrawerKind::kRacHac, "DLV"},
        {AddSystem("DLV", "D-OBU"), 3, AcDrawerKind::kTenzaro, "DLV on branch units"},
        {AddSystem("GUHU", "G-O1"), 3, AcDrawerKind::kRacHac, "GUHU"},
        {AddSystem("GUHU", "G-OBU"), 3, AcDrawerKind::kTenzaro, "GUHU on branch units"},
        {AddSystem("LH", "L-O1"), 3, AcDrawerKind::kSetsubiVuv, "LH"},
        {AddSystem("LF", "F-O1"), 3, AcDrawerKind::kSetsubiVuv, "LF"},
        {AddSystem("DOA", "O-O1"), 3, AcDrawerKind::kDoas, "DOA"},
    };
    for (const auto& c : cases) {
        // A null system ends the test here, before it can reach ChooseDrawer. A wrong choice below
        // only records a failure, so the remaining rows still run, and the row's text tells which
        // one failed.
        ASSERT_NE(c.system, nullptr) << c.what;
        EXPECT_EQ(int(CAcScrGeneratorImpl::ChooseDrawer(c.system, c.refrigerant)), int(c.expected)) << c.what;
    }
}
