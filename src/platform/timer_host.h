// Window timers keyed by the system's own timer ids.
//
// Each window that arms timers owns one host. A timer, once armed, ticks
// periodically until it is killed, and every tick calls the window's timer
// handler with the id, exactly where the window's OnTimer ran before. Arming
// an id that is already armed restarts it with the new interval.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <map>

namespace ztx {

class TimerHost : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int id)>;

    // The shortest and longest intervals a window timer takes; shorter and
    // longer requests are brought to these, as the system's timers were.
    static constexpr unsigned kMinimumMs = 10;
    static constexpr unsigned kMaximumMs = 0x7FFFFFFF;

    explicit TimerHost(QObject* parent = nullptr);
    explicit TimerHost(Handler handler, QObject* parent = nullptr);
    ~TimerHost() override;

    void setHandler(Handler handler);

    // Arms (or re-arms) timer id; true when armed.
    bool SetTimer(int id, unsigned ms);
    // Stops timer id; false when it was not armed.
    bool KillTimer(int id);
    void KillAll();

    bool isActive(int id) const;
    // The interval timer id ticks at, 0 when it is not armed.
    unsigned interval(int id) const;
    // Every armed timer with its interval.
    std::map<int, unsigned> armed() const;

    // For tests: one tick of timer id, handled now. Only an armed timer ticks;
    // false (and no call) otherwise.
    bool fire(int id);

    // For tests: with real ticks off the table is kept and only fire() ticks.
    void setRealTicks(bool on);
    bool realTicks() const { return realTicks_; }

signals:
    // Each arming, with the interval asked for (before it is brought into
    // range): what a window was told to run, for whoever watches it.
    void timerArmed(int id, unsigned ms);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Entry
    {
        unsigned ms = 0;
        QBasicTimer timer;
    };

    void start(Entry& entry);
    void tick(int id);

    Handler handler_;
    std::map<int, Entry> timers_;
    bool realTicks_ = true;
};

} // namespace ztx
