// The alarm windows: the alarm list that command 32882 opens over lines
// the alarm log wrote, the three lamp windows a sensor window's
// "Error/Warning Display" opens (plain, multi-alarm, scan), a sensor's
// error report and interlock window, the free-space warning and the PLC
// link error box.
#include "shots.h"

#include "alarms/alarm_log.h"
#include "alarms/gui/alarm_windows.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "alarms/gui/disk_error_msg_dlg.h"
#include "alarms/gui/dlg_es_error.h"
#include "alarms/gui/dlg_plc_err.h"
#include "alarms/gui/err_warn_displays.h"
#include "alarms/gui/lamp_window.h"
#include "alarms/gui/sensor_error_reports.h"
#include "app/gui/alarm_log_host.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "settings/app_helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>

#include <cstdio>

namespace {

using shots::Context;

// A window's recipe of the given kind with five channels, m/z 2, 18, 28,
// 32 and 44, each with its Warning and Error High thresholds.
void alarmRecipe(CPendrixZTXDoc& doc, int mode)
{
    constexpr int masses[] = {2, 18, 28, 32, 44};
    doc.measureMode = mode;
    doc.Recipe.mode = qint8(mode);
    std::snprintf(doc.Recipe.name, sizeof(doc.Recipe.name), "%s", mode == 1 ? "Scan 1-50" : "Trend alarms");
    doc.Recipe.scanFirstMass = 1;
    doc.Recipe.scanLastMass = 50;
    doc.Recipe.unitY = 1;
    doc.Recipe.trendUnitY = 1;
    doc.Recipe.PressureWarningActive = 1;
    for (int c = 0; c < 5; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(masses[c]);
        doc.Recipe.channelThresholds.enables[c + 1][2] = 1;
        doc.Recipe.channelThresholds.enables[c + 1][3] = 1;
        doc.Recipe.channelThresholds.values[c + 1][1][2] = 1e-6f;
        doc.Recipe.channelThresholds.values[c + 1][1][3] = 1e-5f;
    }
    // One record of the five channels: m/z 18 over its Warning, 28 over
    // its Error threshold.
    if (mode == 2) {
        doc.measuredCount = 5;
        for (int c = 1; c <= 5; ++c)
            doc.measured[size_t(c)] = 1;
        doc.records.resize(1);
        doc.records[0].time = 1767225600;
        doc.records[0].values = {4e-7f, 3.2e-6f, 2.5e-5f, 6e-7f, 2e-7f};
        doc.recordCount = 1;
    }
    doc.TotalPressure = 3.5e-4f;
    doc.Measuring = 1;
}

// The lamp windows read their sensor's document from the application's
// table, as they do for a connected sensor.
void enterDocument(Context& c, int n, CPendrixZTXDoc* doc)
{
    c.app.SensorDocument[size_t(n)] = doc;
    c.app.SensorConnected[size_t(n)] = doc ? 1 : 0;
}

// Serves the events for `ms` (the lamp windows' timer comes every 300 ms).
void serve(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The lamp window the window's command opens for its recipe.
void lampWindow(Context& c, ztx::CChildFrame& window, CPendrixZTXDoc& doc, ztx::ErrWarnDisplays::Kind kind)
{
    ztx::ErrWarnDisplays& displays = window.errWarnDisplays();
    c.frame.mdiArea()->setActiveSubWindow(&window);
    QApplication::processEvents();
    if (!c.app.commandRouter().execute(ztx::ID_ERR_WARN_DISPLAY))
        displays.OnErrWarnDisplay(doc);
    serve(350);
    ztx::LampWindow* lamps = displays.window(kind);
    if (!lamps) {
        std::printf("FAILED no lamp window of kind %d\n", int(kind));
        c.ok = false;
        return;
    }
    shots::save(c, *lamps, shots::snakeName(*lamps));
    lamps->hide();
}

void alarms(Context& c)
{
    // Sensor 7 measures a Trend recipe, sensor 8 a Scan recipe.
    CPendrixZTXDoc* trendDoc = nullptr;
    CPendrixZTXDoc* scanDoc = nullptr;
    ztx::CChildFrame* trend = c.openSensorWindow(
        7,
        [&](CPendrixZTXDoc& doc) {
            alarmRecipe(doc, 2);
            trendDoc = &doc;
        },
        QStringLiteral("Sensor 7  PDW100 "));
    ztx::CChildFrame* scan = c.openSensorWindow(
        8,
        [&](CPendrixZTXDoc& doc) {
            alarmRecipe(doc, 1);
            scanDoc = &doc;
        },
        QStringLiteral("Sensor 8  PDW100 "));

    enterDocument(c, 7, trendDoc);
    enterDocument(c, 8, scanDoc);

    // The alarm log's lines: a device alarm and the pressure alarms of the
    // Trend window, raised and cleared.
    if (CLog* log = c.alarmLog.log()) {
        log->WriteSensorAlarm(7, 1, 1, 0);
        log->WritePressureAlarm(trendDoc, 2, 2, 1, 3.2e-6f, 0);
        log->WritePressureAlarm(trendDoc, 3, 3, 1, 2.5e-5f, 0);
        trendDoc->records[0].values[1] = 8.0e-7f;
        log->WritePressureAlarm(trendDoc, 2, 2, 0, 8.0e-7f, 0);
        log->WriteSensorAlarm(7, 1, 0, 0);
    } else {
        std::printf("FAILED the start-up made no alarm log\n");
        c.ok = false;
    }
    // The first line opens the list by itself (the list is on by default);
    // the lines reach it through the event queue.
    ztx::AlarmWindows* windows = c.frame.alarmWindows();
    QElapsedTimer waited;
    waited.start();
    while (windows && (!windows->AlarmDisplayWindow || windows->AlarmDisplayPending()) && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    if (windows && windows->AlarmDisplayWindow) {
        windows->AlarmDisplayWindow->resize(760, 300);
        shots::save(c, *windows->AlarmDisplayWindow, QStringLiteral("dlg_alm_disp"));
        // Command 32882 turns the list off again.
        c.app.commandRouter().execute(ztx::ID_ALARM_DISPLAY);
    } else {
        std::printf("FAILED the alarm log's lines opened no alarm list\n");
        c.ok = false;
    }

    lampWindow(c, *trend, *trendDoc, ztx::ErrWarnDisplays::Plain);
    const qint32 multiAlarm = c.app.MultiAlarmFlag;
    c.app.MultiAlarmFlag = 1;
    lampWindow(c, *trend, *trendDoc, ztx::ErrWarnDisplays::MultiAlarm);
    c.app.MultiAlarmFlag = multiAlarm;
    lampWindow(c, *scan, *scanDoc, ztx::ErrWarnDisplays::Scan);

    // The two fault windows of sensor 7.
    ztx::SensorErrorReports& reports = trend->sensorErrorReports();
    // An RF and filament fault stops the sensor ...
    reports.OpenSensorErrorReport(7, 16 | 4);
    if (reports.SensorErrorReport)
        shots::save(c, *reports.SensorErrorReport, QStringLiteral("dlg_es_error"));
    // ... a T.P. interlock in automatic Remote shows the other window.
    reports.ShowInterlockStatus(7, 2);
    if (reports.InterlockStatusWindow)
        shots::save(c, *reports.InterlockStatusWindow, QStringLiteral("dlg_es_error_modeless"));
    reports.DestroyAll();

    // A data folder's disk nearly full, in the start-up's own words.
    const std::optional<QString> warning =
        ztx::freeSpaceWarning({{QStringLiteral("/"), 200LL << 20, 100LL << 30}});
    if (warning && windows) {
        c.frame.ShowDiskErrorMessage(*warning);
        if (windows->DiskErrorBox)
            shots::save(c, *windows->DiskErrorBox, QStringLiteral("disk_error_msg_dlg"));
        c.frame.CloseDiskErrorMessage();
    }
    // The PLC link's error box exists only on a plant with the PLC link.
    const qint32 plc = c.app.PlcFlag;
    c.app.PlcFlag = 1;
    c.frame.OnPlcLinkError();
    if (windows && windows->PlcErrorBox) {
        shots::save(c, *windows->PlcErrorBox, QStringLiteral("dlg_plc_err"));
    } else {
        std::printf("FAILED a PLC link error showed no box\n");
        c.ok = false;
    }
    c.frame.OnPlcLinkOk();
    c.app.PlcFlag = plc;
    enterDocument(c, 7, nullptr);
    enterDocument(c, 8, nullptr);
}

} // namespace

ZTX_SHOT_AREA(40, "alarms", alarms);
