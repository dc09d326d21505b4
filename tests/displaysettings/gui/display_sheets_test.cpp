// The Scan, Analog and Calibration sheets behind a window's Display command:
// their pages, OK, Cancel and Apply, on documents with records.
#include "sheet_rig.h"

#include <QDateEdit>
#include <QScrollBar>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

// What the sheets may change, to compare before and after.
struct DisplayFields
{
    std::vector<YAxisEntry> axes;
    std::array<qint32, 4> log{};
    int first = 0, last = 0, firstAnalog = 0, lastAnalog = 0;
    std::array<qint32, 3> shown{};
    int count = 0;
    TrendInScanSettings trend;
    quint32 record = 0;
    ColorTable colours;
    int scroll = 0;

    static DisplayFields of(const SheetRig& r)
    {
        DisplayFields f;
        f.axes.assign(r.doc->yAxis.begin(), r.doc->yAxis.end());
        f.log = r.doc->logScale;
        f.first = r.doc->dispFirstMassScan;
        f.last = r.doc->dispLastMassScan;
        f.firstAnalog = r.doc->dispFirstMassAnalog;
        f.lastAnalog = r.doc->dispLastMassAnalog;
        f.shown = r.doc->ScanSubAxisShown;
        f.count = r.doc->ScanSubAxisCount;
        f.trend = r.doc->TrendInScan;
        f.record = r.doc->ShownRecordIndex;
        f.colours = r.app.colorTable;
        f.scroll = r.view->m_scrollMain->value();
        return f;
    }
    void expectEqual(const DisplayFields& o, bool withCustom = true) const
    {
        expectSameAxes(axes, o.axes);
        EXPECT_EQ(log, o.log);
        EXPECT_EQ(first, o.first);
        EXPECT_EQ(last, o.last);
        EXPECT_EQ(firstAnalog, o.firstAnalog);
        EXPECT_EQ(lastAnalog, o.lastAnalog);
        EXPECT_EQ(shown, o.shown);
        EXPECT_EQ(count, o.count);
        EXPECT_EQ(trend.show, o.trend.show);
        EXPECT_EQ(trend.ratio, o.trend.ratio);
        EXPECT_EQ(trend.value, o.trend.value);
        EXPECT_EQ(trend.on, o.trend.on);
        EXPECT_EQ(record, o.record);
        ColorTable a = colours, b = o.colours;
        if (!withCustom)
            a.user = b.user;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
};

// A Scan window with five records and all three extra graphs, each shown.
struct FullScan : SheetRig
{
    FullScan() : SheetRig(KindScan)
    {
        scanRecords(5, {1, 1, 1});
        doc->ScanSubAxisShown = {1, 1, 1};
        doc->ScanSubAxisCount = 3;
        doc->TrendInScan.show = 0;
        doc->TrendInScan.ratio = 3;
        doc->TrendInScan.value[301] = 1;
        draw();
    }
};

} // namespace

TEST(ScanSheet, HasTheAxisColourDateAndTrendPagesAndTheExtraGraphsThatExist)
{
    struct Case
    {
        AcquisitionSwitches has;
        QStringList tabs;
    };
    const Case cases[] = {
        {{0, 0, 0}, {"X && Y axis", "Color", "Date && Time", "Trend"}},
        {{1, 1, 1}, {"X && Y axis", "Total pressure", "Analog ch1", "Analog ch2", "Color", "Date && Time", "Trend"}},
        {{0, 1, 0}, {"X && Y axis", "Analog ch1", "Color", "Date && Time", "Trend"}},
    };
    for (const Case& c : cases) {
        SheetRig rig(KindScan);
        rig.scanRecords(3, c.has);
        QString caption;
        QStringList tabs;
        bool applyAtOpening = false, allMade = true;
        rig.open([&](DisplaySettingSheet& s) {
            caption = s.windowTitle();
            tabs = tabTexts(s);
            applyAtOpening = s.applyButton()->isEnabled();
            for (int i = 0; i < s.GetPageCount(); ++i)
                allMade = allMade && s.GetPage(i)->created();
            EXPECT_EQ(s.GetActiveIndex(), 0);
        });
        EXPECT_EQ(caption, "Scan display setting");
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_TRUE(applyAtOpening);
        EXPECT_TRUE(allMade);
    }
}

TEST(AnalogSheet, OpensWithApplyDisabledAndMakesItsColourPageWhenItsTabIsChosen)
{
    SheetRig rig(KindAnalog);
    rig.open([&](DisplaySettingSheet& s) {
        EXPECT_EQ(s.windowTitle(), "Analog display setting");
        EXPECT_EQ(tabTexts(s), QStringList({"X && Y axis", "Color"}));
        EXPECT_FALSE(s.applyButton()->isEnabled());
        EXPECT_FALSE(s.GetPage(1)->created());
        clickTab(s, 1);
        EXPECT_TRUE(s.GetPage(1)->created());
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_FALSE(s.applyButton()->isEnabled());
    });
    SheetRig calib(KindCalibration);
    calib.open([&](DisplaySettingSheet& s) {
        EXPECT_EQ(s.windowTitle(), "Calibration display setting");
        EXPECT_EQ(tabTexts(s), QStringList({"Y axis", "Color"}));
        EXPECT_FALSE(s.GetPage(1)->created());
    });
}

TEST(ScanSheet, OkAtOnceStoresTheOpenersValues)
{
    FullScan rig;
    rig.doc->ShownRecordIndex = 2;
    const DisplayFields before = DisplayFields::of(rig);
    rig.open([](DisplaySettingSheet& s) { s.OnOK(); });
    DisplayFields after = DisplayFields::of(rig);
    after.scroll = before.scroll;
    before.expectEqual(after);
    EXPECT_EQ(rig.view->m_scrollMain->value(), 16383);
}

TEST(ScanSheet, CancelEscAndTheCloseBoxAfterChangesOnEveryPageStoreNothing)
{
    for (int way = 0; way < 3; ++way) {
        FullScan rig;
        rig.chooser.answer = [](const QColor&, CustomColours& custom) {
            custom[0] = QColor(1, 2, 3);
            return std::optional<QColor>(QColor(10, 20, 30));
        };
        const DisplayFields before = DisplayFields::of(rig);
        const int pens = rig.main.pens;
        rig.open([&](DisplaySettingSheet& s) {
            typeInto(s.GetPage(0), 1052, "-3");
            typeInto(s.GetPage(0), 1060, "12");
            for (int page = 1; page <= 3; ++page)
                control<QCheckBox>(s.GetPage(page), 1064)->click();
            clickTab(s, 4);
            static_cast<ColourSwatchPage*>(s.GetPage(4))->OnLButtonDblClk(QPoint(100, 20));
            clickTab(s, 5);
            control<QCheckBox>(s.GetPage(5), 1245)->click();
            clickTab(s, 6);
            control<QCheckBox>(s.GetPage(6), 1403)->click();
            clickTab(s, 0);
            if (way == 0)
                s.cancelButton()->click();
            else if (way == 1)
                QTest::keyClick(&s, Qt::Key_Escape);
            else
                s.close();
        });
        before.expectEqual(DisplayFields::of(rig), false);
        EXPECT_EQ(rig.main.pens, pens);
        // The custom colours accepted in the dialog are the application's at once.
        EXPECT_EQ(rig.app.colorTable.user[0], 0x030201u) << way;
    }
}

TEST(ScanSheet, ApplyStoresWithTheSheetOpenAndCancelThenKeepsIt)
{
    SheetRig rig(KindScan);
    rig.scanRecords(3);
    rig.doc->ScanSubAxisCount = 2;
    rig.doc->logScale[0] = 1;
    const int u = rig.doc->Recipe.unitY;
    int layouts = 0;
    rig.open([&](DisplaySettingSheet& s) {
        ASSERT_EQ(s.GetPageCount(), 4);
        typeInto(s.GetPage(0), 1052, "-5");
        typeInto(s.GetPage(0), 1060, "12");
        control<QAbstractButton>(s.GetPage(0), 1029)->click();
        EXPECT_TRUE(s.applyButton()->isEnabled());
        layouts = rig.view->layoutCount();
        s.applyButton()->click();
        EXPECT_EQ(rig.doc->yAxis[size_t(4 * u)].maxExponent, -5);
        EXPECT_EQ(rig.doc->dispLastMassScan, 12);
        EXPECT_EQ(rig.doc->logScale[0], 0);
        EXPECT_EQ(rig.doc->ScanSubAxisCount, 0);
        EXPECT_FALSE(s.applyButton()->isEnabled());
        EXPECT_EQ(rig.view->layoutCount(), layouts + 1);
        EXPECT_EQ(rig.window.yScale, std::vector<int>{0});
        s.cancelButton()->click();
    });
    EXPECT_EQ(rig.doc->yAxis[size_t(4 * u)].maxExponent, -5);
    EXPECT_EQ(rig.doc->dispLastMassScan, 12);
    EXPECT_EQ(rig.window.yScale, (std::vector<int>{0, 0}));

    // OK after Apply without a change stores the same values again.
    rig.open([&](DisplaySettingSheet& s) {
        typeInto(s.GetPage(0), 1052, "-6");
        s.applyButton()->click();
        rig.doc->yAxis[size_t(4 * u)].maxExponent = -9;
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->yAxis[size_t(4 * u)].maxExponent, -6);
}

TEST(ScanSheet, ApplyBringsTheFirstRefusingPageToTheFrontAndStoresNothing)
{
    FullScan rig;
    rig.setScale(0, 3, 5, -8, 5, -8); // analog ch2: maximum = minimum
    const DisplayFields before = DisplayFields::of(rig);
    rig.open([&](DisplaySettingSheet& s) {
        typeInto(s.GetPage(0), 1052, "-3");
        clickTab(s, 4);
        ASSERT_EQ(s.GetActiveIndex(), 4);
        s.applyButton()->click();
        EXPECT_EQ(s.GetActiveIndex(), 3);
        EXPECT_EQ(s.tabBar()->currentIndex(), 3);
        EXPECT_TRUE(s.applyButton()->isEnabled());
        // OK on the refusing page keeps the sheet open.
        s.OnOK();
        EXPECT_EQ(s.result(), 0);
        s.cancelButton()->click();
    });
    const auto boxes = rig.boxes.calls();
    ASSERT_GE(boxes.size(), 1u);
    const auto& box = boxes[0];
    EXPECT_EQ(box.text, "Please enlarge the maximum value of the Y axis\n more than minimum value.");
    EXPECT_EQ(box.caption, "Display setting");
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(box.type & MB_MODEMASK, MB_TASKMODAL);
    before.expectEqual(DisplayFields::of(rig));
}

TEST(ScanSheet, TheExtraGraphPagesFollowTheTrendPage)
{
    SheetRig rig(KindScan);
    rig.scanRecords(2, {1, 1, 0});
    rig.doc->TrendInScan.show = 1;
    rig.doc->TrendInScan.value[301] = 2;
    rig.doc->ScanSubAxisShown = {1, 0, 0};
    rig.open([&](DisplaySettingSheet& s) {
        auto* total = static_cast<YAxisPage*>(s.GetPage(1));
        auto* analog1 = static_cast<YAxisPage*>(s.GetPage(2));
        EXPECT_FALSE(analog1->showBox()->isEnabled());
        EXPECT_TRUE(analog1->maxExponentEdit()->isEnabled());
        EXPECT_FALSE(total->maxExponentEdit()->isEnabled());
        EXPECT_FALSE(total->showBox()->isEnabled());
        // Show cleared on the Trend page: the analog page's Show comes back
        // when it next comes to the front, and its axis follows the check.
        clickTab(s, 5);
        control<QCheckBox>(s.GetPage(5), 1403)->click();
        clickTab(s, 2);
        EXPECT_TRUE(analog1->showBox()->isEnabled());
        EXPECT_FALSE(analog1->showBox()->isChecked());
        EXPECT_FALSE(analog1->maxExponentEdit()->isEnabled());
        analog1->showBox()->click();
        EXPECT_TRUE(analog1->maxExponentEdit()->isEnabled());
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->ScanSubAxisShown, (std::array<qint32, 3>{1, 1, 0}));
    EXPECT_EQ(rig.doc->ScanSubAxisCount, 2);
    EXPECT_EQ(rig.doc->TrendInScan.show, 0);
}

TEST(ScanSheet, TheTrendPageStoresShowWidthAndSubDataOnly)
{
    SheetRig rig(KindScan);
    rig.scanRecords(2);
    rig.doc->TrendInScan.show = 1;
    rig.doc->TrendInScan.ratio = 3;
    rig.doc->TrendInScan.value[301] = 0;
    for (int k = 1; k <= 300; ++k) {
        rig.doc->TrendInScan.on[size_t(k)] = k % 2;
        rig.doc->TrendInScan.value[size_t(k)] = k + 7;
    }
    const TrendInScanSettings before = rig.doc->TrendInScan;
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = static_cast<CPPageScanTrend*>(s.GetPage(3));
        clickTab(s, 3);
        // No extra graph: only "None" of the sub data.
        EXPECT_TRUE(page->subDataRadios()[0]->isEnabled());
        for (int i = 1; i < 4; ++i)
            EXPECT_FALSE(page->subDataRadios()[size_t(i)]->isEnabled()) << i;
        EXPECT_TRUE(page->widthRadios()[2]->isChecked());
        // "1/&1(TrendOnly)" is index 0 and stands rightmost.
        EXPECT_EQ(page->widthRadios()[0]->objectName(), "id_1046");
        for (QAbstractButton* b : page->widthRadios())
            if (b != page->widthRadios()[0])
                EXPECT_LT(b->x(), page->widthRadios()[0]->x());
        page->widthRadios()[0]->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->TrendInScan.ratio, 1);
    EXPECT_EQ(rig.doc->TrendInScan.show, 1);
    for (int k = 1; k <= 300; ++k) {
        EXPECT_EQ(rig.doc->TrendInScan.on[size_t(k)], before.on[size_t(k)]) << k;
        EXPECT_EQ(rig.doc->TrendInScan.value[size_t(k)], before.value[size_t(k)]) << k;
    }
    // Show cleared disables the nine radios, their checks kept; OK stores
    // show 0 with the width and the sub data as they were.
    rig.doc->TrendInScan.ratio = 4;
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = static_cast<CPPageScanTrend*>(s.GetPage(3));
        clickTab(s, 3);
        page->showBox()->click();
        for (QAbstractButton* b : page->widthRadios())
            EXPECT_FALSE(b->isEnabled());
        for (QAbstractButton* b : page->subDataRadios())
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(page->widthRadios()[3]->isChecked());
        EXPECT_TRUE(page->subDataRadios()[0]->isChecked());
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->TrendInScan.show, 0);
    EXPECT_EQ(rig.doc->TrendInScan.ratio, 4);
    EXPECT_EQ(rig.doc->TrendInScan.value[301], 0);
}

TEST(ScanSheet, TheDateAndTimePagePicksTheShownRecord)
{
    struct Case
    {
        qint64 moment; // from the first record
        bool latest;
        quint32 index;
        int scroll;
    };
    const Case cases[] = {
        {250, false, 2, 16383}, // between the third and the fourth
        {300, false, 3, 24575}, // a record's own second
        {-50, false, 0, 0},     // before the first
        {0, true, 4, 32767},    // Latest
    };
    for (const Case& c : cases) {
        SheetRig rig(KindScan);
        rig.scanRecords(5);
        rig.doc->ShownRecordIndex = 1;
        rig.open([&](DisplaySettingSheet& s) {
            auto* page = static_cast<CPPageDateTime*>(s.GetPage(2));
            clickTab(s, 2);
            if (c.latest) {
                page->latestBox()->click();
            } else {
                page->timePicker()->setMinimumDateTime(QDateTime::fromSecsSinceEpoch(SheetRig::kT0 - 1000));
                page->datePicker()->setMinimumDateTime(QDateTime::fromSecsSinceEpoch(SheetRig::kT0 - 1000));
                page->timePicker()->setDateTime(QDateTime::fromSecsSinceEpoch(SheetRig::kT0 + c.moment));
                EXPECT_EQ(page->datePicker()->dateTime(), page->timePicker()->dateTime());
                EXPECT_FALSE(page->latestBox()->isChecked());
            }
            s.applyButton()->click();
            EXPECT_EQ(rig.doc->ShownRecordIndex, c.index) << c.moment;
            EXPECT_EQ(rig.view->m_scrollMain->value(), c.scroll) << c.moment;
            s.cancelButton()->click();
        });
    }
}

TEST(ScanSheet, LatestShowsARecordArrivingBeforeApplyAndTheSpectrumIsRebuilt)
{
    SheetRig rig(KindScan);
    rig.scanRecords(4, {1, 0, 1});
    rig.doc->ShownRecordIndex = 0;
    rig.open([&](DisplaySettingSheet& s) {
        ASSERT_EQ(tabTexts(s)[4], "Date && Time");
        auto* page = static_cast<CPPageDateTime*>(s.GetPage(4));
        clickTab(s, 4);
        page->latestBox()->click();
        // Changing the date moves the time picker and clears Latest; Latest again.
        page->datePicker()->setDateTime(page->datePicker()->dateTime().addSecs(100));
        EXPECT_FALSE(page->latestBox()->isChecked());
        EXPECT_EQ(page->timePicker()->dateTime(), page->datePicker()->dateTime());
        page->latestBox()->click();
        rig.scanRecords(5, {1, 0, 1});
        rig.doc->records[4].values = {1, 2, 3, 4, 5, 6, 7};
        s.applyButton()->click();
        s.cancelButton()->click();
    });
    EXPECT_EQ(rig.doc->ShownRecordIndex, 4u);
    const auto& spectrum = rig.doc->ShownScan;
    for (int m = 0; m <= 400; ++m) {
        if (m >= 10 && m <= 14) {
            EXPECT_EQ(spectrum[size_t(m)], float(m - 9)) << m;
            continue;
        }
        quint32 bits = 0;
        std::memcpy(&bits, &spectrum[size_t(m)], sizeof bits);
        EXPECT_EQ(bits, 0x26901D7Du) << m;
    }
    EXPECT_EQ(spectrum[401], 6.0f);
    EXPECT_EQ(spectrum[402], 0.0f);
    EXPECT_EQ(spectrum[403], 7.0f);
}

TEST(ScanSheet, WithoutRecordsThePickersAreDisabledAndOkLeavesTheShownScan)
{
    SheetRig rig(KindScan);
    rig.doc->ShownScan.fill(2.0f);
    rig.view->m_scrollMain->setValue(77);
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = static_cast<CPPageDateTime*>(s.GetPage(2));
        EXPECT_FALSE(page->datePicker()->isEnabled());
        EXPECT_FALSE(page->timePicker()->isEnabled());
        EXPECT_TRUE(page->latestBox()->isEnabled());
        page->latestBox()->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->ShownRecordIndex, 0u);
    EXPECT_EQ(rig.view->m_scrollMain->value(), 77);
    EXPECT_EQ(rig.doc->ShownScan[12], 2.0f);
}

TEST(AnalogSheet, ShowsTheSensorsHighestMassForARangeBeyondTheCalibrationAndStoresTheShownMasses)
{
    SheetRig rig(KindAnalog);
    rig.doc->SensorTypeCopy.highestMass = 50;
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        rig.doc->calibration[size_t(m)].dac = 40 * m;
    rig.doc->analogMassCount = 200;
    rig.doc->dispFirstMassAnalog = 150; // beyond every calibrated mass up to 50
    rig.doc->dispLastMassAnalog = 180;
    int shownMin = 0;
    rig.open([&](DisplaySettingSheet& s) {
        shownMin = control<QLineEdit>(s.GetPage(0), 1059)->text().toInt();
        typeInto(s.GetPage(0), 1059, "5");
        s.OnOK();
    });
    EXPECT_EQ(shownMin, 50);
    EXPECT_EQ(rig.doc->dispFirstMassAnalog, 40 * 5 / 20 + 1);
    EXPECT_EQ(rig.doc->dispLastMassAnalog, 40 * 50 / 20 + 1);
}

TEST(CalibrationSheet, AWindowClosedWhileItsSheetIsOpenStoresNothingOnApplyOrOk)
{
    SheetRig rig(KindCalibration);
    const YAxisEntry before = rig.doc->yAxis[0];
    rig.open([&](DisplaySettingSheet& s) {
        typeInto(s.GetPage(0), 1052, "-2");
        rig.view.reset();
        s.applyButton()->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, before.maxExponent);
    EXPECT_TRUE(rig.window.yScale.empty());
    EXPECT_EQ(rig.main.pens, 0);
}
