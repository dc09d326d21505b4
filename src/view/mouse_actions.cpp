#include "view/mouse_actions.h"

#include "platform/clock.h"
#include "view/trend_window.h"

#include <algorithm>
#include <cmath>

namespace ztx {

QPoint TrendDragArea::clamp(QPoint p) const
{
    return {std::clamp(p.x(), graphLeft, std::max(graphLeft, right())),
            std::clamp(p.y(), graphTop, std::max(graphTop, graphBottom))};
}

bool TrendDragArea::contains(QPoint p) const
{
    return p.x() >= graphLeft && p.x() <= right() && p.y() >= graphTop && p.y() <= graphBottom;
}

QRect rubberBandRect(QPoint a, QPoint b)
{
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

std::optional<IntegralSnap> snapIntegralEnd(const IntegralSnapInput& in)
{
    const int n = int(in.records.size());
    if (n < 1)
        return std::nullopt;
    const double span = double(std::max(in.spanSeconds, 1));
    const int f = std::clamp(in.windowFirst, 0, n - 1);
    const int l = std::clamp(in.windowLast, f, n - 1);
    const auto e = [&](int i) { return trendTime(in.records[size_t(i)]); };
    TrendXScale scale{e(f), 0.0, double(in.width), span};
    if (in.follow) {
        scale.width = double(in.width - 20);
        if (e(l) - e(f) > span) {
            scale.anchor = e(l);
            scale.offset = span;
        }
    }
    const auto X = [&](int i) { return scale.clientX(e(i), in.graphLeft); };
    const int step = trendDrawStep(int(span), in.periodMs);
    int i = f;
    while (i + step <= n - 1 && X(i + step) < in.x)
        i += step;
    while (i < n - 1 && X(i) < in.x)
        ++i;
    int choice = i;
    // The predecessor when it lies nearer; the later record on a tie.
    if (i > f && X(i) >= in.x && in.x - X(i - 1) < X(i) - in.x)
        choice = i - 1;
    return IntegralSnap{choice, X(choice)};
}

QString integralElapsedText(std::span<const CZTXData> records, int index)
{
    if (records.empty() || index < 0 || index >= int(records.size()))
        return {};
    const qint64 e = qint64(std::trunc(trendTime(records[size_t(index)]) - trendTime(records[0])));
    const qint64 inHour = ((e % 3600) + 3600) % 3600;
    return QString::asprintf("%4d", int(e / 3600)) + QString::asprintf(":%02d:%02d", int(inHour / 60), int(inHour % 60));
}

QString integralQuestion(std::span<const CZTXData> records, int first, int last)
{
    const auto clock = [&](int i) { return CTime(records[size_t(i)].time).FormatText("%H:%M:%S"); };
    return QStringLiteral("Execute integral processing in designated range?\n   Measurement time    ") + clock(first) +
           QStringLiteral("  -    ") + clock(last) + QStringLiteral("\n   Elapsed time  ") +
           integralElapsedText(records, first) + QStringLiteral("  -  ") + integralElapsedText(records, last);
}

bool commentStaticShown(const DoubleClickPlace& p)
{
    return p.commentWidth < (p.trendLike ? p.graphWidth - 75 : p.graphWidth);
}

DoubleClickTarget doubleClickTarget(const DoubleClickPlace& p, QPoint at)
{
    const int x = at.x(), y = at.y();
    if (commentStaticShown(p) && x > p.graphLeft && x < p.graphLeft + p.commentWidth && y >= 21 &&
        double(y) < 20 + 1.5 * p.textHeight)
        return DoubleClickTarget::Comment;
    const bool recipe = p.trendLike ? x >= p.graphLeft && x < p.graphLeft + 100 && y >= 1 && y <= 18
                                    : x > p.graphLeft + 5 && x < p.graphLeft + 100 && y >= 4 && y <= 18;
    if (recipe)
        return DoubleClickTarget::Recipe;
    const bool yAxis = x > p.graphLeft - 50 && x < p.graphLeft && y >= p.graphTop - 5 && y <= p.graphBottom + 5;
    const bool xAxis = x >= p.graphLeft && x <= p.graphRight && y >= p.graphBottom && y <= p.graphBottom + 40;
    if (yAxis || xAxis)
        return DoubleClickTarget::DisplaySetting;
    return DoubleClickTarget::None;
}

} // namespace ztx
