#include "platform/gui/spin_button.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ztx {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setIconSize(QSize(6, 6));
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void SpinButton::setBuddy(QLineEdit* edit)
{
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = edit;
    filtered_ = edit;
    if (buddy_)
        buddy_->installEventFilter(this);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a buddy going sends its last events through here
    // while it is no longer a line edit.
    if (arrowKeys_ && event->type() == QEvent::KeyPress && watched == filtered_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinButton::setRange(int low, int high)
{
    low_ = std::min(low, high);
    high_ = std::max(low, high);
    reversed_ = low > high;
    position_ = std::clamp(position_, low_, high_);
}

void SpinButton::setPosition(int position)
{
    position_ = std::clamp(position, low_, high_);
    writeBuddy();
}

void SpinButton::step(int delta)
{
    if (!isEnabled())
        return;
    if (buddy_) {
        bool ok = false;
        const int typed = buddy_->text().trimmed().toInt(&ok);
        if (ok)
            position_ = std::clamp(typed, low_, high_);
    }
    position_ = std::clamp(position_ + (reversed_ ? -delta : delta), low_, high_);
    writeBuddy();
    emit scrolled();
}

void SpinButton::writeBuddy()
{
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

} // namespace ztx
