// Runs the event loop until a condition holds or the time is up.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

inline bool pumpUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Lets the event loop run for ms, for checks that nothing happens meanwhile.
inline void pumpFor(int ms)
{
    pumpUntil([] { return false; }, ms);
}
