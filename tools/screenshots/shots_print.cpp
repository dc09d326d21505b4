// Printing: the print dialog and the preview of a Trend window, and the
// pages of the printouts, each printed to PDF by print direct and turned
// into print-<kind>.png with pdftoppm (poppler-utils) at 100 dpi.
#include "shots.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>

#include <cmath>
#include <cstdio>

namespace {

using shots::Context;

void trendRun(CPendrixZTXDoc& doc, bool twoGraph)
{
    doc.measureMode = 2;
    doc.Recipe.mode = 2;
    std::snprintf(doc.Recipe.name, sizeof(doc.Recipe.name), "%s", "Trend 1-20");
    doc.recipeName = "Trend 1-20";
    doc.recipeNo = 61;
    doc.Recipe.trendUnitY = 1;
    doc.measuredCount = 3;
    const int masses[] = {18, 28, 44};
    for (int c = 0; c < 3; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(masses[c]);
        doc.measured[size_t(c + 1)] = 1;
        doc.TrendChannelShownFlags[size_t(c)] = 1;
        doc.BarGraph.bar[size_t(c + 1)] = 1;
    }
    doc.SetTrendTwoGraph(twoGraph);
    doc.logScale = {1, 1, 1, 1};
    doc.yAxis[4] = {1, -3, 1, -9};
    doc.hScale = 1;
    doc.records.resize(60);
    for (int i = 0; i < 60; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.elapsed[0] = i;
        r.values = {2e-6f * float(1.0 + 0.5 * std::sin(0.2 * i)), 8e-6f * float(1.0 + 0.3 * std::cos(0.1 * i)),
                    3e-7f * float(1.0 + 0.8 * std::sin(0.05 * i))};
    }
    doc.recordCount = 60;
    doc.runStartTime = doc.records[0].time;
    doc.PathName = QStringLiteral("S1_260101_000000.ztt");
}

void scanRun(CPendrixZTXDoc& doc, bool twoGraph)
{
    doc.measureMode = 1;
    doc.Recipe.mode = 1;
    doc.recipeName = "Scan 1-100";
    doc.recipeNo = 60;
    doc.Recipe.unitY = 1;
    doc.Recipe.scanFirstMass = 1;
    doc.Recipe.scanLastMass = 100;
    doc.dispFirstMassScan = 1;
    doc.dispLastMassScan = 100;
    doc.logScale = {1, 1, 1, 1};
    doc.yAxis[4] = {1, -3, 1, -11};
    for (int m = 1; m <= 100; ++m) {
        const double peak = (m == 2 ? 3e-5 : m == 18 ? 6e-5 : m == 28 ? 2e-4 : m == 32 ? 4e-5 : m == 44 ? 1e-5 : 0.0);
        doc.LatestScan[size_t(m)] = float(peak + 2e-9 * (1 + m % 5));
    }
    doc.ShownScan = doc.LatestScan;
    doc.records.resize(1);
    doc.records[0].time = 1767225600;
    doc.recordCount = 1;
    doc.runStartTime = doc.records[0].time;
    doc.PathName = QStringLiteral("S2_260101_000000.zts");
    if (!twoGraph)
        return;
    // The peak trend of m/z 18, 28 and 44 over a minute of scans.
    doc.TrendInScan.show = 1;
    doc.TrendInScan.ratio = 2;
    const int peaks[] = {18, 28, 44};
    for (int k = 0; k < 3; ++k) {
        doc.TrendInScan.on[size_t(k + 1)] = 1;
        doc.TrendInScan.value[size_t(k + 1)] = peaks[k];
    }
    doc.pointsCount = 100;
    doc.hScale = 1;
    doc.records.resize(60);
    for (int i = 0; i < 60; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.values.resize(100);
        for (int m = 1; m <= 100; ++m)
            r.values[size_t(m - 1)] = doc.LatestScan[size_t(m)] * float(1.0 + 0.5 * std::sin(0.1 * i + m));
    }
    doc.recordCount = 60;
}

void analogRun(CPendrixZTXDoc& doc)
{
    doc.measureMode = 3;
    doc.Recipe.mode = 3;
    doc.recipeName = "Analog 1-50";
    doc.recipeNo = 62;
    doc.Recipe.analogFirstMass = 1;
    doc.Recipe.analogLastMass = 50;
    doc.dispFirstMassAnalog = 1;
    doc.dispLastMassAnalog = 50;
    doc.logScale = {1, 1, 1, 1};
    doc.yAxis[0] = {1, -4, 1, -12};
    for (int j = 0; j <= 400; ++j)
        doc.calibration[size_t(j)].dac = j * 20 - 10;
    doc.calibration[18] = {1, 350, 350};
    doc.calibration[28] = {1, 550, 550};
    const double peaks[] = {2, 18, 28, 32, 44};
    const double heights[] = {3e-7, 6e-7, 2e-6, 4e-7, 1e-7};
    for (int p = 0; p < 1000; ++p) {
        double v = 3e-11;
        for (int k = 0; k < 5; ++k) {
            const double d = (p - (peaks[k] * 20 - 10)) / 4.0;
            v += heights[k] * std::exp(-d * d);
        }
        doc.displaySweep.point[size_t(p)] = float(v);
    }
    doc.analogStartTime = doc.runStartTime = 1767225600;
    doc.analogEndTime = 1767225600 + 754;
    doc.PathName = QStringLiteral("S3_260101_000000.zta");
}

// Print direct of the window to a PDF, rasterised as <folder>/<name>.png.
void printPage(Context& c, ztx::CChildFrame& window, const QString& name)
{
    const QString pdf = QDir(c.folder).filePath(name + QStringLiteral(".pdf"));
    qputenv("ZTX_PRINT_PDF", pdf.toLocal8Bit());
    const bool printed = window.RunCommand(ztx::ID_FILE_PRINT_DIRECT);
    qunsetenv("ZTX_PRINT_PDF");
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                              QStringLiteral("-singlefile"), pdf, QDir(c.folder).filePath(name)});
    if (!printed || !raster.waitForFinished(30000) || raster.exitCode() != 0) {
        std::printf("FAILED %s: not printed or not rasterised (pdftoppm of poppler-utils)\n", qPrintable(name));
        c.ok = false;
    }
    QFile::remove(pdf);
}

void printing(Context& c)
{
    ztx::CChildFrame* trend = c.openSensorWindow(
        1, [](CPendrixZTXDoc& doc) { trendRun(doc, false); }, QStringLiteral("Sensor 1  PDW100 "));
    ztx::CChildFrame* trend2 = c.openSensorWindow(
        4, [](CPendrixZTXDoc& doc) { trendRun(doc, true); }, QStringLiteral("Sensor 4  PDW100 "));
    ztx::CChildFrame* scan = c.openSensorWindow(
        2, [](CPendrixZTXDoc& doc) { scanRun(doc, false); }, QStringLiteral("Sensor 2  PDW100 "));
    ztx::CChildFrame* scan2 = c.openSensorWindow(
        5, [](CPendrixZTXDoc& doc) { scanRun(doc, true); }, QStringLiteral("Sensor 5  PDW100 "));
    ztx::CChildFrame* analog = c.openSensorWindow(3, analogRun, QStringLiteral("Sensor 3  PDW100 "));
    if (!trend || !trend2 || !scan || !scan2 || !analog) {
        std::printf("FAILED no sensor windows to print\n");
        c.ok = false;
        return;
    }
    printPage(c, *trend, QStringLiteral("print-trend"));
    printPage(c, *trend2, QStringLiteral("print-trend2"));
    printPage(c, *scan, QStringLiteral("print-scan"));
    printPage(c, *scan2, QStringLiteral("print-scan2"));
    printPage(c, *analog, QStringLiteral("print-analog"));

    shots::onNextModal([&c](QDialog& d) { shots::save(c, d, QStringLiteral("print-dialog")); });
    trend->RunCommand(ztx::ID_FILE_PRINT);

    trend->RunCommand(ztx::ID_FILE_PRINT_PREVIEW);
    if (auto* preview = trend->findChild<QPrintPreviewDialog*>(QStringLiteral("printPreview"))) {
        preview->resize(800, 900);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        shots::save(c, *preview, QStringLiteral("print-preview"));
        preview->close();
    } else {
        std::printf("FAILED Print Preview opened no preview\n");
        c.ok = false;
    }
}

} // namespace

ZTX_SHOT_AREA(60, "printing", printing);
