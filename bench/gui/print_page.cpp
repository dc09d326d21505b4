// Printing to PDF on the GUI thread: a following trend window of 300,000
// records with 20 channels shown (span index 17), the same window as a
// two-graph page, and a 1..400 scan page, each beside a baseline that draws
// the same polylines, rectangles and texts with plain QPainter calls into the
// same PDF printer, without the printout's logic: the page's own orders,
// taken once from a recording of it, replayed. Median of 5 runs each, timed
// in turns; the target is at most 1.5 times the baseline, and the program
// exits non-zero when a page misses it.
//
// The baseline writes the page's texts and grid too: a PDF embeds the glyphs
// of every font it uses and compresses every stroke, and those are most of a
// scan page's time; a baseline of the bare bars would time Qt's PDF writer,
// not the printout. The bare curves and bars are timed beside it, for the
// record.
#include "../bench_timing.h"

#include "measure/pendrix_doc.h"
#include "print/gui/qpainter_canvas.h"
#include "print/print_page.h"
#include "print/recording_canvas.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRecords = 300000;

void trendDocument(CPendrixZTXDoc& doc)
{
    doc.measureMode = ztx::MeasureTrend;
    doc.Recipe.mode = ztx::MeasureTrend;
    doc.logScale = {1, 1, 1, 1};
    for (auto& row : doc.yAxis)
        row = {1, -4, 1, -12};
    doc.hScale = 17;
    doc.measuredCount = 20;
    for (int c = 1; c <= 20; ++c) {
        doc.Recipe.channelOn[c - 1] = 1;
        doc.Recipe.channelMass[c - 1] = qint16(c * 2);
        doc.measured[size_t(c)] = 1;
        doc.TrendChannelShownFlags[size_t(c - 1)] = 1;
    }
    doc.records.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1700000000 + i;
        r.elapsed[0] = i;
        r.values.resize(20);
        for (int c = 0; c < 20; ++c)
            r.values[size_t(c)] = float(1e-9 * (1 + c) * (1.5 + std::sin(i * 0.001 + c)));
    }
    doc.recordCount = kRecords;
}

void scanDocument(CPendrixZTXDoc& doc)
{
    doc.measureMode = ztx::MeasureScan;
    doc.Recipe.mode = ztx::MeasureScan;
    doc.logScale = {1, 1, 1, 1};
    for (auto& row : doc.yAxis)
        row = {1, -4, 1, -12};
    doc.dispFirstMassScan = doc.Recipe.scanFirstMass = 1;
    doc.dispLastMassScan = doc.Recipe.scanLastMass = 400;
    for (int m = 1; m <= 400; ++m)
        doc.LatestScan[size_t(m)] = float(1e-9 * (1 + m % 13));
    doc.records.resize(1);
    doc.records[0].time = 1700000000;
    doc.recordCount = 1;
}

struct Job
{
    QString file;
    std::unique_ptr<QPrinter> printer;
    explicit Job(const QString& f) : file(f)
    {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
};

ztx::PrintInput printInput(ztx::AppState& app, CPendrixZTXDoc& doc)
{
    ztx::PrintInput in;
    in.doc = &doc;
    in.colors = app.colorTable;
    in.gasNames = &app.gasNames;
    in.spanLabels = &app.TrendSpanLabels;
    in.view.windowFirst = 0;
    in.view.windowLast = int(doc.RecordCount()) - 1;
    return in;
}

void printDocument(ztx::AppState& app, CPendrixZTXDoc& doc, const QString& file)
{
    Job job(file);
    const ztx::PrintInput in = printInput(app, doc);
    QPainter painter(job.printer.get());
    ztx::QPainterPrintCanvas canvas(painter, job.printer->logicalDpiX(), job.printer->logicalDpiY());
    ztx::printPage(canvas, in);
}

// The page's orders, taken once from a recording of it.
std::vector<ztx::PrintOrder> pageOrders(ztx::AppState& app, CPendrixZTXDoc& doc)
{
    ztx::RecordingCanvas recording;
    ztx::printPage(recording, printInput(app, doc));
    return recording.orders;
}

QColor colorOf(ztx::COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QPen penOf(const ztx::PrintPen& p, double k)
{
    QPen pen(colorOf(p.color));
    if (p.width * k <= 1.0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(p.width * k);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

// The orders with plain QPainter calls: each run of joined lines of one pen
// as one polyline, single lines of one pen together, the fills, the
// rectangles and the texts in the page's fonts.
void replayOrders(const std::vector<ztx::PrintOrder>& orders, const QString& file)
{
    Job job(file);
    QPainter painter(job.printer.get());
    const QPrinter& printer = *job.printer;
    const double k = printer.logicalDpiX() / 254.0;
    const auto at = [k](int x, int y) { return QPointF(x * k, -y * k); };
    QHash<quint64, QFont> fonts;
    QVector<QPointF> line;
    QVector<QLineF> singles;
    ztx::PrintPen pen{-1, 0};
    const auto flush = [&] {
        if (line.size() == 2)
            singles.push_back(QLineF(line[0], line[1]));
        else if (line.size() > 2)
            painter.drawPolyline(line.constData(), int(line.size()));
        line.clear();
    };
    const auto flushAll = [&] {
        flush();
        if (!singles.isEmpty())
            painter.drawLines(singles.constData(), int(singles.size()));
        singles.clear();
    };
    for (const ztx::PrintOrder& o : orders) {
        switch (o.kind) {
        case ztx::PrintOrder::Line:
            if (!(o.pen == pen)) {
                flushAll();
                pen = o.pen;
                painter.setPen(penOf(pen, k));
            }
            if (line.isEmpty() || line.back() != at(o.x0, o.y0)) {
                flush();
                line.push_back(at(o.x0, o.y0));
            }
            line.push_back(at(o.x1, o.y1));
            break;
        case ztx::PrintOrder::Fill:
            flushAll();
            painter.fillRect(QRectF(at(o.x0, o.y0), at(o.x1, o.y1)).normalized(), colorOf(o.brush.color));
            break;
        case ztx::PrintOrder::Rect:
            flushAll();
            painter.setPen(penOf(o.pen, k));
            pen = o.pen;
            painter.setBrush(colorOf(o.brush.color));
            painter.drawRect(QRectF(at(o.x0, o.y0), at(o.x1, o.y1)).normalized());
            break;
        case ztx::PrintOrder::Text: {
            flushAll();
            const quint64 key = (quint64(quint32(o.font.height)) << 32) | (quint64(quint16(o.font.weight)) << 16) |
                                quint16(o.font.escapement);
            auto it = fonts.find(key);
            if (it == fonts.end())
                it = fonts.insert(key, ztx::QPainterPrintCanvas::printerFont(o.font, printer.logicalDpiY(), &printer));
            painter.setFont(*it);
            painter.setPen(QColor(Qt::black));
            pen = ztx::PrintPen{-1, 0};
            if (o.font.escapement == 0) {
                painter.drawText(at(o.x0, o.y0), o.text);
            } else {
                painter.save();
                painter.translate(at(o.x0, o.y0));
                painter.rotate(o.font.escapement / 10.0);
                painter.drawText(QPointF(0, 0), o.text);
                painter.restore();
            }
            break;
        }
        }
    }
    flushAll();
}

// The bare curves (every record) or bars with plain QPainter calls.
void baselineCurves(const CPendrixZTXDoc& doc, int curves, const QString& file)
{
    Job job(file);
    QPainter painter(job.printer.get());
    const double k = job.printer->logicalDpiX() / 254.0;
    QVector<QPointF> pts(kRecords);
    for (int c = 0; c < curves; ++c) {
        painter.setPen(QPen(QColor(200, 0, 0), 0));
        for (int i = 0; i < kRecords; ++i)
            pts[i] = QPointF((600 + i * 1200.0 / kRecords) * k,
                             (2000 - (std::log10(doc.records[size_t(i)].values[size_t(c)]) + 12) * 200) * k);
        painter.drawPolyline(pts.constData(), int(pts.size()));
    }
}

void baselineBars(const CPendrixZTXDoc& doc, const QString& file)
{
    Job job(file);
    QPainter painter(job.printer.get());
    const double k = job.printer->logicalDpiX() / 254.0;
    for (int m = 1; m <= 400; ++m) {
        const double h = (std::log10(doc.LatestScan[size_t(m)]) + 12) * 200;
        painter.fillRect(QRectF((500 + m * 3.4) * k, (2500 - h) * k, 4.4 * k, h * k), QColor(0, 160, 0));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    auto app = std::make_unique<ztx::AppState>();
    auto trend = std::make_unique<CPendrixZTXDoc>(*app);
    trendDocument(*trend);
    auto trend2 = std::make_unique<CPendrixZTXDoc>(*app);
    trendDocument(*trend2);
    trend2->SetTrendTwoGraph(true);
    auto scan = std::make_unique<CPendrixZTXDoc>(*app);
    scanDocument(*scan);
    const auto f = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const std::vector<ztx::PrintOrder> trendOrders = pageOrders(*app, *trend);
    const std::vector<ztx::PrintOrder> trend2Orders = pageOrders(*app, *trend2);
    const std::vector<ztx::PrintOrder> scanOrders = pageOrders(*app, *scan);
    const std::vector<bench::Timing> t = bench::timeInTurns(
        5, {[&] { printDocument(*app, *trend, f("trend.pdf")); }, [&] { replayOrders(trendOrders, f("base-trend.pdf")); },
            [&] { printDocument(*app, *trend2, f("trend2.pdf")); },
            [&] { replayOrders(trend2Orders, f("base-trend2.pdf")); },
            [&] { printDocument(*app, *scan, f("scan.pdf")); }, [&] { replayOrders(scanOrders, f("base-scan.pdf")); }});
    // The bare data, for the record: fewer runs, the curves take seconds.
    const std::vector<bench::Timing> bare = bench::timeInTurns(
        1, {[&] { baselineCurves(*trend, 20, f("bare-trend.pdf")); }, [&] { baselineBars(*scan, f("bare-scan.pdf")); }});
    const char* names[] = {"trend page", "two-graph trend page", "scan page"};
    const char* files[] = {"trend.pdf", "trend2.pdf", "scan.pdf"};
    const std::vector<ztx::PrintOrder>* orders[] = {&trendOrders, &trend2Orders, &scanOrders};
    constexpr double kTarget = 1.5;
    int missed = 0;
    for (int k = 0; k < 3; ++k) {
        const double ratio = t[size_t(2 * k + 1)].median > 0 ? t[size_t(2 * k)].median / t[size_t(2 * k + 1)].median : 0;
        const bool ok = ratio <= kTarget;
        missed += ok ? 0 : 1;
        std::printf("%-22s %8.1f ms  baseline %8.1f ms  ratio %.2f (target <= %.1f) %s  pdf %lld bytes, %zu orders\n",
                    names[k], t[size_t(2 * k)].median, t[size_t(2 * k + 1)].median, ratio, kTarget,
                    ok ? "met" : "MISSED", QFileInfo(f(files[k])).size(), orders[k]->size());
    }
    std::printf("bare data: 20 curves of every record %.1f ms, 400 bars %.1f ms\n", bare[0].median, bare[1].median);
    return missed ? 1 : 0;
}
