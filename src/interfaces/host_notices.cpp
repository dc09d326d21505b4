#include "interfaces/host_notices.h"

#include <QLoggingCategory>

namespace ztx {

Q_LOGGING_CATEGORY(lcHostNotices, "ztx.interfaces.host")

HostNotices::HostNotices(Deliver deliver) : deliver_(std::move(deliver)) {}

void HostNotices::post(const QString& text)
{
    qCInfo(lcHostNotices) << "host link:" << text;
    if (!deliver_)
        return;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->open.insert(text).second)
            return;
    }
    std::weak_ptr<State> state = state_;
    deliver_(text, [state, text] {
        if (auto s = state.lock()) {
            std::lock_guard lock(s->mutex);
            s->open.erase(text);
        }
    });
}

bool HostNotices::pending(const QString& text) const
{
    std::lock_guard lock(state_->mutex);
    return state_->open.count(text) != 0;
}

} // namespace ztx
