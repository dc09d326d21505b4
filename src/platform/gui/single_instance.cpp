#include "platform/gui/single_instance.h"

#include "platform/hand_over.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcInstance, "ztx.instance", QtInfoMsg)

namespace ztx {

namespace {

constexpr char kReceipt = 0x01;
// A local socket path must fit the socket address (108 bytes with its end).
constexpr qsizetype kMaxSocketPath = 100;

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The user's own runtime folder (not readable by others), looked up once.
QString runtimeFolder()
{
    static const QString folder = [] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        return runtime.isEmpty() ? QDir::tempPath() : runtime;
    }();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder, QObject* parent)
    : QObject(parent), serverName_(serverNameFor(programFolder)), lock_(serverName_ + QStringLiteral(".lock"))
{
    // Only a holder that is gone makes the lock stale, never the lock's age:
    // the workstation runs for weeks.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(kMaxPendingConnections);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            accept(socket);
    });
}

SingleInstance::~SingleInstance()
{
    // Connections still open go down with the server; they must not reach
    // back into this object on their way.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>())
        socket->disconnect(this);
}

QString SingleInstance::serverNameFor(const QString& programFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("PendrixZTX-") + QString::fromLatin1(hash);
    const QString path = QDir(runtimeFolder()).filePath(name);
    // Too long for a socket address: the bare name, which Qt places in the
    // temporary folder.
    return path.toLocal8Bit().size() <= kMaxSocketPath ? path : name;
}

bool SingleInstance::tryBecomePrimary()
{
    if (primary_)
        return true;
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError)
            return false;
        // No lock can be made at all (an unwritable runtime folder): run
        // rather than refuse to start, and say why a second start may run too.
        qCWarning(lcInstance) << "cannot take the instance lock" << lock_.fileName() << "error" << lock_.error();
    }
    // A workstation listening without the lock (its lock could not be made)
    // still counts as running.
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    if (probe.waitForConnected(200)) {
        probe.abort();
        if (lock_.isLocked())
            lock_.unlock();
        return false;
    }
    // Nobody answers: a socket file left here is from a crashed workstation.
    QLocalServer::removeServer(serverName_);
    listen();
    primary_ = true;
    return true;
}

void SingleInstance::listen()
{
    if (!server_.listen(serverName_))
        qCWarning(lcInstance) << "cannot listen for later starts on" << serverName_ << server_.errorString();
    else
        qCInfo(lcInstance).noquote() << "running workstation, listening on" << serverName_;
}

void SingleInstance::accept(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (pending_ >= kMaxPendingConnections) {
        socket->abort();
        return;
    }
    ++pending_;
    connect(socket, &QObject::destroyed, this, [this] { --pending_; });
    // A start that connects and then stalls is dropped.
    QTimer::singleShot(receiveTimeoutMs_, socket, [socket] { socket->abort(); });

    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        QString text;
        switch (readHandOver(*buffer, &text)) {
        case HandOverRead::Incomplete: return;
        case HandOverRead::Malformed:
            qCWarning(lcInstance) << "dropping a malformed hand-over of" << buffer->size() << "bytes";
            socket->abort();
            return;
        case HandOverRead::Complete: break;
        }
        buffer->clear();
        // The receipt goes first, so the other start can end while this one
        // opens the file (which may ask the operator something).
        socket->write(&kReceipt, 1);
        socket->disconnectFromServer();
        emit received(text);
    });
}

bool SingleInstance::forward(const QString& text, int timeoutMs) const
{
    if (primary_)
        return false;
    const QByteArray message = handOverMessage(text);
    if (message.isEmpty()) {
        qCWarning(lcInstance) << "command line too long to hand over:" << text.toUtf8().size() << "bytes";
        return false;
    }

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running workstation takes the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired()) {
            qCWarning(lcInstance) << "the running workstation does not answer on" << serverName_;
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char receipt = 0;
    return socket.read(&receipt, 1) == 1 && receipt == kReceipt;
}

} // namespace ztx
