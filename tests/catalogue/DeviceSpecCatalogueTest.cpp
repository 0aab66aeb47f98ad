/*
 * Tests the device catalogue from raw lines to answers: records are built from CSV columns, filed
 * into lists by refrigerant and frequency, sorted, and then looked up by model, kind, series, type
 * or area. Tests start from the parsed fixtures or build a catalogue of their own. Two pieces of
 * state steer the answers: the refrigerant and frequency chosen in the catalogue, which pick the
 * active list, and the sales area in the settings store. Where the catalogue has an index or a
 * combined query, a plain and slower way to the same answer serves as the yardstick, so a changed
 * rule must be changed in both.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "CatalogueTestSupport.h"
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/BranchSpec.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/ItemKind.h"

namespace {
// gtest builds a new fixture object for each test, so release marks and the chosen list in these
// containers do not carry over to the next test. The member cat is just a short name for
// c.devices.
class DeviceCatalogue : public ::testing::Test {
protected:
    void SetUp() override { c.ParseFixtures(); }

    // Keeps the order of the list, so comparing the result with a QStringList checks content and
    // order together.
    QStringList Models(const CDeviceSpecCatalogue::SpecList& specs) const
    {
        QStringList out;
        for (const CDeviceSpec* s : specs)
            out << s->m_modelName;
        return out;
    }
    QString ModelOf(const CDeviceSpec* s) const { return s ? s->m_modelName : QStringLiteral("<none>"); }
    // A record of the kind named as the catalogue file names it.
    static DeviceSpecPtr SpecOfKind(std::string_view kind, const CCsvRow& row)
    {
        if (kind == "outdoor")
            return DeviceSpecPtr(new COutDoorSpec(row));
        if (kind == "indoor")
            return DeviceSpecPtr(new CInDoorSpec(row));
        if (kind == "branch")
            return DeviceSpecPtr(new CBranchSpec(row));
        if (kind == "dvparent")
            return DeviceSpecPtr(new CDVcontrollerParentSpec(row));
        if (kind == "dvslave")
            return DeviceSpecPtr(new CDVcontrollerSlaveSpec(row));
        // A kind not named above becomes a branch box, so callers must spell the kind exactly.
        return DeviceSpecPtr(new CBranchBoxSpec(row));
    }

    CatalogueContainers c;
    CDeviceSpecCatalogue& cat = c.devices;
};
} // namespace

TEST_F(DeviceCatalogue, OutdoorRecordTakesItsColumnsInRecordOrder)
{
    // The cast is sound because the look-up is limited to outdoor records.
    const auto* o = static_cast<const COutDoorSpec*>(cat.FindByModelAndKind("TAVK-P250", kSpecOutdoor));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetSpecKind(), kSpecOutdoor);
    EXPECT_EQ(o->GetSeries(), QStringLiteral("K"));
    EXPECT_EQ(o->GetTypeName(), QStringLiteral("OD1"));
    EXPECT_EQ(o->m_itemKey, QStringLiteral("ITEM_ODU1"));
    EXPECT_EQ(o->GetItemKind(), 2);
    EXPECT_EQ(o->m_frequency, QStringLiteral("50"));
    EXPECT_EQ(o->m_refrigerant, QStringLiteral("3"));
    EXPECT_EQ(o->m_ulFlag, QStringLiteral("0"));
    EXPECT_EQ(o->m_spareNumber, -1);
    EXPECT_EQ(o->m_outdoorCode, 61);
    EXPECT_EQ(o->m_capacity, 250);
    EXPECT_EQ(o->m_capacityUl, 83);
    EXPECT_DOUBLE_EQ(o->m_values12[0], 1.5);
    EXPECT_DOUBLE_EQ(o->m_values12[6], 7.5);
    // The fixture numbers hint at their place: 19.5 in m_value19, and 136.5 as the second value of
    // m_values135. A shift by one column would therefore show up as a different number.
    EXPECT_DOUBLE_EQ(o->m_value19, 19.5);
    EXPECT_EQ(o->m_minIndoorCode, 15);
    EXPECT_EQ(o->m_maxIndoorCode, 250);
    EXPECT_EQ(o->m_maxIndoorCount, 20);
    EXPECT_EQ(o->m_ratedValues[5], 31);
    EXPECT_DOUBLE_EQ(o->m_liquid1, 9.52);
    EXPECT_DOUBLE_EQ(o->m_gas1, 19.05);
    EXPECT_DOUBLE_EQ(o->m_thirdDiameter, 6.35);
    EXPECT_DOUBLE_EQ(o->m_liquid2, 12.7);
    EXPECT_DOUBLE_EQ(o->m_gas2, 22.2);
    EXPECT_DOUBLE_EQ(o->m_liquid3, 15.88);
    EXPECT_DOUBLE_EQ(o->m_gas4, 31.75);
    EXPECT_EQ(o->GetAddressCount(), 1);
    EXPECT_EQ(o->m_pipeSizeDisplay, 1);
    EXPECT_EQ(o->GetNameText(), QString());
    EXPECT_EQ(o->GetText0(), QStringLiteral("T0-TAVK-P250"));
    EXPECT_EQ(o->GetText3(), QStringLiteral("T3"));
    EXPECT_EQ(o->m_maxDistributionBranches, 3);
    EXPECT_EQ(o->m_chartIndex, 4);
    EXPECT_EQ(o->m_secondSortKey, 5);
    EXPECT_EQ(o->m_released, 1);
    EXPECT_EQ(o->m_quotationValue, 125);
    EXPECT_DOUBLE_EQ(o->m_values135[1], 136.5);
    EXPECT_EQ(o->GetReservedValue(), 0);
}

TEST_F(DeviceCatalogue, IndoorBranchAndControllerRecords)
{
    // A look-up by model alone does not limit the kind, so this cast relies on the fixture row;
    // the kind is checked right after the null check.
    const auto* i = static_cast<const CInDoorSpec*>(cat.FindByModel("ROKA-P50"));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->GetSpecKind(), kSpecIndoor);
    EXPECT_EQ(i->m_capacityCode, 50);
    EXPECT_EQ(i->m_capacityCodeUl, 18);
    // This row has "1" as its UL flag, so true is passed and the UL code 18 comes back instead of
    // the plain code 50.
    EXPECT_EQ(i->GetCapacityCode(i->m_ulFlag == QLatin1String("1")), 18);
    EXPECT_EQ(i->GetNameText(), QStringLiteral("name-ROKA-P50"));
    EXPECT_EQ(i->GetText0(), QString());
    EXPECT_EQ(i->GetText1(), QStringLiteral("A"));
    EXPECT_EQ(i->GetText3(), QStringLiteral("C"));
    EXPECT_EQ(i->GetFreshAirIntakeFlag(), QStringLiteral("FALSE"));
    EXPECT_EQ(i->GetRemoteControllerSupply(), QStringLiteral("betsukon"));
    EXPECT_EQ(i->GetAccessory1Kind(), QStringLiteral("Remocon"));
    EXPECT_EQ(i->GetAccessory1Model(), QStringLiteral("RC-ROKA-P50"));
    EXPECT_EQ(i->GetDefaultRemoteControllerModel(), QStringLiteral("RC-DEF"));
    EXPECT_DOUBLE_EQ(i->m_liquidDiameter, 6.35);
    EXPECT_DOUBLE_EQ(i->m_gasDiameter, 12.7);
    EXPECT_DOUBLE_EQ(i->m_ratedValues[2], 3.3);
    EXPECT_EQ(i->m_released, 1);
    EXPECT_DOUBLE_EQ(i->GetRatedCoolingWaterFlow(), 1.5);
    EXPECT_DOUBLE_EQ(i->GetRatedHeatingWaterFlow(), 1.25);
    EXPECT_DOUBLE_EQ(i->GetMinWaterFlow(), 0.75);
    EXPECT_DOUBLE_EQ(i->GetMaxWaterFlow(), 2.25);
    EXPECT_EQ(i->GetAirVolumeControlOption(), 1);
    EXPECT_EQ(i->GetBranchBoxFlag(), 1);
    EXPECT_DOUBLE_EQ(i->m_coolingInletMin, 50.0);
    EXPECT_DOUBLE_EQ(i->m_coolingInletMax, 86.0);
    EXPECT_DOUBLE_EQ(i->m_heatingInletMin, 59.0);
    EXPECT_DOUBLE_EQ(i->m_heatingInletMax, 113.0);

    const auto* joint = static_cast<const CBranchSpec*>(cat.FindByModel("TAV-J2"));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->m_branchCount, 0); // empty column
    // The -1 of a joint is distinct from the 0 that the branch box gives further down.
    EXPECT_EQ(joint->GetAddressCount(), -1);
    EXPECT_EQ(joint->GetItemKind(), 7);

    const auto* main = static_cast<const CDVcontrollerParentSpec*>(cat.FindByModel("TAV-M8"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetTypeName(), QStringLiteral("DV controller main")); // "main" rewritten
    EXPECT_DOUBLE_EQ(main->m_value1, 1.5);
    EXPECT_DOUBLE_EQ(main->m_value2, 2.5);
    EXPECT_EQ(main->m_portCount, 8);
    EXPECT_EQ(main->GetAddressCount(), 1);
    EXPECT_EQ(main->GetNameText(), QStringLiteral("ctl"));
    EXPECT_EQ(main->GetText2(), QStringLiteral("t2"));
    EXPECT_EQ(main->m_capacityLimit, 0);
    EXPECT_EQ(main->m_limitedPort, 1);
    EXPECT_EQ(main->m_text5, QStringLiteral("t5"));
    EXPECT_EQ(main->m_outdoorAirLayout, 1);
    EXPECT_EQ(cat.FindByModel("TAV-M4")->GetTypeName(), QStringLiteral("Mainframe")); // only the whole word
    EXPECT_EQ(static_cast<const CDVcontrollerParentSpec*>(cat.FindByModel("TAV-M4"))->m_capacityLimit, 300);
    EXPECT_EQ(cat.FindByModel("TAV-S8")->GetTypeName(), QStringLiteral("DV controller sub"));
    EXPECT_EQ(cat.FindByModel("TAV-S8")->GetSpecKind(), kSpecDvSlave);
    EXPECT_EQ(static_cast<const CDVcontrollerSlaveSpec*>(cat.FindByModel("TAV-S8"))->m_outdoorRestriction, 1);

    const auto* box = static_cast<const CBranchBoxSpec*>(cat.FindByModel("TAV-B5"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_branchCount, 5);
    EXPECT_EQ(box->GetNameText(), QStringLiteral("box"));
    EXPECT_EQ(box->GetAddressCount(), 0);
    EXPECT_DOUBLE_EQ(box->m_values34[11], 12.0);

    // The rewriting ignores case but wants the exact word: "SINGLE" is rewritten, while "Sub "
    // with its trailing blank stays as it is.
    EXPECT_EQ(RewriteSpecTypeName(QStringLiteral("SINGLE")), QStringLiteral("DV controller single"));
    EXPECT_EQ(RewriteSpecTypeName(QStringLiteral("Sub ")), QStringLiteral("Sub "));
}

TEST_F(DeviceCatalogue, UsaAreaOperationsFollowTheirOwnSlotOrder)
{
    // Flags in file order USA (UL), USA (non UL), USA (UL & non UL) = 1, 0, 0.
    const CDeviceSpec* o = cat.FindByModel("TAVK-USA");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->IsAvailableInUsaMixed(), 0); // slot 17: the 13th flag
    EXPECT_EQ(o->IsAvailableInUsaUl(), 1);    // slot 18: the 11th flag
    EXPECT_EQ(o->IsAvailableInUsaNonUl(), 0); // slot 19: the 12th flag
    EXPECT_EQ(o->IsAvailableInEurope(), 0);
    // GetAreaFlag counts from 0 in file order, so index 10 is the 11th flag, USA (UL), and index
    // 12 the 13th, USA (UL & non UL). The named questions above must pick from the same flags.
    EXPECT_EQ(o->GetAreaFlag(10), 1);
    EXPECT_EQ(o->GetAreaFlag(12), 0);
    const CDeviceSpec* m = cat.FindByModel("TAV-M8");
    EXPECT_EQ(m->IsAvailableInUsaUl(), 1);
    EXPECT_EQ(m->IsAvailableInUsaMixed(), 0);
    EXPECT_EQ(m->IsAvailableInEurope(), 1);

    // Without a recognised area nothing is filtered out, so both the empty name and "Atlantis"
    // find the record. A known area is matched without regard to case and then decides by its own
    // flag.
    struct Case {
        const char* area;
        bool found;
    } cases[] = {
        {"", true}, {"Atlantis", true}, {"USA (UL)", true}, {"usa (ul)", true},
        {"USA (UL & non UL)", false}, {"USA (non UL)", false}, {"Europe", false},
    };
    for (const Case& k : cases) {
        // The scope lasts for one pass of the loop, so the area is removed again before the next
        // one is set.
        AreaScope area(QLatin1String(k.area));
        EXPECT_EQ(cat.FindByModel("TAVK-USA") != nullptr, k.found) << k.area;
        EXPECT_EQ(IsDeviceSpecAvailableInArea(o) != 0, k.found) << k.area;
    }
}

TEST_F(DeviceCatalogue, ModelLookupsFollowAreaKindAndSeries)
{
    EXPECT_EQ(ModelOf(cat.FindByModel("roka-p25")), QStringLiteral("ROKA-P25")); // without regard to case
    EXPECT_EQ(cat.FindByModel("BOGUS-1"), nullptr); // the unknown key's row was not read
    {
        // Two records share the name ROKA-P63, and the area decides which of them is returned.
        // When neither is offered, as in Korea below, the look-up gives null.
        AreaScope area(QStringLiteral("Oceania"));
        const CDeviceSpec* p63 = cat.FindByModel("ROKA-P63");
        ASSERT_NE(p63, nullptr);
        EXPECT_EQ(p63->IsAvailableInOceania(), 1); // the second record of the model
        // A joint serves every area, all its flags 0 notwithstanding.
        EXPECT_NE(cat.FindByModel("TAV-J1"), nullptr);
    }
    {
        AreaScope area(QStringLiteral("Europe"));
        EXPECT_EQ(cat.FindByModel("ROKA-P63")->IsAvailableInEurope(), 1);
    }
    {
        AreaScope area(QStringLiteral("Korea"));
        EXPECT_EQ(cat.FindByModel("ROKA-P63"), nullptr);
    }
    EXPECT_NE(cat.FindByModelAndKind("TAVK-P200", kSpecOutdoor), nullptr);
    EXPECT_EQ(cat.FindByModelAndKind("TAVK-P200", kSpecIndoor), nullptr);
    EXPECT_NE(cat.FindByModelAndSeries("TAVK-P400", "K"), nullptr); // series "k" in the row
    EXPECT_EQ(cat.FindByModelAndSeries("TAVK-P400", "Q3"), nullptr);
    // TAV-J1 has no series, and this look-up compares the series itself, so only the empty series
    // finds the joint. FindSpecsOfSeries is wider: asked for K, it returns joints without a series
    // too.
    EXPECT_NE(cat.FindByModelKindAndSeries("TAV-J1", kSpecBranch, ""), nullptr);
    EXPECT_EQ(cat.FindByModelKindAndSeries("TAV-J1", kSpecBranch, "K"), nullptr);
    EXPECT_EQ(cat.FindByModel(QString()), nullptr);
}

// The index by model must answer as the comparison of every record's name
// without regard to case: same names in other cases, near names, and names
// outside ASCII (whose case folding is more than A-Z).
TEST_F(DeviceCatalogue, ModelIndexAnswersAsACaseBlindComparison)
{
    // A specKind of -1 asks by model alone, and a null found expects no record. "ROKA-P2" and
    // "ROKA-P255" must miss although they share their beginning with ROKA-P25.
    struct Case {
        const char16_t* model;
        int specKind;
        const char* found;
    } cases[] = {
        {u"ROKA-P25", -1, "ROKA-P25"},   {u"roka-p25", -1, "ROKA-P25"},  {u"Roka-p25", -1, "ROKA-P25"},
        {u"ROKA-P2", -1, nullptr},       {u"ROKA-P255", -1, nullptr},    {u"ROKA-P25 ", -1, nullptr},
        {u"ROKA-Q25", -1, nullptr},      {u"ROKA_P25", -1, nullptr},     {u"ROKA-P25", kSpecIndoor, "ROKA-P25"},
        {u"roka-p25", kSpecOutdoor, nullptr},
        {u"tavk-p200", kSpecOutdoor, "TAVK-P200"}, {u"TAVK-p200", kSpecIndoor, nullptr},
        {u"tav-j1", kSpecBranch, "TAV-J1"},       {u"BOGUS-1", -1, nullptr},  {u"", -1, nullptr},
        // The Kelvin sign folds to k; the dotless i and the full-width A fold to nothing in ASCII.
        {u"TAV\u212A-P200", -1, "TAVK-P200"},    {u"TAV\u212A-P200", kSpecOutdoor, "TAVK-P200"},
        {u"ROKA-P25\u0131", -1, nullptr},          {u"ROK\uFF21-P25", -1, nullptr},
    };
    for (const Case& k : cases) {
        const QString model = QString::fromUtf16(k.model);
        const CDeviceSpec* spec = k.specKind < 0 ? cat.FindByModel(model) : cat.FindByModelAndKind(model, k.specKind);
        EXPECT_EQ(ModelOf(spec), k.found ? QString::fromLatin1(k.found) : QStringLiteral("<none>"))
            << model.toStdString() << " " << k.specKind;
        // Asked again, the same answer.
        EXPECT_EQ(k.specKind < 0 ? cat.FindByModel(model) : cat.FindByModelAndKind(model, k.specKind), spec);
    }
}

namespace {
// The look-up as the plain walk of the active list: every record's name
// compared in full without regard to case, then kind, series and area.
const CDeviceSpec* WalkFor(const CDeviceSpecCatalogue& cat, const QString& model, int specKind, const QString* series)
{
    // This is the yardstick for the index, so it uses the active list and the record fields but
    // none of the catalogue's own look-ups. The first match in list order wins, and the index has
    // to return that same record.
    const CDeviceSpecCatalogue::SpecList* list = cat.GetActiveList();
    if (!list || model.isEmpty())
        return nullptr;
    const int area = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* s : *list) {
        // Records without a name are passed over and an empty question was answered above, so an
        // empty name never matches an empty name.
        if (s->m_modelName.isEmpty() || s->m_modelName.compare(model, Qt::CaseInsensitive) != 0)
            continue;
        if (specKind != -1 && s->GetSpecKind() != specKind)
            continue;
        // A null series means that the series does not matter. An empty series is a real
        // condition, met only by records that have none.
        if (series && s->m_series.compare(*series, Qt::CaseInsensitive) != 0)
            continue;
        // The branch test comes first, so a joint is returned even when its area flag is 0.
        if (s->GetSpecKind() == kSpecBranch || DeviceSpecAreaFlag(s, area) != 0)
            return s;
    }
    return nullptr;
}

// Sends the question to whichever of the four public look-ups fits, depending on whether a kind
// and a series are given. It takes the same arguments as WalkFor, so the two can be compared
// directly; a kind of -1 stands for no kind and a null series for no series.
const CDeviceSpec* LookUp(const CDeviceSpecCatalogue& cat, const QString& model, int specKind, const QString* series)
{
    if (series)
        return specKind < 0 ? cat.FindByModelAndSeries(model, *series)
                            : cat.FindByModelKindAndSeries(model, specKind, *series);
    return specKind < 0 ? cat.FindByModel(model) : cat.FindByModelAndKind(model, specKind);
}

// A record of the kind with the series, the Europe flag and the name (set
// after the row, so that any text serves), filed at 3 and 50 Hz.
void AddRecord(CDeviceSpecCatalogue& cat, int kind, const char* series, int europe, const QString& name)
{
    // The Europe flag stands in a different column for each record type: 28 for indoor, 83 for
    // outdoor and 13 for a branch. The line widths of 82, 137 and 31 leave room for it.
    const char* eu = europe ? "1" : "0";
    DeviceSpecPtr spec;
    if (kind == kSpecIndoor)
        spec.reset(new CInDoorSpec(CCsvRow(CsvLine(82, {{0, series}, {1, "indoor"}, {3, "x"}, {28, eu}}))));
    else if (kind == kSpecOutdoor)
        spec.reset(new COutDoorSpec(CCsvRow(CsvLine(137, {{0, series}, {1, "outdoor"}, {3, "x"}, {83, eu}}))));
    else
        spec.reset(new CBranchSpec(CCsvRow(CsvLine(31, {{0, series}, {1, "branch"}, {3, "x"}, {13, eu}}))));
    // Replaces the placeholder "x" before the record is handed over, since spec no longer owns it
    // after the move below.
    spec->m_modelName = name;
    cat.AddSpec(QStringLiteral("3"), QStringLiteral("50"), std::move(spec));
}
} // namespace

// The index by model against the plain walk, over names in other cases,
// near names, the bytes beside the letters ('@', '[', '`', '{', which
// folding A-Z must leave apart), long names differing late, and names
// outside ASCII among the records and among the questions (Unicode folding
// makes the Kelvin sign equal to k, and A with diaeresis to its small letter).
TEST_F(DeviceCatalogue, ModelIndexAnswersAsThePlainWalk)
{
    // The ascii mark lets one table build two catalogues, one with names beyond ASCII and one
    // without. Names that are equal apart from case, such as "ROKA-P25" and "roka-p25", differ in
    // kind, series or area, so those conditions decide which record comes back.
    struct Record {
        int kind;
        const char* series;
        int europe;
        const char16_t* name;
        bool ascii;
    } records[] = {
        {kSpecIndoor, "K", 1, u"ROKA-P25", true},
        {kSpecBranch, "", 0, u"roka-p25", true},
        {kSpecOutdoor, "Q3", 0, u"ROKA-P25", true},
        {kSpecOutdoor, "K", 1, u"TAV\u212A-P300", false},
        {kSpecIndoor, "K", 1, u"tavk-p300", true},
        {kSpecBranch, "", 1, u"\u00C4RO-1", false},
        {kSpecIndoor, "N", 1, u"\u00E4ro-1", false},
        {kSpecBranch, "K", 1, u"X@[1", true},
        {kSpecIndoor, "K", 1, u"x`{1", true},
        {kSpecBranch, "", 1, u"STRASSE", true},
        {kSpecIndoor, "K", 1, u"stra\u00DFe", false},
        {kSpecBranch, "", 1, u"", true},
        {kSpecIndoor, "K", 0, u"ROKA-P25VGA-ABCDEFG", true},
        {kSpecIndoor, "K", 1, u"roka-p25vga-abcdefg", true},
        {kSpecBranch, "K", 1, u"A", true},
        {kSpecIndoor, "Q3", 1, u"\u0130X-1", false},
        {kSpecBranch, "", 1, u"Z\u007F", true},
    };
    // No answers are written beside these questions, because WalkFor supplies them. Some are near
    // misses: a trailing blank, a changed last letter, or a Unicode hyphen in place of the ASCII
    // one.
    const char16_t* questions[] = {
        u"ROKA-P25", u"roka-p25", u"rOKA-P25", u"ROKA-P2", u"ROKA-P25 ", u"TAVK-P300", u"tavk-p300",
        u"TAV\u212A-P300", u"tav\u212A-p300", u"\u00C4RO-1", u"\u00E4RO-1", u"aRO-1", u"X@[1", u"x@[1",
        u"X`{1", u"x`{1", u"X@{1", u"STRASSE", u"strasse", u"STRA\u00DFE", u"stra\u00DFe", u"",
        u"ROKA-P25VGA-ABCDEFG", u"ROKA-P25VGA-ABCDEFH", u"roka-p25vga-abcdefg ", u"a", u"A", u"b", u"IX-1",
        u"ix-1", u"\u0130x-1", u"i\u0307x-1", u"z\u007F", u"Z\u00FF", u"ROKA\u2010P25",
    };
    // The empty entry asks for records without a series, which is a different question from the
    // nullptr passed below for no condition on the series.
    const QString series[] = {QStringLiteral("K"), QStringLiteral("k"), QString(), QStringLiteral("Q3")};
    // The first pass takes the whole table, the second only the ASCII names, so the index is tried
    // with and without names that need Unicode folding.
    for (const bool asciiOnly : {false, true}) {
        CDeviceSpecCatalogue made;
        for (const Record& r : records)
            if (r.ascii || !asciiOnly)
                AddRecord(made, r.kind, r.series, r.europe, QString::fromUtf16(r.name));
        for (const char* area : {"Europe", "Oceania"}) {
            const AreaScope scope{QLatin1String(area)};
            for (const char16_t* q : questions) {
                const QString model = QString::fromUtf16(q);
                for (const int kind : {-1, int(kSpecIndoor), int(kSpecOutdoor), int(kSpecBranch)}) {
                    // Describes the question in a failure message. gtest evaluates the streamed
                    // part only when the expectation fails, so the many passing cases do not build
                    // this string.
                    const auto where = [&](const QString* s) {
                        return model.toStdString() + " kind " + std::to_string(kind) + " series " +
                               (s ? s->toStdString() : "-") + " " + area + (asciiOnly ? " ascii" : "");
                    };
                    // Records are compared by address, so another record with an equal name does
                    // not pass for the right one.
                    EXPECT_EQ(LookUp(made, model, kind, nullptr), WalkFor(made, model, kind, nullptr)) << where(nullptr);
                    for (const QString& s : series)
                        EXPECT_EQ(LookUp(made, model, kind, &s), WalkFor(made, model, kind, &s)) << where(&s);
                }
            }
        }
    }

    // By hand: the Kelvin sign's record comes first for its ASCII name,
    // and the small a with diaeresis finds the capital one.
    CDeviceSpecCatalogue made;
    // SortAll is not called here, so the records stay in table order and the expectations below
    // can be read off the table: the first one that fits wins.
    for (const Record& r : records)
        AddRecord(made, r.kind, r.series, r.europe, QString::fromUtf16(r.name));
    AreaScope scope(QStringLiteral("Europe"));
    const auto name = [](const CDeviceSpec* s) { return s ? s->m_modelName : QStringLiteral("<none>"); };
    EXPECT_EQ(name(made.FindByModel(QStringLiteral("tavk-p300"))), QString::fromUtf16(u"TAV\u212A-P300"));
    // Limiting the kind to indoor passes over the outdoor record with the Kelvin sign and reaches
    // the later one in small letters.
    EXPECT_EQ(name(made.FindByModelAndKind(QStringLiteral("TAVK-P300"), kSpecIndoor)), QStringLiteral("tavk-p300"));
    EXPECT_EQ(name(made.FindByModel(QString::fromUtf16(u"\u00E4RO-1"))), QString::fromUtf16(u"\u00C4RO-1"));
    EXPECT_EQ(name(made.FindByModel(QStringLiteral("x@[1"))), QStringLiteral("X@[1"));
    // The one record equal to this name is an indoor unit, so asking for a branch must fail. '`'
    // is 0x60 and '@' is 0x40, apart by the same 0x20 as a small and a capital letter, so a
    // folding that cleared this bit blindly would return the joint X@[1.
    EXPECT_EQ(name(made.FindByModelAndKind(QStringLiteral("X`{1"), kSpecBranch)), QStringLiteral("<none>"));
    EXPECT_EQ(name(made.FindByModel(QStringLiteral("STRASSE"))), QStringLiteral("STRASSE"));
    // The record in capital letters comes first but is not offered in Europe, so the answer is the
    // later one in small letters.
    EXPECT_EQ(name(made.FindByModel(QStringLiteral("ROKA-P25VGA-ABCDEFG"))), QStringLiteral("roka-p25vga-abcdefg"));
    EXPECT_EQ(name(made.FindByModel(QStringLiteral("ROKA-P25"))), QStringLiteral("ROKA-P25"));
    // The empty series skips the indoor K record and reaches the joint, which counts in Europe
    // although its flag there is 0.
    EXPECT_EQ(name(made.FindByModelAndSeries(QStringLiteral("ROKA-P25"), QString())), QStringLiteral("roka-p25"));
}

// Every record of the fixture catalogue found by its name in three cases,
// as the plain walk finds it, at both frequencies.
TEST_F(DeviceCatalogue, ModelIndexAnswersAsThePlainWalkOverTheCatalogue)
{
    for (const int hz : {50, 60}) {
        cat.SetFrequency(hz);
        for (const CDeviceSpec* s : *cat.GetActiveList())
            for (const QString& model : {s->m_modelName, s->m_modelName.toLower(), s->m_modelName.toUpper()})
                for (const int kind : {-1, s->GetSpecKind()}) {
                    // The walk's answer is expected here rather than s itself, because names are
                    // not unique: asked for ROKA-P63, both ways must settle on the same one of its
                    // two records.
                    EXPECT_EQ(LookUp(cat, model, kind, nullptr), WalkFor(cat, model, kind, nullptr)) << model.toStdString();
                    EXPECT_EQ(LookUp(cat, model, kind, &s->m_series), WalkFor(cat, model, kind, &s->m_series))
                        << model.toStdString();
                }
    }
}

TEST_F(DeviceCatalogue, FrequencyAndRefrigerantSelectTheList)
{
    // The remarks beside the rows give the column as it stands in the file. A refrigerant of "1"
    // files a record under both 3 and 0, an empty one under 0 but not 3, and a frequency of
    // "50/60" or an empty one under both frequencies.
    struct Case {
        int refrigerant, hz;
        const char* model;
        bool found;
    } cases[] = {
        {3, 50, "TAVK-P200", true},   {3, 60, "TAVK-P200", false}, {0, 60, "TAVK-P200", false},
        {0, 60, "TAVK-P200R", true},  {0, 50, "TAVK-P200R", false},
        {3, 50, "TAVK-P400", true},   {3, 60, "TAVK-P400", true},  {0, 50, "TAVK-P400", false}, // "50/60"
        {3, 50, "TAV-J1", true},      {3, 60, "TAV-J1", true},     {0, 50, "TAV-J1", false},    // frequency ""
        {0, 50, "TAV-H4", true},      {0, 60, "TAV-H4", true},     {3, 50, "TAV-H4", false},    // refrigerant ""
        {3, 50, "ROKA-P80", true},    {3, 60, "ROKA-P80", true},   {0, 50, "ROKA-P80", true},   // refrigerant "1"
        {0, 60, "ROKA-P80", true},    {2, 50, "ROKA-P80", false},  {3, 55, "ROKA-P80", false},
    };
    for (const Case& k : cases) {
        // The catalogue keeps both choices between cases, so both are set anew before the look-up.
        // A pair without a list, such as 2/50 or 3/55, finds nothing.
        cat.SetRefrigerant(k.refrigerant);
        cat.SetFrequency(k.hz);
        EXPECT_EQ(cat.FindByModel(k.model) != nullptr, k.found) << k.refrigerant << "/" << k.hz << " " << k.model;
    }
    // The sizes follow from the cases above: 3/60 holds TAVK-P400, TAV-J1 and ROKA-P80; 0/50 holds
    // TAV-H4 and ROKA-P80; 0/60 holds those two and TAVK-P200R. Only TAV-H4 and TAVK-P200R are not
    // in the 3/50 list, which gives 24 + 2 = 26 records, while the list sizes add up to 32.
    EXPECT_EQ(cat.GetList(3, 50)->size(), 24u);
    EXPECT_EQ(cat.GetList(3, 60)->size(), 3u);
    EXPECT_EQ(cat.GetList(0, 50)->size(), 2u);
    EXPECT_EQ(cat.GetList(0, 60)->size(), 3u);
    EXPECT_EQ(cat.GetRecordCount(), 26); // each record owned once, however many lists hold it

    cat.SetRefrigerant(1); // selects no list: nothing is found
    // Without an active list the queries must still give their empty answers: an empty vector, a
    // null pointer or 0.
    EXPECT_TRUE(cat.FindSpecsOfKind(kSpecOutdoor).empty());
    EXPECT_EQ(cat.FindByModelInText("TAVK-P200"), nullptr);
    EXPECT_EQ(cat.HasAvailableSpecOfItemKind(2), 0);
}

TEST_F(DeviceCatalogue, ListsAreSortedInTheCatalogueOrder)
{
    EXPECT_EQ(Models(*cat.GetList(3, 50)),
              (QStringList{"TAVK-P200B", "TAVK-P200", "TAVK-P250", "TAVK-USA", "TAVK-P400", "TAVF-P100", "TAVQ-P200",
                           "TAVD-P200", "TAVW-P200", "TAV-J1", "TAV-J2", "ROLA-P32", "RDLV-P25", "RHVN-P40",
                           "ROKA-P25", "ROKA-P50", "ROKA-P63", "ROKA-P63", "ROKA-P80", "RTU-P25", "TAV-M8", "TAV-M4",
                           "TAV-S8", "TAV-B5"}));
    const auto& list = *cat.GetList(3, 50);
    EXPECT_EQ(list[16]->IsAvailableInEurope(), 1); // equal keys keep the file order
    // Neighbours may tie, as the two ROKA-P63 records do, so the comparison is allowed to give 0
    // and not just a negative number.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_LE(CompareDeviceSpecs(list[i], list[i + 1]), 0) << i;
}

// The order worked out by hand from the catalogue order's rules: kind first;
// indoor units by series without regard to case ("" first, a hyphen after
// the same letters without one, an earlier hyphen first, letters beyond
// ASCII after every ASCII letter), then by type (lower case before upper
// case at the first letter that differs, a type without a hyphen before
// the same letters with one, a prefix first), then by capacity code, equal
// keys in file order; controllers by type, port count, then model
// descending.
TEST_F(DeviceCatalogue, SortedListsFollowTheCatalogueOrderWorkedOutByHand)
{
    // The model names only label the rows, I1 being the first indoor one, so the sorted result can
    // be read back against this table. I1 and I9 agree in series, type and capacity code, and so
    // must stay in the order given here.
    struct Row {
        const char* kind;
        const char16_t* series;
        const char16_t* type;
        const char* model;
        int number; // capacity code or port count (column 8), outdoor capacity (column 10)
    } rows[] = {
        {"indoor", u"K", u"Wall", "I1", 2},          {"indoor", u"k", u"wall", "I2", 1},
        {"indoor", u"", u"Wall", "I3", 1},           {"indoor", u"Q3", u"Wall-mounted", "I4", 1},
        {"indoor", u"q3", u"Wallmounted", "I5", 1},  {"indoor", u"K", u"WALL", "I6", 1},
        {"indoor", u"K-", u"Wall", "I7", 1},         {"indoor", u"-K", u"Wall", "I8", 1},
        {"indoor", u"K", u"Wall", "I9", 2},          {"indoor", u"\u00C4", u"Sub", "I10", 1},
        {"indoor", u"N", u"", "I11", 5},             {"indoor", u"k", u"Wall", "I12", 1},
        {"indoor", u"\u00E4", u"Sub", "I13", 0},     {"dvparent", u"", u"Sub", "P1", 4},
        {"dvparent", u"", u"Sub", "P2", 4},          {"dvparent", u"", u"Sub", "P3", 2},
        {"outdoor", u"K", u"", "O1", 80},            {"outdoor", u"k", u"", "O2", 40},
    };
    CDeviceSpecCatalogue made;
    for (const Row& r : rows) {
        const std::string n = std::to_string(r.number);
        // Series and type are left empty in the line and set on the record afterwards, because
        // some of them go beyond ASCII. The number is written to columns 8 and 10 alike, so one
        // line layout serves the record types that read it from different places.
        const std::string line = std::string(",") + r.kind + ",," + r.model + ",ITEM,50,3,0," + n + ",0," + n + ",1,1,0";
        DeviceSpecPtr spec = SpecOfKind(r.kind, CCsvRow(line));
        spec->m_series = QString::fromUtf16(r.series);
        spec->m_typeName = QString::fromUtf16(r.type);
        made.AddSpec(QStringLiteral("3"), QStringLiteral("50"), std::move(spec));
    }
    // For example, O2 with capacity 40 goes before O1 with 80, since K and k count as the same
    // series. P3 leads the controllers with 2 ports; P2 and P1 tie at 4, so the descending model
    // name puts P2 first.
    made.SortAll();
    EXPECT_EQ(Models(*made.GetList(3, 50)),
              (QStringList{"O2", "O1",                                                    // outdoor: capacity
                           "I3",                                                          // series ""
                           "I2", "I12", "I1", "I9", "I6",                                 // K, k: wall, Wall, WALL
                           "I8", "I7",                                                    // -K, K-
                           "I11",                                                         // N
                           "I5", "I4",                                                    // Q3, q3
                           "I13", "I10",                                                  // \u00C4, \u00E4
                           "P3", "P2", "P1"}));                                           // ports, model descending
}

TEST_F(DeviceCatalogue, RangeLookupsReturnEveryMatch)
{
    EXPECT_TRUE(cat.FindSpecsOfKind(kSpecPackaged).empty());
    EXPECT_EQ(cat.FindSpecsOfKind(kSpecBranch).size(), 2u);
    // HVN takes no indoor record without a series; Q3 and K do.
    EXPECT_EQ(Models(cat.FindSpecsOfSeries("HVN", kSpecIndoor)), QStringList{"RHVN-P40"});
    EXPECT_EQ(Models(cat.FindSpecsOfSeries("Q3", kSpecIndoor)), QStringList{"ROLA-P32"});
    EXPECT_EQ(Models(cat.FindSpecsOfSeries("DLV", kSpecIndoor)), QStringList{"RDLV-P25"}); // not a VRF series
    EXPECT_EQ(cat.FindSpecsOfSeries("k", kSpecIndoor).size(), 6u);
    // TAV-J1 has no series and is therefore returned for Q3 here and for K below, whereas TAV-J2
    // comes for K alone.
    EXPECT_EQ(Models(cat.FindSpecsOfSeries("Q3", kSpecBranch)), QStringList{"TAV-J1"});
    EXPECT_EQ(Models(cat.FindSpecsOfSeries("K", kSpecBranch)), (QStringList{"TAV-J1", "TAV-J2"}));
    EXPECT_EQ(cat.FindSpecsOfSeriesAndType("K", kSpecIndoor, "wall mounted type").size(), 5u);
    EXPECT_EQ(Models(cat.FindSpecsOfItemKindAndType(kSpecDvParent, "DV controller main")), QStringList{"TAV-M8"});

    // The matches need not stand together in the list: K outdoor units lie
    // on both sides of nothing here, but a mixture of series does not split them.
    const auto outdoorK = Models(cat.FindSpecsOfSeries("K", kSpecOutdoor));
    EXPECT_EQ(outdoorK, (QStringList{"TAVK-P200B", "TAVK-P200", "TAVK-P250", "TAVK-USA", "TAVK-P400"}));

    CDeviceSpecCatalogue::SpecList dlv, tu;
    // The return value counts what both lists hold after the call, not what was just added: one
    // record in each gives 2 here, and the next call, which finds the lists already filled, gives
    // 4.
    EXPECT_EQ(cat.FindDlvAndTuIndoorSpecs("n", &dlv, &tu), 2);
    EXPECT_EQ(Models(dlv), QStringList{"RDLV-P25"});
    EXPECT_EQ(Models(tu), QStringList{"RTU-P25"});
    EXPECT_EQ(cat.FindDlvAndTuIndoorSpecsOfType("N", &dlv, &tu, "Wall mounted type"), 4); // the lists add up
    // The calls append, so without clearing the lists the old records would still be counted and
    // the 0 expected next would not come out.
    dlv.clear();
    tu.clear();
    EXPECT_EQ(cat.FindDlvAndTuIndoorSpecsOfType("N", &dlv, &tu, "Ceiling concealed type"), 0);
    EXPECT_EQ(cat.FindDlvAndTuIndoorSpecs("K", &dlv, &tu), 0);
    // The 3/60 list holds neither RDLV-P25 nor RTU-P25, so the same question now finds nothing.
    cat.SetFrequency(60);
    EXPECT_EQ(cat.FindDlvAndTuIndoorSpecs("N", &dlv, &tu), 0);
}

TEST_F(DeviceCatalogue, RecordsSpreadOverSeriesAreAllFound)
{
    // An empty-series joint sorts before the K and Q3 ones, with other
    // series between: every match is returned, never a neighbour.
    CDeviceSpecCatalogue mixed;
    // The set names just the container that these branch rows go to.
    CCatalogueSet set;
    set.deviceSpecs = &mixed;
    std::string text;
    // The length of the text so far becomes part of the model name, so the two K rows get
    // different names.
    for (const char* s : {"K", "", "Q3", "K", "N"})
        text += "" + std::string(s) + ",branch,Joint,J-" + s + std::to_string(text.size()) + ",ITEM_JOINT,50,3,0\r\n";
    ParseDeviceCatalogueText(text, set);
    const auto k = mixed.FindSpecsOfSeries("K", kSpecBranch);
    // The two K rows and the one without a series make 3; the Q3 and N rows must stay out.
    ASSERT_EQ(k.size(), 3u);
    for (const CDeviceSpec* s : k)
        EXPECT_TRUE(s->m_series.isEmpty() || s->m_series == QLatin1String("K"));
}

TEST_F(DeviceCatalogue, ModelInTextAndEmptyModels)
{
    // Both TAVK-P200B and TAVK-P200 are prefixes of this text, and the longer one must be
    // returned. The model has to stand at the very start, which is why the text with a leading x
    // below finds nothing.
    EXPECT_EQ(ModelOf(cat.FindByModelInText("TAVK-P200B and more")), QStringLiteral("TAVK-P200B"));
    EXPECT_EQ(ModelOf(cat.FindByModelInText("TAVK-P200 x")), QStringLiteral("TAVK-P200"));
    EXPECT_EQ(cat.FindByModelInText("xTAVK-P200"), nullptr);
    EXPECT_EQ(cat.FindByModelInText("tavk-p200"), nullptr); // case-sensitive

    // A row without a model name matches no text and no model.
    CDeviceSpecCatalogue empty;
    CCatalogueSet set;
    set.deviceSpecs = &empty;
    ParseDeviceCatalogueText("K,indoor,Wall mounted type,,ITEM_IDU6,50,3,0\r\n", set);
    // Makes sure the row was kept, so that the null answers below come from its empty name and not
    // from a missing record.
    ASSERT_EQ(empty.GetRecordCount(), 1);
    EXPECT_EQ(empty.FindByModelInText("anything"), nullptr);
    EXPECT_EQ(empty.FindByModelInText(""), nullptr);
    EXPECT_EQ(empty.FindByModel(""), nullptr);
}

TEST_F(DeviceCatalogue, ReleaseMarksAndPaletteQuestions)
{
    // The non-release list matches exactly; LF and LH outdoor and indoor records stay released.
    EXPECT_EQ(static_cast<const COutDoorSpec*>(cat.FindByModel("TAVK-P200B"))->m_released, 0);
    EXPECT_EQ(static_cast<const COutDoorSpec*>(cat.FindByModel("TAVF-P100"))->m_released, 1);
    EXPECT_EQ(static_cast<const COutDoorSpec*>(cat.FindByModel("TAVK-P250"))->m_released, 1); // "tavk-p250" listed
    EXPECT_EQ(CDeviceSpecCatalogue::IsReleased(cat.FindByModel("TAV-M4")), 0);
    EXPECT_EQ(CDeviceSpecCatalogue::IsReleased(cat.FindByModel("TAV-J1")), 1);
    EXPECT_EQ(cat.HasAvailableBranchBoxOfSeries("n"), 1);
    EXPECT_EQ(cat.HasAvailableBranchBoxOfSeries("K"), 0);
    CDeviceSpec* s8 = cat.FindByModel("TAV-S8");
    // The mark is set on the record itself, so later questions in this test see it too. The same
    // holds for TAV-B5, which answers for series N above but no longer after its own mark, so the
    // order of these steps matters.
    cat.MarkNotReleased(s8);
    EXPECT_EQ(CDeviceSpecCatalogue::IsReleased(s8), 0);
    CDeviceSpec* b5 = cat.FindByModel("TAV-B5");
    cat.MarkNotReleased(b5);
    EXPECT_EQ(CDeviceSpecCatalogue::IsReleased(b5), 0);
    // A null record must be accepted and ignored.
    cat.MarkNotReleased(nullptr);

    EXPECT_EQ(cat.HasAvailableSpecOfItemKind(ItemKeyToKind("ITEM_ODU1")), 1);
    EXPECT_EQ(cat.HasAvailableSpecOfItemKind(ItemKeyToKind("ITEM_DVMASTER")), 1); // TAV-M8
    {
        AreaScope area(QStringLiteral("Korea")); // TAV-M8 not offered, TAV-M4 not released
        EXPECT_EQ(cat.HasAvailableSpecOfItemKind(ItemKeyToKind("ITEM_DVMASTER")), 0);
        EXPECT_EQ(cat.HasAvailableSpecOfItemKind(ItemKeyToKind("ITEM_JOINT")), 1); // TAV-J2
    }
    EXPECT_EQ(cat.HasAvailableBranchBoxOfSeries("n"), 0); // TAV-B5 marked above
    EXPECT_EQ(cat.HasAvailableSpecOfItemKind(-1), 0);

    const int wall = ItemKeyToKind("ITEM_IDU6");
    EXPECT_EQ(cat.HasPackagedIndoorOfItemKind(wall), 1);                            // RTU-P25 has the flag
    // An answer of 1 does not prove that a matching unit exists. It also comes back when there is
    // no candidate, or when a list other than 3/50 is active; 0 needs candidates whose flags are
    // all off, as BranchBoxesAndPackagedIndoorsByFrequency checks.
    EXPECT_EQ(cat.HasPackagedIndoorOfItemKind(ItemKeyToKind("ITEM_IDU1")), 1);      // no candidate at all
    cat.SetRefrigerant(0);
    EXPECT_EQ(cat.HasPackagedIndoorOfItemKind(wall), 1);                            // not list 3-50
}

// The palette's kinds from one walk answer as the question of each kind
// does: every list, two areas, and after records stop being released.
TEST_F(DeviceCatalogue, AvailableKindsAnswerAsEachKindsQuestion)
{
    // Asks for the kinds from -1 to 255 in both ways. The sorted order is checked first because
    // binary_search gives reliable answers only on a sorted range.
    auto expectSameAnswers = [this](const char* step) {
        const std::vector<int> kinds = cat.AvailableItemKinds();
        EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << step;
        for (int kind = -1; kind <= 255; ++kind) {
            const bool listed = std::binary_search(kinds.begin(), kinds.end(), kind);
            EXPECT_EQ(listed, cat.HasAvailableSpecOfItemKind(kind) == 1)
                << step << " list " << cat.GetRefrigerant() << "/" << cat.GetFrequency() << " kind " << kind;
        }
    };
    // Refrigerant 1 selects no list, so for it the combined answer must be empty as well.
    for (const int refrigerant : {3, 0, 1})
        for (const int hz : {50, 60}) {
            cat.SetRefrigerant(refrigerant);
            cat.SetFrequency(hz);
            expectSameAnswers("default area");
            // Opened after the first check and closed at the end of the pass, so the next pass
            // starts without an area again.
            AreaScope area(QStringLiteral("Korea"));
            expectSameAnswers("Korea");
        }
    cat.SetRefrigerant(3);
    cat.SetFrequency(50);
    // Guards the last comparison: if no kind were available before the marking, the final step
    // would show nothing about released records.
    ASSERT_FALSE(cat.AvailableItemKinds().empty());
    // The list hands out const records, and the cast gives MarkNotReleased the changeable pointer
    // it takes. Marking changes the record and not the list, so the loop may run over the active
    // list meanwhile.
    for (const CDeviceSpec* s : *cat.GetActiveList())
        cat.MarkNotReleased(const_cast<CDeviceSpec*>(s));
    expectSameAnswers("released no more");
}

TEST(DeviceCatalogueEdges, BranchBoxesAndPackagedIndoorsByFrequency)
{
    CatalogueContainers c;
    // Columns 5 and 6 file the branch box under 0/60, while the indoor row below goes to 3/50. The
    // box question at 60 Hz looks in 3/60, which holds nothing here, so it must answer 0 although
    // the box exists.
    std::string text = CsvLine(53, {{0, "N"}, {1, "branchbox"}, {2, "Branch Box"}, {3, "B1"}, {4, "ITEM_BRANCHBOX"},
                                    {5, "60"}, {6, "0"}, {13, "1"}, {31, "1"}}) + "\r\n";
    // Candidates whose packaged-connection flags are all 0 answer 0.
    text += CsvLine(78, {{0, "DLV"}, {1, "indoor"}, {2, "Wall mounted type"}, {3, "D1"}, {4, "ITEM_IDU6"},
                         {5, "50"}, {6, "3"}, {28, "1"}, {66, "1"}, {77, "0"}}) + "\r\n";
    ParseDeviceCatalogueText(text, c.Set());
    AreaScope area(QStringLiteral("Europe"));
    c.devices.SetFrequency(60);
    EXPECT_EQ(c.devices.HasAvailableBranchBoxOfSeries("N"), 0); // 60 Hz reads list 3-60, whatever the refrigerant
    c.devices.SetFrequency(50);
    EXPECT_EQ(c.devices.HasPackagedIndoorOfItemKind(ItemKeyToKind("ITEM_IDU6")), 0);
}

TEST(DeviceCatalogueEdges, ACatalogueBeyondTheOldCapacitiesLoadsWhole)
{
    CatalogueContainers c;
    std::string text;
    // The last column takes just 97 different values, so about 31 outdoor records share each one
    // and sorting meets many ties.
    for (int i = 0; i < 3000; ++i)
        text += "K,outdoor,OD1,M" + std::to_string(i) + ",ITEM_ODU1,50,3,0,1,0," + std::to_string(i % 97) + "\n";
    for (int i = 0; i < 500; ++i)
        text += "K,indoor,Wall mounted type,R" + std::to_string(i) + ",ITEM_IDU6,60,0,0\n";
    ParseDeviceCatalogueText(text, c.Set());
    EXPECT_EQ(c.devices.GetList(3, 50)->size(), 3000u);
    EXPECT_EQ(c.devices.GetList(0, 60)->size(), 500u);
    // The last record of each block is looked up by name, since a fixed limit on the number of
    // records would lose the end of the block first.
    EXPECT_NE(c.devices.FindByModel("M2999"), nullptr);
    c.devices.SetRefrigerant(0);
    c.devices.SetFrequency(60);
    EXPECT_NE(c.devices.FindByModel("R499"), nullptr);
}

TEST(DeviceCatalogueEdges, EveryListIsInTheOrderOfSortingItAloneStably)
{
    // Records of every kind with few distinct keys, so that many tie and
    // must keep the order in which they were added, spread over the lists.
    const char* series[] = {"K", "k", "N", "", "DLV"};
    const char* types[] = {"Main", "Sub", "Wall mounted type", "Joint", "wall mounted type"};
    const char* models[] = {"TAV-P1", "TAV-P10", "TAV-P9", "tav-p1", "TAV'P1"};
    const char* refrigerants[] = {"3", "0", "2", ""};
    const char* frequencies[] = {"50", "60", "50/60"};
    CDeviceSpecCatalogue cat;
    // A fixed seed gives the same records on every run, so a failure can be repeated.
    unsigned seed = 12345;
    const auto pick = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of such a generator repeat after short periods.
        // The result lies between 0 and n - 1, so n must not be 0.
        return (seed >> 16) % n;
    };
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const unsigned kind = pick(6);
            // Column 1, the kind word, stays empty because the switch below chooses the record
            // type. The calls to pick stand inside braces, where C++ evaluates them from left to
            // right, so the drawn values do not depend on the compiler.
            const std::string line =
                CsvLine(140, {{0, series[pick(5)]}, {2, types[pick(5)]}, {3, models[pick(5)]}, {5, frequencies[pick(3)]},
                              {6, refrigerants[pick(4)]}, {8, kind == 0 ? "1" : "2"}, {10, pick(2) ? "3" : "4"},
                              {17, pick(2) ? "0" : "1"}, {112, pick(2) ? "5" : "6"}});
            const CCsvRow row{std::string_view(line)};
            DeviceSpecPtr spec;
            switch (kind) {
            case 0: spec.reset(new COutDoorSpec(row)); break;
            case 1: spec.reset(new CInDoorSpec(row)); break;
            case 2: spec.reset(new CBranchSpec(row)); break;
            case 3: spec.reset(new CDVcontrollerParentSpec(row)); break;
            case 4: spec.reset(new CDVcontrollerSlaveSpec(row)); break;
            default: spec.reset(new CBranchBoxSpec(row)); break;
            }
            // Both texts are copied before the call. Arguments may be evaluated in either order,
            // so reading them from spec beside std::move(spec) could reach a record that has
            // already been handed over.
            const QString refrigerant = spec->m_refrigerant;
            const QString frequency = spec->m_frequency;
            cat.AddSpec(refrigerant, frequency, std::move(spec));
        }
    };
    const auto sortAndCheck = [&cat] {
        std::vector<CDeviceSpecCatalogue::SpecList> expected;
        for (int r : {3, 0})
            for (int hz : {50, 60}) {
                // This is a copy, so the catalogue's own list keeps its order until SortAll runs.
                CDeviceSpecCatalogue::SpecList list = *cat.GetList(r, hz);
                // The expected order must be worked out before SortAll. Taken from a list that is
                // already sorted, it could no longer show whether tied records had kept their
                // earlier order.
                std::stable_sort(list.begin(), list.end(),
                                 [](const CDeviceSpec* a, const CDeviceSpec* b) { return CompareDeviceSpecs(a, b) < 0; });
                expected.push_back(list);
            }
        cat.SortAll();
        // Steps through the expected lists in the order in which they were stored, so both pairs
        // of loops must name the lists in the same sequence.
        size_t k = 0;
        for (int r : {3, 0})
            for (int hz : {50, 60})
                EXPECT_EQ(*cat.GetList(r, hz), expected[k++]) << r << "/" << hz;
    };
    add(400);
    sortAndCheck();
    add(150); // added after a sort, as a second load would
    // The lists now mix records sorted before with new ones, and ties must keep the order the
    // lists have at this moment.
    sortAndCheck();
    // The 400 and 150 records are still there after both sorts, with none lost or counted twice
    // for standing in several lists.
    EXPECT_EQ(cat.GetRecordCount(), 550);
}
