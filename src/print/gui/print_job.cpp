#include "print/gui/print_job.h"

#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/gui/message_service.h"
#include "print/gui/qpainter_canvas.h"
#include "settings/app_state.h"
#include "view/gui/pendrix_ztx_view.h"
#include "view/graph_geometry.h"
#include "view/trend_window.h"

#include <algorithm>
#include <span>

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <memory>

namespace ztx {

namespace {

ApplicationPrinting& printing()
{
    static ApplicationPrinting p;
    return p;
}

QPrinter& applicationPrinter()
{
    if (printing().printer)
        return printing().printer();
    static QPrinter fallback(QPrinter::HighResolution);
    return fallback;
}

int& failures()
{
    static int n = 0;
    return n;
}

} // namespace

void setApplicationPrinting(ApplicationPrinting p)
{
    printing() = std::move(p);
}

int printFailures()
{
    return failures();
}

void setUpJobPrinter(QPrinter& job, const QPrinter& application)
{
    const QString pdf = qEnvironmentVariable("ZTX_PRINT_PDF");
    if (!pdf.isEmpty()) {
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(pdf);
    } else if (application.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty()) {
        job.setOutputFormat(QPrinter::PdfFormat);
        const QString file = application.outputFileName();
        job.setOutputFileName(file.isEmpty() ? QDir(qEnvironmentVariable("ZTX_HOME", QDir::currentPath()))
                                                   .filePath(QStringLiteral("PendrixZTX.pdf"))
                                             : file);
    } else {
        job.setPrinterName(application.printerName());
    }
    QPageLayout layout = application.pageLayout();
    job.setPageLayout(layout);
    job.setFullPage(false);
    job.setPageMargins(job.pageLayout().minimumMargins(), job.pageLayout().units());
}

QSize printableMillimetres(const QPrinter& printer)
{
    const QRectF r = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    return {int(std::floor(r.width() + 0.01)), int(std::floor(r.height() + 0.01))};
}

PrintInput printInputOf(CPendrixZTXView& view, const QPrinter& printer)
{
    CPendrixZTXDoc& doc = view.document();
    const AppState& app = view.app();
    PrintInput in;
    in.doc = &doc;
    const QSize mm = printableMillimetres(printer);
    in.horzSizeMm = mm.width();
    in.vertSizeMm = mm.height();
    in.marginLeft = app.print.MarginLeft;
    in.marginTop = app.print.MarginTop;
    in.marginRight = app.print.MarginRight;
    in.marginBottom = app.print.MarginBottom;
    in.lineWidth = app.print.PrintLineWidth;
    in.view.windowFirst = view.m_timeScale.m_windowFirst;
    in.view.windowLast = view.m_timeScale.m_windowLast;
    in.view.cursorIndex = view.m_cursorIndex;
    in.view.followMain = view.ScrollMainPos() == kFollowNewestThumb;
    in.view.followLower = view.ScrollLowerPos() == kFollowNewestThumb;
    const bool trend = doc.measureMode == MeasureTrend || doc.measureMode == MeasureHeLeak;
    if (trend && !view.m_trend.drawn && doc.RecordCount() > 0) {
        // A window that never drew its trend (opened for the command-line
        // print, or too small to draw) shows what its first drawing would.
        const qsizetype n = std::min<qsizetype>(doc.RecordCount(), qsizetype(doc.records.size()));
        TrendWindowInput win{std::span<const CZTXData>(doc.records.data(), size_t(n)),
                             kTrendSpanSeconds[size_t(validSpanIndex(doc.hScale))],
                             doc.TrendPeriodMs(),
                             1000,
                             in.view.followMain,
                             int(doc.TrendScrollIndex),
                             doc.TrendCursor};
        TrendSearchState search;
        TrendWindow w;
        computeTrendWindow(win, search, w);
        in.view.windowFirst = w.first;
        in.view.windowLast = w.last;
        in.view.cursorIndex = w.cursorIndex;
    }
    in.colors = app.colorTable;
    in.colorSlots = app.trendGraphColorSlots;
    in.gasNames = &app.gasNames;
    in.spanLabels = &app.TrendSpanLabels;
    in.hostInfoShown = view.IsHostInfoShown() != 0 && doc.measureMode != MeasureHeLeak;
    if (PlcLink* plc = doc.neighbours().plc)
        in.lotGlassIdEnable = plc->SensorDisplayInfo(doc.SensorNo()).lotGlassIdEnable == 1;
    in.plcFlag = app.PlcFlag != 0;
    const int sensor = doc.SensorNo();
    in.hostPressureReported = (app.PlcFlag || app.CCLinkFlg) && sensor >= 0
                              && sensor < int(app.sensorState.size())
                              && app.sensorState[size_t(sensor)].hostPressureFlag != 0;
    in.now = CTime::GetCurrentTime().GetTime();
    return in;
}

namespace {

void paintOn(QPrinter& printer, QPainter& painter, CPendrixZTXView& view)
{
    QPainterPrintCanvas canvas(painter, printer.logicalDpiX(), printer.logicalDpiY());
    printPage(canvas, printInputOf(view, printer));
    canvas.flush();
}

QString printerTitle(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

} // namespace

bool printViewPage(CPendrixZTXView& view, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        ++failures();
        ztx::MessageBox(QStringLiteral("Printing failed: %1").arg(printerTitle(printer)), MB_OK | MB_ICONSTOP);
        return false;
    }
    paintOn(printer, painter, view);
    if (!painter.end()) {
        ++failures();
        ztx::MessageBox(QStringLiteral("Printing failed: %1").arg(printerTitle(printer)), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

bool printDirect(CPendrixZTXView& view)
{
    QPrinter job(QPrinter::HighResolution);
    setUpJobPrinter(job, applicationPrinter());
    return printViewPage(view, job);
}

void runPrintDialog(CPendrixZTXView& view, QWidget* window)
{
    // The dialog works on a copy: Cancel leaves the application's printer.
    QPrinter copy(QPrinter::HighResolution);
    setUpJobPrinter(copy, applicationPrinter());
    QPrintDialog dialog(&copy, window);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printing().adopt)
        printing().adopt(copy);
    printViewPage(view, copy);
}

QWidget* openPrintPreview(CPendrixZTXView& view, QWidget* window)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    setUpJobPrinter(*printer, applicationPrinter());
    auto* dialog = new QPrintPreviewDialog(printer.get(), window);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CPendrixZTXView> guarded(&view);
    // Every repaint copies the window anew, so records that arrived while
    // the preview is open are read as the store now holds them.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [guarded, printer](QPrinter* p) {
        QPainter painter(p);
        if (guarded)
            paintOn(*p, painter, *guarded);
    });
    dialog->show();
    return dialog;
}

void installPrintRoutes(CPendrixZTXView& view, QWidget* window)
{
    QPointer<QWidget> owner(window);
    CPendrixZTXView::PrintRoutes routes;
    routes.print = [&view, owner] { runPrintDialog(view, owner); };
    routes.direct = [&view] { return printDirect(view); };
    routes.preview = [&view, owner] { openPrintPreview(view, owner); };
    view.setPrintRoutes(std::move(routes));
}

} // namespace ztx
