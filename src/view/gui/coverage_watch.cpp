#include "view/gui/coverage_watch.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace ztx {

CoverageWatch::CoverageWatch(QWidget* widget) : QObject(widget), widget_(widget) {}

void CoverageWatch::watch()
{
    // The widget and its controls, then each ancestor up to the window with
    // the siblings that may lie over it.
    widget_->installEventFilter(this);
    for (QObject* child : widget_->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
    for (QWidget* w = widget_; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        parent->installEventFilter(this);
        for (QObject* sibling : parent->children())
            if (sibling != w && sibling->isWidgetType())
                sibling->installEventFilter(this);
    }
    watching_ = true;
}

QRegion CoverageWatch::visibleRegion()
{
    if (!watching_)
        watch();
    if (!seen_) {
        seen_ = widget_->visibleRegion();
        ++computations_;
    }
    return *seen_;
}

void CoverageWatch::painted(const QRegion& painted)
{
    if (seen_ && !(painted - *seen_).isEmpty())
        seen_.reset();
}

bool CoverageWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::WindowStateChange:
        seen_.reset();
        break;
    case QEvent::ParentChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // A window or control came or went: watch the new ones too.
        seen_.reset();
        watching_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ztx
