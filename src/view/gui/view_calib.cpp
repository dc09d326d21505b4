// The calibration picture of the graph view: the ion current of the
// calibration mass over time, the reference lines of the target and the
// value panel. A full redraw builds the memory picture; while the graph
// follows the newest data a new frame only extends the curve on the window,
// and the memory picture is redrawn when a decimated point is due.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/status_line.h"
#include "view/picture_texts.h"
#include "view/trend_window.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ztx {

namespace {

std::span<const CZTXData> shownRecords(const CPendrixZTXDoc& doc)
{
    const qsizetype n = std::min<qsizetype>(qsizetype(doc.RecordCount()), qsizetype(doc.records.size()));
    return {doc.records.data(), size_t(std::max<qsizetype>(0, n))};
}

QString currentText(double v)
{
    return QString::fromLatin1(shownExponent(v));
}

// The pressure text: Pa, Torr, and mbar for every other unit.
QString pressureText(double v, int pressureUnit)
{
    return QString::fromLatin1(scanPressureValue(v, pressureUnit == 0 || pressureUnit == 1 ? pressureUnit : 2));
}

QString semText(int semVoltage, const char* format)
{
    return QString::fromLatin1(formatText(format, -double(semVoltage) / 1000.0));
}

void setFollowing(QScrollBar* bar, bool enabled)
{
    const QSignalBlocker quiet(bar);
    if (!enabled)
        bar->setValue(kFollowNewestThumb);
    bar->setEnabled(enabled);
}

} // namespace

void CPendrixZTXView::writeCalibText(GdiPainter& gdi, const GdiText& text)
{
    const auto at = std::find_if(m_calib.shown.begin(), m_calib.shown.end(), [&](const GdiText& s) {
        return s.x == text.x && s.y == text.y && s.right == text.right;
    });
    if (at == m_calib.shown.end())
        m_calib.shown.push_back(text);
    else if (at->text == text.text)
        return;
    else
        at->text = text.text;
    gdi.write(text);
}

void CPendrixZTXView::writeCalibTimes(GdiPainter& gdi)
{
    const auto records = shownRecords(doc_);
    if (records.empty())
        return;
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    const CZTXData& first = records.front();
    writeCalibText(gdi, {80, 20, CTime(first.time).FormatText("%H:%M:%S"), true});
    writeCalibText(gdi, {80, 55, QString::fromLatin1(elapsedText(records.back().time - first.time)), true});
}

void CPendrixZTXView::writeCalibTimeLabels(GdiPainter& gdi)
{
    const std::vector<GdiText> texts = TimeLabelTexts();
    if (texts.empty())
        return;
    PrepareSurfacePainter(gdi, m_fontNormal, TextBackground::Opaque);
    for (const GdiText& t : texts)
        writeCalibText(gdi, t);
}

void CPendrixZTXView::paintCalibPicture(bool live)
{
    const auto records = shownRecords(doc_);
    const int span = SpanIndex();
    CalibWindowInput in;
    in.records = records;
    in.spanSeconds = std::max(1, m_spanSeconds[size_t(span)]);
    in.divisions = std::max(1, m_spanDivisions[size_t(span)]);
    in.graphWidth = m_graphWidth;
    in.follow = live || m_scrollMain->value() == kFollowNewestThumb;
    in.scrollIndex = int(doc_.TrendScrollIndex);
    CalibWindow& w = m_calib.window;
    computeCalibWindow(in, w);
    m_timeScale.m_windowFirst = w.first;
    m_timeScale.m_windowLast = w.last;
    if (w.kind == CalibWindowCase::NoRecords || w.kind == CalibWindowCase::AllFit)
        setFollowing(m_scrollMain, false);
    else
        setFollowing(m_scrollMain, true);

    const AppState& a = app();
    GdiPainter mem(&m_memBitmap);
    const QRect graph(0, 0, m_graphWidth + 4, m_graphHeight + 4);
    mem.fillRect(graph, toQColor(a.colorTable.Back));

    // The division lines with the span's labels.
    const auto& labels = a.TrendSpanLabels[size_t(span)];
    mem.setFont(m_fontSmall);
    mem.setTextColor(m_textColor);
    mem.setBackgroundMode(TextBackground::Transparent);
    for (int j = 1; j < in.divisions; ++j) {
        const int x = w.divisionX(j);
        mem.setPen(pens_.GridPen);
        mem.line(x, 2, x, m_graphPaintBottom);
        if (size_t(j - 1) < labels.size() && !labels[size_t(j - 1)].isEmpty())
            mem.textOut(x + 5, m_graphHeight - 18, QString::fromLatin1(labels[size_t(j - 1)]));
    }
    mem.setPen(pens_.GridPen);
    for (int i = 0; i < m_yScales.m_yGridCount; ++i) {
        const int y = m_yScales.m_yGridY[size_t(i)];
        mem.line(2, y, m_graphWidth + 2, y);
    }

    const bool logAxis = doc_.logScale[0] != 0;
    const float origin = AxisOrigin(0), scale = AxisScale(0);
    auto memY = [&](double v) { return pictureValueY(v, logAxis, origin, scale, m_graphPaintBottom); };
    if (doc_.CalibPhase >= 30) {
        const auto& run = doc_.Recipe.run;
        if (const std::optional<float> r =
                calibReference(run.calibrationMethod, run.calibrationCurrent, run.semGain, doc_.FcMeanCurrent, logAxis)) {
            mem.setPen(pens_.MarkPen);
            const int y = memY(*r);
            mem.line(2, y, m_graphWidth + 2, y);
            mem.setPen(pens_.MarkDotPen);
            for (const float f : {calibReferenceHigh(*r), calibReferenceLow(*r)}) {
                const int yf = memY(f);
                mem.line(2, yf, m_graphWidth + 2, yf);
            }
        }
    }

    if (!w.points.empty()) {
        std::vector<QPoint> line;
        line.reserve(w.points.size());
        for (const CalibCurvePoint& p : w.points)
            line.emplace_back(p.x, memY(calibValue(records[size_t(p.record)])));
        mem.setPen(pens_.CalibPointPen);
        mem.polyline(line);
        QPoint last = line.back();
        if (live)
            last = QPoint(m_graphWidth - 20, memY(calibValue(records.back())));
        m_calib.lastPoint = QPoint(last.x() + m_graphLeft - 2, last.y() + m_graphTop - 2);
        m_calib.valid = true;
    } else {
        m_calib.valid = false;
    }
    m_calib.drawnScroll = m_scrollMain->value();

    mem.sunkenEdge(graph);
    if (GraphOnly() && !live)
        drawGraphOnlyStatusLine(mem, doc_, a, m_fontSmall, graph);
}

void CPendrixZTXView::writeCalibPanel(GdiPainter& gdi)
{
    const auto records = shownRecords(doc_);
    const auto& run = doc_.Recipe.run;
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
    const char* massFormat = records.empty() ? "%3d " : "%3d   ";
    if (run.calibrationMethod != 0) {
        gdi.textOut(5, 80, QStringLiteral("TargetGain"));
        gdi.textOut(60, 80, QStringLiteral(":%1 ").arg(QString::fromLatin1(formatText("%d", run.semGain))));
        gdi.textOut(5, 100, QString::fromLatin1(formatText(massFormat, int(run.semGainMass))));
    } else {
        gdi.textOut(5, 80, QStringLiteral("Target"));
        gdi.textOut(40, 80, QStringLiteral(":%1A ").arg(currentText(run.calibrationCurrent)));
        gdi.textOut(5, 100, QString::fromLatin1(formatText(massFormat, int(run.calibrationMass))));
    }
    if (records.empty())
        gdi.textOut(40, 100, QString::fromLatin1(kTrendNoValue));
    else
        gdi.textOut(40, 100, QStringLiteral(":%1A ").arg(currentText(calibValue(records.back()))));
    gdi.setPen(pens_.CalibPointPen);
    gdi.line(40, 113, 100, 113);
    gdi.line(40, 114, 100, 114);
    gdi.textOut(5, 130, QStringLiteral("SEM"));
    gdi.textOut(40, 130, semText(doc_.GetSemGain(), ": %5.3fkV"));
    if (run.calibrationMethod != 0) {
        QString tp = QStringLiteral("T.P. : ");
        if (!records.empty())
            tp += pressureText(doc_.TotalPressure, doc_.pressureUnit);
        gdi.textOut(5, 160, tp);
    }
}

void CPendrixZTXView::writeCalibLiveValues(GdiPainter& gdi)
{
    const auto records = shownRecords(doc_);
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
    writeCalibText(gdi, {40, 100, QStringLiteral(":%1A ").arg(currentText(calibValue(records.back())))});
    writeCalibText(gdi, {40, 130, semText(doc_.GetSemGain(), ": %5.3fkV ")});
    writeCalibText(gdi, {5, 160, QStringLiteral("T.P. : ") + pressureText(doc_.TotalPressure, doc_.pressureUnit)});
}

void CPendrixZTXView::DrawCalibGraph()
{
    if (closing_ || m_memBitmap.isNull())
        return;
    ++refreshCount_;
    ensureSurface();
    paintCalibPicture(false);
    // A full redraw writes every text again: the window may have been
    // cleared since.
    m_calib.shown.clear();
    {
        GdiPainter gdi(&surface_);
        writeCalibTimes(gdi);
        writeCalibPanel(gdi);
    }
    CopyPicture();
    {
        GdiPainter gdi(&surface_);
        writeCalibTimeLabels(gdi);
    }
    update();
}

void CPendrixZTXView::drawCalibSegment(GdiPainter& gdi, int x, float value)
{
    const int y = calibWindowY(value, doc_.logScale[0] != 0, AxisOrigin(0), AxisScale(0), m_graphTop, m_graphBottom);
    gdi.setPen(pens_.CalibPointPen);
    gdi.line(m_calib.lastPoint.x(), m_calib.lastPoint.y(), x, y);
    m_calib.lastPoint = QPoint(x, y);
}

void CPendrixZTXView::DrawCalibPanel()
{
    if (closing_ || m_memBitmap.isNull())
        return;
    const auto records = shownRecords(doc_);
    const int n = int(records.size());
    const bool following = m_scrollMain->value() == kFollowNewestThumb;
    const int span = SpanIndex();
    const int S = std::max(1, m_spanSeconds[size_t(span)]);
    const double L = n > 0 ? calibTime(records.back()) : 0.0;
    const bool fits = L <= double(S);
    // A live segment starts from the point the last full redraw left; after
    // a resize or a scroll, or when the data have just outgrown the span
    // (the window's x scale changed), that point is stale: redraw instead.
    const bool stale = !m_calib.valid || m_calib.drawnScroll != m_scrollMain->value() ||
                       (following && !fits && m_calib.window.kind == CalibWindowCase::AllFit);
    if (n < 2 || doc_.CalibPhase == 30 || stale) {
        DrawCalibGraph();
        return;
    }
    ++refreshCount_;
    ensureSurface();
    // Where the frame needs a segment, the x it ends at; a decimated point
    // due while following rebuilds the picture instead.
    std::optional<int> segmentX;
    const float newest = calibValue(records.back());
    if (following) {
        if (fits) {
            m_calib.window.first = m_timeScale.m_windowFirst = 0;
            m_calib.window.last = m_timeScale.m_windowLast = n - 1;
            const float p = float(m_graphWidth - 20) / float(S);
            segmentX = int(std::trunc(p * float(L) + float(m_graphLeft)));
        } else {
            setFollowing(m_scrollMain, true);
            const int k = calibDecimatedIndex(n, m_calib.window.step);
            if (k == n - 1) {
                paintCalibPicture(true);
                CopyPicture();
            } else {
                const double p = double(m_graphWidth - 20) / double(S);
                segmentX = int(std::trunc((L - calibTime(records[size_t(k)])) * p + m_graphLeft + m_graphWidth - 20));
            }
        }
    }
    {
        GdiPainter gdi(&surface_);
        writeCalibTimes(gdi);
        if (segmentX)
            drawCalibSegment(gdi, *segmentX, newest);
        writeCalibLiveValues(gdi);
        writeCalibTimeLabels(gdi);
    }
    update();
}

} // namespace ztx
