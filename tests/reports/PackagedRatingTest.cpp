// The one rated figure of a unit of the packaged series (TU, GUHU, DLV) in
// every file: what the library answers, the system CSV, the proposal's unit
// line and the load file, built on the reference catalogue and its tables.
// Expected figures from the catalogue rows by hand:
// - TU TAZL-ZRP100VKA, distribution pipe BQT-D2-S, two ROLA-P50VKM: the
//   rating table has no row for the pair, so each unit is rated alone by its
//   own record, 5.6 / 6.3 kW;
// - GUHU GUZ-GE25VA with ROLA-P25VGA: the pair's row, 2.5 / 3.2 kW (the unit
//   alone 2.8 / 3.2);
// - DLV TAVM-P50VHA-T with two ROLA-P25VKA-E: the multi row 25 + 25 gives
//   each 2.5 / 3.0 kW (alone 2.8 / 3.2);
// - DLV TAVM-P50VHA-T with two ROLA-P35VKA-E: no row 35 + 35, each rated
//   alone 3.5 / 4.0 kW.
#include <QTemporaryDir>

#include "calclib/interface/Corvalis.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/TextFile.h"
#include "model/Device.h"
#include "model/ReferenceCatalogue.h"
#include "reports/ProposalCSVGenerator.h"
#include "support/AmericanRatings.h"
#include "support/HangDevice.h"
#include "systems/SystemTestSupport.h"

namespace {

constexpr int kIndoorKind = 12;
constexpr int kDistribution2 = 49;

class CsvText : public CTextFile {
public:
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};

struct PackagedCase {
    const char* type;
    const char* outdoor;
    const char* hub; // distribution pipe between outdoor unit and units, or ""
    const char* unit;
    int units; // as many as the outdoor unit has places for
    int kind;         // 1 the pair's rating, 2 the unit's own
    const char* cooling;
    const char* heating;
};

const PackagedCase kCases[] = {
    {"TU", "TAZL-ZRP100VKA", "BQT-D2-S", "ROLA-P50VKM", 2, 2, "5.60", "6.30"},
    {"GUHU", "GUZ-GE25VA", "", "ROLA-P25VGA", 1, 1, "2.50", "3.20"},
    {"DLV", "TAVM-P50VHA-T", "", "ROLA-P25VKA-E", 2, 1, "2.50", "3.00"},
    {"DLV", "TAVM-P50VHA-T", "", "ROLA-P35VKA-E", 2, 2, "3.50", "4.00"},
};

const char* const kSettings[] = {"unit_cal", "unit_btu", "unit_celsius", "capacitycorrect", "plan_select",
                                 "plan_path"};

class PackagedRating : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        ASSERT_TRUE(m_suite.isValid());
        m_oldSuite = QuorPaths::SuiteDir();
        m_oldHz = s_app->GetDeviceSpecCatalogue()->GetFrequency();
        QuorPaths::SetSuiteDir(m_suite.filePath(QStringLiteral("Ombrelis")));
        for (const char* s : kSettings)
            Clear(s);
        // No proposal data folder of the machine serves.
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_select"), 1);
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_path"),
                                               m_suite.filePath(QStringLiteral("none")));
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QStringLiteral("Europe"));
    }
    void TearDown() override
    {
        s_app->GetDeviceSpecCatalogue()->SetFrequency(m_oldHz);
        for (const char* s : kSettings)
            Clear(s);
        QuorPaths::SetSuiteDir(m_oldSuite);
        ReferenceCatalogueTest::TearDown();
    }
    static void Clear(const char* name)
    {
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
    }

    // The case's system, its units named by the case's number, recalculated.
    CSystem* Build(const PackagedCase& c, int number) { return Build(c, number, 0); }
    template <class Case>
    CSystem* Build(const Case& c, int number, int ul)
    {
        CSystem* s = AddSystem(c.type, c.outdoor);
        s->SetName(QStringLiteral("S%1").arg(number));
        s->SetUlFlag(ul);
        if (s->GetNetworkFlag() < 0)
            s->SetNetworkFlag(1);
        CDevice* at = s->GetRoot();
        if (*c.hub)
            at = HangDevice(at, 0, kDistribution2, QString::fromLatin1(c.hub));
        for (int i = 0; i < c.units; ++i) {
            auto* u = static_cast<CIndoorDevice*>(HangDevice(at, i, kIndoorKind, QString::fromLatin1(c.unit)));
            auto* a = static_cast<CIndoorAttribute*>(u->Attribute());
            a->SetAreaName(QStringLiteral("R%1%2").arg(number).arg(i));
            a->SetDescription(QStringLiteral("Room %1").arg(number));
        }
        systest::RecordingView view(m_doc.get());
        s->AttachView(&view);
        s->Recalculate(nullptr, 0);
        s->AttachView(nullptr);
        return s;
    }

    QString Work(const char* name) const
    {
        return m_suite.filePath(QStringLiteral("Ombrelis/work/")) + QString::fromLatin1(name);
    }
    // The lines of the project's load file, the generator made ready to
    // write the proposal's unit lines.
    QStringList WriteLoadFile(CProposalCSVGenerator& g)
    {
        EXPECT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
        g.m_doc = m_doc.get();
        g.ReadUnitChoices();
        g.m_capacityCorrect = true;
        QFile f(Work("temp2.csv"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')) : QStringList();
    }
    static void Set(const char* name, int value)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
    }
    static void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }

    CScriptedUi m_ui;
    QTemporaryDir m_suite;
    QString m_oldSuite;
    int m_oldHz = 50;
};

QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The fields of the unit's line in the system's CSV (the whole text when it
// has none); its comments go to comments.
QStringList SystemCsvUnitFields(CSystem* s, const char* unit, QStringList* comments)
{
    CsvText csv;
    OutputCSV(s->GetRoot(), &csv, QStringLiteral("CC-1"), comments, nullptr);
    const QString line =
        csv.m_text.split(QLatin1Char('\n')).filter(QStringLiteral("<Indoor Unit>,%1,").arg(QLatin1String(unit))).value(0);
    return line.isEmpty() ? QStringList{csv.m_text} : line.split(QLatin1Char(','));
}

// The tab-separated fields of the unit's line in the proposal.
QStringList ProposalUnitFields(CProposalCSVGenerator& g, CDevice* unit)
{
    CsvText proposal;
    g.WriteIndoorRow(proposal, unit);
    return proposal.m_text.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
}

TEST_F(PackagedRating, OneRatedFigureInEveryFileNeverAZero)
{
    std::vector<CSystem*> systems;
    for (size_t i = 0; i < std::size(kCases); ++i)
        systems.push_back(Build(kCases[i], int(i)));

    CProposalCSVGenerator g;
    const QStringList load = WriteLoadFile(g);

    for (size_t i = 0; i < std::size(kCases); ++i) {
        const PackagedCase& c = kCases[i];
        SCOPED_TRACE(std::string(c.type) + " " + c.unit);
        CSystem* s = systems[i];
        ASSERT_EQ(s->GetIndoorBoxCount(), c.units);
        CDevice* unit = s->GetIndoorBoxUnit(0);

        // The library's answer.
        double cool = -1.0, heat = -1.0;
        EXPECT_EQ(GetIndoorRatedCapacity(s->GetRoot(), unit, &cool, &heat), c.kind);
        EXPECT_EQ(QString::asprintf("%.2f", cool), QLatin1String(c.cooling));
        EXPECT_EQ(QString::asprintf("%.2f", heat), QLatin1String(c.heating));

        // The system CSV: rated cooling and heating are fields 5 and 9 of
        // the unit's line; a unit rated alone is named so in a comment.
        QStringList comments;
        const QStringList line = SystemCsvUnitFields(s, c.unit, &comments);
        ASSERT_GT(line.size(), 8) << line.join(',').toStdString();
        EXPECT_EQ(line[4], QLatin1String(c.cooling));
        EXPECT_EQ(line[8], QLatin1String(c.heating));
        const QString alone = QStringLiteral("S%1:%2 is rated as the unit alone: no rating for it with %3.")
                                  .arg(i)
                                  .arg(QLatin1String(c.unit), QLatin1String(c.outdoor));
        EXPECT_EQ(comments.contains(alone), c.kind == 2) << comments.join('|').toStdString();
        EXPECT_EQ(comments.filter(QStringLiteral("rated as the unit alone")).size(), c.kind == 2 ? 1 : 0);

        // The proposal's unit line: rated cooling and heating in fields 12
        // and 13.
        const QStringList fields = ProposalUnitFields(g, unit);
        ASSERT_GT(fields.size(), 13) << fields.join('\t').toStdString();
        EXPECT_EQ(fields[11], QLatin1String(c.cooling));
        EXPECT_EQ(fields[12], QLatin1String(c.heating));

        // The load file: the unit's line, rated cooling and heating after
        // the model.
        const QString ref = QStringLiteral("\"R%1%2\",\"%3\",").arg(i).arg(0).arg(QLatin1String(c.unit));
        const QString row = load.filter(ref).value(0);
        ASSERT_FALSE(row.isEmpty()) << load.join('\n').toStdString();
        EXPECT_TRUE(row.contains(ref + QLatin1String(c.cooling) + QLatin1Char(',') + QLatin1String(c.heating) +
                                 QLatin1Char(',')))
            << row.toStdString();
    }
}

// A UL system in a region that offers UL units rates in the tables' whole
// BTU/h. Every such rating of the shipped data prints as that figure in the
// system CSV, the proposal's unit line and the load file, in each region
// that sells the models; under kcal/h as BTU/h x 860 / 3412. The library
// keeps ratings in kW, so each figure makes a round trip on its way there.
TEST_F(PackagedRating, AmericanRatingsPrintTheTablesOwnFigure)
{
    const struct {
        const char* area;
        const char* setting;
        bool usa;
    } passes[] = {
        {"USA (UL)", "unit_btu", true},
        {"USA (UL & non UL)", "unit_btu", true},
        {"Brazil", "unit_btu", false},
        {"USA (UL)", "unit_cal", true},
        {"Brazil", "unit_cal", false},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(std::string(pass.area) + " " + pass.setting);
        const bool btu = std::string(pass.setting) == "unit_btu";
        // A project of its own per region: the region decides which models exist.
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        s_app->SetActiveProjectDoc(m_doc.get());
        SetArea(pass.area);
        s_app->GetDeviceSpecCatalogue()->SetFrequency(pass.usa ? 60 : 50);
        Clear("unit_btu");
        Clear("unit_cal");
        Set(pass.setting, 1);
        std::vector<const AmericanRating*> cases;
        std::vector<CSystem*> systems;
        for (const AmericanRating& c : kAmericanRatings) {
            if (c.usa != pass.usa)
                continue;
            systems.push_back(Build(c, int(cases.size()), 1));
            cases.push_back(&c);
        }

        CProposalCSVGenerator g;
        const QStringList load = WriteLoadFile(g);

        for (size_t i = 0; i < cases.size(); ++i) {
            const AmericanRating& c = *cases[i];
            SCOPED_TRACE(std::string(c.outdoor) + " " + c.unit);
            CSystem* s = systems[i];
            ASSERT_EQ(s->GetIndoorBoxCount(), c.units);
            CDevice* unit = s->GetIndoorBoxUnit(0);
            double cool = 0.0, heat = 0.0;
            ASSERT_EQ(GetIndoorRatedCapacity(s->GetRoot(), unit, &cool, &heat), c.kind);

            // The system CSV prints two decimals, the proposal and the load
            // file whole numbers.
            auto shown = [&](int figure, const char* format) {
                return QString::asprintf(format, btu ? double(figure) : figure * 860.0 / 3412.0);
            };
            QStringList comments;
            const QStringList line = SystemCsvUnitFields(s, c.unit, &comments);
            ASSERT_GT(line.size(), 8) << line.join(',').toStdString();
            EXPECT_EQ(line[4], shown(c.cooling, "%.2f"));
            EXPECT_EQ(line[8], shown(c.heating, "%.2f"));

            const QStringList fields = ProposalUnitFields(g, unit);
            ASSERT_GT(fields.size(), 13) << fields.join('\t').toStdString();
            EXPECT_EQ(fields[11], shown(c.cooling, "%.0f"));
            EXPECT_EQ(fields[12], shown(c.heating, "%.0f"));

            const QString ref = QStringLiteral("\"R%1%2\",\"%3\",").arg(i).arg(0).arg(QLatin1String(c.unit));
            const QString row = load.filter(ref).value(0);
            ASSERT_FALSE(row.isEmpty()) << load.join('\n').toStdString();
            const QString expected = ref + shown(c.cooling, "%.0f") + QLatin1Char(',') + shown(c.heating, "%.0f") +
                                     QLatin1Char(',');
            EXPECT_TRUE(row.contains(expected)) << row.toStdString() << "\n" << expected.toStdString();
        }
    }
}

// A TU unit on a distribution pipe has no sensible share (the tables give
// none): the screen and the proposal show none, and the load file's actual
// sensible field is empty where it printed 0.00.
TEST_F(PackagedRating, LoadFileShowsNoSensibleWhereTheTablesGiveNone)
{
    CSystem* s = Build(kCases[0], 0);
    CDevice* unit = s->GetIndoorBoxUnit(0);
    ASSERT_TRUE(unit->m_dwCalcFlags & CDevice::kCalcNoSensibleText);
    const double cooling = unit->GetAttribute()->m_dCoolingCapacity;
    const double heating = unit->GetAttribute()->m_dHeatingCapacity;
    ASSERT_GT(cooling, 0.0);

    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    const QString row =
        ReadText(Work("temp2.csv")).split(QLatin1Char('\n')).filter(QStringLiteral("\"R00\",")).value(0);
    // Rated cooling, rated heating, then actual cooling, sensible, heating.
    const QString expected = QStringLiteral("\"R00\",\"ROLA-P50VKM\",5.60,6.30,%1,,%2,")
                                 .arg(QString::asprintf("%.2f", cooling), QString::asprintf("%.2f", heating));
    EXPECT_TRUE(row.contains(expected)) << row.toStdString() << "\n" << expected.toStdString();
}

} // namespace
