// The print jobs on the offscreen platform: pages printed to PDF through the
// printer canvas and looked at as pictures, the dialog's OK and Cancel, the
// preview and a job that cannot start.
#include "../print_docs.h"
#include "pdf_pages.h"

#include "platform/gui/message_service.h"
#include "print/gui/print_job.h"
#include "print/gui/qpainter_canvas.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace ztx;

namespace {

QRgb rgbOf(COLORREF c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

struct JobRig
{
    PrintDocs d;
    GraphPenSet pens;
    std::unique_ptr<CPendrixZTXView> view;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("page.pdf"));

    explicit JobRig(int mode) : d(mode)
    {
        pens = buildGraphPens(d.app.colorTable, d.app.TrendChannelBoldFlags, Qt::black);
        qputenv("ZTX_PRINT_PDF", pdf.toLocal8Bit());
    }
    ~JobRig() { qunsetenv("ZTX_PRINT_PDF"); }
    void makeView()
    {
        d.doc->DisplayReady = 1;
        view = std::make_unique<CPendrixZTXView>(*d.doc, pens);
        view->resize(800, 600);
        view->OnInitialUpdate();
        view->OnDraw();
    }
    // The graph rectangle of the page in pixels at 100 dpi.
    static int px(int logical) { return int(std::lround(std::abs(logical) * 100.0 / 254.0)); }
};

bool hasColourIn(const QImage& img, QRect r, QRgb colour)
{
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 24 && std::abs(qGreen(p) - qGreen(colour)) < 24
                && std::abs(qBlue(p) - qBlue(colour)) < 24)
                return true;
        }
    return false;
}

struct PageCase
{
    int mode;
    bool twoGraph;
};

class PdfPage : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PdfPage, OnePageWithFrameColoursAndWhiteMargins)
{
    const PageCase k = GetParam();
    JobRig r(k.mode);
    if (k.mode == MeasureTrend) {
        r.d.trendRecords(3, 40, 1.0, [](int i, int c) { return float(1e-9 * (1 + c) * (1 + i % 7)); });
        r.d.doc->SetTrendTwoGraph(k.twoGraph);
        r.d.app.print.PrintLineWidth = 10; // curves wide enough to keep their colour at 100 dpi
        r.d.doc->BarGraph.bar[1] = 1;
    } else if (k.mode == MeasureAnalog) {
        CPendrixZTXDoc& doc = *r.d.doc;
        doc.Recipe.analogFirstMass = doc.dispFirstMassAnalog = 1;
        doc.Recipe.analogLastMass = doc.dispLastMassAnalog = 50;
        for (int j = 0; j <= 400; ++j)
            doc.calibration[size_t(j)].dac = j * 20 - 10;
        for (int p = 0; p < STRUCT_Data_Analog::Points; ++p)
            doc.displaySweep.point[size_t(p)] = p % 200 == 0 ? 1e-6f : 1e-10f;
        doc.analogStartTime = doc.runStartTime = 1700000000;
        doc.analogEndTime = 1700000600;
    } else {
        r.d.scanRecord(1, 100, [](int m) { return m % 10 == 0 ? 1e-6f : 1e-9f; });
        r.d.doc->TrendInScan.show = k.twoGraph ? 1 : 0;
        r.d.doc->TrendInScan.ratio = 2;
        r.d.doc->TrendInScan.on[1] = 1;
        r.d.doc->TrendInScan.value[1] = 10;
    }
    r.makeView();
    ASSERT_TRUE(printDirect(*r.view));
    ASSERT_TRUE(QFileInfo::exists(r.pdf));
    EXPECT_EQ(pdfPageCount(r.pdf), 1);
    const QImage img = rasterisePdf(r.pdf);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 827); // A4 at 100 dpi
    // The graph rectangle as the printout sets it (A4, margins of 1000).
    const int cy = 36, cx = 21; // measured later on the device; near enough for a one-pixel search
    (void)cx;
    const PrintPageGeometry g = computePageGeometry(210, 297, 1000, 1000, 1000, 1000);
    const int top = k.mode == MeasureTrend ? g.page.top - 6 * cy : g.page.top - (k.twoGraph ? 5 : 8) * cy;
    const int bottom = k.mode == MeasureTrend ? g.page.bottom + 4 * cy : g.page.bottom + 3 * cy;
    const int yTop = JobRig::px(top), yBottom = JobRig::px(bottom);
    // Somewhere along the middle the top and bottom frame lines are black.
    const int xMid = JobRig::px(1200);
    int topRow = -1, bottomRow = -1;
    for (int y = yTop - 4; y <= yTop + 4; ++y)
        if ((img.pixel(xMid, y) & 0xFFFFFF) == 0)
            topRow = y;
    for (int y = yBottom - 4; y <= yBottom + 4; ++y)
        if ((img.pixel(xMid, y) & 0xFFFFFF) == 0)
            bottomRow = y;
    EXPECT_NE(topRow, -1);
    EXPECT_NE(bottomRow, -1);
    // White outside the page rectangle.
    for (int y = 0; y < JobRig::px(-254) - 2; y += 3)
        for (int x = 0; x < img.width(); x += 3)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    for (int y = img.height() - JobRig::px(254) + 3; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    const QRect graph(JobRig::px(600), yTop + 3, JobRig::px(1800) - JobRig::px(600), yBottom - yTop - 6);
    if (k.mode == MeasureTrend)
        EXPECT_TRUE(hasColourIn(img, graph, rgbOf(r.d.app.colorTable.ch[1])));
    else
        EXPECT_TRUE(hasColourIn(img, graph, rgbOf(r.d.app.colorTable.Bar)));
    if (qEnvironmentVariableIsSet("ZTX_PRINT_TEST_PNG"))
        img.save(qEnvironmentVariable("ZTX_PRINT_TEST_PNG") + QString::number(k.mode) + (k.twoGraph ? "b" : "a") + ".png");
}

INSTANTIATE_TEST_SUITE_P(Printouts, PdfPage,
                         ::testing::Values(PageCase{MeasureTrend, false}, PageCase{MeasureTrend, true},
                                           PageCase{MeasureScan, false}, PageCase{MeasureScan, true},
                                           PageCase{MeasureAnalog, false}));

TEST(PrintJobs, AJobThatCannotStartShowsTheBoxAndCountsAsFailed)
{
    RecordingMessageService boxes;
    MessageServiceOverride over(boxes);
    JobRig r(MeasureTrend);
    r.d.trendRecords(1, 3, 1.0, [](int, int) { return 1e-9f; });
    r.makeView();
    const QString bad = QStringLiteral("/proc/no-such-folder/page.pdf");
    qputenv("ZTX_PRINT_PDF", bad.toLocal8Bit());
    const int before = printFailures();
    EXPECT_FALSE(printDirect(*r.view));
    EXPECT_EQ(printFailures(), before + 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Printing failed: ") + bad);
}

// Answers the print dialog once it is up.
void answerPrintDialog(bool ok)
{
    QTimer::singleShot(50, [ok] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) {
                ok ? d->accept() : d->reject();
                return;
            }
        answerPrintDialog(ok);
    });
}

TEST(PrintJobs, DialogCancelPrintsNothingAndOkPrintsOnePage)
{
    JobRig r(MeasureTrend);
    r.d.trendRecords(1, 3, 1.0, [](int, int) { return 1e-9f; });
    r.makeView();
    QPrinter appPrinter(QPrinter::HighResolution);
    appPrinter.setPageOrientation(QPageLayout::Portrait);
    int adopted = 0;
    setApplicationPrinting({[&]() -> QPrinter& { return appPrinter; }, [&](const QPrinter&) { ++adopted; }});
    answerPrintDialog(false);
    runPrintDialog(*r.view, r.view.get());
    EXPECT_FALSE(QFileInfo::exists(r.pdf));
    EXPECT_EQ(adopted, 0);
    answerPrintDialog(true);
    runPrintDialog(*r.view, r.view.get());
    EXPECT_EQ(adopted, 1);
    EXPECT_EQ(pdfPageCount(r.pdf), 1);
    setApplicationPrinting({});
}

TEST(PrintJobs, PreviewShowsOnePageAndClosesWithItsWindow)
{
    JobRig r(MeasureTrend);
    r.d.trendRecords(2, 10, 1.0, [](int, int) { return 1e-9f; });
    r.makeView();
    auto window = std::make_unique<QWidget>();
    QPointer<QWidget> preview = openPrintPreview(*r.view, window.get());
    ASSERT_TRUE(preview);
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(preview.data());
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    // Records arriving while it is open: the next repaint copies them anew.
    r.d.trendRecords(2, 200, 1.0, [](int, int) { return 1e-9f; });
    preview->repaint();
    QApplication::processEvents();
    window.reset();
    EXPECT_FALSE(preview);
}

} // namespace

// A trend of many records per device column is drawn from each column's
// first, lowest, highest and last point: the page covers the very same
// pixels as with every point, for a one-pixel and for a wide pen. With the
// rasteriser's anti-aliasing on, the back-and-forth strokes of every point
// add up their edge coverage a little differently: a few edge pixels may
// differ by a few levels, nothing more.
TEST(PrintCanvasThinning, ATrendPageWithManyRecordsPerColumnRasterisesUnchanged)
{
    for (const int width : {0, 10}) {
        PrintDocs d(MeasureTrend);
        d.trendRecords(3, 20000, 0.0015, [](int i, int c) {
            return float(1e-9 * (1 + c) * (1.5 + std::sin(i * 0.37 + c) + 0.5 * std::sin(i * 0.0021)));
        });
        d.app.print.PrintLineWidth = width;
        QTemporaryDir dir;
        const QString pdf[2] = {dir.filePath(QStringLiteral("all.pdf")), dir.filePath(QStringLiteral("thin.pdf"))};
        for (const bool thin : {false, true}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf[thin ? 1 : 0]);
            printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            QPainter painter(&printer);
            QPainterPrintCanvas canvas(painter, printer.logicalDpiX(), printer.logicalDpiY());
            canvas.setThinColumns(thin);
            printPage(canvas, d.input());
        }
        EXPECT_LT(QFileInfo(pdf[1]).size(), QFileInfo(pdf[0]).size() / 2) << "pen width " << width;
        for (const bool antialias : {false, true}) {
            const QImage all = rasterisePdf(pdf[0], 200, antialias);
            const QImage thin = rasterisePdf(pdf[1], 200, antialias);
            ASSERT_FALSE(all.isNull());
            ASSERT_EQ(all.size(), thin.size());
            int differing = 0, worst = 0;
            for (int y = 0; y < all.height(); ++y) {
                if (!std::memcmp(all.constScanLine(y), thin.constScanLine(y), size_t(all.bytesPerLine())))
                    continue;
                for (int x = 0; x < all.width(); ++x) {
                    const QRgb a = all.pixel(x, y), b = thin.pixel(x, y);
                    if (a == b)
                        continue;
                    ++differing;
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            }
            if (!antialias) {
                EXPECT_EQ(differing, 0) << "pen width " << width;
            } else {
                EXPECT_LE(differing, 20) << "pen width " << width;
                EXPECT_LE(worst, 32) << "pen width " << width;
            }
        }
    }
}
