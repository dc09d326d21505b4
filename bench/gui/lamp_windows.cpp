// The refresh of the Error & Warning lamp windows, offscreen: 32 sensor
// documents each with a scan lamp window and 32 each with a trend lamp
// window, their judgement states half latched. Prints the time of one
// refresh of all 64 windows (what timer 1 does: labels and lamps from the
// documents) beside a baseline measured in the same run: the same lamps
// given their images from an array computed beforehand.
// Targets: at most 1.5 times the baseline, and under 30 ms (a tenth of the
// 300 ms period).
// Then 32 multi-alarm windows (440 lamps and 66 reference texts each) beside
// their own baseline of images and texts from arrays; targets: at most 1.5
// times the baseline and under 45 ms for the 32.
//
//   bench_lamp_windows [refreshes, default 1000]
#include "alarms/gui/dlg_pres_err_disp.h"
#include "alarms/gui/dlg_pres_err_disp1.h"
#include "alarms/gui/dlg_pres_err_disp_scan.h"
#include "alarms/gui/lamp_pixmaps.h"
#include "alarms/lamp_states.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QLabel>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

ztx::RecipeRecord recipe(int mode)
{
    ztx::RecipeRecord r = ztx::neutralRecipeRecord();
    r.mode = qint8(mode);
    r.PressureWarningActive = 1;
    r.scanFirstMass = 1;
    r.scanLastMass = 100;
    for (int c = 0; c < 20; ++c) {
        r.channelMass[c] = qint16(2 + 2 * c);
        r.channelOn[c] = 1;
    }
    r.run.ratio1On = r.run.ratio2On = 1;
    for (int row = 1; row <= 22; ++row)
        for (int l = 0; l < 4; ++l)
            r.channelThresholds.enables[row][l] = 1;
    for (int m = 1; m <= 300; ++m)
        for (int l = 0; l < 4; ++l)
            r.scanThresholds.enables[m][l] = 1;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int refreshes = argc > 1 ? std::atoi(argv[1]) : 1000;

    // Two application states: one for the scan documents, one for the trend ones.
    ztx::AppState scanApp, trendApp;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
    std::vector<std::unique_ptr<ztx::LampWindow>> windows;
    std::vector<std::vector<QLabel*>> lamps;
    for (int n = 1; n <= 32; ++n) {
        for (ztx::AppState* app : {&scanApp, &trendApp}) {
            const bool scan = app == &scanApp;
            auto doc = std::make_unique<CPendrixZTXDoc>(*app);
            doc->AttachSensor(n, 0);
            doc->Recipe = recipe(scan ? ztx::MeasureScan : ztx::MeasureTrend);
            doc->measureMode = doc->Recipe.mode;
            for (int e = 1; e <= 22; e += 2)
                doc->RealTimeJudgement.latched(e) = {1, 0, 1, 0, 0};
            for (int m = 1; m <= 300; m += 2)
                doc->ScanJudgement.latched(m) = {0, 1, 0, 1, 0};
            app->SensorDocument[size_t(n)] = doc.get();
            std::unique_ptr<ztx::LampWindow> w;
            std::vector<QLabel*> own;
            if (scan) {
                auto s = std::make_unique<ztx::CDlgPresErrDispScan>(nullptr, *app);
                for (int r = 0; r < ztx::kScanLampRows; ++r)
                    for (int l = 0; l < 4; ++l)
                        own.push_back(s->lamp(r, l));
                w = std::move(s);
            } else {
                auto t = std::make_unique<ztx::CDlgPresErrDisp>(nullptr, *app);
                for (int r = 1; r <= 22; ++r)
                    for (int l = 0; l < 4; ++l)
                        own.push_back(t->lamp(r, l));
                w = std::move(t);
            }
            w->SensorNo = n;
            w->timers().setRealTicks(false);
            w->show();
            windows.push_back(std::move(w));
            lamps.push_back(std::move(own));
            docs.push_back(std::move(doc));
        }
    }
    QApplication::processEvents();

    // The baseline's images, computed once.
    std::vector<std::vector<const QPixmap*>> images(lamps.size());
    for (size_t k = 0; k < lamps.size(); ++k)
        for (size_t j = 0; j < lamps[k].size(); ++j)
            images[k].push_back(&ztx::lampPixmap(j % 3 ? ztx::LampImage::ErrorDark : ztx::LampImage::WarningLit));

    auto baseline = [&] {
        for (size_t k = 0; k < lamps.size(); ++k)
            for (size_t j = 0; j < lamps[k].size(); ++j)
                lamps[k][j]->setPixmap(*images[k][j]);
    };
    auto lampsOnly = [&] {
        for (auto& w : windows)
            w->UpdateLamps();
    };
    auto tick = [&] {
        for (auto& w : windows)
            w->timers().fire(ztx::kLampTimer);
    };
    auto measure = [&](auto&& f) {
        f();
        const auto start = Clock::now();
        for (int i = 0; i < refreshes; ++i)
            f();
        return msSince(start) / refreshes;
    };
    const double base = measure(baseline);
    const double onlyLamps = measure(lampsOnly);
    const double full = measure(tick);
    std::printf("lamp windows: 32 scan + 32 trend, %d refreshes\n", refreshes);
    std::printf("  baseline (images from an array): %.3f ms per refresh of 64 windows\n", base);
    std::printf("  lamps from the documents:        %.3f ms (%.2f x baseline, target <= 1.5)\n", onlyLamps,
                onlyLamps / base);
    std::printf("  timer tick (labels and lamps):   %.3f ms (target < 30 ms)\n", full);
    std::fflush(stdout);

    // The multi-alarm windows, on an application state of their own.
    ztx::AppState multiApp;
    multiApp.MultiAlarmFlag = 1;
    std::vector<std::unique_ptr<ztx::CDlgPresErrDisp1>> multis;
    std::vector<QLabel*> multiLamps, multiTexts;
    for (int n = 1; n <= 32; ++n) {
        auto doc = std::make_unique<CPendrixZTXDoc>(multiApp);
        doc->AttachSensor(n, 0);
        doc->Recipe = recipe(ztx::MeasureTrend);
        for (int row = 1; row <= 22; ++row)
            for (int k = 0; k < 2; ++k)
                doc->Recipe.endOfStepMax.enables[row][k] = doc->Recipe.endOfStepMin.enables[row][k] =
                    doc->Recipe.endOfStepAve.enables[row][k] = 1;
        doc->measureMode = ztx::MeasureTrend;
        for (int k = 1; k <= 5; ++k)
            for (int e = 1; e <= 22; e += 2)
                doc->MultiAlarmJudgement.kind[size_t(k)].latched(e) = {1, 0, 1, 0, 2};
        for (size_t k = 0; k < 3; ++k)
            for (size_t e = 1; e <= 22; ++e)
                doc->EndOfStepLimit.limit[k][e][4] = 1.5e-9f * float(e);
        multiApp.SensorDocument[size_t(n)] = doc.get();
        auto w = std::make_unique<ztx::CDlgPresErrDisp1>(nullptr, multiApp);
        w->SensorNo = n;
        w->timers().setRealTicks(false);
        w->show();
        for (int k = 1; k <= 5; ++k)
            for (int row = 1; row <= 22; ++row)
                for (int l = 0; l < 4; ++l)
                    multiLamps.push_back(w->lamp(k, row, l));
        for (int k = 0; k < 3; ++k)
            for (int row = 1; row <= 22; ++row)
                multiTexts.push_back(w->reference(k, row));
        multis.push_back(std::move(w));
        docs.push_back(std::move(doc));
    }
    QApplication::processEvents();
    std::vector<const QPixmap*> multiImages;
    for (size_t j = 0; j < multiLamps.size(); ++j)
        multiImages.push_back(&ztx::lampPixmap(j % 3 ? ztx::LampImage::ErrorDark : ztx::LampImage::WarningLit));
    std::vector<QString> texts;
    for (size_t j = 0; j < multiTexts.size(); ++j)
        texts.push_back(j % 2 ? QStringLiteral(" 1.50e-009") : QString());
    auto multiBaseline = [&] {
        for (size_t j = 0; j < multiLamps.size(); ++j)
            multiLamps[j]->setPixmap(*multiImages[j]);
        for (size_t j = 0; j < multiTexts.size(); ++j)
            multiTexts[j]->setText(texts[j]);
    };
    auto multiLampsOnly = [&] {
        for (auto& w : multis)
            w->UpdateLamps();
    };
    auto multiTick = [&] {
        for (auto& w : multis)
            w->timers().fire(ztx::kLampTimer);
    };
    const double mBase = measure(multiBaseline);
    const double mLamps = measure(multiLampsOnly);
    const double mFull = measure(multiTick);
    std::printf("multi-alarm windows: 32, %d refreshes\n", refreshes);
    std::printf("  baseline (images and texts from arrays): %.3f ms per refresh of 32 windows\n", mBase);
    std::printf("  lamps and texts from the documents:      %.3f ms (%.2f x baseline, target <= 1.5)\n", mLamps,
                mLamps / mBase);
    std::printf("  timer tick (labels, lamps and texts):    %.3f ms (target < 45 ms)\n", mFull);
    std::fflush(stdout);
    multis.clear();
    windows.clear();
    return 0;
}
