// A pseudo-terminal pair for the host link's tests: the link opens the
// terminal end by its name, the test plays the host on the other end.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class PtyPair
{
public:
    PtyPair()
    {
        char name[256] = {};
        if (openpty(&host_, &terminal_, name, nullptr, nullptr) == 0) {
            name_ = QString::fromLocal8Bit(name);
            fcntl(host_, F_SETFL, fcntl(host_, F_GETFL) | O_NONBLOCK);
            // The host end writes and reads bytes as they are.
            termios t {};
            tcgetattr(host_, &t);
            cfmakeraw(&t);
            tcsetattr(host_, TCSANOW, &t);
        }
    }
    ~PtyPair()
    {
        closeHost();
        if (terminal_ >= 0)
            ::close(terminal_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return host_ >= 0 && !name_.isEmpty(); }
    // The device the link opens.
    QString device() const { return name_; }
    int terminalFd() const { return terminal_; }

    void send(const QByteArray& bytes) const
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(host_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                poll(nullptr, 0, 1);
        }
    }
    // What arrives until `count` bytes have come or `ms` passed.
    QByteArray receive(qsizetype count, int ms = 3000) const
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (out.size() < count && t.elapsed() < ms) {
            pollfd p {host_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buf[4096];
                const ssize_t n = ::read(host_, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, n);
            }
        }
        return out;
    }
    // A line ending with CR LF, or what came until `ms` passed.
    QByteArray receiveLine(int ms = 3000) const
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.endsWith("\r\n") && t.elapsed() < ms)
            out += receive(1, ms - int(t.elapsed()));
        return out;
    }
    void closeHost()
    {
        if (host_ >= 0)
            ::close(host_);
        host_ = -1;
    }

private:
    int host_ = -1;
    int terminal_ = -1;
    QString name_;
};
