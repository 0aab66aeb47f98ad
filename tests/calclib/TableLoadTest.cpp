/*
 * Checks that loading tables on several threads looks to the caller like loading them one after
 * another. Made-up loaders first pin down the order in which LoadInOrder lets messages, exits and
 * exceptions out; damaged and missing fixture files then put the same question to
 * CCorvalisApp::InitInstance, and the last test compares look-ups in the shipped tables. OutcomeOf
 * turns a run into a value that can be compared, and Flags forces an awkward finishing order, so
 * the results do not hang on chance timing. The flags and loaders live in the test body and must
 * outlast the LoadInOrder call that uses them.
 */
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/interface/TableLoadPool.h"
#include "framework/ScriptedUi.h"
#include "CalclibFixture.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// How a load ended for the calling thread: what it showed, the exit code it
// asked for (0 for none), and the text of what it threw.
struct Outcome {
    QStringList messages;
    int exitCode = 0;
    std::string thrown;
    // Compares member by member, so the messages must agree in number, text and order.
    bool operator==(const Outcome&) const = default;
};
// GoogleTest finds this through the namespace of Outcome and uses it to print both sides of a
// failed EXPECT_EQ.
void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "messages {" << o.messages.join(QStringLiteral(" | ")).toStdString() << "} exit " << o.exitCode
        << " thrown '" << o.thrown << "'";
}

template <class Load>
Outcome OutcomeOf(Load load)
{
    // Has to exist before the load runs, as the messages are read back from it afterwards.
    CScriptedUi ui;
    Outcome o;
    try {
        load();
    } catch (const CExitRequest& e) {
        // An exit request arrives here as an exception. Types other than this one and
        // std::runtime_error are not caught and fail the test.
        o.exitCode = e.m_code;
    } catch (const std::runtime_error& e) {
        o.thrown = e.what();
    }
    // Done after the try block, so messages shown before an exit or exception are part of the
    // outcome too.
    for (const CScriptedUi::Message& m : ui.messages)
        o.messages << m.text;
    return o;
}

// Finishing flags the loaders of a test set and wait for.
class Flags {
public:
    explicit Flags(std::size_t n) : m_set(n, false) {}
    void Set(std::size_t i)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            // std::vector<bool> packs its flags into shared words, so even threads setting
            // different flags need the lock.
            m_set[i] = true;
        }
        // Wakes all waiters because one condition variable serves every flag: a single wake-up
        // could go to a thread waiting for another flag.
        m_changed.notify_all();
    }
    void WaitFor(std::size_t i)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        // The condition is tested before sleeping and after each wake-up, so a flag set earlier
        // does not block and a wake-up meant for another flag is ignored.
        m_changed.wait(hold, [&] { return bool(m_set[i]); });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<bool> m_set;
};

enum class End { Return, Exit, Throw };

// Four loaders that each show their name and then end as told. On a pool
// each waits until the next one has finished, so they finish last first:
// what comes out must still follow their order, and stop at the first
// exit or exception in it.
TEST(TableLoadInOrder, MessagesExitsAndExceptionsComeOutInTheLoadersOrder)
{
    struct Case {
        std::vector<End> ends;
        Outcome expected;
        // Which loaders are reset on the pool: those after the one that ended the load, as they
        // have already run there. With Return, Exit, Throw, Exit, loader 1 ends the load with code
        // 11, so 2 and 3 are reset although both finished before it.
        std::vector<bool> reset;
    } cases[] = {
        {{End::Return, End::Return, End::Return, End::Return}, {{S("L0"), S("L1"), S("L2"), S("L3")}, 0, ""},
         {false, false, false, false}},
        {{End::Return, End::Exit, End::Throw, End::Exit}, {{S("L0"), S("L1")}, 11, ""}, {false, false, true, true}},
        {{End::Return, End::Throw, End::Exit, End::Return}, {{S("L0"), S("L1")}, 0, "L1"},
         {false, false, true, true}},
        {{End::Exit, End::Return, End::Return, End::Throw}, {{S("L0")}, 10, ""}, {false, true, true, true}},
        {{End::Return, End::Return, End::Return, End::Throw}, {{S("L0"), S("L1"), S("L2"), S("L3")}, 0, "L3"},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // One thread gives the plain order to compare with. Four lets all four loaders be under
        // way at once, which they need, since the first three block until a later one has
        // finished.
        for (const unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(threads);
            Flags finished(c.ends.size() + 1);
            // The extra flag past the last loader is set in advance: loader 3 waits for flag 4 and
            // so can go first, releasing 2, then 1, then 0.
            finished.Set(c.ends.size());
            std::vector<bool> reset(c.ends.size(), false);
            std::deque<CTableLoader> loaders;
            for (std::size_t i = 0; i < c.ends.size(); ++i) {
                CTableLoader& l = loaders.emplace_back();
                // The index and the ending are copied because the job runs after this loop has
                // moved on; the flags are shared by reference.
                l.job.run = [&, i, end = c.ends[i]] {
                    // Without a pool the loaders run in turn on one thread, where waiting for a
                    // later one would block forever.
                    if (CTableLoadPool::OfThisThread())
                        finished.WaitFor(i + 1);
                    const QString name = QStringLiteral("L%1").arg(i);
                    QuorMessageBox(name);
                    // Set before the exit or throw below; otherwise a loader that ends that way
                    // would leave the one before it waiting for good.
                    finished.Set(i);
                    // The code tells which loader's exit came out: 10 for loader 0, 11 for loader
                    // 1.
                    if (end == End::Exit)
                        QuorExit(10 + int(i));
                    if (end == End::Throw)
                        throw std::runtime_error(name.toStdString());
                };
                l.reset = [&reset, i] { reset[i] = true; };
            }
            EXPECT_EQ(OutcomeOf([&] { LoadInOrder(loaders, QString(), threads); }), c.expected);
            // On one thread the loaders after the end have not run, so there is nothing to reset.
            // The vector is read without a lock, which relies on the resets being over when
            // LoadInOrder returns or throws.
            EXPECT_EQ(reset, threads == 1 ? std::vector<bool>(c.ends.size(), false) : c.reset);
        }
    }
}

// A loader hands a part ahead to another thread: the part's messages and
// end come out where the loader takes it, after what the loader showed
// first; a part the loader never takes shows nothing and ends nothing.
TEST(TableLoadInOrder, APartHandedAheadComesOutWhereItsLoaderTakesIt)
{
    struct Case {
        // Whether the loader calls Take. If it does not, the part's exit or exception must vanish
        // and the next loader still shows its message.
        bool taken;
        End partEnd;
        Outcome expected;
    } cases[] = {
        {true, End::Return, {{S("own"), S("part"), S("taken"), S("next")}, 0, ""}},
        {true, End::Exit, {{S("own"), S("part")}, 7, ""}},
        {true, End::Throw, {{S("own"), S("part")}, 0, "part"}},
        {false, End::Exit, {{S("own"), S("next")}, 0, ""}},
        {false, End::Throw, {{S("own"), S("next")}, 0, ""}},
    };
    for (const Case& c : cases) {
        for (const unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(threads);
            Flags started(1);
            std::deque<CTableLoader> loaders;
            CTableLoader& first = loaders.emplace_back();
            first.job.run = [&] {
                CLoadAhead part([&] {
                    // Comes first in the part, so the waiting loader is released even when the
                    // part then exits or throws.
                    started.Set(0);
                    QuorMessageBox(S("part"));
                    if (c.partEnd == End::Exit)
                        QuorExit(7);
                    if (c.partEnd == End::Throw)
                        throw std::runtime_error("part");
                    // This is the value Take hands back, and "taken" is shown on the strength of
                    // it.
                    return true;
                });
                // Waiting here makes sure the part has begun before "own" is shown, so "own"
                // coming out first cannot be down to the part starting late.
                if (CTableLoadPool::OfThisThread())
                    started.WaitFor(0); // the part runs on another thread meanwhile
                QuorMessageBox(S("own"));
                // The part's end comes out of Take. With an exit of 7 the outcome is "own", "part"
                // and code 7: "taken" is skipped, and so is the message of the next loader.
                if (c.taken && part.Take())
                    QuorMessageBox(S("taken"));
            };
            first.reset = [] {};
            CTableLoader& next = loaders.emplace_back();
            next.job.run = [] { QuorMessageBox(S("next")); };
            // Must be callable: when the first loader ends the load on the pool, the loader after
            // it is reset.
            next.reset = [] {};
            EXPECT_EQ(OutcomeOf([&] { LoadInOrder(loaders, QString(), threads); }), c.expected);
        }
    }
}

// The fixture tables with some damaged (not decryptable) or missing: the
// threaded load reports as the loaders one after another do, and a
// loader's end leaves the tables after it unloaded.
TEST(CorvalisAppLoad, DamagedAndMissingTablesReportAsOneLoaderAfterAnother)
{
    struct Case {
        // File names without their ENC_ prefix. A damaged file ends the load with exit code 1,
        // while a missing one is reported and the later loaders still go on.
        std::vector<const char*> damaged;
        std::vector<const char*> missing;
        Outcome expected;
        bool kFactorsLoaded; // the sixth loader's table
    } cases[] = {
        // The second large file of the fourth loader, read on another thread.
        {{"h.csv"}, {"ikeichart.csv"}, {{S("Failed to decrypt.\n\nENC_h.csv")}, 1, ""}, false},
        // Its first file missing: the loader stops before the damaged one.
        {{"h.csv"},
         {"g.csv", "ikeichart.csv"},
         {{S("Read Error :ENC_g.csv\n "), S("Read Error :ENC_ikeichart.csv\n ")}, 0, ""},
         true},
        {{"b.csv"}, {"c.csv"}, {{S("Failed to decrypt.\n\nENC_b.csv")}, 1, ""}, false},
        // The last and smallest table ends the load after the first loader's report.
        {{"ikeichart.csv"},
         {"a.csv"},
         {{S("Read Error :ENC_a.csv\n "), S("Failed to decrypt.\n\nENC_ikeichart.csv")}, 1, ""},
         true},
        {{"k.csv"}, {"e.csv"}, {{S("Read Error :ENC_e.csv\n "), S("Failed to decrypt.\n\nENC_k.csv")}, 1, ""}, false},
    };
    for (const Case& c : cases) {
        CCalclibFolder folder;
        folder.PutAllFixtures();
        // Overwrites files put there just before, so it has to follow PutAllFixtures.
        for (const char* name : c.damaged)
            folder.PutRaw(QStringLiteral("ENC_") + S(name), "not a cipher text");
        for (const char* name : c.missing)
            ASSERT_TRUE(QFile::remove(folder.Path() + QStringLiteral("/ENC_") + S(name)));
        CCorvalisApp app;
        EXPECT_EQ(OutcomeOf([&] { app.InitInstance(folder.Path()); }), c.expected);
        // Values of the fixture tables, loaded or not.
        EXPECT_DOUBLE_EQ(app.m_kFactorTable.GetFactor(S("TAVK-P200"), -5, 50), c.kFactorsLoaded ? 0.90 : 0.0);
        int flag = 0;
        // This is the second loader's table, so it keeps its values when a later loader ends the
        // load. Wrapping "c.csv" in std::string compares the text instead of two pointers.
        EXPECT_DOUBLE_EQ(app.m_indoorCapacityFactorTable.GetCoolFactor(S("TAVK-P200"), 150, 0, flag),
                         c.missing[0] == std::string("c.csv") ? 0.0 : 25.0);
    }
}

// The tables one loader after another on this thread, in the library's order.
void LoadOneAfterAnother(CCorvalisApp& app, const QString& folder)
{
    // Each Load finishes before the next begins, which makes this the reference for the threaded
    // load.
    app.m_capacityTempFactorTable.Load(folder);
    app.m_indoorCapacityFactorTable.Load(folder);
    app.m_indoorInputFactorTable.Load(folder);
    app.m_inputTempFactorTable.Load(folder);
    app.m_pipeFactorTable.Load(folder);
    app.m_kFactorTable.Load(folder);
    app.m_firstBranchTable.Load(folder);
    app.m_diameterForBranchTable.Load(folder);
    app.m_refrigerantChargeTable.Load(folder);
    app.m_restrictPipeTable.Load(folder);
    app.m_capacityCorrectionTable.Load(folder);
    app.m_inputCorrectionTable.Load(folder);
    app.m_waterDropTable.Load(folder);
    app.m_dlvMultiTable.Load(folder);
    app.m_ratingDataTable.Load(folder);
    app.m_humidityFactorTable.Load(folder);
    app.m_doasTable.Load(folder);
    app.m_ikeiChartTable.Load(folder);
}

// Every name of the shipped tables' text fields: the models the look-ups are asked for.
std::vector<QString> ShippedNames()
{
    // A set, so a name that occurs in several rows or files is asked for once.
    std::set<QString> names;
    const QDir shipped(FixturePath(QStringLiteral("../../data/calclib")));
    for (const QString& file : shipped.entryList({QStringLiteral("*.csv")})) {
        QFile f(shipped.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Fields count as names if they hold a hyphen. That lets in negative numbers too, which
        // merely add look-ups; trimming drops the carriage return at a line's end.
        for (const QByteArray& line : f.readAll().split('\n'))
            for (const QByteArray& field : line.split(','))
                if (field.contains('-'))
                    names.insert(QString::fromLatin1(field.trimmed()));
    }
    // The empty name is asked for as well, since look-ups can treat it differently from a model
    // that is not found.
    names.insert(QString());
    return {names.begin(), names.end()};
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// values. The space after each number keeps neighbours from running together.
QString Answers(std::initializer_list<double> values)
{
    QString text;
    for (const double v : values)
        text += QString::number(v, 'g', 17) + QLatin1Char(' ');
    return text;
}

// The shipped tables loaded on several threads hold what they hold loaded
// one after another: every look-up, for every name the tables carry, answers
// the same to the last bit.
TEST(CorvalisAppLoad, TheShippedTablesHoldTheSameAsLoadedOneAfterAnother)
{
    const QString folder = CatalogueFolder(QString());
    // Stops the test here if the tables are absent, as two empty applications would agree on
    // everything.
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/ENC_h.csv")));
    CScriptedUi ui;
    CCorvalisApp threaded;
    threaded.InitInstance(folder);
    CCorvalisApp inTurn;
    LoadOneAfterAnother(inTurn, folder);
    // Covers both loads: neither the threaded nor the serial one may report anything.
    EXPECT_TRUE(ui.messages.empty());

    using LookUp = std::function<QString(const CCorvalisApp&, const QString&)>;
    // Each entry gathers several look-ups into one text, so the same function can be put to the
    // threaded, the serial and the unloaded application.
    const struct {
        const char* table;
        LookUp answers;
    } cases[] = {
        {"capacity temperature", [](const CCorvalisApp& a, const QString& m) {
             const CCapacityTempFactorTable& t = a.m_capacityTempFactorTable;
             return Answers({t.GetCoolFactor(m, 19, 35, 0, false, 0), t.GetCoolFactor(m, 22, 43, 0, true, 0),
                             t.GetHeatFactor(m, 20, 7, 0, false, 0), t.GetHeatFactor(m, 20, -15, 0, true, 1),
                             t.GetAllFreshCoolFactor(33, 27)});
         }},
        {"input temperature", [](const CCorvalisApp& a, const QString& m) {
             const CInputTempFactorTable& t = a.m_inputTempFactorTable;
             return Answers({t.GetCoolFactor(m, 19, 35, 0, false, 0), t.GetCoolFactor(m, 16, 10, 0, true, 0),
                             t.GetHeatFactor(m, 20, 7, 0, false, 0), t.GetHeatFactor(m, 15, -10, 0, true, 1),
                             t.GetAllFreshCoolFactor(m, 33, 27, 0, 0), t.GetAllFreshHeatFactor(m, 0, 20, 0, 0)});
         }},
        {"indoor factors", [](const CCorvalisApp& a, const QString& m) {
             // Starting at -1 shows whether a look-up wrote its flag, and the flags are compared
             // along with the factors.
             int f1 = -1, f2 = -1, f3 = -1, f4 = -1;
             // The elements of a braced list are evaluated from left to right, so the flags at its
             // end are read after the look-ups have set them.
             return Answers({a.m_indoorCapacityFactorTable.GetCoolFactor(m, 250, 0, f1),
                             a.m_indoorCapacityFactorTable.GetHeatFactor(m, 250, 0, f2),
                             a.m_indoorInputFactorTable.GetCoolFactor(m, 250, 0, f3),
                             a.m_indoorInputFactorTable.GetHeatFactor(m, 250, 0, f4), double(f1), double(f2),
                             double(f3), double(f4)});
         }},
        {"pipes, k and water", [](const CCorvalisApp& a, const QString& m) {
             const CPipeFactorTable& p = a.m_pipeFactorTable;
             return Answers({p.GetCoolFactor(m, 100, 60, 0), p.GetHeatFactor(m, 100, 60, 0),
                             p.GetCoolWaterFactor(m, 5, 0), p.GetHeatWaterFactor(m, 5, 0),
                             a.m_kFactorTable.GetFactor(m, 0, 0), a.m_waterDropTable.GetPressureDrop(m, 3, 0)});
         }},
        {"corrections", [](const CCorvalisApp& a, const QString& m) {
             std::vector<double> v;
             // The casts to the common base give the list a single element type, so both
             // correction tables go through the same calls.
             for (const CCorrectionTable* t :
                  {static_cast<const CCorrectionTable*>(&a.m_capacityCorrectionTable),
                   static_cast<const CCorrectionTable*>(&a.m_inputCorrectionTable)})
                 for (const double x : {15.0, 27.0})
                     v.insert(v.end(), {t->GetCoolAirFactor(m, x, 0), t->GetHeatAirFactor(m, x, 0),
                                        t->GetCoolWaterTempFactor(m, x, 0, 0), t->GetHeatWaterTempFactor(m, x, 0, 0),
                                        t->GetCoolWaterVolumeFactor(m, x, 0), t->GetHeatWaterVolumeFactor(m, x, 0),
                                        t->GetCoolRowaFactor(m, 30, x, 0, 0), t->GetHeatRowaFactor(m, 30, x, 0, 0)});
             QString text;
             for (const double d : v)
                 text += Answers({d});
             return text;
         }},
        {"charges and restrictions", [](const CCorvalisApp& a, const QString& m) {
             const CRefrigerantChargeTable& r = a.m_refrigerantChargeTable;
             const CRestrictPipeTable& p = a.m_restrictPipeTable;
             // Zeroed so that a look-up that finds no row still leaves defined values to compare.
             double l1 = 0, l2 = 0, l3 = 0, h1 = 0, h2 = 0, h3 = 0;
             int kind = 0;
             // Called ahead of the list below, which reads both the result and the values filled
             // in through the pointers.
             const bool limit = p.FindLimitRow(200, m, &l1, &l2, &l3);
             const bool high = p.FindHeightRow(m, &kind, &h1, &h2, &h3);
             return Answers({r.GetFactoryCharge(m), r.GetMaxTotalCharge(m, 200, 0, 0, 0), r.GetChargeByName(m),
                             r.GetLengthBandCharge(m, 50), p.GetLimitValue(300, m), p.GetTotalValue(90, m),
                             double(limit), l1, l2, l3, double(high), double(kind), h1, h2, h3});
         }},
        {"branches, charts, multi and rating", [](const CCorvalisApp& a, const QString& m) {
             double first = 0, second = 0, third = 0, chart = 0, combination = 0, maxRow = 0;
             const bool pipes = a.m_diameterForBranchTable.GetMainPipeDiameters(300, 80, first, second, third, m);
             const int row = a.m_ikeiChartTable.FindOutdoorRow(304, 0, 200, 9.52, m, &chart);
             const int codes[1] = {22};
             CDlvMultiRow multi;
             const bool tenzaro = a.m_dlvMultiTable.FindTenzaroRow(m, 1, codes, &multi);
             const bool combined = a.m_ratingDataTable.GetCombinationValue(m, m, combination);
             const bool rated = a.m_ratingDataTable.GetMaxRowValue(m, maxRow);
             // The multi row is read only if it was found; otherwise 0.0 takes its place in the
             // text.
             return a.m_firstBranchTable.GetFirstJointModel(1, 100, 0, 80, m)
                    + QString::number(a.m_firstBranchTable.GetTwinningKitCount(m))
                    + Answers({double(pipes), first, second, third, double(row), chart, double(tenzaro),
                               tenzaro ? multi.cooling[0] : 0.0, double(combined), combination, double(rated), maxRow,
                               a.m_ratingDataTable.GetCoolCurveValue(m, 19, 35),
                               a.m_ratingDataTable.GetHeatCurveValue(m, 20, 7),
                               a.m_humidityFactorTable.GetFactor(m, 21, 0.5, 50),
                               a.m_doasTable.GetCoolCapacityFactor(m, 14, 25, 0),
                               a.m_doasTable.GetHeatPipeFactor(m, 30, 0), a.m_doasTable.GetPlainFactor(m, 20, 0)});
         }},
    };
    const std::vector<QString> names = ShippedNames();
    // Its tables stay empty and show what a look-up answers when nothing is loaded.
    const CCorvalisApp unloaded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        bool answered = false; // a look-up that answers as an empty table for every name proves nothing
        for (const QString& m : names) {
            const QString got = c.answers(threaded, m);
            EXPECT_EQ(got, c.answers(inTurn, m)) << m.toStdString();
            // One name whose text differs from the unloaded answer is enough for the whole group,
            // and from then on the unloaded look-up is skipped.
            answered = answered || got != c.answers(unloaded, m);
        }
        EXPECT_TRUE(answered);
    }
}

} // namespace
