// PendrixZTX: the gas-analyser workstation.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PendrixZTX"));

    QMainWindow mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("PendrixZTX"));
    mainWindow.resize(1024, 768);
    mainWindow.show();
    return app.exec();
}
