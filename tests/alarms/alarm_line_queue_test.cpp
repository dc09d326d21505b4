// The routing of worker lines to the alarm list, without the window: the
// log's device lines from several threads go through the queue the main
// frame's alarm object shares with its workers, and the GUI thread's side
// (here the test's own thread) takes them. Also run under ThreadSanitizer.
#include "alarms/alarm_log_rig.h"

#include "alarms/alarm_line_queue.h"
#include "alarms/alarm_texts.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

using namespace ztx;
using namespace std::chrono_literals;

namespace {

// The alarm object's side of the log, with the posted flushes counted
// instead of sent to an event loop.
class QueueSink : public AlarmLineSink
{
public:
    void sendLine(const QByteArray& line, bool raised, bool inFile) override { postLine(line, raised, inFile); }
    void postLine(const QByteArray& line, bool raised, bool inFile) override
    {
        switch (queue.post(line, raised, inFile)) {
        case AlarmLineQueue::Post::Flush:
            ++flushes;
            break;
        case AlarmLineQueue::Post::ShowRequest:
            ++showRequests;
            break;
        case AlarmLineQueue::Post::Nothing:
            break;
        }
    }
    void waitWhileShowPending() override { queue.waitWhileShowPending(5s); }
    void detachedFromLog() override { queue.close(); }

    AlarmLineQueue queue;
    std::atomic<int> flushes{0};
    std::atomic<int> showRequests{0};
};

// The sensor number of a device line ("hh:mm:ss  S<n> ...").
int sensorOf(const QByteArray& line)
{
    return line.mid(11, 2).trimmed().toInt();
}

} // namespace

TEST(AlarmLineRouting, WorkerLinesReachTheOpenListInEachThreadsOrder)
{
    AlarmLogRig rig;
    QueueSink sink;
    auto log = std::make_unique<CLog>(CLog::kAlarmLogKind, rig.app);
    log->setSink(&sink);
    sink.queue.setWindowOpen(true);

    // Codes written on every raised call, so every call is a line.
    static constexpr int kCodes[] = {0, 7, 8, 10, 11, 12, 13};
    constexpr int kWorkers = 3;
    constexpr int kCalls = 100;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&log, w] {
            for (int i = 0; i < kCalls; ++i)
                log->WriteSensorAlarm(1 + w, kCodes[i % 7], 1, 0);
        });
    // The GUI thread's flushes, while the workers write.
    std::map<int, std::vector<QByteArray>> bySensor;
    int taken = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (taken < kWorkers * kCalls && std::chrono::steady_clock::now() < deadline) {
        for (const QByteArray& line : sink.queue.take()) {
            bySensor[sensorOf(line)].push_back(line);
            ++taken;
        }
        std::this_thread::yield();
    }
    for (std::thread& t : workers)
        t.join();

    ASSERT_EQ(taken, kWorkers * kCalls);
    EXPECT_TRUE(sink.queue.take().empty());
    EXPECT_EQ(sink.flushes.load(), kWorkers * kCalls);
    for (int w = 0; w < kWorkers; ++w) {
        const std::vector<QByteArray>& lines = bySensor[1 + w];
        ASSERT_EQ(lines.size(), size_t(kCalls)) << "sensor " << 1 + w;
        for (int i = 0; i < kCalls; ++i)
            EXPECT_TRUE(lines[size_t(i)].endsWith(sensorAlarmText(kCodes[i % 7])))
                << "sensor " << 1 + w << " line " << i << ": " << lines[size_t(i)].constData();
    }
}

TEST(AlarmLineRouting, AClosedListDropsTheQueueAndARaisedLineAsksForOne)
{
    AlarmLineQueue queue;
    EXPECT_EQ(queue.post("ended", false), AlarmLineQueue::Post::Nothing);
    queue.setWindowOpen(true);
    EXPECT_EQ(queue.post("one", true), AlarmLineQueue::Post::Flush);
    queue.setWindowOpen(false);
    EXPECT_TRUE(queue.take().empty()); // the line is in the file only
    EXPECT_EQ(queue.post("two", false), AlarmLineQueue::Post::Nothing);
    EXPECT_FALSE(queue.showPending());
    EXPECT_EQ(queue.post("three", true), AlarmLineQueue::Post::ShowRequest);
    EXPECT_TRUE(queue.showPending());
    queue.close();
    EXPECT_FALSE(queue.showPending());
    EXPECT_EQ(queue.post("four", true), AlarmLineQueue::Post::Nothing);
}

TEST(AlarmLineRouting, AWaitingWorkerGoesOnWhenTheRequestIsHandledOrTheLogLetsGo)
{
    for (const bool handled : {true, false}) {
        AlarmLineQueue queue;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            ASSERT_EQ(queue.post("raised", true), AlarmLineQueue::Post::ShowRequest);
            queue.waitWhileShowPending(60s);
            done = true;
        });
        while (!queue.showPending() && !done)
            std::this_thread::yield();
        if (handled)
            queue.showRequestHandled();
        else
            queue.close();
        const auto start = std::chrono::steady_clock::now();
        worker.join();
        EXPECT_TRUE(done.load());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << (handled ? "handled" : "closed");
    }
}
