// ztx-edpmssim run as a process of its own on a free loopback port, with its
// log in a file the test reads back. Header only: the interface tests and the
// end-to-end runs both start it.
//
// Started by a plain fork and exec, not QProcess: Qt starts its children
// with a vfork-style clone that the thread sanitizer does not follow, and
// every test that started the host reported a race in the child's few
// steps before its exec. With fork the checker sees the child as it is.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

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
    // Waits at most `ms` for the child to end; true once it has been reaped.
    bool reap(int ms);

    pid_t pid_ = -1;
    int output_ = -1;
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
    // Every string the child needs is made before the fork: it only execs.
    std::vector<std::string> texts{program.toStdString()};
    for (const QString& a : arguments)
        texts.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) {
        *error = QStringLiteral("no pipe for %1").arg(program);
        return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that dies (a sanitizer halting it) takes its host with it,
        // so no orphan keeps the test runner's output open.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        *error = QStringLiteral("cannot start %1").arg(program);
        return false;
    }
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    while (!got.contains("serving\n")) {
        const qint64 left = 10000 - timer.elapsed();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got.append(buffer, n);
    }
    // Kept open to the end, so a later line of the host never meets a
    // closed pipe; the host writes its events to its log.
    output_ = out[0];
    const qsizetype at = got.indexOf("port ");
    if (!got.contains("serving") || at < 0) {
        *error = QStringLiteral("the host simulator did not serve: %1").arg(QString::fromLocal8Bit(got));
        return false;
    }
    port_ = got.mid(at + 5, got.indexOf('\n', at) - at - 5).toInt();
    return port_ > 0;
}

inline bool EdpmsSimProcess::reap(int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const pid_t r = ::waitpid(pid_, nullptr, WNOHANG);
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            pid_ = -1;
            return true;
        }
        if (timer.elapsed() >= ms)
            return false;
        ::usleep(10000);
    }
}

inline void EdpmsSimProcess::stop()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!reap(5000)) {
            ::kill(pid_, SIGKILL);
            reap(2000);
        }
    }
    if (output_ >= 0)
        ::close(output_);
    output_ = -1;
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
