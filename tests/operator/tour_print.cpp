// Tour "print": a Scan window (sensor 1) and a Trend window (sensor 2, given
// the Trend recipe 61 through its Recipe dialog) measure; File > Print of
// each opens the print dialog, where the operator names a PDF file and
// presses Print; the file holds one page that is not blank. Print Preview of
// the Trend window opens the preview, which is looked at and closed by its
// window's close.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"

#include <QPushButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace tour {

namespace {

constexpr int kTrendRecipe = 61;

// Non-white pixels of the page rasterised at 50 dpi; -1 when it cannot be read.
int inkOfPdf(const QString& pdf, int* pages)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(20000);
    *pages = -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            *pages = line.mid(6).trimmed().toInt();
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                              QStringLiteral("-singlefile"), pdf, base});
    if (!raster.waitForFinished(20000) || raster.exitCode() != 0)
        return -1;
    const QImage img(base + QStringLiteral(".png"));
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

QPrintDialog* printDialog()
{
    return qobject_cast<QPrintDialog*>(modalWindow());
}

// File > Print of window n: the dialog, a PDF file named in it, Print.
void printToPdf(Tour& t, int n, const QString& what)
{
    auto file = std::make_shared<QString>(QDir(t.outputFolder()).filePath(what + QStringLiteral(".pdf")));
    t.now(QStringLiteral("the %1 window is active, no page yet").arg(what), [n, file] {
        activate(sensorWindow(n));
        QFile::remove(*file);
    });
    t.check(
        QStringLiteral("File > Print is enabled for the %1 window").arg(what),
        [] { return commandEnabled(ztx::ID_FILE_PRINT); }, [] { return QStringLiteral("it is disabled"); });
    t.act(QStringLiteral("File > Print of the %1 window").arg(what), [&t] {
        if (!sendCommand(ztx::ID_FILE_PRINT))
            t.record(false, QStringLiteral("File > Print is enabled"));
    });
    t.waitFor(QStringLiteral("the print dialog opens"), [] { return printDialog() != nullptr; }, 20000,
              [] { return QStringLiteral("no print dialog came"); });
    t.now(QStringLiteral("picture of the print dialog"),
          [&t, what] { t.savePicture(printDialog(), QStringLiteral("print-dialog-") + what); });
    t.act(QStringLiteral("the operator names the PDF file and presses Print"), [&t, file] {
        QPrintDialog* dialog = printDialog();
        if (!dialog) {
            t.record(false, QStringLiteral("the print dialog is up"));
            return;
        }
        // The dialog prints to a file (no printer on this machine): its
        // file field takes the name.
        QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!name) {
            t.record(false, QStringLiteral("the print dialog has its output file field"));
            dialog->reject();
            return;
        }
        name->setText(*file);
        QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (print)
            print->click();
        else
            dialog->accept();
    });
    t.waitFor(QStringLiteral("the %1 page is written").arg(what),
              [file] { return printDialog() == nullptr && QFileInfo(*file).size() > 0; }, 20000,
              [file] { return QStringLiteral("no file %1").arg(*file); });
    auto why = std::make_shared<QString>();
    t.check(
        QStringLiteral("the %1 PDF holds one page that is not blank").arg(what),
        [file, why] {
            int pages = 0;
            const int ink = inkOfPdf(*file, &pages);
            *why = QStringLiteral("%1 pages, %2 inked pixels").arg(pages).arg(ink);
            return pages == 1 && ink > 2000;
        },
        [why] { return *why; });
}

} // namespace

void buildPrintTour(Tour& t)
{
    waitForSensors(t, {1, 2});
    chooseRecipe(t, 2, kTrendRecipe);
    t.waitFor(
        QStringLiteral("sensor 2 takes the Trend recipe"),
        [] { return modalWindow() == nullptr && liveDocument(2)->measureMode == 2; }, 20000,
        [] { return QStringLiteral("kind %1").arg(liveDocument(2)->measureMode); });
    t.pause(QStringLiteral("the replies of the recipe download"), 2000);
    startRuns(t, {1, 2});
    t.waitFor(QStringLiteral("both windows hold records"),
              [] { return liveDocument(1)->RecordCount() >= 2 && liveDocument(2)->RecordCount() >= 5; }, 60000);

    auto tips = std::make_shared<QString>();
    t.check(
        QStringLiteral("the printing commands carry their status tips and tooltips"),
        [tips] {
            struct Tip
            {
                int id;
                const char* status;
                const char* tip;
            };
            tips->clear();
            bool all = true;
            for (const Tip& k : {Tip{ztx::ID_FILE_PRINT, "Print the active data", "Print"},
                                 Tip{ztx::ID_FILE_PRINT_PREVIEW, "Display full pages", "Print Preview"},
                                 Tip{ztx::ID_FILE_PAGE_SETUP, "Change the printing options", "Page Setup"},
                                 Tip{ztx::ID_FILE_PRINT_SETUP, "Change the printer and printing options", "Print Setup"}}) {
                QAction* a = startedApp()->commandRouter().action(k.id);
                const bool ok = a->statusTip() == QLatin1String(k.status) && a->toolTip() == QLatin1String(k.tip);
                if (!ok)
                    *tips += QStringLiteral("%1: \"%2\" / \"%3\"; ").arg(k.id).arg(a->statusTip(), a->toolTip());
                all = all && ok;
            }
            return all;
        },
        [tips] { return *tips; });
    printToPdf(t, 2, QStringLiteral("trend"));
    printToPdf(t, 1, QStringLiteral("scan"));

    t.now(QStringLiteral("the Trend window is active"), [] { activate(sensorWindow(2)); });
    t.act(QStringLiteral("File > Print Preview of the Trend window"), [&t] {
        if (!sendCommand(ztx::ID_FILE_PRINT_PREVIEW))
            t.record(false, QStringLiteral("Print Preview is enabled"));
    });
    const auto preview = [] { return sensorWindow(2)->findChild<QPrintPreviewDialog*>(QStringLiteral("printPreview")); };
    t.waitFor(QStringLiteral("the preview opens over the Trend window"),
              [preview] { return preview() != nullptr && preview()->isVisible(); }, 20000);
    t.pause(QStringLiteral("the preview draws its page"), 1000);
    t.now(QStringLiteral("picture of the preview"), [&t, preview] { t.savePicture(preview(), QStringLiteral("print-preview")); });
    t.act(QStringLiteral("the preview's window is closed"), [preview] {
        if (QPrintPreviewDialog* p = preview())
            p->close();
    });
    t.waitFor(QStringLiteral("the preview is gone"), [preview] { return preview() == nullptr; }, 10000);
    closeTour(t, {1, 2});
}

} // namespace tour
