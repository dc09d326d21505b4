// Keeps what of a widget can be seen (QWidget::visibleRegion) between the
// changes that can alter it. Working it out walks every sibling of every
// ancestor, 32 sensor windows among them; a trend record asks for it each
// time, while it changes only when a window moves, is resized, shown,
// hidden, restacked or changes its state. So it is worked out again only
// after such an event of the widget, its children, its ancestors or their
// siblings, or when a paint reaches a part the kept region says is hidden.
#pragma once

#include <QObject>
#include <QRegion>

#include <optional>

class QWidget;

namespace ztx {

class CoverageWatch : public QObject
{
public:
    explicit CoverageWatch(QWidget* widget);

    // The widget's visible region as of the last change.
    QRegion visibleRegion();
    // A paint of `painted`: a part the kept region holds for hidden was
    // uncovered after all.
    void painted(const QRegion& painted);
    void invalidate() { seen_.reset(); }
    // How often the region was worked out (for the tests).
    int computations() const { return computations_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();

    QWidget* widget_;
    std::optional<QRegion> seen_;
    bool watching_ = false;
    int computations_ = 0;
};

} // namespace ztx
