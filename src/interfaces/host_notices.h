// The operator messages of the host link ("Communication is not started.",
// "COM2 cannot be opened.", ...). The receive thread must never wait for a
// box: a message is handed to the deliverer, which shows it on the GUI
// thread, and the thread goes on at once. A text already waiting or shown
// is not handed on again until its box has been closed, so a failing port
// cannot pile boxes up.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace ztx {

class HostNotices
{
public:
    // Shows the text, then calls `closed` once the box is gone (from any
    // thread). Must not wait on the caller's thread for a box.
    using Deliver = std::function<void(const QString& text, std::function<void()> closed)>;

    // With no deliverer the messages only go to the diagnostics.
    explicit HostNotices(Deliver deliver = {});
    virtual ~HostNotices() = default;

    void post(const QString& text);
    // Texts waiting or shown now.
    bool pending(const QString& text) const;

private:
    struct State
    {
        mutable std::mutex mutex;
        std::set<QString> open;
    };
    Deliver deliver_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace ztx
