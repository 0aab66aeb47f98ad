// Writes what bench/start_ratio.py starts the program with:
//   start_project <units> <path> [checked] [--region NAME]
// the project it opens at start: units / 16 piped K systems on the shipped
// catalogue (bench/PipedProject.h); with "checked", systems of 12 units four
// to a control system, which the export commands' check passes (the proposal
// benchmark's project); with a region, saved under it, as a user's project is.
//   start_project --settings <file> <region> [unlocked]
// the settings of a returning user: the region chosen, and with "unlocked"
// the record the code prompt stores once the access code is entered.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QGuiApplication>
#include <QTemporaryDir>
#include "PipedProject.h"
#include "services/QuorPipingApp.h"
#include "framework/SalesRegion.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"

namespace {

int WriteSettings(const QString& file, const QString& region, bool unlocked)
{
    if (FindSalesRegion(region) == kAreaNone) {
        std::fprintf(stderr, "no region %s\n", qPrintable(region));
        return 2;
    }
    CSettingsStore::Instance().UseFiles(file);
    int ok = 0;
    {
        CQuorPipingApp app;
        ok = app.SetArea(region);
        if (ok && unlocked)
            ok = app.SetSelectionUnlock(CQuorPipingApp::SelectionAccessCode()) == 1 && app.IsSelectionUnlocked();
    }
    CSettingsStore::Instance().UseNative();
    if (!ok) {
        std::fprintf(stderr, "the settings were not written%s\n", unlocked ? " (a build without an access code?)" : "");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--settings") == 0)
        return WriteSettings(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             argc == 5 && std::strcmp(argv[4], "unlocked") == 0);
    QString region;
    int args = argc;
    if (args >= 5 && std::strcmp(argv[args - 2], "--region") == 0) {
        region = QString::fromLocal8Bit(argv[args - 1]);
        args -= 2;
    }
    const bool checked = args == 4 && std::strcmp(argv[3], "checked") == 0;
    if ((args != 3 && !checked) || std::atoi(argv[1]) < tess_bench::kPipedUnitsEach) {
        std::fprintf(stderr, "usage: start_project <units, at least 16> <path> [checked] [--region NAME]\n"
                             "       start_project --settings <file> <region> [unlocked]\n");
        return 2;
    }
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    CScriptedUi ui;
    CQuorPipingApp app;
    if (!region.isEmpty() && (FindSalesRegion(region) == kAreaNone || !app.SetArea(region))) {
        std::fprintf(stderr, "no region %s\n", qPrintable(region));
        return 2;
    }
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    app.SetActiveProjectDoc(&doc);
    LoadCatalogue(app.CatalogueSet(), QuorPaths::ProgramDir());
    const int units = std::atoi(argv[1]);
    const int each = checked ? tess_bench::kCheckedUnitsEach : tess_bench::kPipedUnitsEach;
    if (checked)
        tess_bench::FillPipedProject(doc, units, each, tess_bench::kCheckedSystemsEach);
    else
        tess_bench::FillPipedProject(doc, units);
    const int made = tess_bench::CountPipedUnits(doc);
    const bool saved = doc.OnSaveDocument(QString::fromLocal8Bit(argv[2]));
    app.SetActiveProjectDoc(nullptr);
    CSettingsStore::Instance().UseNative();
    if (!saved || made != units / each * each) {
        std::fprintf(stderr, "the project was not written (%d units made)\n", made);
        return 1;
    }
    std::printf("%d units\n", made);
    return 0;
}
