// The Trend sheet behind the Display command of Trend and He leak windows:
// its pages by recipe, Apply and OK, the colour and line page with its
// swatches and print line width, and the bar page that follows the others.
#include "sheet_rig.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

// A Trend (or He leak) window with five records 100 s apart and channels
// Ch1..Ch5 on (masses 2, 18, 28, 32, 44), each shown; Ch1..Ch3 have a
// level enabled and the pressure warning is active.
struct TrendRig : SheetRig
{
    explicit TrendRig(int kind = KindTrend, AcquisitionSwitches has = {}) : SheetRig(kind)
    {
        const int masses[5] = {2, 18, 28, 32, 44};
        for (int k = 0; k < 5; ++k) {
            doc->Recipe.channelOn[k] = 1;
            doc->Recipe.channelMass[k] = qint16(masses[k]);
            doc->TrendChannelShownFlags[size_t(k)] = 1;
        }
        doc->Recipe.PressureWarningActive = 1;
        for (int k = 1; k <= 3; ++k)
            doc->Recipe.channelThresholds.enables[k][k % 4] = 1;
        doc->trendSwitches = has;
        doc->subGraphShown = {has.tp, has.analog1, has.analog2};
        doc->subGraphCount = has.tp + has.analog1 + has.analog2;
        doc->records.resize(5);
        for (int i = 0; i < 5; ++i) {
            doc->records[size_t(i)].time = kT0 + 100 * i;
            doc->records[size_t(i)].values = std::vector<float>(8, 1e-9f);
        }
        doc->recordCount = 5;
        doc->TrendScrollIndex = 2;
        doc->BarGraph.ratio = 3;
        doc->BarGraph.bar = {};
        doc->BarGraph.bar[0] = 1;
        doc->BarGraph.bar[1] = 1;
        doc->BarGraph.pressureWarning = 1;
        draw();
    }
};

template <typename P>
P* pageOf(DisplaySettingSheet& s)
{
    for (int i = 0; i < s.GetPageCount(); ++i)
        if (auto* p = dynamic_cast<P*>(s.GetPage(i)))
            return p;
    return nullptr;
}

template <typename P>
int indexOf(DisplaySettingSheet& s)
{
    return s.indexOfPage(pageOf<P>(s));
}

// What the Trend sheet may change, to compare before and after.
struct TrendFields
{
    std::vector<YAxisEntry> axes;
    std::array<qint32, 4> log{};
    int span = 0, numeric = 0;
    std::array<qint32, 3> shown{};
    int count = 0;
    quint32 scroll = 0;
    std::array<qint32, 20> channels{}, marks{};
    std::array<int, 20> bold{};
    BarGraphSettings bar;
    ColorTable colours;
    int printWidth = 0;

    static TrendFields of(const SheetRig& r)
    {
        TrendFields f;
        f.axes.assign(r.doc->yAxis.begin(), r.doc->yAxis.end());
        f.log = r.doc->logScale;
        f.span = r.doc->hScale;
        f.numeric = r.doc->dispTrendNum;
        f.shown = r.doc->subGraphShown;
        f.count = r.doc->subGraphCount;
        f.scroll = r.doc->TrendScrollIndex;
        std::copy(r.doc->TrendChannelShownFlags.begin(), r.doc->TrendChannelShownFlags.begin() + 20,
                  f.channels.begin());
        std::copy(r.doc->TrendThresholdMarkFlags.begin(), r.doc->TrendThresholdMarkFlags.begin() + 20, f.marks.begin());
        for (int k = 0; k < 20; ++k)
            f.bold[size_t(k)] = r.app.TrendChannelBoldFlags[size_t(k)];
        f.bar = r.doc->BarGraph;
        f.colours = r.app.colorTable;
        f.printWidth = r.app.print.PrintLineWidth;
        return f;
    }
    void expectEqual(const TrendFields& o) const
    {
        expectSameAxes(axes, o.axes);
        EXPECT_EQ(log, o.log);
        EXPECT_EQ(span, o.span);
        EXPECT_EQ(numeric, o.numeric);
        EXPECT_EQ(shown, o.shown);
        EXPECT_EQ(count, o.count);
        EXPECT_EQ(scroll, o.scroll);
        EXPECT_EQ(channels, o.channels);
        EXPECT_EQ(marks, o.marks);
        EXPECT_EQ(bold, o.bold);
        EXPECT_EQ(bar.bar, o.bar.bar);
        EXPECT_EQ(bar.ratio, o.bar.ratio);
        EXPECT_EQ(bar.pressureWarning, o.bar.pressureWarning);
        EXPECT_EQ(std::memcmp(&colours, &o.colours, sizeof colours), 0);
        EXPECT_EQ(printWidth, o.printWidth);
    }
};

// A change on every page of a Trend sheet with a total-pressure page.
void changeEveryPage(DisplaySettingSheet& s, ScriptedColorChooser& chooser)
{
    QWidget* axis = s.GetPage(0);
    typeInto(axis, 1051, "5");
    control<QCheckBox>(axis, 1230)->click();
    clickTab(s, indexOf<CPPageTotal>(s));
    control<QCheckBox>(s.GetPage(indexOf<CPPageTotal>(s)), 1064)->click();
    clickTab(s, indexOf<CPPageTrend2>(s));
    auto* color = pageOf<CPPageTrend2>(s);
    color->channelBox(1)->click();
    color->boldBox(0)->click();
    color->markBox(0)->click();
    typeInto(color, 1247, "7");
    chooser.answer = [](const QColor&, CustomColours& custom) {
        custom[0] = QColor(1, 2, 3);
        return QColor(10, 20, 30);
    };
    color->OnLButtonDblClk(QPoint(90, 20));
    clickTab(s, indexOf<CPPageTrendBar>(s));
    auto* bar = pageOf<CPPageTrendBar>(s);
    bar->widthRadios()[3]->click();
    bar->channelBox(0)->click();
    bar->pressureWarningBox()->click();
}

} // namespace

TEST(TrendSheet, HasItsPagesByTheRecipeForTrendAndHeLeakWindows)
{
    struct Case
    {
        int kind;
        AcquisitionSwitches has;
        int ratio1, ratio2;
        QStringList tabs;
        bool applyAtOpening;
    };
    const Case cases[] = {
        {KindTrend, {0, 0, 0}, 0, 0, {"X && Y axis", "Color", "Bar"}, false},
        {KindTrend, {0, 0, 0}, 1, 0, {"X && Y axis", "PP-Ratio1", "Color", "Bar"}, false},
        {KindTrend, {1, 0, 1}, 0, 1, {"X && Y axis", "Total pressure", "PP-Ratio2", "Color", "Bar"}, true},
        {KindHeLeak, {0, 1, 0}, 0, 0, {"X && Y axis", "Analog ch1", "Color", "Bar"}, false},
        {KindHeLeak, {1, 0, 0}, 0, 0, {"X && Y axis", "Total pressure", "Color", "Bar"}, true},
    };
    for (const Case& c : cases) {
        TrendRig rig(c.kind, c.has);
        rig.doc->Recipe.run.ratio1On = c.ratio1;
        rig.doc->Recipe.run.ratio2On = c.ratio2;
        QString caption;
        QStringList tabs;
        bool apply = !c.applyAtOpening, allMade = true;
        int active = -1;
        rig.open([&](DisplaySettingSheet& s) {
            caption = s.windowTitle();
            tabs = tabTexts(s);
            apply = s.applyButton()->isEnabled();
            active = s.GetActiveIndex();
            for (int i = 0; i < s.GetPageCount(); ++i)
                allMade = allMade && s.GetPage(i)->created();
        });
        EXPECT_EQ(caption, "Trend display setting") << c.kind;
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(apply, c.applyAtOpening) << tabs.join('|').toStdString();
        EXPECT_TRUE(allMade);
        EXPECT_EQ(active, 0);
    }
}

TEST(TrendSheet, OkAtOnceStoresTheOpenersValuesAndCancelAfterChangesStoresNothing)
{
    {
        TrendRig rig(KindTrend, {1, 0, 0});
        rig.app.print.PrintLineWidth = 14; // beyond 0..10, read as it stood
        rig.doc->hScale = 15;              // no item of the combo
        const TrendFields before = TrendFields::of(rig);
        rig.open([](DisplaySettingSheet& s) { s.OnOK(); });
        TrendFields::of(rig).expectEqual(before);
        EXPECT_EQ(rig.main.pens, 0);
    }
    enum End
    {
        CancelButton,
        Escape,
        CloseBox
    };
    for (End end : {CancelButton, Escape, CloseBox}) {
        TrendRig rig(KindTrend, {1, 0, 0});
        const TrendFields before = TrendFields::of(rig);
        int chosen = 0;
        rig.open([&](DisplaySettingSheet& s) {
            changeEveryPage(s, rig.chooser);
            chosen = int(rig.chooser.offers.size());
            if (end == CancelButton)
                s.cancelButton()->click();
            else if (end == Escape)
                QTest::keyClick(&s, Qt::Key_Escape);
            else
                s.close();
        });
        EXPECT_EQ(chosen, 1);
        TrendFields::of(rig).expectEqual(before);
        EXPECT_EQ(rig.main.pens, 0) << end;
    }
}

TEST(TrendSheet, OkAfterChangesOnEveryPageStoresThemAndRebuildsThePensOnce)
{
    TrendRig rig(KindTrend, {1, 0, 0});
    rig.doc->Recipe.trendUnitY = 1;
    rig.open([&](DisplaySettingSheet& s) {
        changeEveryPage(s, rig.chooser);
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 5);
    EXPECT_EQ(rig.doc->dispTrendNum, 1);
    EXPECT_EQ(rig.doc->subGraphShown[0], 0);
    EXPECT_EQ(rig.doc->subGraphCount, 0);
    EXPECT_EQ(rig.doc->TrendChannelShownFlags[1], 0);
    EXPECT_EQ(rig.app.TrendChannelBoldFlags[0], 1);
    EXPECT_EQ(rig.doc->TrendThresholdMarkFlags[0], 1);
    EXPECT_EQ(rig.app.print.PrintLineWidth, 7);
    EXPECT_EQ(rig.app.colorTable.ch[1], toColorRef(QColor(10, 20, 30)));
    EXPECT_EQ(rig.app.colorTable.user[0], toColorRef(QColor(1, 2, 3)));
    EXPECT_EQ(rig.doc->BarGraph.ratio, 5);
    EXPECT_EQ(rig.doc->BarGraph.bar[1], 0);
    EXPECT_EQ(rig.doc->BarGraph.pressureWarning, 0);
    EXPECT_EQ(rig.main.pens, 1);
    // The pickers untouched: the record at the left end stays.
    EXPECT_EQ(rig.doc->TrendScrollIndex, 2u);
}

TEST(TrendSheet, ApplyStopsAtTheFirstRefusingPageWhichComesToTheFront)
{
    // Apply from the Bar page with equal limits left on the total page.
    TrendRig rig(KindTrend, {1, 0, 0});
    const TrendFields before = TrendFields::of(rig);
    QString front;
    size_t boxes = 0;
    rig.open([&](DisplaySettingSheet& s) {
        clickTab(s, indexOf<CPPageTrendBar>(s));
        pageOf<CPPageTrendBar>(s)->channelBox(2)->click();
        QWidget* total = s.GetPage(indexOf<CPPageTotal>(s));
        typeInto(total, 1051, "1");
        typeInto(total, 1052, "-6");
        typeInto(total, 1055, "1");
        typeInto(total, 1057, "-6");
        s.applyButton()->click();
        front = s.tabBar()->tabText(s.GetActiveIndex());
        boxes = rig.boxes.calls().size();
    });
    EXPECT_EQ(front, "Total pressure");
    ASSERT_EQ(boxes, 1u);
    EXPECT_EQ(rig.boxes.calls()[0].caption, "Display setting");
    TrendFields::of(rig).expectEqual(before);
    EXPECT_EQ(rig.main.pens, 0);
}

TEST(TrendSheet, ApplyStoresAtOnceAndOnlyOkClearsAnAbsentAnalogCh1Page)
{
    TrendRig rig(KindTrend, {0, 0, 0});
    rig.doc->Recipe.run.ratio2On = 1;
    rig.doc->subGraphShown = {1, 1, 1};
    rig.doc->subGraphCount = 3;
    int redrawsBefore = 0, afterApply = -1;
    bool applyAfter = true;
    std::array<qint32, 3> shownAfterApply{};
    rig.open([&](DisplaySettingSheet& s) {
        EXPECT_EQ(tabTexts(s), QStringList({"X && Y axis", "PP-Ratio2", "Color", "Bar"}));
        QWidget* ratio2 = s.GetPage(1);
        typeInto(ratio2, 1051, "3");
        typeInto(ratio2, 1052, "2");
        typeInto(ratio2, 1055, "1");
        typeInto(ratio2, 1057, "-2");
        control<QCheckBox>(ratio2, 1064)->click();
        redrawsBefore = int(rig.window.yScale.size());
        s.applyButton()->click();
        shownAfterApply = rig.doc->subGraphShown;
        afterApply = int(rig.window.yScale.size());
        applyAfter = s.applyButton()->isEnabled();
        s.OnOK();
    });
    // The PP-Ratio2 page's values go to the analog ch2 entry and flag.
    EXPECT_EQ(rig.doc->yAxis[3].maxMantissa, 3);
    EXPECT_EQ(rig.doc->yAxis[3].maxExponent, 2);
    EXPECT_EQ(shownAfterApply, (std::array<qint32, 3>{1, 1, 0}));
    EXPECT_EQ(afterApply, redrawsBefore + 1);
    EXPECT_FALSE(applyAfter);
    // OK without an analog ch1 page clears its flag; the total flag stays.
    EXPECT_EQ(rig.doc->subGraphShown, (std::array<qint32, 3>{1, 0, 0}));
    EXPECT_EQ(rig.doc->subGraphCount, 0);
}

TEST(TrendSheet, APickedMomentMovesTheLeftEndAndAnUnlistedSpanIsKept)
{
    // 30 s of 500 records 10 s apart: the thumb is the operator's.
    TrendRig rig;
    rig.doc->hScale = 0;
    rig.doc->records.resize(500);
    for (int i = 0; i < 500; ++i) {
        rig.doc->records[size_t(i)].time = SheetRig::kT0 + 10 * i;
        rig.doc->records[size_t(i)].elapsed[ZtxFileMain] = 10.0 * i;
        rig.doc->records[size_t(i)].values = std::vector<float>(8, 1e-9f);
    }
    rig.doc->Recipe.run.trendIntervalAuto = 0;
    rig.doc->Recipe.run.trendIntervalTenths = 100;
    rig.doc->recordCount = 500;
    rig.doc->TrendScrollIndex = 499;
    rig.draw();
    rig.open([&](DisplaySettingSheet& s) {
        pageOf<CPPageTrend1>(s)->timePicker()->setDateTime(QDateTime::fromSecsSinceEpoch(SheetRig::kT0 + 3005));
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->TrendScrollIndex, 300u);
    EXPECT_EQ(rig.view->m_scrollMain->value(), recordScrollPosition(300, 500));

    struct Case
    {
        int stored;
        QString item;
        int kept;
    };
    // 15 has no item and is kept; a file's 40 shows (and stores) the first span.
    for (const Case& c : {Case{15, QString(), 15}, Case{40, QStringLiteral("30sec"), 0}}) {
        TrendRig file;
        file.doc->hScale = c.stored;
        QString item;
        file.open([&](DisplaySettingSheet& s) {
            item = pageOf<CPPageTrend1>(s)->widthCombo()->currentText();
            s.OnOK();
        });
        EXPECT_EQ(item, c.item) << c.stored;
        EXPECT_EQ(file.doc->hScale, c.kept) << c.stored;
        EXPECT_EQ(file.doc->TrendScrollIndex, 2u) << c.stored;
    }
}

TEST(TrendColourPage, ThePrintLineWidthIsAnIntegerFrom0To10)
{
    struct Case
    {
        const char* text;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"10", nullptr},
        {"0", nullptr},
        {"11", "Enter an integer between 0 and 10."},
        {"-1", "Enter an integer between 0 and 10."},
        {"", "Enter an integer."},
        {"2x", "Enter an integer."},
    };
    for (const Case& c : cases) {
        TrendRig rig;
        QString focus, front;
        rig.open([&](DisplaySettingSheet& s) {
            const int page = indexOf<CPPageTrend2>(s);
            clickTab(s, page);
            // A change that enables Apply; the edit itself marks nothing.
            pageOf<CPPageTrend2>(s)->markBox(0)->click();
            typeInto(s.GetPage(page), 1247, QString::fromLatin1(c.text));
            clickTab(s, indexOf<CPPageTrendBar>(s));
            front = s.tabBar()->tabText(s.GetActiveIndex());
            focus = s.focusWidget() ? s.focusWidget()->objectName() : QString();
            if (c.message) {
                // OK and Apply do nothing on the refused width.
                s.OnOK();
                s.applyButton()->click();
                EXPECT_EQ(s.result(), 0) << c.text;
                s.reject();
            } else {
                s.OnOK();
            }
        });
        if (c.message) {
            ASSERT_EQ(rig.boxes.calls().size(), 3u) << c.text;
            for (const auto& box : rig.boxes.calls())
                EXPECT_EQ(box.text, c.message) << c.text;
            EXPECT_EQ(front, "Color") << c.text;
            EXPECT_EQ(focus, "id_1247") << c.text;
            EXPECT_EQ(rig.app.print.PrintLineWidth, 2) << c.text;
        } else {
            EXPECT_TRUE(rig.boxes.calls().empty()) << c.text;
            EXPECT_EQ(front, "Bar") << c.text;
            EXPECT_EQ(rig.app.print.PrintLineWidth, QString(c.text).toInt()) << c.text;
        }
    }
}

TEST(TrendColourPage, BoldClicksRebuildThePensAndMarkClicksOnlyStoreTheFlags)
{
    struct Case
    {
        bool bold; // else the SP boxes
        int pens;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        TrendRig rig;
        rig.app.TrendChannelBoldFlags[2] = 1;
        rig.open([&](DisplaySettingSheet& s) {
            auto* page = pageOf<CPPageTrend2>(s);
            clickTab(s, s.indexOfPage(page));
            if (c.bold) {
                page->boldBox(2)->click(); // off again
            } else {
                page->markBox(0)->click();
                page->markBox(2)->click();
            }
            s.OnOK();
        });
        EXPECT_EQ(rig.main.pens, c.pens) << c.bold;
        EXPECT_EQ(rig.app.TrendChannelBoldFlags[2], c.bold ? 0 : 1);
        EXPECT_EQ(rig.doc->TrendThresholdMarkFlags[0], c.bold ? 0 : 1);
        EXPECT_EQ(rig.doc->TrendThresholdMarkFlags[2], c.bold ? 0 : 1);
    }
}

TEST(TrendColourPage, RowsFollowTheRecipeTheirTicksAndTheMarksAllowed)
{
    TrendRig rig;
    rig.doc->TrendThresholdMarkFlags[3] = 1;
    rig.app.TrendChannelBoldFlags[3] = 1;
    rig.doc->Recipe.channelThresholds.enables[4][0] = 1;
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = pageOf<CPPageTrend2>(s);
        clickTab(s, s.indexOfPage(page));
        // On and shown, levels enabled: the whole row.
        EXPECT_TRUE(page->channelBox(0)->isEnabled());
        EXPECT_TRUE(page->massLabel(0)->isEnabled());
        EXPECT_TRUE(page->boldBox(0)->isEnabled());
        EXPECT_TRUE(page->markBox(0)->isEnabled());
        EXPECT_EQ(page->massLabel(0)->text(), "2");
        // No level enabled: SP stays disabled.
        EXPECT_TRUE(page->boldBox(4)->isEnabled());
        EXPECT_FALSE(page->markBox(4)->isEnabled());
        // Off in the recipe: a disabled row with its mass.
        EXPECT_FALSE(page->channelBox(7)->isEnabled());
        EXPECT_FALSE(page->massLabel(7)->isEnabled());
        EXPECT_FALSE(page->boldBox(7)->isEnabled());
        EXPECT_FALSE(page->markBox(7)->isEnabled());
        // Unticking Ch4 disables its row and keeps the ticks.
        page->channelBox(3)->click();
        EXPECT_TRUE(page->channelBox(3)->isEnabled());
        EXPECT_FALSE(page->massLabel(3)->isEnabled());
        EXPECT_FALSE(page->boldBox(3)->isEnabled());
        EXPECT_FALSE(page->markBox(3)->isEnabled());
        EXPECT_TRUE(page->boldBox(3)->isChecked());
        EXPECT_TRUE(page->markBox(3)->isChecked());
        EXPECT_TRUE(s.applyButton()->isEnabled());
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->TrendChannelShownFlags[3], 0);
    EXPECT_EQ(rig.doc->TrendThresholdMarkFlags[3], 1);
    EXPECT_EQ(rig.app.TrendChannelBoldFlags[3], 1);
    EXPECT_EQ(rig.main.pens, 0);

    // The pressure warning inactive: no SP box is usable.
    TrendRig inactive;
    inactive.doc->Recipe.PressureWarningActive = 0;
    inactive.doc->Recipe.run.ratio1On = 1;
    inactive.open([&](DisplaySettingSheet& s) {
        auto* page = pageOf<CPPageTrend2>(s);
        for (int k = 0; k < 20; ++k)
            EXPECT_FALSE(page->markBox(k)->isEnabled()) << k;
        EXPECT_EQ(control<QLabel>(page, 1609)->text(), "PP-Ratio1");
        EXPECT_EQ(control<QLabel>(page, 1610)->text(), "Analog ch2");
    });
}

TEST(TrendColourPage, TheColoursAreWrittenBackOnEveryOkAndOneChangesEveryWindow)
{
    TrendRig rig;
    // Another sensor's document on the same application.
    CPendrixZTXDoc other(rig.app);
    other.TrendChannelShownFlags[4] = 1;
    rig.app.colorTable.ch[3] = 0x010203;
    rig.app.colorTable.user[5] = 0x0A0B0C;
    rig.doc->TrendThresholdMarkFlags = {};
    // A table edited behind the open sheet is rewritten with the page's.
    rig.open([&](DisplaySettingSheet& s) {
        rig.app.colorTable.ch[3] = 0;
        rig.app.colorTable.user[5] = 0;
        rig.app.colorTable.Grid = 0x777777;
        s.OnOK();
    });
    EXPECT_EQ(rig.app.colorTable.ch[3], 0x010203u);
    EXPECT_EQ(rig.app.colorTable.user[5], 0x0A0B0Cu);
    EXPECT_NE(rig.app.colorTable.Grid, 0x777777u);
    EXPECT_EQ(rig.main.pens, 0);

    // A new Ch3 colour is the application's; the shown and mark flags this
    // window's only.
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = pageOf<CPPageTrend2>(s);
        clickTab(s, s.indexOfPage(page));
        rig.chooser.answer = [](const QColor&, CustomColours&) { return QColor(0x11, 0x22, 0x33); };
        page->OnLButtonDblClk(QPoint(100, 85));
        page->markBox(2)->click();
        page->channelBox(4)->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.app.colorTable.ch[3], toColorRef(QColor(0x11, 0x22, 0x33)));
    EXPECT_EQ(rig.main.pens, 1);
    EXPECT_EQ(rig.doc->TrendThresholdMarkFlags[2], 1);
    EXPECT_EQ(rig.doc->TrendChannelShownFlags[4], 0);
    EXPECT_EQ(other.TrendThresholdMarkFlags[2], 0);
    EXPECT_EQ(other.TrendChannelShownFlags[4], 1);
}

TEST(TrendColourPage, SwatchesLieAtTheirPixelsAndADoubleClickPicksTheirColour)
{
    TrendRig rig;
    ColorTable& c = rig.app.colorTable;
    for (int k = 1; k <= 20; ++k)
        c.ch[size_t(k)] = COLORREF(0x000010 * k + 0x050000);
    c.Total = 0x0000FF;
    c.analog1 = 0x00FF00;
    c.analog2 = 0xFF0000;
    c.Back = 0x00FFFF;
    c.Grid = 0xFF00FF;
    c.Mark = 0xFFFF00;
    const int tops[10] = {14, 43, 73, 102, 132, 161, 191, 220, 250, 279};
    std::vector<QString> offered;
    rig.open([&](DisplaySettingSheet& s) {
        auto* page = pageOf<CPPageTrend2>(s);
        clickTab(s, s.indexOfPage(page));
        ASSERT_EQ(page->swatches().size(), 26u);
        const QImage img = page->grab().toImage();
        for (int i = 0; i < 26; ++i) {
            const int left = i < 10 ? 80 : i < 20 ? 226 : 372;
            const int top = tops[i < 20 ? i % 10 : i - 20];
            EXPECT_EQ(page->swatches()[size_t(i)], (SwatchRect{left, top, left + 30, top + 17})) << i;
            const COLORREF want = i < 20 ? c.ch[size_t(i + 1)]
                                         : std::array{c.Total, c.analog1, c.analog2, c.Back, c.Grid, c.Mark}[i - 20];
            EXPECT_EQ(img.pixel(left + 15, top + 8) & 0xFFFFFF, rgbOf(want)) << i;
        }
        // The edges belong to the swatch: (110, 31) is Ch1's, (111, 31) nobody's.
        rig.chooser.answer = [](const QColor&, CustomColours&) { return std::nullopt; };
        page->OnLButtonDblClk(QPoint(111, 31));
        EXPECT_TRUE(rig.chooser.offers.empty());
        page->OnLButtonDblClk(QPoint(110, 31));
        ASSERT_EQ(rig.chooser.offers.size(), 1u);
        EXPECT_EQ(rig.chooser.offers[0].initial, toQColor(c.ch[1]));
        // A cancelled dialog leaves the page unmarked.
        EXPECT_FALSE(s.applyButton()->isEnabled());
        // A channel off in the recipe keeps a usable swatch.
        rig.chooser.answer = [](const QColor&, CustomColours&) { return QColor(0x40, 0x50, 0x60); };
        QTest::mouseDClick(page, Qt::LeftButton, {}, QPoint(240, 290));
        EXPECT_TRUE(s.applyButton()->isEnabled());
        const QImage after = page->grab().toImage();
        EXPECT_EQ(after.pixel(241, 288) & 0xFFFFFF, 0x405060u);
        s.OnOK();
    });
    EXPECT_EQ(c.ch[20], toColorRef(QColor(0x40, 0x50, 0x60)));
    EXPECT_EQ(rig.main.pens, 1);
}

TEST(TrendBarPage, FollowsShowAndTheOtherPagesWhenItComesToTheFront)
{
    TrendRig rig(KindTrend, {1, 0, 0});
    rig.doc->BarGraph.bar[21] = 1;
    rig.open([&](DisplaySettingSheet& s) {
        auto* bar = pageOf<CPPageTrendBar>(s);
        clickTab(s, s.indexOfPage(bar));
        EXPECT_TRUE(bar->showBox()->isChecked());
        EXPECT_TRUE(bar->widthRadios()[1]->isChecked());
        EXPECT_TRUE(bar->channelBox(0)->isEnabled());
        EXPECT_TRUE(bar->extraBox(0)->isEnabled());
        EXPECT_TRUE(bar->extraBox(0)->isChecked());
        // Off in the recipe: disabled, the label with its mass.
        EXPECT_FALSE(bar->channelBox(7)->isEnabled());
        EXPECT_FALSE(bar->massLabel(7)->isEnabled());
        EXPECT_EQ(bar->massLabel(4)->text(), "44");
        EXPECT_EQ(bar->massLabel(7)->text(), "0");
        // Show cleared: everything but Show disabled, the ticks kept.
        bar->showBox()->click();
        for (QAbstractButton* b : bar->widthRadios())
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(bar->pressureWarningBox()->isEnabled());
        for (int k = 0; k < 20; ++k)
            EXPECT_FALSE(bar->channelBox(k)->isEnabled()) << k;
        EXPECT_FALSE(bar->extraBox(0)->isEnabled());
        EXPECT_TRUE(bar->channelBox(0)->isChecked());
        bar->showBox()->click();
        // A tick survives a repaint.
        bar->channelBox(2)->click();
        bar->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(bar->channelBox(2)->isChecked());
        // Show of the total page cleared, then back here.
        clickTab(s, indexOf<CPPageTotal>(s));
        control<QCheckBox>(s.GetPage(indexOf<CPPageTotal>(s)), 1064)->click();
        clickTab(s, s.indexOfPage(bar));
        EXPECT_FALSE(bar->extraBox(0)->isChecked());
        EXPECT_FALSE(bar->extraBox(0)->isEnabled());
        // Ch1 hidden on "Color": its bar box is disabled here.
        clickTab(s, indexOf<CPPageTrend2>(s));
        pageOf<CPPageTrend2>(s)->channelBox(0)->click();
        clickTab(s, s.indexOfPage(bar));
        EXPECT_FALSE(bar->channelBox(0)->isEnabled());
        EXPECT_TRUE(bar->channelBox(0)->isChecked());
        bar->widthRadios()[1]->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->BarGraph.bar[21], 0);
    EXPECT_EQ(rig.doc->BarGraph.bar[1], 1);
    EXPECT_EQ(rig.doc->BarGraph.bar[3], 1);
    EXPECT_EQ(rig.doc->BarGraph.ratio, 3);
    EXPECT_EQ(rig.doc->BarGraph.bar[0], 1);
}

TEST(TrendBarPage, OkWithoutShowingItStoresTheOpenersFlags)
{
    TrendRig rig(KindTrend, {1, 0, 0});
    rig.doc->subGraphShown = {0, 0, 0};
    rig.doc->BarGraph.bar[21] = 1;
    rig.doc->BarGraph.ratio = 0; // no radio: the page keeps it
    rig.open([&](DisplaySettingSheet& s) { s.OnOK(); });
    EXPECT_EQ(rig.doc->BarGraph.bar[21], 1);
    EXPECT_EQ(rig.doc->BarGraph.ratio, 0);

    TrendRig shown(KindTrend, {1, 0, 0});
    shown.doc->BarGraph.ratio = 0;
    bool anyRadio = true;
    shown.open([&](DisplaySettingSheet& s) {
        auto* bar = pageOf<CPPageTrendBar>(s);
        clickTab(s, s.indexOfPage(bar));
        anyRadio = false;
        for (QAbstractButton* b : bar->widthRadios())
            anyRadio = anyRadio || b->isChecked();
        s.OnOK();
    });
    EXPECT_FALSE(anyRadio);
    EXPECT_EQ(shown.doc->BarGraph.ratio, 0);
}

TEST(TrendBarPage, APpRatio1BoxIsUsableWhileItsPageShows)
{
    TrendRig rig;
    rig.doc->Recipe.run.ratio1On = 1;
    rig.doc->subGraphShown = {0, 1, 0};
    rig.open([&](DisplaySettingSheet& s) {
        auto* bar = pageOf<CPPageTrendBar>(s);
        clickTab(s, s.indexOfPage(bar));
        EXPECT_EQ(bar->extraBox(1)->text(), "PP-Ratio1");
        EXPECT_EQ(bar->extraBox(2)->text(), "Analog ch2");
        EXPECT_TRUE(bar->extraBox(1)->isEnabled());
        EXPECT_FALSE(bar->extraBox(2)->isEnabled());
        bar->extraBox(1)->click();
        s.OnOK();
    });
    EXPECT_EQ(rig.doc->BarGraph.bar[22], 1);
}

TEST(TrendBarPage, EachBoxStoresAndLoadsItsOwnSignalsEntry)
{
    TrendRig rig(KindTrend, {0, 0, 1});
    for (int k = 0; k < 20; ++k) {
        rig.doc->Recipe.channelOn[k] = 1;
        rig.doc->TrendChannelShownFlags[size_t(k)] = 1;
    }
    rig.doc->BarGraph.bar = {};
    rig.doc->BarGraph.bar[0] = 1;
    rig.open([&](DisplaySettingSheet& s) {
        auto* bar = pageOf<CPPageTrendBar>(s);
        clickTab(s, s.indexOfPage(bar));
        for (int k : {1, 9, 19})
            bar->channelBox(k)->click();
        bar->extraBox(2)->click();
        bar->widthRadios()[1]->click();
        s.OnOK();
    });
    for (int i = 1; i < 24; ++i)
        EXPECT_EQ(rig.doc->BarGraph.bar[size_t(i)], i == 2 || i == 10 || i == 20 || i == 23 ? 1 : 0) << i;
    EXPECT_EQ(rig.doc->BarGraph.ratio, 3);
    QStringList ticked;
    rig.open([&](DisplaySettingSheet& s) {
        auto* bar = pageOf<CPPageTrendBar>(s);
        clickTab(s, s.indexOfPage(bar));
        for (int k = 0; k < 20; ++k)
            if (bar->channelBox(k)->isChecked())
                ticked << bar->channelBox(k)->text();
        for (int g = 0; g < 3; ++g)
            if (bar->extraBox(g)->isChecked())
                ticked << bar->extraBox(g)->text();
    });
    EXPECT_EQ(ticked, QStringList({"Ch2", "Ch10", "Ch20", "Analog ch2"}));
}
