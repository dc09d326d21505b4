// The asynchronous exchanges of the sensor link. The workers' requests (start,
// stop, data, degas, gauge and status reads) run here as exchanges of the
// network's I/O thread: the sensor's lock and an exchange slot are taken
// without blocking (tried again on a short timer while another thread holds
// them), each try is sent there, its reply or time-out ends it there, the
// pause before the next try is a timer, and the finished exchange calls its
// completion there, which posts straight to the main frame. A data read thus
// crosses two threads, the GUI thread and the I/O thread, instead of four.
// What goes over the wire stays that of the synchronous exchange: the same
// frame, the same tries at least the reply wait apart, the same judgement of
// each reply. The requests of one sensor run one after another in the order
// they were made.
#pragma once

#include "sensorlink/sensor_link.h"

#include <QObject>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QAbstractEventDispatcher;

namespace ztx {

class AsyncExchanges
{
public:
    using Done = std::function<void(ExchangeResult&)>;

    explicit AsyncExchanges(SensorLink& link);
    ~AsyncExchanges();
    AsyncExchanges(const AsyncExchanges&) = delete;
    AsyncExchanges& operator=(const AsyncExchanges&) = delete;

    // Queues the exchange behind the sensor's earlier ones; `done` runs on the
    // I/O thread exactly once, also for an exchange refused or cut short.
    // Requests made on the GUI thread during one pass of its event loop (the
    // poll ticks that fall due together) reach the I/O thread together, with
    // one wake-up, when that pass ends; the link's pump between the tries of
    // a synchronous exchange hands them over too.
    void submit(const SensorLink::Exchange& request, Done done);
    // Hands the requests gathered so far to the I/O thread now.
    void flush();
    // Exchanges submitted and not yet done.
    int inFlight() const;
    // Waits until every exchange submitted so far is done.
    void waitIdle();
    // Ends every exchange (the link stops): a try in progress ends as closed,
    // the waiting ones are refused.
    void abortAll();

private:
    struct Job;
    using JobPtr = std::unique_ptr<Job>;

    // I/O thread.
    void enqueue(JobPtr job);
    void begin(int n);
    void takeLock(int n);
    void takeSlot(int n);
    // False when it waits for a slot again.
    bool takeSlotNow(int n);
    void nextTry(int n);
    void tryEnded(int n, TryOutcome outcome);
    void finish(int n);
    void serveSlotWaiters();
    void retryIn(int n, void (AsyncExchanges::*step)(int));

    SensorLink& link_;
    // The GUI thread's deferred hand-over of its gathered requests, at the
    // end of each pass of its event loop.
    QObject flushContext_;
    QAbstractEventDispatcher* watched_ = nullptr;
    std::atomic<bool> gatheredAny_{false};

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<JobPtr> gathered_;
    int inFlight_ = 0;

    // I/O thread only.
    std::array<std::deque<JobPtr>, 33> queues_;
    std::deque<int> slotWaiters_;
};

} // namespace ztx
