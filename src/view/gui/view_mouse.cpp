// The mouse evaluations of the graph view: the integral range dragged over
// the trend graph, the background position confirmed by Enter or a double
// click, and what a double click opens by where it falls.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"
#include "view/channel_lists.h"
#include "view/mouse_actions.h"
#include "view/record_search.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>

namespace ztx {

namespace {

// The sensor window's comment input, which a double click on the comment
// line gives.
constexpr int kInputCommentCommand = 32842;

TrendDragArea dragArea(const CPendrixZTXView& v, bool twoGraph)
{
    return {v.m_graphLeft, v.m_graphRight, v.m_graphTop, v.m_graphBottom, twoGraph, v.m_barPartRect.left()};
}

} // namespace

namespace {

// The inside of the band between a and b on an image of `bounds`: a band
// less than three pixels across has none (and an empty rectangle must not
// reach an intersection, which would turn it round).
QRegion bandInside(QPoint a, QPoint b, const QRect& bounds)
{
    const QRect inside = rubberBandRect(a, b).adjusted(1, 1, -1, -1);
    if (inside.width() <= 0 || inside.height() <= 0)
        return {};
    return QRegion(inside & bounds);
}

} // namespace

void CPendrixZTXView::xorRubberBand(QPoint a, QPoint b, QPoint c)
{
    // The band's pen (black) leaves its outline as it was; its brush (white)
    // inverts what lies inside the outline. Erasing the band a-b and drawing
    // a-c inverts each pixel of both insides once or twice: only the pixels
    // in one of them change, so only those are touched.
    if (surface_.format() != QImage::Format_RGB32)
        return;
    const QRegion change = bandInside(a, b, surface_.rect()).xored(bandInside(a, c, surface_.rect()));
    for (const QRect& r : change) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(surface_.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                line[x] ^= 0x00FFFFFFu;
        }
    }
    if (!change.isEmpty())
        update(change);
}

void CPendrixZTXView::OnMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (closing_)
        return;
    const bool leftOnly = buttons == Qt::LeftButton && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    if (!leftOnly || !m_integralMode || m_mouseMode != 1 || point == m_dragEnd || doc_.RecordCount() <= 1)
        return;
    const QPoint end = dragArea(*this, doc_.TrendTwoGraph() != 0).clamp(point);
    xorRubberBand(m_dragStart, m_dragEnd, end);
    m_dragEnd = end;
}

bool CPendrixZTXView::SnapIntegralEnd(int x, int /*y*/)
{
    const std::span<const CZTXData> recs = documentRecords(doc_);
    IntegralSnapInput in;
    in.records = recs;
    in.spanSeconds = kTrendSpanSeconds[size_t(SpanIndex())];
    in.periodMs = doc_.TrendPeriodMs();
    in.width = doc_.TrendTwoGraph() ? m_trendPartWidth : m_graphWidth;
    in.graphLeft = m_graphLeft;
    in.windowFirst = m_trend.window.first;
    in.windowLast = m_trend.window.last;
    in.follow = m_scrollMain->value() == kFollowNewestThumb;
    in.x = x;
    const std::optional<IntegralSnap> snap = snapIntegralEnd(in);
    if (!snap)
        return false;
    const QPoint snapped(snap->x, m_dragEnd.y());
    xorRubberBand(m_dragStart, m_dragEnd, snapped);
    m_dragEnd = snapped;
    m_integralEnd = snap->record;
    if (m_integralEnd == m_integralStart) {
        ztx::MessageBox(QStringLiteral("The integration designated range is not correct. Re-designate the range so "
                                       "that the start position and the end position of the data do not overlap."),
                        MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Integral processing"));
        return false;
    }
    if (m_integralStart > m_integralEnd)
        std::swap(m_integralStart, m_integralEnd);
    return true;
}

void CPendrixZTXView::OnLButtonUp(QPoint point)
{
    if (closing_ || doc_.measureMode != KindTrend)
        return;
    const QPointer<CPendrixZTXView> self(this);
    const bool several = doc_.RecordCount() > 1;
    if (m_integralMode && m_mouseMode == 1 && point != m_dragStart && several) {
        const QPoint end = dragArea(*this, doc_.TrendTwoGraph() != 0).clamp(point);
        const bool valid = SnapIntegralEnd(end.x(), end.y());
        if (!self)
            return;
        if (valid) {
            const std::span<const CZTXData> recs = documentRecords(doc_);
            const int answer = ztx::MessageBox(integralQuestion(recs, m_integralStart, m_integralEnd),
                                               MB_YESNO | MB_ICONQUESTION, QStringLiteral("Integral processing"));
            if (!self)
                return;
            if (answer == IDYES) {
                doc_.IntegrateRange(m_integralStart, m_integralEnd);
                if (!self)
                    return;
                m_integralMode = 0;
            }
        }
    }
    // The drag ends; the redraw takes the band away.
    if (doc_.RecordCount() > 1 && m_mouseMode == 1) {
        m_mouseMode = 0;
        RedrawTrendWithCaption();
    }
}

void CPendrixZTXView::ConfirmBackground()
{
    const QPointer<CPendrixZTXView> self(this);
    const QString caption = QStringLiteral("Background processing");
    if (ztx::MessageBox(QStringLiteral("Subtract background from all data using the designated position as "
                                       "background position. OK?"),
                        MB_YESNO | MB_ICONQUESTION, caption) != IDYES)
        return;
    if (!self)
        return;
    m_mouseMode = 0;
    if (doc_.SubtractBackground(m_backgroundIndex)) {
        if (!self)
            return;
        const int answer =
            ztx::MessageBox(QStringLiteral("Background processing ended. Resume data before background subtraction?"),
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, caption);
        if (!self)
            return;
        if (answer == IDYES) {
            doc_.RestoreBackground();
        } else {
            doc_.BackgroundSubtracted = 1;
            doc_.Modified = 1;
        }
        doc_.FreeBackupRecords();
    }
    if (!self)
        return;
    m_backgroundMode = 0;
}

bool CPendrixZTXView::PreTranslateKey(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_backgroundMode || closing_)
        return false;
    const int n = int(doc_.RecordCount());
    // No record, no position to subtract at.
    if (n < 1)
        return true;
    m_backgroundIndex = doc_.TrendCursor >= 0 ? std::min(int(doc_.TrendCursor), n - 1) : n - 1;
    ConfirmBackground();
    return true;
}

bool CPendrixZTXView::eventFilter(QObject* watched, QEvent* event)
{
    // Controls placed later are watched as well.
    if (watched == this && event->type() == QEvent::ChildAdded)
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    if (event->type() == QEvent::KeyPress && PreTranslateKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CPendrixZTXView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CPendrixZTXView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void CPendrixZTXView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    else
        QWidget::mouseDoubleClickEvent(event);
}

void CPendrixZTXView::OnLButtonDblClk(QPoint point)
{
    if (closing_ || app().SettingsLocked)
        return;
    const QPointer<CPendrixZTXView> self(this);
    const DocumentNeighbours& nb = doc_.neighbours();
    if (GraphOnly()) {
        doc_.TrendInScan.ratio = 2;
        if (nb.mainFrame)
            nb.mainFrame->OnTile();
        if (self && nb.window)
            nb.window->ShowMaximized();
        return;
    }
    const QFontMetrics metrics(m_fontSmall);
    const int a = metrics.horizontalAdvance(fromCp932(doc_.comment)) + 10;
    const int kind = doc_.measureMode;
    const int n = int(doc_.RecordCount());
    if (kind == KindScan && n > 0 && doc_.TrendInScan.show && point.y() >= m_graphTop && point.y() <= m_graphBottom &&
        point.x() >= m_graphLeft && point.x() < m_graphLeft + m_spectrumPartRect.right() + 1 - 4) {
        const int m = doc_.cursorScan;
        const int first = doc_.Recipe.scanFirstMass;
        if (m >= first && m <= doc_.Recipe.scanLastMass && m - first < kSecondaryFlag) {
            const int flag = m - first;
            if (doc_.ChannelListChecks[size_t(flag)]) {
                editChannelLine(m, flag, QString::asprintf("m/z = %ld", long(m)));
            } else if (ztx::MessageBox(QString::asprintf("Display on trend graph? [m/z %ld]", long(m)),
                                       MB_YESNO | MB_ICONQUESTION, QString()) == IDYES) {
                if (!self)
                    return;
                doc_.ChannelListChecks[size_t(flag)] = 1;
                setAllListCheck(flag, true);
                RefreshScanGraph();
            }
            if (!self)
                return;
        }
    }
    if (kind != KindScan && kind != KindAnalog && kind != KindTrend && kind != KindHeLeak)
        return;
    DoubleClickPlace place;
    place.trendLike = kind == KindTrend || kind == KindHeLeak;
    place.graphLeft = m_graphLeft;
    place.graphRight = m_graphRight;
    place.graphTop = m_graphTop;
    place.graphBottom = m_graphBottom;
    place.graphWidth = m_graphWidth;
    place.commentWidth = a;
    place.textHeight = metrics.height();
    if (commentStaticShown(place)) {
        m_staticComment->setGeometry(m_graphLeft, 20, a, int(1.5 * metrics.height()));
        m_staticComment->show();
    }
    switch (doubleClickTarget(place, point)) {
    case DoubleClickTarget::Comment:
        if (nb.window)
            nb.window->RunCommand(kInputCommentCommand);
        break;
    case DoubleClickTarget::Recipe:
        doc_.ShowRecipe();
        break;
    case DoubleClickTarget::DisplaySetting:
        OnDisplaySetting();
        break;
    case DoubleClickTarget::None:
        break;
    }
    if (!self)
        return;
    if (place.trendLike && m_backgroundMode && n > 1 && dragArea(*this, doc_.TrendTwoGraph() != 0).contains(point))
        ConfirmBackground();
}

} // namespace ztx
