// PendrixZTX: the gas-analyser workstation.
#include <QApplication>
#include <QMainWindow>

#include "platform/gui/single_instance.h"
#include "platform/program_folder.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PendrixZTX"));

    // One workstation per program folder: a later start hands its command
    // line (the data file to open) to the running one and ends.
    ztx::SingleInstance instance(ztx::programFolder());
    if (!instance.tryBecomePrimary())
        return instance.forward(QApplication::arguments().mid(1).join(QLatin1Char(' '))) ? 0 : 1;
    QObject::connect(&instance, &ztx::SingleInstance::received, [](const QString& commandLine) {
        qInfo().noquote() << "command line from a later start:" << commandLine;
    });

    QMainWindow mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("PendrixZTX"));
    mainWindow.resize(1024, 768);
    mainWindow.show();
    return app.exec();
}
