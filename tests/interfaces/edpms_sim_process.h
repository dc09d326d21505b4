// ztx-edpmssim run as a process of its own on a free loopback port, with its
// log in a file the test reads back.
#pragma once

#include <QByteArray>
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

} // namespace edpms_test
