// What the operator chooses to see in a sensor window: the record scroll
// bars (following the newest record at the top position), the clicks and
// cursor keys, the commands that shift, widen, narrow and fit the X range,
// the trend span, "latest data", the stored-sweep selector and the two
// display toggles. The arithmetic is in view/navigation; here the handlers
// read and write the document and redraw the right picture.
#include "measure/pendrix_doc.h"
#include "measure/record_scroll.h"
#include "platform/gui/spin_button.h"
#include "settings/app_state.h"
#include "view/analog_sweep.h"
#include "view/gui/pendrix_ztx_view.h"
#include "view/navigation.h"
#include "view/view_command_ids.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace ztx {

namespace {

// The bar's actions as the scroll codes of the handlers.
int scrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

} // namespace

int CPendrixZTXView::SensorMinimumMass() const
{
    return doc_.SensorTypeCopy.lowestMass > 0 ? doc_.SensorTypeCopy.lowestMass : 1;
}

int CPendrixZTXView::SensorMaximumMass() const
{
    // A document without a sensor block keeps to the spectrum buffer.
    const int top = doc_.SensorTypeCopy.highestMass;
    return top > 0 && top < kMassNumbers ? top : kMassNumbers - 1;
}

int CPendrixZTXView::AnalogMaximum() const
{
    return analogMaximumUnits(doc_.analogMassCount, doc_.SensorTypeCopy.sweepBlocks);
}

qint64 CPendrixZTXView::recordDuration(bool calendar) const
{
    const int n = std::min<int>(int(doc_.RecordCount()), int(doc_.records.size()));
    if (n < 2)
        return 0;
    const CZTXData& a = doc_.records.front();
    const CZTXData& b = doc_.records[size_t(n - 1)];
    if (calendar)
        return b.time - a.time;
    const double d = b.elapsed[ZtxFileMain] - a.elapsed[ZtxFileMain];
    return std::isfinite(d) ? qint64(std::clamp(d, -9.0e15, 9.0e15)) : 0;
}

void CPendrixZTXView::drawTrendOfForm()
{
    if (doc_.TrendTwoGraph())
        DrawTrendGraph2();
    else
        DrawTrendGraph();
}

// ---------------------------------------------------------------- wiring

void CPendrixZTXView::registerNavigation()
{
    for (QScrollBar* bar : {m_scrollMain, m_scrollLower})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
            const int code = scrollCodeOf(action);
            OnHScroll(code, bar->sliderPosition(), bar);
        });
    connect(m_comboSpan, &QComboBox::activated, this, [this](int index) { OnSelChangeSpan(index); });
    connect(m_editSweep, &QLineEdit::textChanged, this, [this] { OnChangeAnalogScanNo(); });

    CommandTable& c = commands_;
    c.on(ID_CURSOR_LEFT, [this] { OnCursorLeft(); });
    c.on(ID_CURSOR_RIGHT, [this] { OnCursorRight(); });
    c.on(ID_LEFT_SHIFT, [this] { OnShiftLeft(); });
    c.on(ID_RIGHT_SHIFT, [this] { OnShiftRight(); });
    c.on(ID_LEFT_SHIFT_WIDE, [this] { OnShiftLeftWide(); });
    c.on(ID_RIGHT_SHIFT_WIDE, [this] { OnShiftRightWide(); });
    c.on(ID_EXPAND_X, [this] { OnExpandX(); });
    c.on(ID_SHRINK_X, [this] { OnShrinkX(); });
    c.on(ID_FITTING, [this] { OnFitting(); });
    c.on(ID_LATEST_DATA, [this] { OnLatestData(); });
    c.on(ID_NUMERIC_DISPLAY, [this] { OnToggleNumericDisplay(); });
    c.on(ID_GRAPH_RATIO, [this] { OnTwoGraphRatio(); });
    c.on(ID_FILE_PRINT, [this] { OnFilePrint(); });
    c.on(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    c.on(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    for (const int id : {ID_CURSOR_LEFT, ID_CURSOR_RIGHT, ID_LEFT_SHIFT, ID_RIGHT_SHIFT, ID_LEFT_SHIFT_WIDE,
                         ID_RIGHT_SHIFT_WIDE, ID_EXPAND_X, ID_SHRINK_X, ID_FITTING, ID_LATEST_DATA, ID_NUMERIC_DISPLAY,
                         ID_GRAPH_RATIO, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        c.onUpdate(id, [this, id](CCmdUI& ui) {
            const ViewCommandContext ctx{doc_.measureMode, app().SettingsLocked != 0, doc_.RecordCount() > 0,
                                         doc_.runStartTime != 0};
            if (const auto on = viewCommandEnabled(id, ctx))
                ui.Enable(*on);
        });

    // The accelerators of the view: arrows, Shift+arrows, E and C.
    struct Key
    {
        int id;
        QKeySequence key;
    };
    const Key keys[] = {{ID_CURSOR_LEFT, QKeySequence(Qt::Key_Left)},
                        {ID_CURSOR_RIGHT, QKeySequence(Qt::Key_Right)},
                        {ID_LEFT_SHIFT_WIDE, QKeySequence(Qt::SHIFT | Qt::Key_Left)},
                        {ID_RIGHT_SHIFT_WIDE, QKeySequence(Qt::SHIFT | Qt::Key_Right)},
                        {ID_EXPAND_X, QKeySequence(Qt::Key_E)},
                        {ID_SHRINK_X, QKeySequence(Qt::Key_C)}};
    for (const Key& k : keys) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("accel_%1").arg(k.id));
        a->setData(k.id);
        a->setShortcut(k.key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const int id = k.id;
        connect(a, &QAction::triggered, this, [this, id] {
            CCmdUI ui(id);
            commands_.onUpdate(id, ui);
            if (ui.enabled().value_or(true))
                commands_.onCommand(id);
        });
        addAction(a);
    }
    setFocusPolicy(Qt::StrongFocus);
}

void CPendrixZTXView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

// ---------------------------------------------------------------- scroll bars

void CPendrixZTXView::OnHScroll(int code, int pos, QScrollBar* bar)
{
    if (closing_ || !bar || (bar != m_scrollMain && bar != m_scrollLower))
        return;
    const int n = int(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size()));
    if (n < 2)
        return;
    const int kind = doc_.measureMode;
    const int span = m_spanSeconds[size_t(SpanIndex())] > 0 ? m_spanSeconds[size_t(SpanIndex())]
                                                              : kTrendSpanSeconds[size_t(SpanIndex())];
    const bool move = code == SB_LINELEFT || code == SB_LINERIGHT || code == SB_PAGELEFT || code == SB_PAGERIGHT;
    const bool rightMove = code == SB_LINERIGHT || code == SB_PAGERIGHT;

    if (bar == m_scrollMain && kind == KindScan) {
        int s = int(std::min<quint32>(doc_.ShownRecordIndex, quint32(n - 1)));
        if (move) {
            s = movedIndex(code, s, 1, 10, n);
            bar->setValue(scrollIndexToPos(s, n, true));
        } else if (code == SB_THUMBTRACK) {
            s = scrollPosToIndex(pos, n);
            doc_.TrendScrollIndex = quint32(s);
            bar->setValue(pos);
        }
        doc_.ShownRecordIndex = quint32(s);
        // The peak trend's window is centred on the shown scan when the
        // measurement is longer than the span.
        const auto half = halfWindowRecords(span, doc_.ScanPeriodMs());
        if (doc_.TrendInScan.show && recordDuration(true) >= span && half) {
            const int t = int(std::min<qint64>(n - 1, qint64(s) + *half));
            doc_.TrendScrollIndex = quint32(t);
            m_scrollLower->setValue(scrollIndexToPos(t, n));
        }
        if (s != n - 1 || doc_.fromFile)
            doc_.ShowScanOfRecord(quint32(s), true);
        RefreshScanGraph();
        return;
    }

    const bool lower = bar == m_scrollLower;
    if (lower && kind != KindScan)
        return;
    if (!lower && kind != KindTrend && kind != KindHeLeak && kind != KindCalibration)
        return;
    const bool calendar = lower || kind == KindCalibration;
    const bool blocked = kind != KindCalibration && bar->value() == kScrollRange && rightMove;
    if (blocked) {
        // At the follow position nothing lies to the right; a stepping search
        // goes on to its next window.
        if (code == SB_LINERIGHT) {
            if (m_lotSearchState == 3)
                m_lotSearchState = 4;
            if (m_dateSearchState == 3)
                m_dateSearchState = 4;
        }
    } else {
        int t = int(std::min<quint32>(doc_.TrendScrollIndex, quint32(n - 1)));
        if (move) {
            const int g = timeLineStep(span, recordDuration(calendar), n);
            t = movedIndex(code, t, g, 5 * g, n);
            bar->setValue(scrollIndexToPos(t, n, true));
        } else if (code == SB_THUMBTRACK) {
            t = scrollPosToIndex(pos, n);
            bar->setValue(pos);
        }
        doc_.TrendScrollIndex = quint32(t);
    }
    if (lower)
        RefreshScanGraph();
    else if (kind == KindCalibration)
        DrawCalibGraph();
    else
        drawTrendOfForm();

    // A search stops the following: a bar left at the top moves one below it.
    const bool searchBar = (lower && kind == KindScan) || (!lower && kind == KindTrend);
    if (searchBar && (m_lotSearchOn || m_dateSearchOn) && bar->value() == kScrollRange)
        OnHScroll(SB_THUMBTRACK, kScrollRange - 1, bar);
}

// ---------------------------------------------------------------- clicks

void CPendrixZTXView::OnLButtonDown(QPoint point)
{
    if (closing_)
        return;
    const int x = point.x(), y = point.y();
    switch (doc_.measureMode) {
    case KindScan:
        SelectByClick(x, y);
        break;
    case KindTrend:
    case KindHeLeak: {
        const int right = doc_.TrendTwoGraph() ? m_graphLeft + m_barPartRect.left() - 4 : m_graphRight;
        if (doc_.RecordCount() >= 2 && x >= m_graphLeft && x <= right && y >= m_graphTop && y <= m_graphBottom) {
            m_mouseMode = 1;
            m_dragStart = point;
            SetTrendCursorFromClick();
        }
        break;
    }
    case KindAnalog:
        SetAnalogCursorByClick(x, y);
        break;
    default:
        break;
    }
}

void CPendrixZTXView::OnRButtonDown(QPoint)
{
    if (closing_)
        return;
    if (doc_.measureMode == KindAnalog && !doc_.Measuring && doc_.SetCalibrationPoint)
        doc_.SetCalibrationPoint(doc_.cursorAnalog);
}

void CPendrixZTXView::SelectByClick(int x, int y)
{
    if (closing_ || y < m_graphTop || y > m_graphBottom)
        return;
    const auto pickMass = [&] {
        const float u = m_massScale.m_xUnitWidth;
        // No m/z shown: no cursor to move.
        if (!(u > 0.0f))
            return;
        doc_.cursorScan = int((x - m_graphLeft) / u + ScanMassRange().first);
        RefreshScanGraph();
    };
    if (!doc_.TrendInScan.show) {
        if (x >= m_graphLeft && x <= m_graphRight - 1)
            pickMass();
        return;
    }
    const int spectrumRight = m_spectrumPartRect.left() + m_spectrumPartRect.width();
    if (x >= m_graphLeft && x <= m_graphLeft + spectrumRight - 5) {
        pickMass();
        return;
    }
    if (x < m_graphLeft + m_trendPartRect.left() || x > m_graphRight - 1)
        return;
    const int n = int(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size()));
    if (n < 1)
        return;
    if (n == 1) {
        doc_.ShownRecordIndex = 0;
        doc_.ShowScanOfRecord(0, true);
        return;
    }
    const TrendWindow& w = m_peakWindow;
    std::vector<int> xs;
    xs.reserve(w.points.size());
    for (const TrendPoint& p : w.points)
        xs.push_back(p.x);
    const bool full = w.kind == TrendWindowCase::Following && !xs.empty() && w.points.front().interpolated;
    const int k = nearestCurvePoint(xs, x - m_graphLeft + 2, full);
    if (k < 0)
        return;
    const int before = int(doc_.ShownRecordIndex);
    const int s = int(std::min<qint64>(n - 1, qint64(w.first) + qint64(k) * std::max(1, w.step)));
    doc_.ShownRecordIndex = quint32(s);
    m_scrollMain->setValue(scrollIndexToPos(s, n));
    if (s != before || doc_.fromFile)
        doc_.ShowScanOfRecord(quint32(s), true);
    RefreshScanGraph();
}

// ---------------------------------------------------------------- cursor keys

void CPendrixZTXView::OnCursorLeft()
{
    if (closing_)
        return;
    const int n = int(doc_.RecordCount());
    switch (doc_.measureMode) {
    case KindScan: {
        if (doc_.cursorScan < 2)
            return;
        const int cursor = --doc_.cursorScan;
        const MassRange r = ScanMassRange();
        if (cursor < r.first) {
            if (r.first == r.last) {
                doc_.dispFirstMassScan = doc_.dispLastMassScan = cursor;
                UpdateAllViews();
            } else {
                OnShiftLeftWide();
            }
        } else {
            RefreshScanGraph();
        }
        break;
    }
    case KindTrend:
    case KindHeLeak: {
        if (n < 2)
            return;
        doc_.TrendCursor = doc_.TrendCursor == -1 ? n - 2 : std::max(0, doc_.TrendCursor - 1);
        if (doc_.BackgroundMode)
            m_backgroundIndex = doc_.TrendCursor;
        drawTrendOfForm();
        break;
    }
    case KindAnalog: {
        if (doc_.cursorAnalog <= 0)
            return;
        const int cursor = --doc_.cursorAnalog;
        if (cursor < 20 * AnalogMassRange().first - 20)
            OnShiftLeftWide();
        else
            DrawAnalogGraph();
        break;
    }
    default:
        break;
    }
}

void CPendrixZTXView::OnCursorRight()
{
    if (closing_)
        return;
    const int n = int(doc_.RecordCount());
    switch (doc_.measureMode) {
    case KindScan: {
        if (doc_.cursorScan >= SensorMaximumMass())
            return;
        const int cursor = ++doc_.cursorScan;
        const MassRange r = ScanMassRange();
        if (cursor > r.last) {
            if (r.first == r.last) {
                doc_.dispFirstMassScan = doc_.dispLastMassScan = cursor;
                UpdateAllViews();
            } else {
                OnShiftRightWide();
            }
        } else {
            RefreshScanGraph();
        }
        break;
    }
    case KindTrend:
    case KindHeLeak: {
        if (doc_.TrendCursor == -1 || doc_.TrendCursor >= n - 1)
            return;
        int c = doc_.TrendCursor + 1;
        if (doc_.BackgroundMode)
            m_backgroundIndex = c;
        if (c >= n - 1)
            c = -1;
        doc_.TrendCursor = c;
        drawTrendOfForm();
        break;
    }
    case KindAnalog: {
        if (doc_.cursorAnalog >= 20 * AnalogMaximum() - 1)
            return;
        const int cursor = ++doc_.cursorAnalog;
        if (cursor > 20 * AnalogMassRange().last - 1)
            OnShiftRightWide();
        else
            DrawAnalogGraph();
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- X range

void CPendrixZTXView::shiftXRange(XRange (*op)(XRange, const XLimits&))
{
    if (closing_)
        return;
    if (doc_.measureMode == KindScan) {
        const MassRange r = ScanMassRange();
        const XRange out = op({r.first, r.last}, {SensorMinimumMass(), SensorMaximumMass()});
        doc_.dispFirstMassScan = out.first;
        doc_.dispLastMassScan = out.last;
    } else if (doc_.measureMode == KindAnalog) {
        const MassRange r = AnalogMassRange();
        const XRange out = op({r.first, r.last}, {1, AnalogMaximum()});
        doc_.dispFirstMassAnalog = out.first;
        doc_.dispLastMassAnalog = out.last;
    }
    UpdateAllViews();
}

void CPendrixZTXView::OnShiftLeft()
{
    shiftXRange(shiftedLeft);
}

void CPendrixZTXView::OnShiftRight()
{
    shiftXRange(shiftedRight);
}

void CPendrixZTXView::OnShiftLeftWide()
{
    shiftXRange(shiftedLeftWide);
}

void CPendrixZTXView::OnShiftRightWide()
{
    shiftXRange(shiftedRightWide);
}

namespace {

// The trend span changed to `spanIndex`: the window is centred on the
// cursor record (a cursor on record 0 keeps the window where it is).
void centreOnCursor(CPendrixZTXDoc& doc, QScrollBar* bar, int cursorIndex, int spanSeconds)
{
    if (cursorIndex == 0)
        return;
    const int n = int(doc.RecordCount());
    const auto half = halfWindowRecords(spanSeconds, doc.TrendPeriodMs());
    if (!half)
        return;
    const int t = n > 0 ? int(std::min<qint64>(n - 1, qint64(cursorIndex) + *half)) : 0;
    doc.TrendScrollIndex = quint32(std::max(0, t));
    bar->setValue(scrollIndexToPos(t, n));
}

// Expand (`narrower`) or Shrink: the displayed m/z or unit range by its
// rule around the cursor, or the trend span one step narrower or wider with
// the window centred on the cursor record.
void zoomX(CPendrixZTXView& v, bool narrower)
{
    CPendrixZTXDoc& doc = v.document();
    switch (doc.measureMode) {
    case KindScan: {
        const MassRange r = v.ScanMassRange();
        const XRange out = (narrower ? expandedScan : shrunkScan)({r.first, r.last}, doc.cursorScan,
                                                                  v.SensorMaximumMass());
        doc.dispFirstMassScan = out.first;
        doc.dispLastMassScan = out.last;
        break;
    }
    case KindAnalog: {
        const MassRange r = v.AnalogMassRange();
        const XRange out = (narrower ? expandedAnalog : shrunkAnalog)({r.first, r.last}, doc.cursorAnalog / 20 + 1,
                                                                      v.AnalogMaximum());
        doc.dispFirstMassAnalog = out.first;
        doc.dispLastMassAnalog = out.last;
        break;
    }
    case KindTrend:
    case KindCalibration:
    case KindHeLeak: {
        const int i = std::clamp(v.SpanIndex() + (narrower ? -1 : 1), 0, kTrendSpans - 1);
        doc.hScale = i;
        centreOnCursor(doc, v.m_scrollMain, v.m_cursorIndex, kTrendSpanSeconds[size_t(i)]);
        break;
    }
    default:
        break;
    }
}

} // namespace

void CPendrixZTXView::OnExpandX()
{
    if (closing_)
        return;
    zoomX(*this, true);
    UpdateAllViews();
}

void CPendrixZTXView::OnShrinkX()
{
    if (closing_)
        return;
    zoomX(*this, false);
    UpdateAllViews();
}

void CPendrixZTXView::OnFitting()
{
    if (closing_)
        return;
    const int n = int(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size()));
    switch (doc_.measureMode) {
    case KindScan:
        doc_.dispFirstMassScan = doc_.Recipe.scanFirstMass;
        doc_.dispLastMassScan = doc_.Recipe.scanLastMass;
        break;
    case KindTrend:
    case KindHeLeak:
        if (n < 1)
            return;
        doc_.hScale = fittingSpanIndex(kTrendSpanSeconds, doc_.records[size_t(n - 1)].elapsed[ZtxFileMain]);
        break;
    case KindAnalog: {
        const auto dac = [&](int mass) {
            return mass >= 0 && mass < int(doc_.calibration.size()) ? doc_.calibration[size_t(mass)].dac : 0;
        };
        const XRange out =
            fittedAnalog(dac(doc_.Recipe.analogFirstMass), dac(doc_.Recipe.analogLastMass), AnalogMaximum());
        doc_.dispFirstMassAnalog = out.first;
        doc_.dispLastMassAnalog = out.last;
        break;
    }
    default:
        break;
    }
    UpdateAllViews();
}

void CPendrixZTXView::OnLatestData()
{
    if (closing_)
        return;
    const int n = int(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size()));
    if (n < 1)
        return;
    doc_.ShownRecordIndex = doc_.TrendScrollIndex = quint32(n - 1);
    if (doc_.fromFile && doc_.measureMode == KindScan)
        doc_.ShowScanOfRecord(quint32(n - 1), false);
    doc_.TrendCursor = -1;
    m_scrollLower->setValue(kScrollRange);
    m_scrollMain->setValue(kScrollRange);
    UpdateAllViews();
}

void CPendrixZTXView::OnSelChangeSpan(int index)
{
    if (closing_ || index < 0 || index >= kTrendSpans)
        return;
    const int n = int(doc_.RecordCount());
    const int span = kTrendSpanSeconds[size_t(index)];
    switch (doc_.measureMode) {
    case KindScan: {
        if (const auto half = halfWindowRecords(span, doc_.ScanPeriodMs())) {
            const int t = n > 0 ? int(std::min<qint64>(n - 1, qint64(doc_.ShownRecordIndex) + *half)) : 0;
            doc_.TrendScrollIndex = quint32(t);
            m_scrollLower->setValue(scrollIndexToPos(t, n));
        }
        doc_.hScale = index;
        RefreshScanGraph();
        break;
    }
    case KindTrend:
    case KindCalibration:
    case KindHeLeak:
        centreOnCursor(doc_, m_scrollMain, m_cursorIndex, span);
        doc_.hScale = index;
        if (doc_.measureMode == KindCalibration)
            DrawCalibGraph();
        else
            drawTrendOfForm();
        break;
    default:
        break;
    }
}

void CPendrixZTXView::OnChangeAnalogScanNo()
{
    if (closing_ || doc_.measureMode != KindAnalog || doc_.Measuring)
        return;
    const int count = int(doc_.sweepList.size());
    if (count < 1)
        return;
    // A number outside the stored sweeps copies nothing and says nothing.
    const auto k = storedSweepNumber(m_editSweep->text(), count);
    if (!k)
        return;
    doc_.displaySweep = doc_.sweepList[size_t(*k - 1)];
    UpdateAllViews();
}

// ---------------------------------------------------------------- display toggles

void CPendrixZTXView::OnToggleNumericDisplay()
{
    if (closing_)
        return;
    switch (doc_.measureMode) {
    case KindScan: doc_.dispScanNum = doc_.dispScanNum ? 0 : 1; break;
    case KindTrend:
    case KindHeLeak: doc_.dispTrendNum = doc_.dispTrendNum ? 0 : 1; break;
    case KindAnalog: doc_.dispAnalogNum = doc_.dispAnalogNum ? 0 : 1; break;
    default: break;
    }
    UpdateAllViews();
}

void CPendrixZTXView::OnTwoGraphRatio()
{
    if (closing_)
        return;
    switch (doc_.measureMode) {
    case KindScan: {
        const TwoGraphState s = nextScanTwoGraph({doc_.TrendInScan.show != 0, doc_.TrendInScan.ratio});
        doc_.TrendInScan.show = s.on ? 1 : 0;
        doc_.TrendInScan.ratio = s.ratio;
        break;
    }
    case KindTrend:
    case KindHeLeak: {
        const TwoGraphState s = nextTrendTwoGraph({doc_.TrendTwoGraph() != 0, doc_.BarGraph.ratio});
        doc_.SetTrendTwoGraph(s.on);
        doc_.BarGraph.ratio = s.ratio;
        break;
    }
    default:
        break;
    }
    UpdateAllViews();
}

void CPendrixZTXView::PrepareForPrinting()
{
    // The page shows the window as last drawn; a window opened for the
    // command-line print may not have been drawn yet.
    if (layoutCount() == 0)
        OnDraw();
    DrawHeldRecord();
}

void CPendrixZTXView::OnFilePrint()
{
    PrepareForPrinting();
    if (printRoutes_.print)
        printRoutes_.print();
}

bool CPendrixZTXView::OnFilePrintDirect()
{
    PrepareForPrinting();
    return printRoutes_.direct && printRoutes_.direct();
}

void CPendrixZTXView::OnFilePrintPreview()
{
    PrepareForPrinting();
    if (printRoutes_.preview)
        printRoutes_.preview();
}

} // namespace ztx
