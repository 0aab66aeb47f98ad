// The system CSV report of a project of 50 refrigerant systems, as the
// program's CSV export writes it: one report object per system.
#include <benchmark/benchmark.h>
#include "ColdRun.h"

#include <QTemporaryDir>

#include "calclib/engines/SystemReport.h"
#include "calclib/interface/CorvalisApp.h"
#include "calclib/reports_Fakes.h"
#include "framework/QuorLocale.h"
#include "framework/SettingsStore.h"

using namespace reports_test;

namespace {

// 50 systems: an outdoor unit, a joint per eight units, 24 indoor units of four models.
struct Project50 {
    std::vector<std::unique_ptr<CTestTree>> systems;

    // Built once, before the timing loop, so every iteration reports on the same 50 trees and
    // their construction stays outside the time.
    Project50()
    {
        for (int s = 0; s < 50; ++s) {
            auto tree = std::make_unique<CTestTree>();
            tree->m_system.SetName(QStringLiteral("System %1.%2").arg(s / 10).arg(s % 10));
            // Six outdoor sizes repeat over the systems, from 200 to 450 in steps of 50: system 7
            // has 7 % 6 = 1, so it is TAVK-P250 with capacity 250.
            COutDoorSpec* spec = tree->OutdoorSpec(QStringLiteral("TAVK-P%1").arg(200 + 50 * (s % 6)));
            spec->m_capacity = 200 + 50 * (s % 6);
            spec->m_values12[0] = 22.4;
            spec->m_values12[1] = 25.0;
            spec->m_values12[4] = 5.6;
            spec->m_values12[5] = 6.1;
            spec->m_values12[6] = 8.0;
            CFakeOutdoor* od = tree->Outdoor(spec);
            od->Attr()->m_dLiquidSize = 12.7;
            od->Attr()->m_dGasSize = 28.58;
            od->Attr()->m_dPipeLength = 40.0;
            CFakeDevice* top = tree->Add(od, kDeviceTypeJoint, tree->BranchSpec(QStringLiteral("TAJ-4")));
            CInDoorSpec* models[4] = {tree->IndoorSpec(QStringLiteral("RONE-P28"), 28),
                                      tree->IndoorSpec(QStringLiteral("RONE-P56"), 56),
                                      tree->IndoorSpec(QStringLiteral("ROLA-P71(2X2)"), 71),
                                      tree->IndoorSpec(QStringLiteral("RONE-P112"), 112)};
            // Three joints under the top one, with eight units each, make the 24 indoor units.
            for (int j = 0; j < 3; ++j) {
                CFakeDevice* joint = tree->Add(top, kDeviceTypeJoint, tree->BranchSpec(QStringLiteral("TAJ-2")));
                joint->m_pAttribute->m_dLiquidSize = 9.52;
                joint->m_pAttribute->m_dGasSize = 19.05;
                joint->m_pAttribute->m_dPipeLength = 10.0;
                for (int u = 0; u < 8; ++u) {
                    // The shift by j starts each joint at a different model, and eight units in a
                    // row still take each of the four twice. For j = 1, u = 3 the index is 4 % 4 =
                    // 0: a RONE-P28 on the odd unit's 6.35 and 12.7 pipes, 6.0 long.
                    CFakeDevice* d = tree->Indoor(joint, models[(u + j) % 4], u % 2 ? 6.35 : 9.52, u % 2 ? 12.7 : 15.88,
                                                  3.0 + u);
                    CTestTree::IndoorAttr(d)->m_dCoolingCapacity = 2.0 + (u % 3);
                    CTestTree::IndoorAttr(d)->m_strRefText = QStringLiteral("Room %1").arg(u);
                }
            }
            systems.push_back(std::move(tree));
        }
    }
};

// Adds up the length of the text passed to WriteString and keeps none of it. The count is in
// QString's 16-bit units, not encoded bytes, which is enough to tell that something was written.
class CountingFile : public CTextFile {
public:
    void WriteString(const QString& text) override { bytes += text.size(); }
    qsizetype bytes = 0;
};

void BM_SystemCsvOf50Systems(benchmark::State& state, const char* decimal, const char* list)
{
    QTemporaryDir dir;
    // Must come before the WriteDword below, so that unit_kg lands in the temporary folder's
    // files.
    CSettingsStore::Instance().UseFiles(dir.filePath(QStringLiteral("user.ini")), dir.filePath(QStringLiteral("machine.ini")));
    CSettingsStore::Instance().WriteDword(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("unit_kg"), 1);
    QuorLocale::SetOverride(QLatin1String(decimal), QString(), QLatin1String(list));
    CCorvalisApp app;
    // The rows use the model of the systems with s % 6 == 0 and the two liquid pipe sizes the
    // joints and indoor units carry.
    app.m_refrigerantChargeTable.Parse("outdoor,TAVK-P200,10.0\r\npipefactor,3,K,0,9.52,0.06\r\npipefactor,3,K,0,6.35,0.024\r\n");
    CCorvalisApp::SetCurrent(&app);
    Project50 project;
    for (auto _ : state) {
        // A new counter and comment list for each iteration, so the check below sees this pass
        // alone.
        CountingFile file;
        QStringList comments;
        for (auto& s : project.systems) {
            CSystemReport report(s->m_outdoor.get(), QStringLiteral("Centralized Control"));
            report.WriteCsv(&file, &comments, nullptr);
        }
        // Some lines for each of the 50 systems.
        if (file.bytes < 50 * 100) {
            // Leaves by break, not return, so that the resets after the loop still run.
            state.SkipWithError("the systems were not written");
            break;
        }
    }
    // The current application is a local of this function, so the pointer is cleared before it
    // goes.
    CCorvalisApp::SetCurrent(nullptr);
    QuorLocale::ClearOverride();
}

} // namespace

BENCHMARK_CAPTURE(BM_SystemCsvOf50Systems, plain, ".", ",")->Unit(benchmark::kMillisecond);
// With a comma as the decimal sign, the list separator has to be another character.
BENCHMARK_CAPTURE(BM_SystemCsvOf50Systems, comma_semicolon, ",", ";")->Unit(benchmark::kMillisecond);
TESS_BENCHMARK_MAIN()
