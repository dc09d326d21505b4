#include "platform/gui/buddy_spin.h"

#include "platform/data_exchange.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ztx {

BuddySpin::BuddySpin(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void BuddySpin::setRange(int low, int high)
{
    low_ = low;
    high_ = high;
}

int BuddySpin::position() const
{
    const int lo = std::min(low_, high_);
    const int hi = std::max(low_, high_);
    const auto value = buddy_ ? parseIntegerText(buddy_->text()) : std::nullopt;
    return value ? std::clamp(*value, lo, hi) : low_;
}

void BuddySpin::step(int direction)
{
    if (!buddy_)
        return;
    const int lo = std::min(low_, high_);
    const int hi = std::max(low_, high_);
    const int towardHigh = low_ <= high_ ? direction : -direction;
    const int next = std::clamp(position() + towardHigh, lo, hi);
    buddy_->setText(QString::number(next));
}

} // namespace ztx
