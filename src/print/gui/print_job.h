// The print jobs of a sensor window: the print dialog (57607), the direct
// print (57608) and the preview (57609), each of exactly one page drawn by
// the printouts through the printer canvas. The application lends its
// printer; every job works on a copy with the device's minimum margins, so
// the stored margins act once, in the page geometry. ZTX_PRINT_PDF=<file>
// makes every job a PDF written to that file; without it and without any
// printer installed a job writes a PDF into the program's folder.
#pragma once

#include "print/print_page.h"

#include <QSize>

#include <functional>

class QPrinter;
class QWidget;

namespace ztx {

class CPendrixZTXView;

// What the jobs need of the application.
struct ApplicationPrinting
{
    std::function<QPrinter&()> printer;
    // The print dialog's chosen printer and paper become the application's
    // (the stored margins kept), as Print Setup does.
    std::function<void(const QPrinter& chosen)> adopt;
};
void setApplicationPrinting(ApplicationPrinting printing);

// The job's printer: the application's printer and paper with minimum
// margins, made a PDF when ZTX_PRINT_PDF says so or no printer exists.
void setUpJobPrinter(QPrinter& job, const QPrinter& application);
// The printable area of a printer in whole millimetres.
QSize printableMillimetres(const QPrinter& printer);

// The print input of the window now: the document, the view's window and
// follow state, the application's tables and the printer's area.
PrintInput printInputOf(CPendrixZTXView& view, const QPrinter& printer);

// One page on `printer`; false (and the box "Printing failed: %1") when it
// cannot start.
bool printViewPage(CPendrixZTXView& view, QPrinter& printer);
// The failed jobs since the program started (the command-line print's
// exit status reads it).
int printFailures();

// The three routes of the view, for the window that holds it.
void installPrintRoutes(CPendrixZTXView& view, QWidget* window);
// The routes themselves.
void runPrintDialog(CPendrixZTXView& view, QWidget* window);
bool printDirect(CPendrixZTXView& view);
QWidget* openPrintPreview(CPendrixZTXView& view, QWidget* window);

} // namespace ztx
