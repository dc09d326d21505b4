// ztx-edpmssim run as a process of its own on a free loopback port, with its
// log in a file the test reads back. Header only: the interface tests and the
// end-to-end runs both start it.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace edpms_test {

class EdpmsSimProcess
{
public:
    EdpmsSimProcess(QStringList scriptLines, QString logFile);
    ~EdpmsSimProcess();
    EdpmsSimProcess(const EdpmsSimProcess&) = delete;
    EdpmsSimProcess& operator=(const EdpmsSimProcess&) = delete;

    bool start(QString* error);
    void stop();
    int port() const { return port_; }

    // The log's lines so far ("R ...", "S ...", "E ...").
    QList<QByteArray> log() const;
    // The messages received ("R " lines without the mark).
    QList<QByteArray> received() const;
    int count(const QByteArray& line) const;
    // The index of the first log line equal to `line` at or after `from`, -1 for none.
    int indexOf(const QByteArray& line, int from = 0) const;

private:
    QStringList scriptLines_;
    QString logFile_;
    QProcess process_;
    int port_ = 0;
};

inline EdpmsSimProcess::EdpmsSimProcess(QStringList scriptLines, QString logFile)
    : scriptLines_(std::move(scriptLines)), logFile_(std::move(logFile))
{
}

inline EdpmsSimProcess::~EdpmsSimProcess()
{
    stop();
}

inline bool EdpmsSimProcess::start(QString* error)
{
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), logFile_};
    for (const QString& line : scriptLines_)
        arguments << QStringLiteral("--set") << line;
    const QString program = QStringLiteral(ZTX_BIN_DIR "/tools/edpmssim/ztx-edpmssim");
    process_.start(program, arguments);
    if (!process_.waitForStarted(5000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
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

inline void EdpmsSimProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

inline QList<QByteArray> EdpmsSimProcess::log() const
{
    QFile file(logFile_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline QList<QByteArray> EdpmsSimProcess::received() const
{
    QList<QByteArray> out;
    for (const QByteArray& line : log())
        if (line.startsWith("R "))
            out << line.mid(2);
    return out;
}

inline int EdpmsSimProcess::count(const QByteArray& line) const
{
    return int(log().count(line));
}

inline int EdpmsSimProcess::indexOf(const QByteArray& line, int from) const
{
    return int(log().indexOf(line, from));
}

} // namespace edpms_test
