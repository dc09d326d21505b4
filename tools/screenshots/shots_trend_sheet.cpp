// The Trend sheet ("Trend display setting") of sensor 1's Trend window:
// its X && Y axis, Color and Bar pages, the Bar page with Show cleared, and
// the extra pages of a window with total pressure and of a recipe with
// PP-Ratio1 on. Each sheet is opened by the window's Display command and
// cancelled.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "displaysettings/gui/display_pages.h"
#include "displaysettings/gui/display_sheets.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

using shots::Context;

constexpr int kMasses[] = {2, 18, 28, 32, 44};

// A Trend run of five channels with their levels, the pressure warning
// active, the bar graph beside the trend with Ch1..Ch3, and a minute of
// records.
void trendRun(CPendrixZTXDoc& doc, ztx::AcquisitionSwitches has, bool ratio1)
{
    doc.measureMode = 2;
    doc.Recipe.mode = 2;
    std::snprintf(doc.Recipe.name, sizeof(doc.Recipe.name), "%s", "Trend 1-20");
    doc.recipeNo = 61;
    doc.Recipe.trendUnitY = 1;
    doc.Recipe.PressureWarningActive = 1;
    doc.Recipe.run.ratio1On = ratio1 ? 1 : 0;
    doc.measuredCount = 5;
    for (int c = 0; c < 5; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(kMasses[c]);
        doc.measured[size_t(c + 1)] = 1;
        doc.TrendChannelShownFlags[size_t(c)] = c != 4 ? 1 : 0;
        if (c < 3) {
            doc.Recipe.channelThresholds.enables[c + 1][3] = 1;
            doc.BarGraph.bar[size_t(c + 1)] = 1;
        }
    }
    doc.TrendThresholdMarkFlags[0] = 1;
    doc.BarGraph.bar[0] = 1;
    doc.BarGraph.ratio = 3;
    doc.BarGraph.pressureWarning = 1;
    doc.trendSwitches = has;
    doc.subGraphShown = {has.tp, has.analog1 || ratio1 ? 1 : 0, has.analog2};
    doc.logScale = {1, 1, 1, 1};
    doc.yAxis[4] = {1, -3, 1, -9};
    doc.yAxis[1] = {1, -2, 1, -8};
    doc.hScale = 1;
    const size_t values = size_t(5 + has.tp + has.analog1 + has.analog2);
    doc.records.resize(60);
    for (int i = 0; i < 60; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.elapsed[0] = i;
        r.values.assign(values, 0.0f);
        for (size_t c = 0; c < values; ++c)
            r.values[c] = 1e-6f * float(c + 1) * float(1.0 + 0.4 * std::sin(0.2 * i + double(c)));
    }
    doc.recordCount = 60;
    doc.TrendScrollIndex = 59;
}

// Opens the window's sheet by its Display command and lets `shoot` write
// its pictures; the sheet ends with Cancel. A page refusing its values
// would wait for an answer: the box is recorded and fails the area.
void shootSheet(Context& c, ztx::CChildFrame& window, const std::function<void(ztx::DisplaySettingSheet&)>& shoot)
{
    ztx::DisplaySheets& sheets = c.app.displaySheets();
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride answer(boxes);
    bool opened = false;
    sheets.runModal = [&](ztx::DisplaySettingSheet& sheet) {
        opened = true;
        sheet.show();
        sheet.resize(sheet.sizeHint());
        QApplication::processEvents();
        shoot(sheet);
        return int(ztx::IDCANCEL);
    };
    window.view()->OnDisplaySetting();
    sheets.runModal = {};
    for (const auto& box : boxes.calls())
        QTextStream(stdout) << "FAILED trend sheet: " << box.text << '\n';
    if (!opened || !boxes.calls().empty())
        c.ok = false;
}

// The page with tab `tab` to the front, then its picture.
void shootPage(Context& c, ztx::DisplaySettingSheet& sheet, const QString& tab, const QString& name)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.tabBar()->tabText(i) == tab) {
            sheet.SetActivePage(i);
            shots::save(c, sheet, name);
            return;
        }
    QTextStream(stdout) << "FAILED trend sheet: no tab " << tab << '\n';
    c.ok = false;
}

void trendSheet(Context& c)
{
    ztx::CChildFrame* trend = c.openSensorWindow(
        1, [](CPendrixZTXDoc& doc) { trendRun(doc, {}, false); }, QStringLiteral("Sensor 1  PDW100 "));
    shootSheet(c, *trend, [&](ztx::DisplaySettingSheet& sheet) {
        shootPage(c, sheet, QStringLiteral("X && Y axis"), QStringLiteral("display-trend-axis"));
        shootPage(c, sheet, QStringLiteral("Color"), QStringLiteral("display-trend-color"));
        shootPage(c, sheet, QStringLiteral("Bar"), QStringLiteral("display-trend-bar"));
        // Show cleared: everything but Show disabled, the ticks kept.
        if (auto* bar = dynamic_cast<ztx::CPPageTrendBar*>(sheet.GetPage(sheet.GetActiveIndex()))) {
            bar->showBox()->click();
            shots::save(c, sheet, QStringLiteral("display-trendbar-disabled"));
        } else {
            c.ok = false;
        }
    });

    // A window whose records carry the total pressure, and a recipe with
    // PP-Ratio1 on and no analog ch1 signal.
    ztx::CChildFrame* total = c.openSensorWindow(
        6,
        [](CPendrixZTXDoc& doc) {
            trendRun(doc, {1, 0, 0}, false);
        },
        QStringLiteral("Sensor 6  PDW100 "));
    shootSheet(c, *total, [&](ztx::DisplaySettingSheet& sheet) {
        shootPage(c, sheet, QStringLiteral("Total pressure"), QStringLiteral("display-trend-total"));
    });
    ztx::CChildFrame* ratio = c.openSensorWindow(
        9, [](CPendrixZTXDoc& doc) { trendRun(doc, {}, true); }, QStringLiteral("Sensor 9  PDW100 "));
    shootSheet(c, *ratio, [&](ztx::DisplaySettingSheet& sheet) {
        shootPage(c, sheet, QStringLiteral("PP-Ratio1"), QStringLiteral("display-trend-ppratio1"));
    });
    for (ztx::CChildFrame* w : {trend, total, ratio})
        delete w;
    QApplication::processEvents();
}

} // namespace

ZTX_SHOT_AREA(35, "trend sheet", trendSheet);
