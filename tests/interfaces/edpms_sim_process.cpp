#include "edpms_sim_process.h"

#include <QElapsedTimer>
#include <QFile>

namespace edpms_test {

namespace {

const QString kProgram = QStringLiteral(ZTX_BIN_DIR "/tools/edpmssim/ztx-edpmssim");

} // namespace

EdpmsSimProcess::EdpmsSimProcess(QStringList scriptLines, QString logFile)
    : scriptLines_(std::move(scriptLines)), logFile_(std::move(logFile))
{
}

EdpmsSimProcess::~EdpmsSimProcess()
{
    stop();
}

bool EdpmsSimProcess::start(QString* error)
{
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), logFile_};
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
    const qsizetype at = out.indexOf("port ");
    if (!out.contains("serving") || at < 0) {
        *error = QStringLiteral("the host simulator did not serve: %1 %2")
                     .arg(QString::fromLocal8Bit(out), QString::fromLocal8Bit(process_.readAllStandardError()));
        return false;
    }
    port_ = out.mid(at + 5, out.indexOf('\n', at) - at - 5).toInt();
    return port_ > 0;
}

void EdpmsSimProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QList<QByteArray> EdpmsSimProcess::log() const
{
    QFile file(logFile_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QByteArray> EdpmsSimProcess::received() const
{
    QList<QByteArray> out;
    for (const QByteArray& line : log())
        if (line.startsWith("R "))
            out << line.mid(2);
    return out;
}

int EdpmsSimProcess::count(const QByteArray& line) const
{
    return int(log().count(line));
}

int EdpmsSimProcess::indexOf(const QByteArray& line, int from) const
{
    return int(log().indexOf(line, from));
}

} // namespace edpms_test
