// The editor's entry point.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("QuentarisZuzav2"));
    frame.resize(1024, 720);
    frame.show();
    return app.exec();
}
