#include "view_rig.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

using namespace ztx;

namespace {

// Answers each sheet with a scripted result after letting the test change
// its pages, and keeps what it was given.
struct RecordingRunner : DisplaySheetRunner
{
    int answer = kSheetOk;
    QStringList calls;
    std::function<void(ScanDisplaySheet&)> onScan;
    std::function<void(TrendDisplaySheet&)> onTrend;
    std::function<void(AnalogDisplaySheet&)> onAnalog;
    std::function<void(CalibDisplaySheet&)> onCalib;
    std::function<void()> during;

    template <typename Sheet>
    int run(Sheet& sheet, const std::function<void(Sheet&)>& edit)
    {
        QStringList pages;
        for (const SheetPageEntry& p : sheet.description().pages)
            pages << p.page;
        calls << sheet.description().caption + QStringLiteral(": ") + pages.join(QLatin1Char(','));
        if (edit)
            edit(sheet);
        if (during)
            during();
        return answer;
    }
    int RunScan(ScanDisplaySheet& s, const DisplayApply<ScanDisplaySheet>&) override { return run(s, onScan); }
    int RunTrend(TrendDisplaySheet& s, const DisplayApply<TrendDisplaySheet>&) override { return run(s, onTrend); }
    int RunAnalog(AnalogDisplaySheet& s, const DisplayApply<AnalogDisplaySheet>&) override
    {
        return run(s, onAnalog);
    }
    int RunCalib(CalibDisplaySheet& s, const DisplayApply<CalibDisplaySheet>&) override { return run(s, onCalib); }
};

struct RecordingWindow : SensorWindow
{
    std::vector<int> yScale;
    void SetYScaleButtons(int log) override { yScale.push_back(log); }
};

struct RecordingMain : MainFrame
{
    int pens = 0;
    void CreateGraphPens() override { ++pens; }
};

struct DisplayRig : ViewRig
{
    explicit DisplayRig(int kind) : ViewRig(kind, 900, 600)
    {
        DocumentNeighbours nb;
        nb.window = &window;
        nb.mainFrame = &main;
        doc->setNeighbours(nb);
        view->setDisplaySheetRunner(&runner);
        draw();
    }
    RecordingRunner runner;
    RecordingWindow window;
    RecordingMain main;
};

} // namespace

TEST(DisplaySetting, TheCommandPicksTheSheetByKindAndAlwaysResetsTheScaleButtons)
{
    struct Case
    {
        int kind;
        const char* caption; // nullptr: no sheet
    };
    const Case cases[] = {{KindScan, "Scan display setting"},       {KindTrend, "Trend display setting"},
                          {KindHeLeak, "Trend display setting"},    {KindAnalog, "Analog display setting"},
                          {KindCalibration, "Calibration display setting"}, {KindDegas, nullptr}};
    for (const Case& c : cases) {
        DisplayRig rig(c.kind);
        rig.doc->logScale[0] = 0;
        rig.view->OnDisplaySetting();
        if (c.caption) {
            ASSERT_EQ(rig.runner.calls.size(), 1) << c.kind;
            EXPECT_TRUE(rig.runner.calls[0].startsWith(QLatin1String(c.caption))) << c.kind;
        } else {
            EXPECT_TRUE(rig.runner.calls.isEmpty());
        }
        EXPECT_EQ(rig.window.yScale, std::vector<int>{0}) << c.kind;
    }
    for (int kind = 0; kind <= 7; ++kind) {
        const bool want = kind >= 1 && kind <= 6 && kind != KindDegas;
        EXPECT_EQ(CPendrixZTXView::DisplaySettingEnabled(kind, false), want) << kind;
        EXPECT_FALSE(CPendrixZTXView::DisplaySettingEnabled(kind, true)) << kind;
    }
}

TEST(DisplaySetting, CancelStoresNothingButTheButtonsFollowTheLogFlag)
{
    DisplayRig rig(KindCalibration);
    rig.doc->logScale[0] = 1;
    const YAxisEntry before = rig.doc->yAxis[0];
    rig.runner.answer = kSheetCancel;
    rig.runner.onCalib = [](CalibDisplaySheet& s) {
        s.calib.axis.maxExponent = 1;
        s.calib.logRadio = 1;
        s.color.changed = true;
    };
    const int layouts = rig.view->layoutCount();
    rig.view->OnDisplaySetting();
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, before.maxExponent);
    EXPECT_EQ(rig.doc->logScale[0], 1);
    EXPECT_EQ(rig.main.pens, 0);
    EXPECT_EQ(rig.view->layoutCount(), layouts);
    EXPECT_EQ(rig.window.yScale, std::vector<int>{1});
    // OK stores, rebuilds the pens for the colour change, redraws in full,
    // and the buttons follow the stored (negated) LOG radio.
    rig.runner.answer = kSheetOk;
    rig.view->OnDisplaySetting();
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, 1);
    EXPECT_EQ(rig.doc->logScale[0], 0);
    EXPECT_EQ(rig.main.pens, 1);
    EXPECT_GT(rig.view->layoutCount(), layouts);
    EXPECT_EQ(rig.window.yScale, (std::vector<int>{1, 0}));
}

TEST(DisplaySetting, ScanOkPutsTheRecordScrollBarAtTheChosenRecord)
{
    DisplayRig rig(KindScan);
    rig.doc->pointsCount = 1;
    rig.doc->records.resize(5);
    for (int i = 0; i < 5; ++i) {
        rig.doc->records[size_t(i)].time = 1700000000 + 100 * i;
        rig.doc->records[size_t(i)].values = {1e-9f};
    }
    rig.doc->recordCount = 5;
    rig.runner.onScan = [](ScanDisplaySheet& s) {
        s.dateTime.latest = false;
        s.dateTime.date = s.dateTime.time = CTime(1700000000 + 250);
    };
    rig.view->OnDisplaySetting();
    EXPECT_EQ(rig.doc->ShownRecordIndex, 2u);
    EXPECT_EQ(rig.view->m_scrollMain->value(), 16383);
}

TEST(DisplaySetting, AWindowClosedWhileItsSheetWasOpenStoresNothing)
{
    DisplayRig rig(KindCalibration);
    const YAxisEntry before = rig.doc->yAxis[0];
    rig.runner.onCalib = [](CalibDisplaySheet& s) { s.calib.axis.maxExponent = 2; };
    rig.runner.during = [&rig] { rig.view.reset(); };
    ztx::CPendrixZTXView* view = rig.view.get();
    view->OnDisplaySetting();
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, before.maxExponent);
    EXPECT_TRUE(rig.window.yScale.empty());
}

TEST(DisplaySetting, WithoutSheetsTheCommandOpensNothing)
{
    ViewRig rig(KindScan, 900, 600);
    RecordingWindow window;
    DocumentNeighbours nb;
    nb.window = &window;
    rig.doc->setNeighbours(nb);
    rig.draw();
    const YAxisEntry before = rig.doc->yAxis[0];
    rig.view->OnDisplaySetting();
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, before.maxExponent);
    EXPECT_EQ(window.yScale, std::vector<int>{1});
}
