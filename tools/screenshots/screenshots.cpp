// Renders the program's windows to PNG files, one per window, on whatever
// platform Qt runs (the script sets the offscreen one):
//   ztx-screenshots <output folder>
// The program runs the workstation's own start-up (the application object,
// the plant links, the alarm log, InitInstance) in the program folder that
// ZTX_HOME names, which it fills on a first run with a settings file of its
// own: no sensor, no start-up dialog, no splash. The sensor windows of this
// file are opened on documents filled here, as no sensor measures; the
// dialogs of the other areas are registered in shots_<area>.cpp (see
// shots.h) and run after them. Every picture must differ from every other.
#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_sem_adj_cond.h"
#include "calibration/gui/dlg_sem_adj_init.h"
#include "calibration/he_conditions.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/dlg_pres_unit_select.h"
#include "frames/gui/dlg_select_mes_mode.h"
#include "frames/gui/dlg_set_graph_layout.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"
#include "settings/graph_layout_edit.h"
#include "settings/profile_settings.h"
#include "shots.h"
#include "alarms/alarm_log.h"
#include "app/gui/alarm_log_host.h"
#include "app/gui/plant_links_host.h"
#include "platform/app_profile.h"
#include "platform/program_folder.h"
#include "view/gui/dlg_line_and_comment.h"

#include "shots_display_sheets.h"
#include "shots_threshold_sheet.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QFile>

#include <algorithm>
#include <functional>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

bool shootSettingsDialogs(ztx::AppState& app, const QString& folder);

namespace {

using shots::save;


// The five gases of the pictures and their levels.
constexpr int kMasses[] = {2, 18, 28, 32, 44};
constexpr float kLevels[] = {4e-5f, 2e-5f, 8e-6f, 1.5e-6f, 6e-7f};

// What every window's document holds: its recipe of kind Scan (mode 1) or
// Trend (mode 2) with the scan range 1 .. lastMass, a logarithmic axis from
// 1e-9 to 1e-3 and a trend span of spanIndex.
void startDocument(CPendrixZTXDoc& doc, int n, int mode, const char* recipeName, int lastMass, int spanIndex)
{
    doc.recipeNo = n;
    doc.measureMode = mode;
    doc.Recipe.mode = qint8(mode);
    std::snprintf(doc.Recipe.name, sizeof(doc.Recipe.name), "%s", recipeName);
    doc.Recipe.unitY = 1;
    doc.Recipe.trendUnitY = 1;
    doc.Recipe.scanFirstMass = 1;
    doc.Recipe.scanLastMass = qint16(lastMass);
    doc.dispFirstMassScan = 1;
    doc.dispLastMassScan = lastMass;
    doc.cursorScan = 28;
    doc.hScale = spanIndex;
    doc.yAxis[4] = {1, -3, 1, -9};
    doc.logScale[0] = 1;
    doc.Recipe.run.trendIntervalAuto = 0;
    doc.Recipe.run.trendIntervalTenths = 10;
}

// The five channels of a Trend recipe, all shown.
void trendChannels(CPendrixZTXDoc& doc)
{
    doc.measuredCount = 5;
    for (int c = 0; c < 5; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(kMasses[c]);
        doc.measured[size_t(c + 1)] = 1;
        doc.TrendChannelShownFlags[size_t(c)] = 1;
    }
}

// count Trend records, one a second, the five levels waving about.
void trendRecords(CPendrixZTXDoc& doc, int count)
{
    doc.records.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.elapsed[0] = i;
        r.values.resize(5);
        for (int c = 0; c < 5; ++c)
            r.values[size_t(c)] = kLevels[c] * (1.0f + 0.3f * float(std::sin(0.2 * i + c)));
    }
    doc.recordCount = count;
}

// The recipe and records of the three windows: no link, no simulator, the
// fields the document's processing would have filled.
void fillDocument(CPendrixZTXDoc& doc, int n)
{
    const bool scan = n == 2;
    startDocument(doc, n, scan ? 1 : 2, scan ? "Scan 1-100" : "Trend residual gas", 100, 1);
    if (scan) {
        doc.pointsCount = 100;
        for (int m = 0; m <= 400; ++m)
            doc.LatestScan[size_t(m)] = 2e-9f;
        for (int k = 0; k < 5; ++k)
            doc.LatestScan[size_t(kMasses[k])] = kLevels[k];
        doc.ShownScan = doc.LatestScan;
        doc.records.resize(1);
        doc.records[0].time = 1767225600;
        doc.records[0].values.assign(doc.LatestScan.begin() + 1, doc.LatestScan.begin() + 101);
        doc.recordCount = 1;
        return;
    }
    trendChannels(doc);
    if (n != 3)
        trendRecords(doc, 45);
}

// The two 2-graph forms: a Trend run with the bar graph beside it (sensor
// 4) and a Scan run with its peak trend (sensor 5), two minutes of records.
void fillTwoGraphDocument(CPendrixZTXDoc& doc, int n)
{
    const bool scan = n == 5;
    startDocument(doc, n, scan ? 1 : 2, scan ? "Scan peaks" : "Trend with bars", 50, 2);
    doc.Recipe.run.scanIntervalAuto = 0;
    doc.Recipe.run.scanIntervalTenths = 10;
    const int count = 150;
    if (scan) {
        doc.pointsCount = 50;
        doc.TrendInScan.show = 1;
        doc.TrendInScan.ratio = 2;
        for (int k = 0; k < 5; ++k) {
            doc.TrendInScan.on[size_t(kMasses[k])] = 1;
            doc.TrendInScan.value[size_t(kMasses[k])] = kMasses[k];
        }
        doc.records.resize(count);
        for (int i = 0; i < count; ++i) {
            CZTXData& r = doc.records[size_t(i)];
            r.time = 1767225600 + i;
            r.elapsed[0] = i;
            r.values.assign(50, 2e-9f);
            for (int k = 0; k < 5; ++k)
                r.values[size_t(kMasses[k] - 1)] = kLevels[k] * (1.0f + 0.4f * float(std::sin(0.1 * i + k)));
        }
        doc.recordCount = count;
        for (int m = 1; m <= 50; ++m)
            doc.LatestScan[size_t(m)] = doc.records.back().values[size_t(m - 1)];
        doc.ShownRecordIndex = count - 1;
        doc.ShownScan = doc.LatestScan;
        return;
    }
    trendChannels(doc);
    doc.BarGraph.bar[0] = 1;
    doc.BarGraph.ratio = 3;
    doc.BarGraph.pressureWarning = 1;
    doc.Recipe.PressureWarningActive = 1;
    for (int c = 0; c < 5; ++c) {
        doc.BarGraph.bar[size_t(c + 1)] = 1;
        // Warning High and Error High over each channel's level.
        doc.Recipe.channelThresholds.enables[c + 1][2] = 1;
        doc.Recipe.channelThresholds.enables[c + 1][3] = 1;
        doc.Recipe.channelThresholds.values[c + 1][1][2] = kLevels[c] * 2.0f;
        doc.Recipe.channelThresholds.values[c + 1][1][3] = kLevels[c] * 5.0f;
    }
    trendRecords(doc, count);
    doc.TrendCursor = 100;
}

// A sensor window of sensor n over a document that fill gives its recipe
// and records, in the main window's MDI area and shown. The documents
// outlive their windows, which go with the frame.
ztx::CChildFrame* openWindow(ztx::CMainFrame& frame, CPendrixZTXApp& app,
                             std::vector<std::unique_ptr<CPendrixZTXDoc>>& docs, int n,
                             void (*fill)(CPendrixZTXDoc&, int), const QString& title)
{
    docs.push_back(std::make_unique<CPendrixZTXDoc>(app));
    CPendrixZTXDoc& doc = *docs.back();
    doc.AttachSensor(n, 0);
    fill(doc, n);
    if (doc.fromFile) {
        // A file window shows what the program's own open path reads back,
        // never a live sensor's document dressed as a file.
        static QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("S%1_260101_000000.ztt").arg(n));
        auto opened = std::make_unique<CPendrixZTXDoc>(app);
        doc.fromFile = 0;
        if (doc.OnSaveDocument(path) && opened->OnOpenDocument(path)) {
            opened->BackgroundMode = doc.BackgroundMode;
            docs.back() = std::move(opened);
        } else {
            std::fprintf(stderr, "the file window's file %s could not be written and read\n", qPrintable(path));
        }
    }
    auto* child = new ztx::CChildFrame(*docs.back(), frame, {});
    child->SetTitle(title);
    frame.mdiArea()->addSubWindow(child);
    child->show();
    return child;
}

QString sensorTitle(int n)
{
    return QStringLiteral("Sensor %1  PDW100 ").arg(n);
}

// The sensor windows the other areas open: their fill through the plain
// function pointer openWindow takes.
std::function<void(CPendrixZTXDoc&)> areaFill;
void fillForArea(CPendrixZTXDoc& doc, int)
{
    areaFill(doc);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.exists() || !file.open(QIODevice::WriteOnly))
        return;
    file.write(bytes);
}

// A first run's program folder, as an installation would hold it: the
// sensor type, a default recipe of every kind, the chamber names of the
// plant file, the sensors' data folders; a profile that keeps the start-up
// dialog and the splash off, so that no sensor connects. Files already
// there are kept.
void writeProgramFolder()
{
    const QDir home(ztx::programFolder());
    home.mkpath(QStringLiteral("."));
    // The data folders of the sensors the pictures show (the save dialogs
    // open in them).
    for (int n = 1; n <= 9; ++n)
        home.mkpath(QStringLiteral("S%1").arg(n));
    writeFile(home.filePath(QStringLiteral("PendrixZTX.INI")),
              "[SensorType]\r\nNum=2\r\n"
              "Type00=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n"
              "Type01=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n"
              "[RCP]\r\nRcp60=Scan 1-100,1,1,1,100,2,70,0\r\nRcp61=Trend 1-20,1,2,1,20,2,70,0\r\n"
              "Rcp62=Analog 1-50,1,3,1,50,2,70,0\r\nRcp63=Calibration,1,4,28,28,2,70,0\r\n"
              "Rcp64=Degas,1,5,1,50,2,70,0\r\nRcp65=He leak,1,6,4,4,2,70,0\r\n");
    writeFile(home.filePath(QStringLiteral("PLCIF.INI")),
              "[ChamberName]\r\nChamberName1=LL\r\nChamberName2=PVD-A\r\n");
    writeFile(ztx::AppProfile::instance().filePath(), "[General]\r\nStartUpDialog=0\r\nSplash=0\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PendrixZTX"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    bool ok = true;
    // No keyboard to hold Ctrl: nothing may ask the start-up to connect.
    qunsetenv("ZTX_AUTOSTART");
    writeProgramFolder();
    // A box nobody waits for is a fault of the run, and would block it.
    shots::watchUnexpectedModals(folder);

    // The program's own start-up, as src/main.cpp runs it, without the
    // sensor connections: no sensor is asked for.
    CPendrixZTXApp app;
    ztx::PlantLinksHost plant(app);
    ztx::AlarmLogHost alarmLog(app, &plant.links());
    if (!app.InitInstance({}) || !app.cMainFrame()) {
        QTextStream(stdout) << "FAILED the start-up did not finish\n";
        return 1;
    }
    {
        // The documents outlive their windows, which go with the frame.
        std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
        ztx::CMainFrame& frame = *app.cMainFrame();
        frame.showNormal();
        frame.resize(1280, 860);
        // Three sensor windows without a link, tiled, to show the MDI area:
        // a Trend run with its records (sensor 1), a spectrum (sensor 2) and
        // a Trend window that has no record yet (sensor 3).
        std::vector<ztx::CChildFrame*> children;
        for (int n = 1; n <= 3; ++n) {
            ztx::CChildFrame* child = openWindow(frame, app, docs, n, fillDocument, sensorTitle(n));
            children.push_back(child);
            if (n == 1) {
                child->SetFilamentLamp(ztx::LampOn);
                child->SetRfLamp(ztx::LampOn);
                child->SetMeasureLamp(ztx::LampOn);
                child->SetPPWarningLamp(ztx::LampOn);
                child->CheckFilButton(true);
                child->CheckMesButton(true);
                child->EnableMesButton(true);
                child->SetRecipeModeButtons(2);
                child->SetYScaleButtons(1);
            }
        }
        // The views take their first update (every window opens maximised)
        // before the windows are tiled.
        frame.show();
        QApplication::processEvents();
        frame.OnWindowTile();
        frame.OnEdpmsStatus(0);
        ok = save(frame, folder, QStringLiteral("main_frame")) && ok;
        static const char* const names[] = {"sensor1-trend", "sensor2-scan", "sensor3-idle"};
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->resize(900, 600);
            ok = save(*children[i], folder, QString::fromLatin1(names[i])) && ok;
        }
        frame.OnWindowTile();
        frame.ShowChannelBar();
        ok = save(frame, folder, QStringLiteral("main_frame_channel_bar")) && ok;
        ok = writeDisplaySheetShots(app, frame, *children[1], folder) && ok;

        ztx::CDlgMainMsg saving(&frame);
        saving.SetMessage(QStringLiteral("Data Saving. Wait.."));
        ok = save(saving, folder, QStringLiteral("dlg_main_msg")) && ok;
        ztx::CDlgCommOpen connecting(&frame);
        connecting.SetMessage(QStringLiteral("Sensor 3 is connecting. "));
        ok = save(connecting, folder, QStringLiteral("dlg_comm_open")) && ok;
        ztx::CDlgMessage notice(&frame);
        notice.m_message = QStringLiteral("Over SEM interlock value. Stop measurement.");
        notice.m_caption = QStringLiteral("SEM interlock Sensor1");
        notice.OnInitDialog();
        ok = save(notice, folder, QStringLiteral("dlg_message")) && ok;
        ztx::CDlgPresUnitSelect unit(&frame);
        unit.m_unit = 1;
        unit.showValues();
        ok = save(unit, folder, QStringLiteral("dlg_pres_unit_select")) && ok;
        ok = save(*frame.mdiArea()->subWindowList().front(), folder, QStringLiteral("sensor_window")) && ok;
        ztx::CDlgCmntInput comment(&frame);
        comment.m_commentText = QStringLiteral("after the bake-out");
        comment.showValues();
        ok = save(comment, folder, QStringLiteral("dlg_cmnt_input")) && ok;
        ztx::CDlgScanTrendSetLine line(&frame);
        line.m_lineTitle = QStringLiteral("m/z = 28");
        line.m_lineColor = QColor(0, 128, 255);
        line.m_lineBold = 1;
        line.OnInitDialog();
        ok = save(line, folder, QStringLiteral("dlg_scan_trend_set_line")) && ok;
        ztx::CDlgSemAdjInit he(&frame);
        he.m_year = 2023;
        he.m_month = 11;
        he.m_day = 1;
        he.m_mantissa = 3.5f;
        he.m_exponent = 9;
        he.m_sensorNo = 1;
        he.showValues();
        ok = save(he, folder, QStringLiteral("dlg_sem_adj_init")) && ok;
        ztx::CDlgSelectMesMode mode(&frame);
        mode.m_mode = 0;
        mode.m_allowed = 1;
        ok = save(mode, folder, QStringLiteral("dlg_select_mes_mode")) && ok;
        ztx::CDlgSemAdjCond conditions(&frame);
        conditions.m_sensorNo = 1;
        conditions.m_autoCalib = 1;
        conditions.m_setDateText = QStringLiteral("2023/11/01");
        conditions.m_initialCurrentText = ztx::heCurrentText(3.5e-9f);
        conditions.m_targetCurrentText = ztx::heCurrentText(3.4e-9f);
        conditions.m_hours = {9, 12, 15, 0, 0, 0};
        conditions.OnInitDialog();
        ok = save(conditions, folder, QStringLiteral("dlg_sem_adj_cond")) && ok;
        ztx::CDlgSetGraphLayout layout(&frame);
        layout.m_layout = ztx::defaultGraphLayout();
        layout.m_layout.commonSet = 1;
        for (int n = 1; n <= 3; ++n) {
            layout.m_connected[size_t(n)] = 1;
            layout.m_chamberNames[size_t(n)] = app.chamberNames.ChamberName[size_t(n)];
        }
        layout.m_gasNames = &app.gasNames;
        layout.OnInitDialog();
        ok = save(layout, folder, QStringLiteral("dlg_set_graph_layout")) && ok;
        ztx::CDlgSetGraphLayoutSub place(&frame);
        place.OnInitDialog();
        ok = save(place, folder, QStringLiteral("dlg_set_graph_layout_sub")) && ok;

        // The 2-graph forms, each in a window of its own; the peak trend's
        // lines take the profile's default slot colours.
        for (int slot = 1; slot <= ztx::kTrendColorSlots; ++slot)
            app.trendGraphColorSlots.color[size_t(slot)] = ztx::defaultChannelColor((slot - 1) % 20 + 1);
        static const char* const twoGraphNames[] = {"sensor4-trend2", "sensor5-scan2"};
        for (int n = 4; n <= 5; ++n) {
            ztx::CChildFrame* child = openWindow(frame, app, docs, n, fillTwoGraphDocument, sensorTitle(n));
            QApplication::processEvents();
            // A maximised window's caption is the main window's: shown
            // normal (after the first update that maximises it), the window
            // draws its own.
            child->showNormal();
            child->resize(900, 600);
            QApplication::processEvents();
            ok = save(*child, folder, QString::fromLatin1(twoGraphNames[n - 4])) && ok;
        }
        // An opened Trend file in inspection mode: the inspection bars under
        // the others, the Tools bar with Background pressed, the recipe kind
        // of the file the only one to choose.
        app.InspectionFlag = 1;
        ztx::CChildFrame* inspection =
            openWindow(frame, app, docs, 6, [](CPendrixZTXDoc& file, int n) {
                fillDocument(file, n);
                file.fromFile = 1;
                file.BackgroundMode = 1;
            }, QStringLiteral("Sensor 6  /data/S6_260101_000000.ztt"));
        inspection->SetRecipeModeButtons(2);
        inspection->SetYScaleButtons(1);
        inspection->OnUpdateFilMesButtons();
        // Shown normal once its first update has maximised it.
        QApplication::processEvents();
        inspection->showNormal();
        inspection->resize(900, 600);
        QApplication::processEvents();
        ok = save(*inspection, folder, QStringLiteral("sensor6-inspection-file")) && ok;

        // The five sensor windows as the graph-only grid of three by two
        // tiles: four measuring, sensor 3 only connected (a grey tile); the
        // file window is no sensor's and stays out of the grid.
        inspection->showMinimized();
        for (int n = 1; n <= 5; ++n) {
            app.SensorConnected[size_t(n)] = 1;
            app.SensorDocument[size_t(n)] = docs[size_t(n - 1)].get();
            docs[size_t(n - 1)]->Measuring = n == 3 ? 0 : 1;
        }
        app.graphLayout = ztx::defaultGraphLayout();
        ztx::setLayoutGrid(app.graphLayout, 3, 2);
        frame.ToggleOnlyGraph();
        ok = save(frame, folder, QStringLiteral("main_frame_graph_only")) && ok;
        frame.ToggleOnlyGraph();
        inspection->showNormal();

        // The other areas, in their order, on the same application.
        shots::Context context{app, frame, alarmLog, folder, {}};
        context.openSensorWindow = [&](int n, const std::function<void(CPendrixZTXDoc&)>& fill,
                                       const QString& title) {
            areaFill = fill;
            ztx::CChildFrame* child = openWindow(frame, app, docs, n, fillForArea, title);
            // Its neighbours as the program's window services give them: the
            // window, its view, the main frame and the one alarm log.
            CPendrixZTXDoc& doc = *docs.back();
            ztx::DocumentNeighbours neighbours = doc.neighbours();
            neighbours.mainFrame = &app.documentMainFrame();
            neighbours.window = child;
            neighbours.view = child->view();
            if (CLog* log = alarmLog.log())
                neighbours.log = log;
            doc.setNeighbours(neighbours);
            QApplication::processEvents();
            return child;
        };
        std::vector<shots::Area> areas = shots::areas();
        std::stable_sort(areas.begin(), areas.end(),
                         [](const shots::Area& a, const shots::Area& b) { return a.order < b.order; });
        for (const shots::Area& area : areas) {
            QTextStream(stdout) << "area " << area.name << '\n';
            area.run(context);
        }
        ok = context.ok && ok;
        for (int n = 1; n <= 5; ++n) {
            app.SensorConnected[size_t(n)] = 0;
            app.SensorDocument[size_t(n)] = nullptr;
        }
        // The windows go before their documents.
        for (QMdiSubWindow* window : frame.mdiArea()->subWindowList())
            delete window;
        QApplication::processEvents();
    }
    ok = shootSettingsDialogs(app, folder) && ok;
    ok = shootThresholdSheet(app, folder) && ok;
    ok = shots::unexpectedModals() == 0 && ok;
    ok = shots::noTwoAlike() && ok;
    app.ExitInstance();
    return ok ? 0 : 1;
}
