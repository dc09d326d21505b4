#include "frames/gui/frame_update_ticker.h"

#include "platform/gui/command_table.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>

namespace ztx {

FrameUpdateTicker::FrameUpdateTicker(QObject* parent) : QObject(parent) {}

FrameUpdateTicker& FrameUpdateTicker::instance()
{
    static QPointer<FrameUpdateTicker> ticker;
    if (!ticker)
        ticker = new FrameUpdateTicker(QCoreApplication::instance());
    return *ticker;
}

void FrameUpdateTicker::add(const void* key, std::function<void()> update)
{
    remove(key);
    entries_.push_back(Entry{key, std::move(update)});
    if (!timer_.isActive())
        timer_.start(CommandRouter::kIdleUpdateMs, this);
}

void FrameUpdateTicker::remove(const void* key)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; }),
                   entries_.end());
    if (entries_.empty())
        timer_.stop();
}

void FrameUpdateTicker::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // An update may open or close a window: walk a copy and skip the ones
    // that left meanwhile.
    const std::vector<Entry> entries = entries_;
    for (const Entry& entry : entries) {
        const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                            [&](const Entry& e) { return e.key == entry.key; });
        if (stillThere)
            entry.update();
    }
}

} // namespace ztx
