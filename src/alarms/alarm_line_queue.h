// What the alarm list's line routing shares between the workers and the GUI
// thread: whether a list is open, the worker lines waiting for it, and the
// outstanding request to open one. The main frame's alarm object owns one
// and posts what it is told to post; the windows stay on the GUI thread.
//
// A worker's line waits here, never in a window that might be going, until
// the posted flush takes it on the GUI thread; with no list open it is
// dropped (it is in the file), unless the file missed it: then it waits for
// the next list that opens. A raised line with no list open marks a
// request pending; a worker's next device line waits for it a bounded time,
// so a request that is never handled holds no worker for long.
#pragma once

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace ztx {

class AlarmLineQueue
{
public:
    // As many lines as an alarm list holds.
    static constexpr size_t kLinesKept = 1000;

    // What the poster of a line must post to the GUI thread.
    enum class Post
    {
        Nothing,
        Flush,       // the line is queued for the open list
        ShowRequest, // no list is open: a request to open one is pending
    };

    // Any thread. A line the file missed (`inFile` false) is kept, while no
    // list is open, for the next one that opens (the newest kLinesKept).
    Post post(const QByteArray& line, bool raised, bool inFile = true);
    // Any thread but the GUI thread: returns once no request is pending, the
    // queue is closed, or `wait` has passed.
    void waitWhileShowPending(std::chrono::milliseconds wait);
    bool showPending() const;

    // GUI thread: the lines queued so far, oldest first.
    std::deque<QByteArray> take();
    // GUI thread: a list opened or went; a list that goes drops the queue.
    // A list that opens gets the lines the file missed meanwhile, oldest
    // first, to add after what it read from the files.
    std::deque<QByteArray> setWindowOpen(bool open);
    // GUI thread: the pending request is handled; waiting workers go on.
    void showRequestHandled();

    // The log no longer uses the routing: every wait ends now, and lines are
    // dropped until reopen().
    void close();
    void reopen();

private:
    mutable std::mutex mutex_;
    std::condition_variable pendingDone_;
    bool windowOpen_ = false;
    bool pending_ = false;
    bool closed_ = false;
    std::deque<QByteArray> lines_;
    std::deque<QByteArray> notInFile_;
};

} // namespace ztx
