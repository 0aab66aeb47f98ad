// The floor of bench/start_ratio.py: a bare Qt main window started the way
// the program starts, reporting its first paint through the program's probe.
#include <QApplication>
#include <QMainWindow>
#include "framework/FirstPaintProbe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallFirstPaintProbe();
    QMainWindow window;
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
