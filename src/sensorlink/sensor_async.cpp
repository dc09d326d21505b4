#include "sensorlink/sensor_async.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace ztx {

namespace {
using Clock = std::chrono::steady_clock;
// How soon a lock or slot held by another thread is tried again.
constexpr std::chrono::milliseconds kRetry{1};
} // namespace

struct AsyncExchanges::Job
{
    SensorLink::Exchange request;
    Done done;
    ExchangeResult result;
    SensorLink::TryPlan plan;
    std::shared_ptr<UdpChannel> channel;
    Clock::time_point lockDeadline;
    Clock::time_point slotDeadline;
    bool holdsLock = false;
    bool holdsSlot = false;
    bool trying = false; // a try is on the channel
    bool waitingForSlot = false;
    UdpNetwork::TimerId timer = 0;
};

AsyncExchanges::AsyncExchanges(SensorLink& link) : link_(link) {}

AsyncExchanges::~AsyncExchanges() = default;

void AsyncExchanges::submit(const SensorLink::Exchange& request, Done done)
{
    auto job = std::make_unique<Job>();
    job->request = request;
    job->done = std::move(done);
    // The channel of the moment of the request: a close after it ends the
    // exchange, and a channel opened again later is not its business.
    job->channel = link_.network().channel(request.sensor);
    {
        std::lock_guard lock(mutex_);
        ++inFlight_;
        gathered_.push_back(std::move(job));
        gatheredAny_.store(true, std::memory_order_release);
    }
    // On the GUI thread the hand-over waits for the end of the event loop's
    // pass, so the ticks due together go over in one; anywhere else at once.
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = app && QThread::currentThread() == app->thread()
                                               ? QThread::currentThread()->eventDispatcher()
                                               : nullptr;
    if (!dispatcher) {
        flush();
        return;
    }
    if (dispatcher != watched_) {
        // The loop says when a pass ends (it is about to sleep, or it woke
        // for the next pass): no event of its own, no extra wake-up.
        QObject::disconnect(&flushContext_, nullptr, nullptr, nullptr);
        watched_ = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &flushContext_, [this] { flush(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &flushContext_, [this] { flush(); });
        QObject::connect(dispatcher, &QObject::destroyed, &flushContext_, [this] {
            watched_ = nullptr;
            flush();
        });
    }
}

void AsyncExchanges::flush()
{
    if (!gatheredAny_.load(std::memory_order_acquire))
        return;
    std::vector<JobPtr> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(gathered_);
        gatheredAny_.store(false, std::memory_order_release);
    }
    if (jobs.empty())
        return;
    // The task owns the jobs until the I/O thread queues them.
    auto batch = std::make_shared<std::vector<JobPtr>>(std::move(jobs));
    link_.network().post([this, batch] {
        for (JobPtr& job : *batch)
            enqueue(std::move(job));
    });
}

int AsyncExchanges::inFlight() const
{
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void AsyncExchanges::waitIdle()
{
    flush();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return inFlight_ == 0; });
}

void AsyncExchanges::abortAll()
{
    flush();
    link_.network().post([this] {
        for (int n = 1; n <= kSensorCount; ++n) {
            std::deque<JobPtr>& queue = queues_[size_t(n)];
            if (queue.empty())
                continue;
            if (queue.front()->trying)
                queue.front()->channel->abandonTry(); // ends the try, and so the job
            else
                finish(n);
        }
    });
}

void AsyncExchanges::enqueue(JobPtr job)
{
    const int n = job->request.sensor;
    if (n < 1 || n > kSensorCount) {
        job->result.refused = true;
        job->done(job->result);
        std::lock_guard lock(mutex_);
        --inFlight_;
        idle_.notify_all();
        return;
    }
    std::deque<JobPtr>& queue = queues_[size_t(n)];
    queue.push_back(std::move(job));
    if (queue.size() == 1)
        begin(n);
}

void AsyncExchanges::begin(int n)
{
    Job& job = *queues_[size_t(n)].front();
    if (!job.channel || link_.stopping().load()) {
        job.result.refused = true;
        finish(n);
        return;
    }
    job.lockDeadline = Clock::now() + link_.lockWait();
    takeLock(n);
}

void AsyncExchanges::retryIn(int n, void (AsyncExchanges::*step)(int))
{
    Job& job = *queues_[size_t(n)].front();
    job.timer = link_.network().addTimer(Clock::now() + kRetry, [this, n, step] {
        queues_[size_t(n)].front()->timer = 0;
        (this->*step)(n);
    });
}

void AsyncExchanges::takeLock(int n)
{
    Job& job = *queues_[size_t(n)].front();
    if (link_.stopping().load()) {
        job.result.refused = true;
        finish(n);
        return;
    }
    // Only a synchronous exchange of another thread can hold it: the I/O
    // thread runs one exchange per sensor at a time.
    if (!link_.locks().sensor(n)->tryLock()) {
        if (Clock::now() >= job.lockDeadline) {
            link_.noteRefused(job.request, false);
            job.result.refused = true;
            finish(n);
            return;
        }
        retryIn(n, &AsyncExchanges::takeLock);
        return;
    }
    job.holdsLock = true;
    job.slotDeadline = Clock::now() + std::chrono::milliseconds(link_.settings().slotWaitMs);
    takeSlot(n);
}

void AsyncExchanges::takeSlot(int n)
{
    takeSlotNow(n);
}

bool AsyncExchanges::takeSlotNow(int n)
{
    Job& job = *queues_[size_t(n)].front();
    if (link_.stopping().load()) {
        job.result.refused = true;
        finish(n);
        return true;
    }
    if (!link_.network().tryAcquireSlot()) {
        if (Clock::now() >= job.slotDeadline) {
            link_.noteRefused(job.request, true);
            job.result.refused = true;
            finish(n);
            return true;
        }
        // A slot freed by an exchange of this thread is handed on at once;
        // one freed by another thread is found by the retry.
        if (!job.waitingForSlot) {
            job.waitingForSlot = true;
            slotWaiters_.push_back(n);
        }
        retryIn(n, &AsyncExchanges::takeSlot);
        return false;
    }
    job.holdsSlot = true;
    job.plan = link_.planTries(job.request);
    nextTry(n);
    return true;
}

void AsyncExchanges::serveSlotWaiters()
{
    while (!slotWaiters_.empty()) {
        const int n = slotWaiters_.front();
        slotWaiters_.pop_front();
        std::deque<JobPtr>& queue = queues_[size_t(n)];
        if (queue.empty() || !queue.front()->waitingForSlot)
            continue;
        Job& job = *queue.front();
        job.waitingForSlot = false;
        link_.network().cancelTimer(job.timer);
        job.timer = 0;
        // The job may be done and gone when this returns.
        if (!takeSlotNow(n))
            return; // no slot left; it waits again
    }
}

void AsyncExchanges::nextTry(int n)
{
    Job& job = *queues_[size_t(n)].front();
    if (link_.stopping().load()) {
        finish(n);
        return;
    }
    link_.noteSent(job.request, job.plan, job.result);
    job.trying = true;
    std::optional<TryOutcome> failed = job.channel->startTry(
        job.plan.frame, job.request.pieces, job.plan.perTry, [this, n](TryOutcome outcome) {
            tryEnded(n, std::move(outcome));
        });
    if (failed)
        tryEnded(n, std::move(*failed));
}

void AsyncExchanges::tryEnded(int n, TryOutcome outcome)
{
    Job& job = *queues_[size_t(n)].front();
    job.trying = false;
    if (link_.takeTry(job.request, job.plan, outcome, job.result) || job.result.tries >= job.plan.tries
        || link_.stopping().load()) {
        finish(n);
        return;
    }
    // The next try comes the reply wait after this one was sent, also when
    // a bad reply came early, so a confused sensor is not flooded.
    job.timer = link_.network().addTimer(outcome.sentAt + job.plan.perTry, [this, n] {
        queues_[size_t(n)].front()->timer = 0;
        nextTry(n);
    });
}

void AsyncExchanges::finish(int n)
{
    std::deque<JobPtr>& queue = queues_[size_t(n)];
    JobPtr job = std::move(queue.front());
    queue.pop_front();
    link_.network().cancelTimer(job->timer);
    if (job->holdsSlot || job->holdsLock)
        link_.noteEnd(job->request, job->result);
    if (job->holdsSlot)
        link_.network().releaseSlot();
    if (job->holdsLock)
        link_.locks().sensor(n)->unlock();
    job->done(job->result);
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    idle_.notify_all();
    if (job->holdsSlot)
        serveSlotWaiters();
    if (!queue.empty())
        begin(n);
}

} // namespace ztx
