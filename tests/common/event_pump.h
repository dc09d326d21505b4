// Runs the event loop until a condition holds or the time is up.
//
// The loop sleeps while no event comes, as the program's own loop does: a
// wake-up timer makes each wait end within a few milliseconds so the
// condition is looked at again, also when what it reads changed on another
// thread without an event. (Serving the events in a spin would burn a whole
// core for nothing and, in the benchmarks, be counted as the program's.)
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace eventpump {
inline constexpr int kWakeMs = 5;
} // namespace eventpump

inline bool pumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(eventpump::kWakeMs);
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Lets the event loop run for ms, for checks that nothing happens meanwhile
// and for a program left running a while.
inline void pumpFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    bool over = false;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, [&over] { over = true; });
    end.start(ms);
    while (!over && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
