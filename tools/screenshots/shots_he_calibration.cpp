// The He sensitivity calibration: the state window of a pass underway and
// the log window over a history read from its SEMADJ file, one row with the
// correction note.
#include "shots.h"

#include "frames/gui/child_frame.h"
#include "frames/gui/history_window.h"
#include "frames/gui/main_frame.h"
#include "measure/he_history.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QMdiArea>

#include <cstdio>

namespace {

using shots::Context;

void fillPass(CPendrixZTXDoc& doc)
{
    doc.SemAdjFlag = 1;
    doc.HeCalibState = 1;
    doc.HeInitialCurrent = 1.0e-8f;
    doc.HeTargetCurrent = 9.9978e-9f;
    doc.HeChannelIndex = 0;
    doc.Measuring = 1;
    doc.measured = {};
    doc.measured[1] = 1;
    doc.measuredCount = 1;
    doc.records.resize(2);
    doc.records[0].values = {1.012e-8f};
    doc.recordCount = 1;
}

void heCalibration(Context& c)
{
    ztx::CChildFrame* window = c.openSensorWindow(1, fillPass, QStringLiteral("Sensor 1  PDW100 -measuring-"));
    if (!window) {
        std::printf("FAILED no sensor window for the He calibration\n");
        c.ok = false;
        return;
    }
    window->ShowSemAdjStateWindow();
    if (ztx::CDlgSemAdjStat* w = window->semAdjStateWindow())
        shots::save(c, *w, QStringLiteral("dlg_sem_adj_stat"));
    window->CloseSemAdjStateWindow();

    // The sensor's history as a connection reads it.
    CPendrixZTXDoc& doc = window->document();
    QFile file(ztx::programFile(QStringLiteral("SEMADJ1.TXT")));
    ztx::HeCalibHistory history;
    const char* const results[] = {"Normal end", "Retrial", "Normal end[SEM voltage was corrected.]",
                                   "Forced end (SEM value at forced end adopted)", "Normal end"};
    for (int i = 0; i < 5; ++i) {
        ztx::HeCalibHistoryEntry e;
        ztx::stampHeEntry(e, 2026, 5, 10 + i, 3, 0, 12 + i);
        e.initialCurrent = 1.0e-8f;
        e.targetCurrent = 1.0e-8f * (1.0f - 0.00022f * float(i + 1));
        e.semVoltage = 1.2f + 0.004f * float(i);
        ztx::setHeResult(e, results[i]);
        history.add(e);
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(ztx::heHistoryFileBytes(history)) < 0) {
        std::printf("FAILED SEMADJ1.TXT not written\n");
        c.ok = false;
        return;
    }
    file.close();
    doc.ReadHeCalibHistoryFile();
    ztx::CHistoryChildWnd* log = ztx::OpenHeCalibLogWindow(*c.frame.mdiArea(), doc.app(), &doc);
    if (!log) {
        std::printf("FAILED no He calibration log window\n");
        c.ok = false;
        return;
    }
    log->resize(1120, 200);
    shots::save(c, *log, QStringLiteral("he_calib_log"));
    log->close();
}

} // namespace

ZTX_SHOT_AREA(75, "he-calibration", heCalibration);
