#include "alarms/alarm_line_queue.h"

namespace ztx {

AlarmLineQueue::Post AlarmLineQueue::post(const QByteArray& line, bool raised, bool inFile)
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return Post::Nothing;
    if (windowOpen_) {
        lines_.push_back(line);
        return Post::Flush;
    }
    if (!inFile) {
        notInFile_.push_back(line);
        if (notInFile_.size() > kLinesKept)
            notInFile_.pop_front();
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

std::deque<QByteArray> AlarmLineQueue::setWindowOpen(bool open)
{
    std::deque<QByteArray> missed;
    std::lock_guard lock(mutex_);
    windowOpen_ = open;
    if (open)
        missed.swap(notInFile_);
    else
        lines_.clear();
    return missed;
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
        notInFile_.clear();
    }
    pendingDone_.notify_all();
}

void AlarmLineQueue::reopen()
{
    std::lock_guard lock(mutex_);
    closed_ = false;
}

} // namespace ztx
