// The axes of the graph view, drawn straight onto the window (the surface)
// from the plans of view/y_axis, view/x_axes and view/secondary_axes; each
// also publishes the scales and grid lists the pictures read.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/secondary_axes.h"

#include <QComboBox>
#include <QScrollBar>

namespace ztx {

namespace {
constexpr int kFollow = 0x7FFF;
} // namespace

YLimits CPendrixZTXView::Limits(int u, int g) const
{
    const int i = u * 4 + g;
    if (i < 0 || i >= int(doc_.yAxis.size()))
        return {};
    const YAxisEntry& e = doc_.yAxis[size_t(i)];
    return {e.maxMantissa, e.maxExponent, e.minMantissa, e.minExponent};
}

int CPendrixZTXView::YUnitKind() const
{
    const int unit = doc_.measureMode == KindTrend ? doc_.Recipe.trendUnitY : doc_.Recipe.unitY;
    return unit < 0 || unit > 2 ? 0 : unit;
}

MassRange CPendrixZTXView::ScanMassRange() const
{
    return saneMassRange(doc_.dispFirstMassScan, doc_.dispLastMassScan, doc_.Recipe.scanFirstMass,
                         doc_.Recipe.scanLastMass);
}

MassRange CPendrixZTXView::AnalogMassRange() const
{
    // The axis must not run on beyond what the sweep holds, as the picture
    // does not.
    return shownAnalogRange(doc_.dispFirstMassAnalog, doc_.dispLastMassAnalog, doc_.Recipe.analogFirstMass,
                            doc_.Recipe.analogLastMass, AnalogMaximum());
}

// ---------------------------------------------------------------- main Y axis

void CPendrixZTXView::DrawYAxis()
{
    if (closing_)
        return;
    ensureSurface();
    const int T = m_graphTop, Bt = m_graphBottom, L = m_graphLeft, H = m_graphHeight;
    const int u = YUnitKind();
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Transparent);
    gdi.fillRect(QRect(L - 82, 23, 80, H + 39), m_faceColor);

    YAxisPlan plan = planYAxis(Limits(u, 0), doc_.logScale[0] != 0, T, Bt);
    keepYAxisLabelsApart(plan, gdi.textHeight());
    m_yScales.graph[0] = plan.scale;
    m_yScales.m_yGridCount = 0;
    for (int y : plan.grid)
        m_yScales.addGridLine(y);

    gdi.setPen(pens_.WindowTextPenWide);
    for (int y : plan.majorTicks)
        gdi.line(L - 2, y, L - 7, y);
    for (const YAxisPlan::Text& t : plan.mantissas)
        gdi.textOut(L - 52, t.y - 7, mantissaText(t.value));
    gdi.setFont(m_fontSmall);
    for (const YAxisPlan::Text& t : plan.exponents)
        gdi.textOut(L - 24, t.y - 13, QString::asprintf("%2d", t.value));
    if (!plan.minorTicks.empty()) {
        gdi.setPen(pens_.WindowTextPen);
        for (int y : plan.minorTicks)
            gdi.line(L - 2, y, L - 6, y);
    }

    gdi.setFont(m_fontVertical);
    const QString title = yAxisTitle(u, doc_.pressureUnit);
    const int w = gdi.textWidth(title);
    gdi.textOutUpwards(L - 70, (T + Bt) / 2 + w / 2, title);

    for (int g = 1; g <= 3; ++g)
        updateSecondaryScale(m_yScales.graph[size_t(g)], Limits(0, g), doc_.logScale[size_t(g)] != 0, H);
    update();
}

// ---------------------------------------------------------------- mass axes

namespace {
// The labels and ticks of a mass axis plan, the title already written.
void paintMassLabels(GdiPainter& gdi, const MassAxisPlan& plan, const QPen& pen, int Bt)
{
    gdi.setPen(pen);
    for (const MassAxisPlan::Label& l : plan.labels) {
        const QString text = QString::number(l.mass);
        const int w = gdi.textWidth(text);
        gdi.textOut(int(l.x - w * 0.5), Bt + 17, text);
        gdi.line(l.x, Bt + 13, l.x, Bt + 16);
    }
}
} // namespace

void CPendrixZTXView::DrawMassAxis()
{
    if (closing_)
        return;
    ensureSurface();
    const MassRange range = ScanMassRange();
    const int L = m_graphLeft, R = m_graphRight, Bt = m_graphBottom;
    const MassAxisPlan plan = planMassAxis(range, L, R, m_graphWidth);
    m_massScale.first = range.first;
    m_massScale.last = range.last;
    m_massScale.step = plan.step;
    m_massScale.m_xUnitWidth = plan.u;
    m_massScale.m_xGridCount = 0;
    for (int x : plan.grid)
        m_massScale.addGridLine(x);

    m_scrollMain->setGeometry(L - 2, m_graphTop + m_graphHeight + 3, m_graphWidth + 4, 10);
    m_scrollLower->hide();
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    const QString title = QStringLiteral("m/z");
    gdi.textOut((L + R - gdi.textWidth(title)) / 2, m_clientRect.height() - 18, title);
    paintMassLabels(gdi, plan, pens_.WindowTextPen, Bt);
    update();
}

void CPendrixZTXView::DrawScanTimeAxis()
{
    if (closing_)
        return;
    ensureSurface();
    const int L = m_graphLeft, Bt = m_graphBottom, W = m_graphWidth, H = m_graphHeight;
    const ScanSplit split = planScanSplit(W, H, doc_.TrendInScan.ratio);
    m_spectrumPartRect = split.spectrumPart;
    m_trendPartRect = split.trendPart;
    m_spectrumPartWidth = split.spectrumWidth;
    m_trendPartWidth = split.trendWidth;
    m_scrollMain->setGeometry(L - 2, m_graphTop + H + 3, W + 4 - split.r - 2, 10);
    m_scrollLower->setGeometry(L + split.trendLeft - 2, m_graphTop + H + 3, split.r, 10);
    m_scrollLower->show();
    const MassRange range = ScanMassRange();
    const int n = range.last - range.first + 1;
    m_massScale.first = range.first;
    m_massScale.last = range.last;
    m_massScale.m_xUnitWidth = n > 0 ? float(m_spectrumPartWidth) / float(n) : 0.0f;
    m_massScale.m_xGridCount = 0;
    m_comboSpan->setCurrentIndex(SpanIndex());
    if (split.ratio <= 1) {
        m_scrollMain->hide();
        return;
    }
    const MassAxisPlan plan = planMassAxis(range, L, m_graphRight, m_spectrumPartWidth);
    m_massScale.step = plan.step;
    for (int x : plan.grid)
        m_massScale.addGridLine(x);
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    const QString title = QStringLiteral("m/z");
    gdi.textOut((split.spectrumRight - gdi.textWidth(title)) / 2 + L, m_clientRect.height() - 18, title);
    paintMassLabels(gdi, plan, pens_.WindowTextPen, Bt);
    update();
}

void CPendrixZTXView::DrawAnalogXAxis()
{
    if (closing_)
        return;
    ensureSurface();
    const MassRange range = AnalogMassRange();
    const int L = m_graphLeft, R = m_graphRight, Bt = m_graphBottom;
    std::array<qint32, 401> dac{};
    for (size_t m = 0; m < dac.size(); ++m)
        dac[m] = doc_.calibration[m].dac;
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    const AnalogAxisPlan plan =
        planAnalogAxis(range, L, R, m_graphWidth, dac, [&](int m) { return gdi.textWidth(QString::number(m)); });
    m_massScale.first = range.first;
    m_massScale.last = range.last;
    m_massScale.step = plan.step;
    m_massScale.m_xUnitWidth = plan.u;
    m_massScale.m_xGridCount = 0;
    for (int x : plan.grid)
        m_massScale.addGridLine(x);
    const QString title = QStringLiteral("m/z");
    gdi.textOut((L + R - gdi.textWidth(title)) / 2, m_clientRect.height() - 18, title);
    gdi.setPen(pens_.WindowTextPen);
    for (const AnalogAxisPlan::Label& l : plan.labels)
        gdi.textOut(l.x, Bt + 5, QString::number(l.mass));
    for (int x : plan.ticks)
        gdi.line(x, Bt + 2, x, Bt + 5);
    update();
}

// ---------------------------------------------------------------- time labels

namespace {
struct LabelPlace
{
    int width;         // the width tested
    bool following;
    int startX, startY;
    int endRight, endY;
    bool scan2;
};
} // namespace

// The texts of the time labels under a graph with their places; none
// without records or without a label format for the width.
static std::vector<GdiText> timeLabelTexts(CPendrixZTXView& v, const CPendrixZTXDoc& doc, const LabelPlace& place)
{
    const int n = int(doc.RecordCount());
    if (n <= 0 || int(doc.records.size()) < n)
        return {};
    const int first = std::clamp(v.m_timeScale.m_windowFirst, 0, n - 1);
    const int last = std::clamp(v.m_timeScale.m_windowLast, 0, n - 1);
    const int S = v.m_spanSeconds[size_t(v.SpanIndex())];
    const TimeLabelFormats formats = place.scan2 ? scan2LabelFormats(place.width) : trendLabelFormats(place.width);
    if (!formats.start)
        return {};
    if (formats.startFromElapsed) {
        const qint64 start = elapsedStartLabel(doc.records[0].time, doc.records[size_t(first)].elapsed[0],
                                               doc.records[size_t(last)].elapsed[0], S, place.following);
        return {{place.startX, place.startY, formatLocalTime(start, formats.start)}};
    }
    const TimeWindow w =
        labelWindow(doc.records[size_t(first)].time, doc.records[size_t(last)].time, S, place.following);
    std::vector<GdiText> texts{{place.startX, place.startY, formatLocalTime(w.start, formats.start)}};
    if (formats.end)
        texts.push_back({place.endRight, place.endY, formatLocalTime(w.end, formats.end), true});
    return texts;
}

void CPendrixZTXView::writeTimeLabels(std::vector<GdiText> texts)
{
    // A record whose picture was brought up to date in place leaves the
    // labels as they stand; the same texts need no painter.
    if (drawingRecord_ && m_trend.refreshed && texts == timeLabelsShown_)
        return;
    timeLabelsShown_.clear();
    if (texts.empty())
        return;
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    for (const GdiText& t : texts)
        gdi.write(t);
    timeLabelsShown_ = std::move(texts);
}

static LabelPlace mainLabelPlace(const CPendrixZTXView& v, bool following)
{
    return {v.m_graphWidth, following, v.m_graphLeft, v.m_graphBottom + 25, v.m_graphRight, v.m_graphBottom + 25, false};
}

void CPendrixZTXView::DrawTimeLabels()
{
    if (closing_)
        return;
    ensureSurface();
    writeTimeLabels(timeLabelTexts(*this, doc_, mainLabelPlace(*this, m_scrollMain->value() == kFollow)));
    if (!drawingRecord_)
        update();
}

std::vector<GdiText> CPendrixZTXView::TimeLabelTexts()
{
    return timeLabelTexts(*this, doc_, mainLabelPlace(*this, m_scrollMain->value() == kFollow));
}

void CPendrixZTXView::DrawTrend2TimeLabels()
{
    if (closing_)
        return;
    ensureSurface();
    writeTimeLabels(timeLabelTexts(*this, doc_,
                                   {m_trendPartWidth, m_scrollMain->value() == kFollow, m_graphLeft,
                                    m_graphBottom + 25, m_graphLeft + m_trendPartRect.left() + m_trendPartRect.width(),
                                    m_graphBottom + 25, false}));
    if (!drawingRecord_)
        update();
}

void CPendrixZTXView::DrawScan2TimeLabels()
{
    if (closing_)
        return;
    ensureSurface();
    writeTimeLabels(timeLabelTexts(*this, doc_,
                                   {m_trendPartRect.width(), m_scrollLower->value() == kFollow,
                                    m_graphLeft + m_trendPartRect.left(), m_graphBottom + 15, m_graphRight,
                                    m_graphBottom + 15, true}));
    update();
}

// ---------------------------------------------------------------- axis wrappers

namespace {

// The secondary axes (total pressure, analog 1, analog 2) that are both
// measured and switched on for display.
template <typename Shown>
std::array<bool, 3> drawnSubAxes(const AcquisitionSwitches& measured, const Shown& shown)
{
    return {measured.tp != 0 && shown[0] != 0, measured.analog1 != 0 && shown[1] != 0,
            measured.analog2 != 0 && shown[2] != 0};
}

} // namespace

void CPendrixZTXView::DrawScanAxes()
{
    DrawYAxis();
    for (const auto& [g, offset] : secondaryAxisOffsets(drawnSubAxes(doc_.scanSwitches, doc_.ScanSubAxisShown), 15))
        DrawScanSubAxis(g, offset);
}

void CPendrixZTXView::DrawTrendAxes()
{
    DrawYAxis();
    for (const auto& [g, offset] : secondaryAxisOffsets(drawnSubAxes(doc_.trendSwitches, doc_.subGraphShown), 2))
        DrawTrendSubAxis(g, offset);
}

void CPendrixZTXView::DrawScan2Axes()
{
    DrawYAxis();
    const int choice = doc_.TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)];
    if (choice >= 1 && choice <= 3)
        DrawTrendSubAxis(choice, 0);
}

// ---------------------------------------------------------------- secondary axes

namespace {
QString limitText(int mantissa, int exponent)
{
    return QStringLiteral("%1e%2").arg(mantissa).arg(exponent);
}
} // namespace

void CPendrixZTXView::DrawScanSubAxis(int g, int offset)
{
    if (closing_ || g < 1 || g > 3)
        return;
    ensureSurface();
    const int T = m_graphTop, Bt = m_graphBottom, R = m_graphRight;
    const int xs = R + offset, xr = xs + 10;
    const YLimits l = Limits(0, g);
    const YScale& s = m_yScales.graph[size_t(g)];
    const AnalogInputSettings& input = g == 2 ? doc_.analog1 : doc_.analog2;
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Transparent);
    gdi.setPen(pens_.WindowTextPenWide);
    gdi.textOut(xs - 3, T - 41, subAxisName(g, false));
    gdi.textOut(xs - 3, T - 29, subAxisUnit(g, input.dataType, doc_.pressureUnit, false));
    gdi.textOut(xs - 3, T - 17, limitText(l.maxMantissa, l.maxExponent));
    gdi.textOut(xs - 3, Bt + 4, limitText(l.minMantissa, l.minExponent));
    if (doc_.logScale[size_t(g)] != 0) {
        SubAxisPlan plan = planSubAxisLog(l, s, T, Bt, 50.0f);
        keepSubAxisLabelsApart(plan, T, Bt, gdi.textHeight());
        if (plan.topTick)
            gdi.line(xr - 1, T, xr + 4, T);
        if (plan.bottomTick)
            gdi.line(xr - 1, Bt, xr + 4, Bt);
        for (int y : plan.ticks)
            gdi.line(xr - 1, y, xr + 4, y);
        for (const SubAxisPlan::Label& label : plan.labels)
            gdi.textOut(xr + 7, label.y - 6, label.text);
        gdi.setPen(pens_.WindowTextPen);
        gdi.line(xr - 1, T - 1, xr + 3, T - 1);
        gdi.line(xr - 1, Bt, xr + 3, Bt);
        for (int y : plan.minor)
            gdi.line(xr - 1, y, xr + 3, y);
    } else {
        SubAxisPlan plan = planScanSubAxisLinear(l, s, T, Bt);
        keepSubAxisLabelsApart(plan, T, Bt, gdi.textHeight());
        gdi.line(xr - 1, T, xr + 4, T);
        for (int y : plan.ticks)
            gdi.line(xr - 1, y, xr + 4, y);
        for (const SubAxisPlan::Label& label : plan.labels)
            gdi.textOut(xr + 7, label.y - 6, label.text);
        gdi.line(xr - 1, Bt, xr + 4, Bt);
    }
    const QRect strip = gdiRect(xs, T - 2, xr, Bt + 2);
    gdi.fillRect(strip, toQColor(app().colorTable.Back));
    gdi.sunkenEdge(strip);
    update();
}

void CPendrixZTXView::DrawTrendSubAxis(int g, int offset)
{
    if (closing_ || g < 1 || g > 3)
        return;
    ensureSurface();
    const int T = m_graphTop, Bt = m_graphBottom, R = m_graphRight;
    const int xs = R + offset;
    const YLimits l = Limits(0, g);
    const YScale& s = m_yScales.graph[size_t(g)];
    const bool ratio = (g == 2 && doc_.Recipe.run.ratio1On != 0) || (g == 3 && doc_.Recipe.run.ratio2On != 0);
    const AnalogInputSettings& input = g == 2 ? doc_.analog1 : doc_.analog2;
    const ColorTable& colors = app().colorTable;
    const COLORREF own = g == 1 ? colors.Total : (g == 2 ? colors.analog1 : colors.analog2);
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Transparent);
    gdi.setPen(pens_.WindowTextPen);
    gdi.line(xs + 8, T, xs + 8, Bt);
    auto tick = [&](int y) {
        gdi.line(xs + 8, y, xs + 13, y);
        gdi.line(xs + 8, y + 1, xs + 13, y + 1);
    };
    auto endTicks = [&](int a, int b) {
        gdi.line(xs + 8, a, xs + 13, a);
        gdi.line(xs + 8, b, xs + 13, b);
    };
    gdi.setTextColor(toQColor(own));
    gdi.textOut(xs + 4, T - 41, subAxisName(g, ratio));
    gdi.textOut(xs + 4, T - 29, subAxisUnit(g, input.dataType, doc_.pressureUnit, ratio));
    gdi.setTextColor(m_textColor);
    gdi.textOut(xs + 4, T - 17, limitText(l.maxMantissa, l.maxExponent));
    gdi.textOut(xs + 4, Bt + 4, limitText(l.minMantissa, l.minExponent));
    if (doc_.logScale[size_t(g)] != 0) {
        SubAxisPlan plan = planSubAxisLog(l, s, T, Bt, 70.0f);
        keepSubAxisLabelsApart(plan, T, Bt, gdi.textHeight());
        if (plan.topTick)
            endTicks(T, T - 1);
        if (plan.bottomTick)
            endTicks(Bt, Bt - 1);
        for (int y : plan.ticks)
            tick(y);
        for (const SubAxisPlan::Label& label : plan.labels)
            gdi.textOut(xs + 16, label.y - 6, label.text);
        for (int y : plan.minor)
            gdi.line(xs + 8, y, xs + 12, y);
    } else {
        SubAxisPlan plan = planTrendSubAxisLinear(l, s, T, Bt);
        keepSubAxisLabelsApart(plan, T, Bt, gdi.textHeight());
        endTicks(T, T - 1);
        for (int y : plan.ticks)
            tick(y);
        for (const SubAxisPlan::Label& label : plan.labels)
            gdi.textOut(xs + 16, label.y - 6, label.text);
        endTicks(Bt, Bt - 1);
    }
    update();
}

} // namespace ztx
