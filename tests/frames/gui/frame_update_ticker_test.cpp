#include "frames/gui/frame_update_ticker.h"

#include "platform/gui/command_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using ztx::FrameUpdateTicker;

namespace {

void runEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// Every sensor window's bars are brought up to date on one shared tick, and
// a window that has gone is never called again.
TEST(FrameUpdateTicker, OneTickServesEveryWindowUntilItLeaves)
{
    FrameUpdateTicker& ticker = FrameUpdateTicker::instance();
    // Windows of earlier tests may still be open.
    const int before = ticker.windows();
    int first = 0, second = 0;
    const int a = 0, b = 0;
    ticker.add(&a, [&] { ++first; });
    ticker.add(&b, [&] {
        ++second;
        // A window closed from another window's update is skipped.
        ticker.remove(&a);
    });
    EXPECT_TRUE(ticker.running());
    runEventsFor(ztx::CommandRouter::kIdleUpdateMs * 2 + 100);
    EXPECT_EQ(first, 1) << "the first tick served both, then the first window was gone";
    EXPECT_GE(second, 2);
    EXPECT_EQ(ticker.windows(), before + 1);
    ticker.remove(&b);
    if (before == 0)
        EXPECT_FALSE(ticker.running()) << "no window, no timer";
    const int seen = second;
    runEventsFor(ztx::CommandRouter::kIdleUpdateMs + 50);
    EXPECT_EQ(second, seen);
}
