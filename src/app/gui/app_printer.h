// The application's printer: the one every printout prints on, chosen with
// Print Setup (57606) and laid out with Page Setup (32841). The profile's
// "Print" "Orient" and "PaperSize" keep its orientation and paper as the
// Windows printer set-up wrote them (DMORIENT_ and DMPAPER_ codes).
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QtGlobal>

#include <memory>

class QPrinter;

namespace ztx {

struct PrintSettings;

// DMPAPER_ code of a page size and back; unknown codes and sizes are A4.
int paperCodeOf(QPageSize::PageSizeId id);
QPageSize::PageSizeId pageSizeOfPaperCode(int code);

// The four margins of the page setup in thousandths of an inch.
struct PrintMargins
{
    int left = 1000, top = 1000, right = 1000, bottom = 1000;
};
QMarginsF marginsInMillimetres(const PrintMargins& m);
PrintMargins marginsFromMillimetres(const QMarginsF& mm);

// Orientation and paper of the printer from the settings, and back.
void applyPrintSettings(QPrinter& printer, const PrintSettings& settings);
void takePrintSettings(const QPrinter& printer, PrintSettings& settings);

} // namespace ztx
