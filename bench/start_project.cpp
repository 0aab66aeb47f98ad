// Writes the project that bench/start_ratio.py --units opens at start:
//   start_project <units> <path> [checked]
// units / 16 piped K systems on the shipped catalogue (bench/PipedProject.h);
// with "checked", systems of 12 units four to a control system, which the
// export commands' check passes (the proposal benchmark's project).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QGuiApplication>
#include <QTemporaryDir>
#include "PipedProject.h"
#include "app/QuorPipingApp.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"

int main(int argc, char** argv)
{
    const bool checked = argc == 4 && std::strcmp(argv[3], "checked") == 0;
    if ((argc != 3 && !checked) || std::atoi(argv[1]) < tess_bench::kPipedUnitsEach) {
        std::fprintf(stderr, "usage: start_project <units, at least 16> <path> [checked]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    CScriptedUi ui;
    CQuorPipingApp app;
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
