// One timer for the bar updates of every sensor window: FIL, MES and the
// bars' actions of each open window are brought up to date on its tick.
// A timer per window cost the event loop a wake-up and a timer-list walk per
// window five times a second for what one tick serves.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <vector>

namespace ztx {

class FrameUpdateTicker : public QObject
{
public:
    // The application's ticker, made on first use and owned by the
    // application object.
    static FrameUpdateTicker& instance();

    // `key` identifies the window; `update` runs on every tick until remove(key).
    void add(const void* key, std::function<void()> update);
    void remove(const void* key);
    int windows() const { return int(entries_.size()); }
    bool running() const { return timer_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    explicit FrameUpdateTicker(QObject* parent);

    struct Entry
    {
        const void* key;
        std::function<void()> update;
    };
    std::vector<Entry> entries_;
    QBasicTimer timer_;
};

} // namespace ztx
