// One running workstation per program folder.
//
// The first start takes the instance lock and listens on a local socket; a
// later start from the same program folder finds the lock taken, hands its
// command line (the data file to open) to the running one over the socket and
// ends. The lock is a lock file that names its holder, so a workstation that
// crashed leaves nothing that blocks the next start: its lock is recognised
// as stale and its socket file is removed.
//
// The socket and the lock live in the user's runtime folder, so only the
// same user's starts can reach the running workstation.
//
// Wire form, one message per connection: a 32-bit little-endian byte count,
// then that many bytes of UTF-8 text; the receiver answers one byte 0x01 once
// it has the whole text.
#pragma once

#include "platform/hand_over.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace ztx {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxPayload = kHandOverMaxPayload;
    static constexpr int kForwardTimeoutMs = 5000;
    static constexpr int kReceiveTimeoutMs = 5000;
    static constexpr int kMaxPendingConnections = 8;

    explicit SingleInstance(const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket of the workstation of this program folder (a full path).
    static QString serverNameFor(const QString& programFolder);
    QString serverName() const { return serverName_; }

    // True when this start is the running workstation from now on (also when
    // its socket could not be opened: the workstation then still runs, only
    // later starts cannot reach it, see isListening). False when another
    // start of this program folder runs: forward() to it and end.
    bool tryBecomePrimary();
    bool isPrimary() const { return primary_; }
    bool isListening() const { return server_.isListening(); }

    // Hands text to the running workstation and waits for its receipt; false
    // when it could not be delivered whole in time, or text is too long.
    bool forward(const QString& text, int timeoutMs = kForwardTimeoutMs) const;

    // How long a connected start may take to deliver its whole text.
    void setReceiveTimeout(int ms) { receiveTimeoutMs_ = ms; }

signals:
    // In the running workstation: the text a later start handed over.
    void received(const QString& text);

private:
    void listen();
    void accept(QLocalSocket* socket);

    QString serverName_;
    QLockFile lock_;
    QLocalServer server_;
    bool primary_ = false;
    int pending_ = 0;
    int receiveTimeoutMs_ = kReceiveTimeoutMs;
};

} // namespace ztx
