// Printing to PDF on the GUI thread: a following trend window of 300,000
// records with 20 channels shown (span index 17), the same window as a
// two-graph page, and a 1..400 scan page, each beside a baseline that draws
// the same polylines or rectangles with plain QPainter calls into the same
// PDF printer. Median of 5 runs each, timed in turns; the target is at most
// 1.5 times the baseline.
#include "../bench_timing.h"

#include "measure/pendrix_doc.h"
#include "print/gui/qpainter_canvas.h"
#include "print/print_page.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QFileInfo>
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

void printDocument(ztx::AppState& app, CPendrixZTXDoc& doc, const QString& file)
{
    Job job(file);
    ztx::PrintInput in;
    in.doc = &doc;
    in.colors = app.colorTable;
    in.gasNames = &app.gasNames;
    in.spanLabels = &app.TrendSpanLabels;
    in.view.windowFirst = 0;
    in.view.windowLast = int(doc.RecordCount()) - 1;
    QPainter painter(job.printer.get());
    ztx::QPainterPrintCanvas canvas(painter, job.printer->logicalDpiX(), job.printer->logicalDpiY());
    ztx::printPage(canvas, in);
}

// The same curves (or bars) with plain QPainter calls.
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
    const std::vector<bench::Timing> t = bench::timeInTurns(
        5, {[&] { printDocument(*app, *trend, f("trend.pdf")); }, [&] { baselineCurves(*trend, 20, f("base-trend.pdf")); },
            [&] { printDocument(*app, *trend2, f("trend2.pdf")); }, [&] { baselineCurves(*trend2, 20, f("base-trend2.pdf")); },
            [&] { printDocument(*app, *scan, f("scan.pdf")); }, [&] { baselineBars(*scan, f("base-scan.pdf")); }});
    const char* names[] = {"trend page", "two-graph trend page", "scan page"};
    const char* files[] = {"trend.pdf", "trend2.pdf", "scan.pdf"};
    for (int k = 0; k < 3; ++k) {
        const double ratio = t[size_t(2 * k + 1)].median > 0 ? t[size_t(2 * k)].median / t[size_t(2 * k + 1)].median : 0;
        std::printf("%-22s %8.1f ms  baseline %8.1f ms  ratio %.2f  pdf %lld bytes\n", names[k], t[size_t(2 * k)].median,
                    t[size_t(2 * k + 1)].median, ratio, QFileInfo(f(files[k])).size());
    }
    return 0;
}
