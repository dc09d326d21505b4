#include "simulator_process.h"

#include <QElapsedTimer>
#include <QFile>

namespace e2e {

namespace {

const QString kProgram = QStringLiteral(ZTX_BIN_DIR "/tools/sensorsim/ztx-sensorsim");

} // namespace

SimulatorProcess::SimulatorProcess(QString sensors, int localBase, int remoteBase, QStringList scriptLines,
                                   QString logFile)
    : sensors_(std::move(sensors)),
      localBase_(localBase),
      remoteBase_(remoteBase),
      scriptLines_(std::move(scriptLines)),
      logFile_(std::move(logFile))
{}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

bool SimulatorProcess::start(QString* error)
{
    QStringList arguments{QStringLiteral("--sensors"),    sensors_,
                          QStringLiteral("--remote-base"), QString::number(remoteBase_),
                          QStringLiteral("--local-base"), QString::number(localBase_),
                          QStringLiteral("--quiet")};
    if (!logFile_.isEmpty())
        arguments << QStringLiteral("--log") << logFile_;
    for (const QString& line : scriptLines_)
        arguments << QStringLiteral("--set") << line;
    process_.start(kProgram, arguments);
    if (!process_.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(kProgram, process_.errorString());
        return false;
    }
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("serving") && timer.elapsed() < 10000 && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(100);
        out += process_.readAllStandardOutput();
    }
    if (!out.contains("serving")) {
        *error = QStringLiteral("the simulator did not serve: %1 %2")
                     .arg(QString::fromLocal8Bit(out), QString::fromLocal8Bit(process_.readAllStandardError()));
        return false;
    }
    return true;
}

void SimulatorProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QList<QByteArray> SimulatorProcess::commands(int sensor) const
{
    QFile file(logFile_);
    QList<QByteArray> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray tag = QStringLiteral("S%1").arg(sensor, 2, 10, QLatin1Char('0')).toLatin1();
    // "HH:mm:ss.zzz Snn TEXT"
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype first = line.indexOf(' ');
        if (first < 0)
            continue;
        const qsizetype second = line.indexOf(' ', first + 1);
        if (second < 0 || line.mid(first + 1, second - first - 1) != tag)
            continue;
        out.append(line.mid(second + 1));
    }
    return out;
}

int SimulatorProcess::count(int sensor, const QByteArray& text) const
{
    return int(commands(sensor).count(text));
}

} // namespace e2e
