// The save dialogs of a sensor window over a finished Trend run: Save
// (a fresh run's name in the sensor's data folder), Save As (the file the
// run was saved to) and Save As Text (the CSV name beside it), and the
// sensor window's "Writing" box.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "datafiles/csv_texts.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"

#include <QApplication>
#include <QDialog>

#include <cmath>
#include <cstdio>

namespace {

using shots::Context;

void finishedTrendRun(CPendrixZTXDoc& doc)
{
    doc.measureMode = 2;
    doc.Recipe.mode = 2;
    std::snprintf(doc.Recipe.name, sizeof(doc.Recipe.name), "%s", "Trend 1-20");
    doc.Recipe.unitY = 1;
    doc.Recipe.trendUnitY = 1;
    doc.measuredCount = 2;
    for (int c = 0; c < 2; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(c == 0 ? 18 : 28);
        doc.measured[size_t(c + 1)] = 1;
    }
    doc.records.resize(20);
    for (int i = 0; i < 20; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.elapsed[0] = i;
        r.values = {2e-6f * float(1.0 + 0.2 * std::sin(0.3 * i)), 8e-6f};
    }
    doc.recordCount = 20;
}

void saveDialog(Context& c, const QString& name, const std::function<void()>& open)
{
    shots::onNextModal([&c, name](QDialog& d) {
        d.resize(720, 460);
        shots::save(c, d, name);
    });
    open();
}

void datafiles(Context& c)
{
    CPendrixZTXDoc* run = nullptr;
    ztx::CChildFrame* window = c.openSensorWindow(
        9,
        [&](CPendrixZTXDoc& doc) {
            finishedTrendRun(doc);
            run = &doc;
        },
        QStringLiteral("Sensor 9  PDW100 "));
    saveDialog(c, QStringLiteral("save_file_dialog_save"), [run] { run->OnFileSave(); });
    // A saved run's bare name: the dialog opens in the data folder.
    run->PathName = QStringLiteral("S9_260101_000000.ztt");
    saveDialog(c, QStringLiteral("save_file_dialog_save_as"), [run] { run->OnFileSaveAs(); });
    saveDialog(c, QStringLiteral("save_file_dialog_text"), [run] { run->SaveAsTextInteractive(); });
    // What the sensor window shows while the text file is written.
    window->ShowChildMessage(QString::fromLatin1(ztx::csv_text::Writing));
    if (QWidget* box = window->childMessageBox()) {
        shots::save(c, *box, shots::snakeName(*box));
    } else {
        std::printf("FAILED the sensor window showed no message box\n");
        c.ok = false;
    }
    window->CloseChildMessage();
}

} // namespace

ZTX_SHOT_AREA(50, "datafiles", datafiles);
