#pragma once
#include <QApplication>
#include <benchmark/benchmark.h>
#include "ColdRun.h"

// The main of a benchmark that opens widgets: offscreen unless a platform is
// given, with the application object the widgets need.
#define TESS_GUI_BENCHMARK_MAIN()                                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        TESS_BENCHMARK_RUN(argc, argv);                                                                                \
    }
