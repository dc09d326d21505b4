// ztx-edpmssim: the EDPMS host on loopback. Prints "port <n>" and "serving",
// then answers the workstation's batches by its script until interrupted.
#include "edpmssim/edpms_host.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> interrupted{false};

void onSignal(int)
{
    interrupted = true;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "ztx-edpmssim: %s\n", message.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ztx-edpmssim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("EDPMS host simulator on loopback."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 takes a free one."),
                                     QStringLiteral("port"), QStringLiteral("60001"));
    const QCommandLineOption scriptOpt(QStringLiteral("script"), QStringLiteral("Script file."),
                                       QStringLiteral("file"));
    const QCommandLineOption setOpt(QStringLiteral("set"), QStringLiteral("One script line, e.g. \"unit 3 nak\"."),
                                    QStringLiteral("line"));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Log of messages and events."),
                                    QStringLiteral("file"));
    parser.addOptions({portOpt, scriptOpt, setOpt, logOpt});
    parser.process(app);

    edpmssim::Script script;
    QString error;
    if (parser.isSet(scriptOpt)) {
        QFile file(parser.value(scriptOpt));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!script.addLine(QString::fromLatin1(line), &error))
                return fail(error);
    }
    for (const QString& line : parser.values(setOpt))
        if (!script.addLine(line, &error))
            return fail(error);
    bool ok = false;
    const int port = parser.value(portOpt).toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        return fail(QStringLiteral("bad port %1").arg(parser.value(portOpt)));

    edpmssim::EdpmsHost host(std::move(script), parser.value(logOpt));
    if (!host.listen(quint16(port), &error))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(port).arg(error));
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("port %d\nserving\n", int(host.port()));
    std::fflush(stdout);
    host.serve(interrupted);
    return 0;
}
