// ztx-sensorsim: the sensors on loopback. Serves the given sensors until it
// is interrupted, prints where each one listens and every command it gets.
#include "sensorsim/sensor_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTime>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> interrupted{false};

void onSignal(int)
{
    interrupted = true;
}

void print(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "ztx-sensorsim: %s\n", message.toLocal8Bit().constData());
    return 2;
}

bool readInt(const QString& text, int low, int high, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= low && *value <= high;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ztx-sensorsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("UDP simulator of the workstation's sensors."));
    parser.addHelpOption();
    const QCommandLineOption sensorsOpt(QStringLiteral("sensors"), QStringLiteral("Sensor numbers, e.g. 1-4,7."),
                                        QStringLiteral("list"), QStringLiteral("1"));
    const QCommandLineOption addressOpt(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption remoteOpt(QStringLiteral("remote-base"),
                                       QStringLiteral("Sensor n listens on this + n; 0 picks free ports."),
                                       QStringLiteral("port"), QStringLiteral("60000"));
    const QCommandLineOption localOpt(QStringLiteral("local-base"),
                                      QStringLiteral("Replies go to this + n; 0 answers the sender's port."),
                                      QStringLiteral("port"), QStringLiteral("50000"));
    const QCommandLineOption familyOpt(QStringLiteral("family"), QStringLiteral("DAC table reply form 0, 1 or 2."),
                                       QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption massOpt(QStringLiteral("highest-mass"), QStringLiteral("Highest mass number."),
                                     QStringLiteral("m"), QStringLiteral("100"));
    const QCommandLineOption scenarioOpt(
        QStringLiteral("scenario"), QStringLiteral("Named scenario: %1.").arg(ztx::sim::scenarioNames().join(", ")),
        QStringLiteral("name"));
    const QCommandLineOption scriptOpt(QStringLiteral("script"), QStringLiteral("Scenario script file."),
                                       QStringLiteral("file"));
    const QCommandLineOption setOpt(QStringLiteral("set"), QStringLiteral("One script line, e.g. \"sensor 2 drop 3\"."),
                                    QStringLiteral("line"));
    const QCommandLineOption delayOpt(QStringLiteral("delay"), QStringLiteral("Reply delay in ms."),
                                      QStringLiteral("ms"));
    const QCommandLineOption lossOpt(QStringLiteral("loss"), QStringLiteral("Share of replies lost, percent."),
                                     QStringLiteral("percent"));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Command log file."), QStringLiteral("file"));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"), QStringLiteral("Do not print each command."));
    const QCommandLineOption controlOpt(
        QStringLiteral("control"),
        QStringLiteral("A file looked for every 100 ms while serving: its script lines are applied at once and the "
                       "file is removed (write it elsewhere and rename it there)."),
        QStringLiteral("file"));
    parser.addOptions({sensorsOpt, addressOpt, remoteOpt, localOpt, familyOpt, massOpt, scenarioOpt, scriptOpt, setOpt,
                       delayOpt, lossOpt, logOpt, quietOpt, controlOpt});
    parser.process(app);

    ztx::sim::SimulatorOptions options;
    if (!ztx::sim::parseSensorList(parser.value(sensorsOpt).toLatin1(), &options.sensors))
        return fail(QStringLiteral("bad sensor list %1").arg(parser.value(sensorsOpt)));
    if (!options.address.setAddress(parser.value(addressOpt)))
        return fail(QStringLiteral("bad address %1").arg(parser.value(addressOpt)));
    if (!readInt(parser.value(remoteOpt), 0, 65500, &options.remotePortBase)
        || !readInt(parser.value(localOpt), 0, 65500, &options.localPortBase))
        return fail(QStringLiteral("bad port base"));
    if (!readInt(parser.value(familyOpt), 0, 2, &options.model.dacFamily)
        || !readInt(parser.value(massOpt), 1, 400, &options.model.highestMass))
        return fail(QStringLiteral("bad sensor model"));
    options.logFile = parser.value(logOpt);
    if (!parser.isSet(quietOpt)) {
        options.onCommand = [](int n, const ztx::sim::ReceivedCommand& command) {
            QString line =
                QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                + QStringLiteral(" S%1 %2").arg(n, 2, 10, QLatin1Char('0')).arg(ztx::sim::printableText(command.text));
            if (!command.frameOk)
                line += QStringLiteral(" (%1)").arg(QString::fromLatin1(command.problem));
            print(line);
        };
    }

    // Everything the options set goes through the script language, so the
    // command line and a script file mean the same.
    QByteArray script;
    if (parser.isSet(scenarioOpt))
        script += "scenario " + parser.value(scenarioOpt).toLatin1() + '\n';
    if (parser.isSet(delayOpt))
        script += "delay " + parser.value(delayOpt).toLatin1() + '\n';
    if (parser.isSet(lossOpt))
        script += "loss " + parser.value(lossOpt).toLatin1() + '\n';
    if (parser.isSet(scriptOpt)) {
        QFile file(parser.value(scriptOpt));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        script += file.readAll() + '\n';
    }
    for (const QString& line : parser.values(setOpt))
        script += line.toLatin1() + '\n';

    ztx::sim::SensorSimulator simulator(options);
    QString error;
    if (!simulator.applyScript(script, &error))
        return fail(error);
    if (!simulator.start(&error))
        return fail(error);
    for (int n : simulator.sensors()) {
        const QString replyTo = options.localPortBase > 0
                                    ? QStringLiteral("replies to port %1").arg(options.localPortBase + n)
                                    : QStringLiteral("replies to the sender's port");
        print(QStringLiteral("sensor %1 on %2:%3, %4")
                  .arg(n)
                  .arg(options.address.toString())
                  .arg(simulator.port(n))
                  .arg(replyTo));
    }
    print(QStringLiteral("serving %1 sensor(s)").arg(simulator.sensors().size()));

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QTimer watch;
    const QString control = parser.value(controlOpt);
    QObject::connect(&watch, &QTimer::timeout, &app, [&simulator, control] {
        if (interrupted)
            QCoreApplication::quit();
        // Another program (a tour, a person) changes the sensors while they
        // serve: a sensor falls silent and answers again on its word.
        if (control.isEmpty() || !QFile::exists(control))
            return;
        QFile file(control);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray lines = file.readAll();
        file.close();
        QFile::remove(control);
        QString problem;
        if (simulator.applyScript(lines, &problem))
            print(QStringLiteral("control: %1").arg(QString::fromLatin1(lines.trimmed()).replace('\n', QStringLiteral("; "))));
        else
            fail(QStringLiteral("control file: %1").arg(problem));
    });
    watch.start(100);
    const int rc = app.exec();
    simulator.stop();
    return rc;
}
