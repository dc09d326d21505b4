// ztx-sensorsim run as a process of its own on loopback, with its command
// log in a file the test reads back: every command each sensor received, in
// order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace e2e {

class SimulatorProcess
{
public:
    // Sensor n listens on remoteBase + n and answers to localBase + n. Every
    // entry of `scriptLines` is one line of the simulator's script language.
    // With no log file named the simulator keeps no command log (then
    // `commands` reads nothing).
    SimulatorProcess(QString sensors, int localBase, int remoteBase, QStringList scriptLines, QString logFile);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts the program and waits until it serves; false with the reason.
    bool start(QString* error);
    void stop();
    qint64 processId() const { return process_.processId(); }

    // The commands sensor n received so far, as the log writes them (control
    // bytes shown as [CR], [LF] or <hh>).
    QList<QByteArray> commands(int sensor) const;
    int count(int sensor, const QByteArray& text) const;

private:
    QString sensors_;
    int localBase_;
    int remoteBase_;
    QStringList scriptLines_;
    QString logFile_;
    QProcess process_;
};

} // namespace e2e
