#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("quor"));
    QApplication::setApplicationName(QStringLiteral("vdz"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessarine"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
