#include "alarms/alarm_line_queue.h"

namespace ztx {

AlarmLineQueue::Post AlarmLineQueue::post(const QByteArray& line, bool raised)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return Post::Nothing;
    if (windowOpen_) {
        lines_.push_back(line);
        return Post::Flush;
    }
    if (!raised)
        return Post::Nothing;
    pending_ = true;
    return Post::ShowRequest;
}

void AlarmLineQueue::waitWhileShowPending(std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    pendingDone_.wait_for(lock, wait, [this] { return !pending_ || closed_; });
}

bool AlarmLineQueue::showPending() const
{
    std::lock_guard lock(mutex_);
    return pending_;
}

std::deque<QByteArray> AlarmLineQueue::take()
{
    std::deque<QByteArray> lines;
    std::lock_guard lock(mutex_);
    lines.swap(lines_);
    return lines;
}

void AlarmLineQueue::setWindowOpen(bool open)
{
    std::lock_guard lock(mutex_);
    windowOpen_ = open;
    if (!open)
        lines_.clear();
}

void AlarmLineQueue::showRequestHandled()
{
    {
        std::lock_guard lock(mutex_);
        pending_ = false;
    }
    pendingDone_.notify_all();
}

void AlarmLineQueue::close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        pending_ = false;
        lines_.clear();
    }
    pendingDone_.notify_all();
}

void AlarmLineQueue::reopen()
{
    std::lock_guard lock(mutex_);
    closed_ = false;
}

} // namespace ztx
