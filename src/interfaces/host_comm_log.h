// The host communication log: HOSTCOMMLOG/H_yymmdd_NN.TXT in the program
// folder. The link writes what it sends and receives, while the log is on
// ([REMOTECOM] "HLogFlag"); each file holds up to 1,399,999 bytes and then
// continues in the next number, a new day continues the day's highest file,
// and before each read the log's own oldest files go while the folder's sum
// has reached "HLogDirSize". Nothing outside the log's folder and its own
// files is ever trimmed; when the folder cannot be created there is no log.
//
// Lines (written as a text-mode stream writes them, every LF as CR LF):
//   "%H:%M:%S S:<bytes>" and an empty line, for each write;
//   "%H:%M:%S R(<n>):<bytes>", for each read;
//   "%H:%M:%S <CommError> ..." for the failures.
#pragma once

#include "platform/rolling_log.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>

namespace ztx {

// The bytes of a write as the log shows them: the first CR as "[CR]" and the
// first LF as "[LF]"; later ones stay as they are.
QByteArray hostSentLogText(QByteArrayView bytes);
// The bytes of a read: the first ACK (0x06) as "[AK]", the first NAK (0x15)
// as "[NK]", the first CR as "[CR]" and the first LF as "[LF]".
QByteArray hostReceivedLogText(QByteArrayView bytes);

class HostCommLog
{
public:
    // The log in `folder` (the program folder's HOSTCOMMLOG when empty).
    explicit HostCommLog(QString folder = {});
    ~HostCommLog();
    HostCommLog(const HostCommLog&) = delete;
    HostCommLog& operator=(const HostCommLog&) = delete;

    // `HLogFlag`: lines are written only while it is on.
    void setEnabled(bool on) { enabled_.store(on); }
    bool enabled() const { return enabled_.load(); }
    // `HLogDirSize`, bytes.
    void setFolderLimit(quint64 bytes);
    quint64 folderLimit() const;

    // At the port's opening, whatever the flag says: the folder is created
    // and today's file chosen (the day's highest number). False when the
    // folder cannot be created; the log then stays silent.
    bool prepare();
    // The file the next line goes to (empty before prepare()).
    QString path() const;
    QString folder() const;

    // Before each read while the log is on: the folder trim, then the day
    // and size check of the file name. The folder is listed again only when
    // what the log itself wrote may have brought it to its limit, or a
    // second after the last listing, so a busy host does not pay for a
    // folder listing per request.
    void beforeRead();

    // One whole entry, time first; each ends as its kind demands.
    void logSent(QByteArrayView bytes);                        // " S:" + text, empty line
    void logSendFailed(QByteArrayView bytes);                  // " <CommError> S:false(" + text + ")"
    void logSendError(int error, QByteArrayView bytes);        // " <CommError> S:false ReturnERR(e) -> (text)"
    void logWriteMessage(const QString& message);              // " <CommError> " + message, empty line
    void logReceived(QByteArrayView bytes);                    // " R(n):" + text
    void logReceiveError(int error, QByteArrayView bytes);     // " <CommError> R:false ReturnERR(e) -> (...)"
    void logReadMessage(const QString& message);               // " <CommError> " + message
    void logTooLong();                                         // " <CommError> R:too long"
    void logDropped(qsizetype lines);                          // " <CommError> R:dropped(n)"

private:
    void write(const QByteArray& line);

    QString folder_;
    std::atomic<bool> enabled_{true};
    std::atomic<bool> usable_{false};
    std::atomic<bool> toldUnusable_{false};
    std::unique_ptr<RollingLog> log_;
    mutable QMutex pathMutex_;
    QString path_;
    // The log's own bytes in its folder as last listed, plus what it wrote since.
    quint64 knownBytes_ = 0;
    bool listed_ = false;
    QElapsedTimer sinceListing_;
};

} // namespace ztx
