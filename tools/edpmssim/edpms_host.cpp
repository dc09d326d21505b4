#include "edpmssim/edpms_host.h"

#include <QList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace edpmssim {

namespace {

QByteArray unescape(const QString& text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 1 < in.size()) {
            const char c = in[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            out += in[i];
        }
    }
    return out;
}

QByteArray shown(const QByteArray& text)
{
    QByteArray out = text;
    out.replace("\r", "[CR]");
    out.replace("\n", "[LF]");
    return out;
}

bool allDigits(const QByteArray& t, qsizetype length)
{
    if (t.size() != length)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "1.23E-05", or with a sign when `signedForm`.
bool sciValue(const QByteArray& t, bool signedForm)
{
    QByteArray v = t;
    if (signedForm) {
        if (v.isEmpty() || (v[0] != '+' && v[0] != '-'))
            return false;
        v = v.mid(1);
    }
    return v.size() == 8 && v[0] >= '0' && v[0] <= '9' && v[1] == '.' && allDigits(v.mid(2, 2), 2) && v[4] == 'E'
           && (v[5] == '+' || v[5] == '-') && allDigits(v.mid(6, 2), 2);
}

bool fixed3(const QByteArray& t)
{
    return t.size() >= 9 && (t[0] == '+' || t[0] == '-') && t[t.size() - 4] == '.';
}

bool answerWord(const QString& w, Script::Answer* a)
{
    if (w == QLatin1String("ack"))
        *a = Script::Ack;
    else if (w == QLatin1String("nak"))
        *a = Script::Nak;
    else if (w == QLatin1String("silent"))
        *a = Script::Silent;
    else
        return false;
    return true;
}

} // namespace

bool Script::addLine(const QString& raw, QString* error)
{
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return true;
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The text keeps its own blanks: everything after the word "send".
    const auto sent = [&] { return unescape(line.mid(line.indexOf(QLatin1String("send ")) + 5)); };
    bool ok = false;
    const int n = w.size() > 1 ? w[1].toInt(&ok) : 0;
    Answer a;
    if (w.size() == 3 && w[0] == QLatin1String("unit") && ok && answerWord(w[2], &a)) {
        unitAnswer[n] = a;
        return true;
    }
    if (w.size() == 3 && w[0] == QLatin1String("batch") && ok && answerWord(w[2], &a)) {
        batchAnswer[n] = a;
        return true;
    }
    if (w.size() == 3 && w[0] == QLatin1String("batch") && ok && w[2] == QLatin1String("close")) {
        closeAfterBatch.insert(n);
        return true;
    }
    if (w.size() >= 4 && (w[0] == QLatin1String("batch") || w[0] == QLatin1String("header")) && ok
        && w[2] == QLatin1String("send")) {
        (w[0] == QLatin1String("batch") ? afterBatch : afterHeader).emplace(n, sent());
        return true;
    }
    if (w.size() >= 3 && w[0] == QLatin1String("connect") && w[1] == QLatin1String("send")) {
        onConnect.push_back(sent());
        return true;
    }
    if (error)
        *error = QStringLiteral("not understood: %1").arg(line);
    return false;
}

QString headerFault(const QByteArray& message)
{
    const QList<QByteArray> f = message.split(':');
    if (f.size() != 42)
        return QStringLiteral("%1 fields").arg(f.size() - 1);
    const qsizetype us = f[0].indexOf("_RESULT");
    if (us <= 0 || f[0].size() != us + 7 || !allDigits(f[0].left(us), us))
        return QStringLiteral("no unit");
    if (!allDigits(f[1], 2) || !allDigits(f[2], 2) || !allDigits(f[3], 2))
        return QStringLiteral("count, model or recipe");
    for (int k = 4; k < 16; ++k)
        if (!allDigits(f[k], 3))
            return QStringLiteral("channel %1").arg(k - 3);
    if (!allDigits(f[16], 4))
        return QStringLiteral("speed");
    if (!sciValue(f[21], false) || !sciValue(f[22], false) || !sciValue(f[24], false))
        return QStringLiteral("sensitivity or start pressure");
    if (f[23] != "IG" && f[23] != "PG")
        return QStringLiteral("gauge");
    for (int base : {25, 31})
        if (!allDigits(f[base + 1], 2) || !sciValue(f[base + 4], true) || !sciValue(f[base + 5], true))
            return QStringLiteral("analog input");
    if (f[37] != "SEM" && f[37] != "FC ")
        return QStringLiteral("detector");
    if (!allDigits(f[39], 3) || !allDigits(f[40], 3) || !allDigits(f[41], 3))
        return QStringLiteral("emission, background or Ar");
    return {};
}

QString lineFault(const QByteArray& message)
{
    const QList<QByteArray> f = message.split(':');
    if (f.size() != 17)
        return QStringLiteral("%1 fields").arg(f.size());
    if (!allDigits(f[0], 2) || !allDigits(f[1], 17))
        return QStringLiteral("number or time");
    if (!sciValue(f[2], false))
        return QStringLiteral("total pressure");
    for (int i : {3, 4})
        if (!sciValue(f[i], true) && !fixed3(f[i]))
            return QStringLiteral("analog input %1").arg(i - 2);
    for (int k = 1; k <= 12; ++k) {
        const QByteArray& v = f[4 + k];
        if (v.left(5) != QByteArray("CH") + QByteArray::number(k).rightJustified(2, '0') + "_"
            || !sciValue(v.mid(5), false))
            return QStringLiteral("channel %1").arg(k);
    }
    return {};
}

EdpmsHost::EdpmsHost(Script script, QString logPath) : script_(std::move(script)), logPath_(std::move(logPath))
{
    if (!logPath_.isEmpty())
        logFile_ = std::fopen(logPath_.toLocal8Bit().constData(), "w");
}

EdpmsHost::~EdpmsHost()
{
    stop();
    closeClient();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    if (logFile_)
        std::fclose(logFile_);
}

bool EdpmsHost::listen(quint16 port, QString* error)
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
        || ::listen(listenFd_, 4) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    socklen_t length = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    return true;
}

void EdpmsHost::log(char kind, const QByteArray& text)
{
    if (!logFile_)
        return;
    std::fprintf(logFile_, "%c %s\n", kind, shown(text).constData());
    std::fflush(logFile_);
}

void EdpmsHost::sendText(const QByteArray& text)
{
    if (clientFd_ < 0)
        return;
    if (::send(clientFd_, text.constData(), size_t(text.size()), MSG_NOSIGNAL) == text.size())
        log('S', text);
}

void EdpmsHost::closeClient()
{
    if (clientFd_ < 0)
        return;
    ::close(clientFd_);
    clientFd_ = -1;
    pending_.clear();
    inBatch_ = false;
    log('E', "closed");
}

void EdpmsHost::onConnected()
{
    log('E', "connected");
    for (const QByteArray& text : script_.onConnect)
        sendText(text);
}

void EdpmsHost::onMessage(const QByteArray& message)
{
    log('R', message + '\r');
    if (message.contains("_RESULT:")) {
        if (inBatch_)
            log('E', QByteArray("short batch ") + QByteArray::number(batch_.number));
        inBatch_ = false;
        const QString fault = headerFault(message);
        if (!fault.isEmpty()) {
            log('E', "bad header: " + fault.toLatin1());
            return;
        }
        batch_ = Batch{batches_.load() + 1, message.left(message.indexOf('_')).toInt(), message.mid(message.indexOf(':') + 1, 2).toInt(), 0};
        inBatch_ = true;
        log('E', QByteArray("header unit ") + QByteArray::number(batch_.unit) + " count "
                     + QByteArray::number(batch_.count));
        auto [from, to] = script_.afterHeader.equal_range(batch_.number);
        for (auto it = from; it != to; ++it)
            sendText(it->second);
        return;
    }
    if (message.startsWith("ACK:") || message.startsWith("NAK:")) {
        log('E', "time answer " + message);
        return;
    }
    if (!inBatch_) {
        log('E', "stray " + message);
        return;
    }
    const QString fault = lineFault(message);
    if (!fault.isEmpty())
        log('E', "bad line: " + fault.toLatin1());
    if (++batch_.lines < batch_.count)
        return;
    inBatch_ = false;
    const int k = ++batches_;
    log('E', QByteArray("batch ") + QByteArray::number(k) + " unit " + QByteArray::number(batch_.unit) + " lines "
                 + QByteArray::number(batch_.lines));
    if (script_.closeAfterBatch.count(k)) {
        closeRequested_ = true;
        return;
    }
    Script::Answer a = Script::Ack;
    if (auto it = script_.unitAnswer.find(batch_.unit); it != script_.unitAnswer.end())
        a = it->second;
    if (auto it = script_.batchAnswer.find(k); it != script_.batchAnswer.end())
        a = it->second;
    if (a != Script::Silent)
        sendText(QByteArray::number(batch_.unit) + (a == Script::Ack ? "ACK\r" : "NAK\r"));
    auto [from, to] = script_.afterBatch.equal_range(k);
    for (auto it = from; it != to; ++it)
        sendText(it->second);
}

void EdpmsHost::serve(const std::atomic<bool>& stop)
{
    char buffer[4096];
    while (!stop.load()) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {clientFd_, POLLIN, 0}};
        const int r = ::poll(p, clientFd_ >= 0 ? 2 : 1, 50);
        if (r <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                closeClient();
                clientFd_ = fd;
                onConnected();
            }
            continue;
        }
        if (clientFd_ >= 0 && p[1].revents) {
            const ssize_t got = ::recv(clientFd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                closeClient();
                continue;
            }
            pending_.append(buffer, got);
            qsizetype cr;
            while (clientFd_ >= 0 && (cr = pending_.indexOf('\r')) >= 0) {
                const QByteArray message = pending_.left(cr);
                pending_.remove(0, cr + 1);
                onMessage(message);
                if (closeRequested_) {
                    closeRequested_ = false;
                    closeClient();
                }
            }
        }
    }
}

void EdpmsHost::start()
{
    stopFlag_ = false;
    thread_ = std::thread([this] { serve(stopFlag_); });
}

void EdpmsHost::stop()
{
    stopFlag_ = true;
    if (thread_.joinable())
        thread_.join();
}

} // namespace edpmssim
