// The EDPMS client's TCP connection and its worker thread. The host is the
// server; the worker connects, receives and, whenever the connection ends,
// connects again: at once after a lost connection that carried bytes either
// way, after the connect interval after a failed attempt or a connection the
// host ended before anything was exchanged (a host that resets every
// connection would otherwise be called hundreds of times a second, and its
// log lines would push the log's history out of its folder). The GUI thread
// sends batches on the same socket.
//
// Only the worker closes the socket. The GUI thread that gives a connection
// up shuts it down, which ends the worker's receive, so a descriptor is never
// closed under a thread that still uses it. A wake descriptor ends every wait
// of the worker (between attempts, in a connection attempt, in a receive) at
// once at exit. Sends never block and never raise SIGPIPE.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ztx {

// A gate that one thread closes and another may open: a flag under a mutex,
// owned by nobody, so the thread that passes it need not be the one that
// closed it (a mutex must be unlocked by the thread that locked it).
class BatchGate
{
public:
    // Waits until the gate is open and closes it.
    void close()
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return !closed_; });
        closed_ = true;
    }
    // Waits at most `wait` for the gate to be open; closes it and returns
    // true when it was, false after the wait.
    bool closeWithin(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        if (!opened_.wait_for(lock, wait, [this] { return !closed_; }))
            return false;
        closed_ = true;
        return true;
    }
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            closed_ = false;
        }
        opened_.notify_all();
    }
    bool isClosed() const
    {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool closed_ = false;
};

class EdpmsConnection
{
public:
    struct Options
    {
        QByteArray address;            // dotted IPv4; anything else fails every attempt
        quint16 port = 0;
        int connectIntervalMs = 10000; // between failed attempts
        int connectTimeoutMs = 5000;   // one attempt
        // Every wait of the worker is divided by this; tests run the
        // timings faster without changing the settings' limits.
        double timeScale = 1.0;
    };
    struct Events
    {
        std::function<void(int connected)> status;
        // One receive of at most 600 bytes, on the worker.
        std::function<void(QByteArrayView bytes)> received;
        // A connection line, logged without a direction mark.
        std::function<void(QByteArrayView text)> connectionLine;
        // After each connection attempt.
        std::function<void()> attempted;
        // The worker cannot go on (no socket can be made); it has ended.
        std::function<void(const QString& text)> fatal;
    };

    EdpmsConnection(Options options, Events events);
    ~EdpmsConnection();
    EdpmsConnection(const EdpmsConnection&) = delete;
    EdpmsConnection& operator=(const EdpmsConnection&) = delete;

    // Starts the worker; false when its wake descriptor cannot be made.
    bool start();
    // Wakes the worker, sets the ending flag, shuts the socket down and waits
    // for the worker at most `wait`; true when it has ended.
    bool stop(std::chrono::milliseconds wait);

    bool connected() const { return connected_.load(); }
    // Sends the bytes when the socket takes them at once (writable now, all
    // bytes taken); false otherwise, and nothing is half sent but by a
    // failing socket, which the caller then gives up.
    bool sendNow(QByteArrayView bytes);
    // The GUI thread gives up the connection on which a send failed: shut
    // down, unconnected. A connection made since that failure stays.
    void dropConnection();

    // The batch gate: held by the GUI thread while a batch goes out; the
    // worker's answer to a clock setting waits for it at most `wait`.
    void closeBatchGate() { gate_.close(); }
    void openBatchGate() { gate_.open(); }
    bool waitBatchGate(std::chrono::milliseconds wait) { return gate_.closeWithin(wait); }

    std::chrono::milliseconds scaled(int ms) const;

private:
    void run();
    // One attempt on a fresh non-blocking socket; true once connected.
    bool connectSocket(int fd);
    // Waits for the wake descriptor at most `wait`; true when woken.
    bool sleepUnlessWoken(std::chrono::milliseconds wait);
    // Shuts the published socket down and marks the link unconnected; the
    // caller holds socketMutex_.
    void shutDownLocked();

    Options options_;
    Events events_;
    int wakeFd_ = -1;
    std::atomic<bool> ending_{false};
    std::atomic<bool> connected_{false};
    // Bytes went either way on the current connection.
    std::atomic<bool> exchanged_{false};

    std::mutex socketMutex_;
    int socket_ = -1;                 // published while connected; closed by the worker only
    quint64 connection_ = 0;          // counts the published sockets
    quint64 failedConnection_ = 0;    // the one on which a send last failed

    BatchGate gate_;

    std::mutex doneMutex_;
    std::condition_variable doneCv_;
    bool done_ = false;
    std::thread worker_;
};

} // namespace ztx
