#include "platform/timer_host.h"

#include <QTimerEvent>

#include <algorithm>

namespace ztx {

TimerHost::TimerHost(QObject* parent) : QObject(parent) {}

TimerHost::TimerHost(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

TimerHost::~TimerHost() = default;

void TimerHost::setHandler(Handler handler)
{
    handler_ = std::move(handler);
}

void TimerHost::start(Entry& entry)
{
    // Precise: a coarse timer may drift by 5 %, minutes on the hourly timers.
    if (realTicks_)
        entry.timer.start(int(entry.ms), Qt::PreciseTimer, this);
}

bool TimerHost::SetTimer(int id, unsigned ms)
{
    Entry& entry = timers_[id];
    entry.ms = std::clamp(ms, kMinimumMs, kMaximumMs);
    start(entry);
    emit timerArmed(id, ms);
    return true;
}

bool TimerHost::KillTimer(int id)
{
    return timers_.erase(id) > 0;
}

void TimerHost::KillAll()
{
    timers_.clear();
}

bool TimerHost::isActive(int id) const
{
    return timers_.count(id) > 0;
}

unsigned TimerHost::interval(int id) const
{
    const auto found = timers_.find(id);
    return found == timers_.end() ? 0 : found->second.ms;
}

std::map<int, unsigned> TimerHost::armed() const
{
    std::map<int, unsigned> table;
    for (const auto& [id, entry] : timers_)
        table.emplace(id, entry.ms);
    return table;
}

bool TimerHost::fire(int id)
{
    if (!isActive(id))
        return false;
    tick(id);
    return true;
}

void TimerHost::tick(int id)
{
    // A copy, so a handler that replaces the handler keeps running safely.
    const Handler handler = handler_;
    if (handler)
        handler(id);
}

void TimerHost::setRealTicks(bool on)
{
    if (on == realTicks_)
        return;
    realTicks_ = on;
    for (auto& [id, entry] : timers_) {
        if (on)
            start(entry);
        else
            entry.timer.stop();
    }
}

void TimerHost::timerEvent(QTimerEvent* event)
{
    // The handler may kill or arm timers, so the table is not held across it.
    for (const auto& [id, entry] : timers_) {
        if (entry.timer.timerId() == event->timerId()) {
            tick(id);
            return;
        }
    }
    QObject::timerEvent(event);
}

} // namespace ztx
