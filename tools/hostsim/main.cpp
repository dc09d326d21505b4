// ztx-hostsim: a host computer polling the workstation's host serial link.
// It opens a pseudo-terminal pair and prints the device of the link's end
// first (or opens --device), sends the data requests of --sensors every
// --interval-ms and any --raw lines (after --start-delay-ms, and with
// --start-on-input after a line on standard input), and prints each reply
// with its verdict. With --strict a malformed or missing reply ends it with status 1.
#include "hostsim/host_checks.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace hostsim;

namespace {

std::atomic<bool> interrupted{false};
void onSignal(int) { interrupted = true; }

void print(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "ztx-hostsim: %s\n", message.toLocal8Bit().constData());
    return 2;
}

speed_t speedOf(int baud)
{
    switch (baud) {
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    default:
        return B9600;
    }
}

void makeRaw(int fd, int baud)
{
    termios t {};
    if (tcgetattr(fd, &t) != 0)
        return;
    cfmakeraw(&t);
    cfsetispeed(&t, speedOf(baud));
    cfsetospeed(&t, speedOf(baud));
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &t);
}

bool sendAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            pollfd p {fd, POLLOUT, 0};
            poll(&p, 1, 10);
        }
    }
    return true;
}

// One reply line (without CR LF), or nothing within the wait.
bool readLine(int fd, QByteArray& pending, QByteArray& line, int waitMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        const qsizetype end = pending.indexOf("\r\n");
        if (end >= 0) {
            line = pending.left(end);
            pending.remove(0, end + 2);
            return true;
        }
        const qint64 left = waitMs - t.elapsed();
        if (left <= 0 || interrupted)
            return false;
        pollfd p {fd, POLLIN, 0};
        if (poll(&p, 1, int(std::min<qint64>(left, 100))) > 0) {
            char buf[1024];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                pending.append(buf, n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                poll(nullptr, 0, 50);
        }
    }
}

QList<int> parseSensors(const QString& text, bool* ok)
{
    QList<int> out;
    *ok = true;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = part.split(QLatin1Char('-'));
        bool a = false;
        bool b = false;
        const int first = range.value(0).toInt(&a);
        const int last = range.size() > 1 ? range.value(1).toInt(&b) : first;
        if (!a || (range.size() > 1 && !b) || range.size() > 2 || first > last) {
            *ok = false;
            return {};
        }
        for (int n = first; n <= last; ++n)
            out << n;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ztx-hostsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host computer on the workstation's host serial link."));
    parser.addHelpOption();
    const QCommandLineOption deviceOpt(QStringLiteral("device"),
                                       QStringLiteral("Serial device to use instead of a new pseudo-terminal pair."),
                                       QStringLiteral("path"));
    const QCommandLineOption sensorsOpt(QStringLiteral("sensors"), QStringLiteral("Sensors to ask for, e.g. 1-4,7."),
                                        QStringLiteral("list"), QStringLiteral("1"));
    const QCommandLineOption intervalOpt(QStringLiteral("interval-ms"), QStringLiteral("Pause between rounds."),
                                         QStringLiteral("ms"), QStringLiteral("1000"));
    const QCommandLineOption rawOpt(QStringLiteral("raw"),
                                    QStringLiteral("Bytes to send once at the start (\\r \\n \\0 \\xHH escapes)."),
                                    QStringLiteral("text"));
    const QCommandLineOption countOpt(QStringLiteral("count"), QStringLiteral("Rounds to run; 0 runs until stopped."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption waitOpt(QStringLiteral("reply-ms"), QStringLiteral("Wait for each reply."),
                                     QStringLiteral("ms"), QStringLiteral("1000"));
    const QCommandLineOption startOpt(QStringLiteral("start-delay-ms"),
                                      QStringLiteral("Pause after printing the device, before the first request."),
                                      QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption goOpt(QStringLiteral("start-on-input"),
                                   QStringLiteral("After printing the device, wait for a line on standard input "
                                                  "(the driver's word that the link's port is open) before the "
                                                  "first request."));
    const QCommandLineOption baudOpt(QStringLiteral("baud"), QStringLiteral("9600, 19200 or 38400."),
                                     QStringLiteral("bd"), QStringLiteral("9600"));
    const QCommandLineOption strictOpt(QStringLiteral("strict"),
                                       QStringLiteral("End with status 1 on a malformed or missing reply."));
    parser.addOptions({deviceOpt, sensorsOpt, intervalOpt, rawOpt, countOpt, waitOpt, startOpt, goOpt, baudOpt, strictOpt});
    parser.process(app);

    bool ok = false;
    const QList<int> sensors = parseSensors(parser.value(sensorsOpt), &ok);
    if (!ok)
        return fail(QStringLiteral("bad --sensors"));
    const int interval = parser.value(intervalOpt).toInt();
    const int count = parser.value(countOpt).toInt();
    const int replyWait = parser.value(waitOpt).toInt();
    const int baud = parser.value(baudOpt).toInt();
    const bool strict = parser.isSet(strictOpt);

    int fd = -1;
    int otherEnd = -1;
    if (parser.isSet(deviceOpt)) {
        fd = ::open(parser.value(deviceOpt).toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return fail(QStringLiteral("cannot open %1: %2").arg(parser.value(deviceOpt), QString::fromLocal8Bit(strerror(errno))));
        makeRaw(fd, baud);
        print(parser.value(deviceOpt));
    } else {
        char name[256] = {};
        if (openpty(&fd, &otherEnd, name, nullptr, nullptr) != 0)
            return fail(QStringLiteral("cannot open a pseudo-terminal pair: %1").arg(QString::fromLocal8Bit(strerror(errno))));
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        makeRaw(fd, baud);
        // The link's end stays open here too, so the host end keeps working
        // while the link closes and opens its port again.
        print(QString::fromLocal8Bit(name));
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A link purges its port when it opens it: a request sent before that is
    // lost, so a driver that can tell when the port is open says so here.
    if (parser.isSet(goOpt)) {
        char c = 0;
        while (!interrupted && ::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        }
    }
    if (parser.value(startOpt).toInt() > 0)
        poll(nullptr, 0, parser.value(startOpt).toInt());

    QByteArray pending;
    int malformed = 0;
    const auto exchange = [&](const QByteArray& sent, int sensor) {
        if (!sendAll(fd, sent)) {
            print(QStringLiteral("%1 -> write failed").arg(shown(sent)));
            ++malformed;
            return;
        }
        QByteArray reply;
        if (!readLine(fd, pending, reply, replyWait)) {
            print(QStringLiteral("%1 -> (no reply) BAD").arg(shown(sent)));
            ++malformed;
            return;
        }
        const QString problem = checkReply(reply, sensor);
        print(QStringLiteral("%1 -> %2 %3").arg(shown(sent), shown(reply),
                                                problem.isEmpty() ? QStringLiteral("ok") : QStringLiteral("BAD (%1)").arg(problem)));
        if (!problem.isEmpty())
            ++malformed;
    };

    for (const QString& raw : parser.values(rawOpt)) {
        if (interrupted || (strict && malformed))
            break;
        exchange(unescape(raw), 0);
    }
    for (int round = 0; (count == 0 || round < count) && !interrupted && !(strict && malformed); ++round) {
        if (round > 0)
            poll(nullptr, 0, interval);
        for (int n : sensors) {
            if (interrupted || (strict && malformed))
                break;
            exchange(request(n), n);
        }
    }
    ::close(fd);
    if (otherEnd >= 0)
        ::close(otherEnd);
    return strict && malformed ? 1 : 0;
}
