// The trend and scan lamp windows on a real document: lamp colours at the
// template's places, the refresh by timer 1 and the freeze, labels and
// painted headings from the own document, Stop Output through the
// document's resets with the real alarm log, paging with drawn arrows, and
// the coloured label.
#include "alarms/lamp_rig.h"
#include "window_pictures.h"

#include "alarms/gui/arrow_images.h"
#include "alarms/gui/color_static.h"
#include "alarms/gui/dlg_pres_err_disp.h"
#include "alarms/gui/dlg_pres_err_disp_scan.h"
#include "alarms/gui/lamp_pixmaps.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/gdi_rules.h"
#include "settings/gui/graph_pen_set.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

constexpr QRgb kRed = 0xFF0000, kDarkRed = 0x800000, kYellow = 0xFFFF00, kOlive = 0x808000, kGrey = 0x808080;

QRgb rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// The colour at the centre of the 11 x 11 image of the lamp placed at x, y
// (dialog units) in the window's grab.
QRgb lampAt(QWidget& window, int x, int y)
{
    const QImage image = window.grab().toImage();
    return rgb(image, dluX(x) + 3 + 5, dluY(y) + 3 + 5);
}

class LampWindowTest : public ::testing::Test, public LampRig
{
protected:
    LampWindowTest()
    {
        for (int c = 1; c <= 20; ++c)
            app.colorTable.ch[size_t(c)] = COLORREF(0x000010 * c) | (COLORREF(0x30 + c) << 8);
    }
    template <typename W>
    std::unique_ptr<W> shownWindow()
    {
        auto w = std::make_unique<W>(nullptr, app);
        w->SensorNo = kSensor;
        w->timers().setRealTicks(false);
        w->show();
        return w;
    }
    std::unique_ptr<CDlgPresErrDisp> trendWindow() { return shownWindow<CDlgPresErrDisp>(); }
    std::unique_ptr<CDlgPresErrDispScan> scanWindow() { return shownWindow<CDlgPresErrDispScan>(); }
};

TEST_F(LampWindowTest, LampColoursFollowTheDocumentAtTheTemplatePlaces)
{
    RecipeRecord r = trendLampRecipe(20);
    r.channelOn[1] = 0; // Ch2 off although latched
    for (int row = 1; row <= 22; ++row)
        for (int l = 0; l < 4; ++l)
            r.channelThresholds.enables[row][l] = 1;
    r.channelThresholds.enables[5][3] = 0;
    r.run.ratio2On = 1;
    CPendrixZTXDoc& d = useDocument(r);
    d.RealTimeJudgement.latched(2) = {1, 1, 1, 1, 0};
    d.RealTimeJudgement.latched(13)[1] = 1; // Ch13 WL
    d.RealTimeJudgement.latched(5)[3] = 1;  // latched but disabled
    d.RealTimeJudgement.latched(4)[2] = 1;  // Ch4 WH
    d.RealTimeJudgement.latched(20)[3] = 1; // Ch20 EH
    auto w = trendWindow();
    saveWindowPicture(*w, QStringLiteral("alarms_lamp_window_trend"));

    auto lamp = [&](int id) { return lampColour(*w->findChild<QLabel*>(QStringLiteral("id_%1").arg(id))); };
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(lamp(1317 + 4 + l), kGrey);
    EXPECT_EQ(lamp(1317), kDarkRed);              // Ch1 EL
    EXPECT_EQ(lamp(1317 + 4 * 3 + 2), kYellow);   // Ch4 WH
    EXPECT_EQ(lamp(1317 + 4 * 4 + 3), kGrey);     // Ch5 EH disabled
    EXPECT_EQ(lamp(1396), kRed);                  // Ch20 EH
    EXPECT_EQ(lamp(1393), kDarkRed);              // Ch20 EL
    EXPECT_EQ(lamp(1397), kGrey);                 // Ratio1 off
    EXPECT_EQ(lamp(1401), kDarkRed);              // Ratio2 EL
    EXPECT_EQ(lamp(1402), kOlive);                // Ratio2 WL
    // Where the template puts them: Ch13 WL at (176, 49), Ratio2 EH at (206, 176).
    EXPECT_EQ(lampAt(*w, 176, 49), kYellow);
    EXPECT_EQ(lampAt(*w, 206, 176), kDarkRed);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("id_1"))->geometry().topLeft(), QPoint(dluX(160), dluY(208)));
}

TEST_F(LampWindowTest, StagedNamingLightsLevelZeroAsAWarning)
{
    app.PlcFlag = 1;
    RecipeRecord r = trendLampRecipe(1);
    for (int l = 0; l < 4; ++l)
        r.channelThresholds.enables[1][l] = 1;
    CPendrixZTXDoc& d = useDocument(r);
    d.RealTimeJudgement.latched(1)[0] = 1;
    auto w = trendWindow();
    EXPECT_TRUE(w->headingsStaged());
    EXPECT_EQ(lampColour(*w->lamp(1, 0)), kYellow);
    EXPECT_EQ(lampColour(*w->lamp(1, 2)), kDarkRed);
    // The staged headings carry no arrow.
    for (const LampHeading& h : w->headings())
        EXPECT_EQ(h.arrow, LampHeading::None);
    EXPECT_EQ(w->headings()[4].text, QStringLiteral("W1"));
    EXPECT_EQ(w->headings()[4].x, 240);
    saveWindowPicture(*w, QStringLiteral("alarms_lamp_window_trend_staged"));
}

TEST_F(LampWindowTest, TheTickRefreshesEveryLampAndAFrozenRecipeChangesNone)
{
    RecipeRecord r = trendLampRecipe(2);
    r.channelThresholds.enables[2][3] = 1;
    CPendrixZTXDoc& d = useDocument(r);
    auto w = trendWindow();
    EXPECT_TRUE(w->timers().isActive(kLampTimer));
    EXPECT_EQ(w->timers().interval(kLampTimer), 300u);
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kDarkRed);
    d.RealTimeJudgement.latched(2)[3] = 1;
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kDarkRed); // not before the tick
    ASSERT_TRUE(w->timers().fire(kLampTimer));
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kRed);
    // Every tick sets every image again, changed or not.
    w->lamp(1, 0)->setPixmap(lampPixmap(LampImage::WarningLit));
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(1, 0)), kGrey);
    // Frozen while the pressure warning is off.
    d.Recipe.PressureWarningActive = 0;
    d.RealTimeJudgement.latched(2)[3] = 0;
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kRed);
    // Without a document nothing changes and nothing is read.
    app.SensorDocument[kSensor] = nullptr;
    d.Recipe.PressureWarningActive = 1;
    w->timers().fire(kLampTimer);
    w->findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
    EXPECT_EQ(d.ErrorOutputStopped, 0);
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kRed);
    w->repaint();
}

TEST_F(LampWindowTest, LabelsAndHeadingsComeFromTheOwnDocument)
{
    RecipeRecord r = trendLampRecipe(20);
    r.channelMass[0] = 4;
    r.channelMass[9] = 200;
    r.channelOn[4] = 0;
    useDocument(r);
    auto w = trendWindow();
    EXPECT_EQ(w->label(1)->text(), QStringLiteral(" Ch1    4"));
    EXPECT_EQ(w->label(10)->text(), QStringLiteral(" Ch10 200"));
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(w->label(c)->TextColor, app.colorTable.ch[size_t(c)]) << c;
    EXPECT_FALSE(w->label(5)->isEnabled());
    EXPECT_TRUE(w->label(20)->isEnabled());
    w->Ch20LabelOff = 1;
    w->timers().fire(kLampTimer);
    EXPECT_FALSE(w->label(20)->isEnabled());

    // The shafts of the normal headings in the button-text colour.
    const QImage image = w->grab().toImage();
    const QRgb ink = w->palette().color(QPalette::ButtonText).rgb() & 0xFFFFFF;
    for (int x : {85, 109, 132, 153, 250, 274, 297, 318})
        for (int y = 20; y <= 25; ++y)
            EXPECT_EQ(rgb(image, x, y), ink) << x << "," << y;

    // A second sensor's document with other masses does not relabel the window.
    CPendrixZTXDoc other(app, fakes.all());
    other.AttachSensor(4, 0);
    other.Recipe = trendLampRecipe(20);
    other.Recipe.channelMass[0] = 99;
    app.SensorDocument[4] = &other;
    app.PlcFlag = 1; // the other would be staged
    other.measureMode = MeasureTrend;
    doc->measureMode = MeasureScan;
    w->timers().fire(kLampTimer);
    EXPECT_EQ(w->label(1)->text(), QStringLiteral(" Ch1    4"));
    EXPECT_FALSE(w->headingsStaged());
    app.SensorDocument[4] = nullptr;
}

TEST(LampHeadingArrow, LinesLeaveTheirEndPointsOut)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        drawHeadingArrow(p, 85, false);
        drawHeadingArrow(p, 132, true);
    }
    auto black = [&](int x, int y) { return rgb(image, x, y) == 0; };
    for (int y = 17; y <= 27; ++y)
        EXPECT_TRUE(black(85, y)) << y;
    EXPECT_FALSE(black(85, 28));
    EXPECT_TRUE(black(82, 22));
    EXPECT_TRUE(black(88, 22));
    for (int y = 17; y <= 27; ++y)
        EXPECT_TRUE(black(132, y)) << y;
    EXPECT_FALSE(black(132, 16));
    EXPECT_TRUE(black(129, 22));
    EXPECT_TRUE(black(135, 22));
    // The threshold dialogs' arrows: the same shape lower down.
    QImage lower(200, 60, QImage::Format_RGB32);
    lower.fill(Qt::white);
    {
        QPainter p(&lower);
        p.setPen(Qt::black);
        drawHeadingArrow(p, 85, false, 15);
    }
    EXPECT_EQ(rgb(lower, 85, 32), 0u);
    EXPECT_EQ(rgb(lower, 85, 43), 0xFFFFFFu);
    EXPECT_EQ(gdiLinePixels({0, 0}, {3, 0}).size(), 3u);
}

TEST_F(LampWindowTest, StopOutputGoesThroughTheDocumentsResetAndTheAlarmLog)
{
    RecipeRecord r = trendLampRecipe(3);
    auto& t = r.channelThresholds;
    t.values[2][0][ErrorLow] = 1e-12f;
    t.enables[2][ErrorLow] = 1;
    t.values[2][0][ErrorHigh] = 1e-9f;
    t.enables[2][ErrorHigh] = 1;
    t.values[3][0][WarningLow] = 1e-12f;
    t.enables[3][WarningLow] = 1;
    CPendrixZTXDoc& d = useDocument(r, true);
    d.RemoteMode = 1;
    feedTrend({1e-11, 1e-13, 1e-13});
    feedTrend({1e-11, 1e-8, 1e-13});
    ASSERT_NE(d.RealTimeJudgement.latched(2)[ErrorLow], 0);
    ASSERT_NE(d.RealTimeJudgement.latched(2)[ErrorHigh], 0);
    ASSERT_NE(d.RealTimeJudgement.latched(3)[WarningLow], 0);
    ASSERT_EQ(fakes.count("cmd E1 | Partial pressure Error ON"), 1);
    auto w = trendWindow();
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kRed);
    fakes.journal.clear();
    const auto before = lines(QStringLiteral("A_250314_01.TXT")).size();

    w->findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
    EXPECT_EQ(d.ErrorOutputStopped, 1);
    EXPECT_EQ(fakes.count("cmd E0 | Partial pressure Error OFF"), 1);
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(d.RealTimeJudgement.block[size_t(b)][2][ErrorLow], 0);
        EXPECT_EQ(d.RealTimeJudgement.block[size_t(b)][2][ErrorHigh], 0);
    }
    EXPECT_NE(d.RealTimeJudgement.latched(3)[WarningLow], 0);
    auto all = lines(QStringLiteral("A_250314_01.TXT"));
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_TRUE(all.back().endsWith("Error Clear (Stop Output)")) << all.back().toStdString();
    // At once, without a tick.
    EXPECT_EQ(lampColour(*w->lamp(2, 0)), kDarkRed);
    EXPECT_EQ(lampColour(*w->lamp(2, 3)), kDarkRed);
    EXPECT_EQ(lampColour(*w->lamp(3, 1)), kYellow);
    // A second press finds nothing latched in the log: no second line.
    w->findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
    EXPECT_EQ(lines(QStringLiteral("A_250314_01.TXT")).size(), before + 1);
    // While stopped, nothing new latches and no E1 goes out.
    fakes.journal.clear();
    feedTrend({1e-11, 1e-8, 1e-13});
    EXPECT_EQ(d.RealTimeJudgement.latched(2)[ErrorHigh], 0);
    EXPECT_EQ(fakes.countPrefix("cmd E1"), 0);

    // Warning, with the document in communication error: the latch goes, no W0.
    d.CommErrorMark = 1;
    fakes.journal.clear();
    w->findChild<QPushButton*>(QStringLiteral("id_1030"))->click();
    EXPECT_EQ(d.WarningOutputStopped, 1);
    EXPECT_EQ(fakes.countPrefix("cmd W0"), 0);
    EXPECT_EQ(d.RealTimeJudgement.latched(3)[WarningLow], 0);
    all = lines(QStringLiteral("A_250314_01.TXT"));
    EXPECT_TRUE(all.back().endsWith("Warning Clear (Stop Output)")) << all.back().toStdString();
    EXPECT_EQ(lampColour(*w->lamp(3, 1)), kOlive);
}

TEST_F(LampWindowTest, WarningStopSendsW0WhenTheOutputIsOn)
{
    RecipeRecord r = trendLampRecipe(3);
    r.channelThresholds.values[3][0][WarningLow] = 1e-12f;
    r.channelThresholds.enables[3][WarningLow] = 1;
    CPendrixZTXDoc& d = useDocument(r, true);
    feedTrend({1e-11, 1e-11, 1e-13});
    auto w = trendWindow();
    fakes.journal.clear();
    w->findChild<QPushButton*>(QStringLiteral("id_1030"))->click();
    EXPECT_EQ(fakes.count("cmd W0 | Partial pressure warning OFF"), 1);
    EXPECT_EQ(d.WarningOutputStopped, 1);
}

TEST_F(LampWindowTest, ScanWindowPagesThroughTheMassesWithDrawnArrows)
{
    RecipeRecord r = scanLampRecipe(1, 100);
    r.scanThresholds.enables[120][0] = 1;
    r.scanThresholds.enables[300][3] = 1;
    CPendrixZTXDoc& d = useDocument(r);
    d.ScanJudgement.latched(300)[3] = 1;
    auto w = scanWindow();
    saveWindowPicture(*w, QStringLiteral("alarms_lamp_window_scan"));
    EXPECT_EQ(w->firstMass(), 1);
    EXPECT_EQ(w->label(0)->text(), QStringLiteral("   1"));
    EXPECT_EQ(w->label(49)->text(), QStringLiteral("  50"));
    EXPECT_EQ(w->label(0)->TextColor, app.colorTable.ch[1]);
    auto press = [&](int id) { w->pageButton(id)->click(); };
    press(kPageDownFar);
    EXPECT_EQ(w->label(0)->text(), QStringLiteral("  51"));
    EXPECT_EQ(w->label(49)->text(), QStringLiteral(" 100"));
    press(kPageDownFar);
    EXPECT_EQ(w->firstMass(), 101);
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(w->label(n)->text(), QStringLiteral(" ---"));
    // The labels changed at once; the lamps follow at the next tick, by the
    // same rule for a mass outside the sweep range.
    EXPECT_EQ(lampColour(*w->lamp(19, 0)), kGrey);
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(19, 0)), kDarkRed); // mass 120
    for (int k = 0; k < 5; ++k)
        press(kPageDownFar);
    EXPECT_EQ(w->firstMass(), 251);
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(49, 3)), kRed); // mass 300, its own lamp only
    EXPECT_EQ(lampColour(*w->lamp(48, 3)), kGrey);
    press(kPageDown);
    EXPECT_EQ(w->firstMass(), 251);
    press(kPageUpFar);
    EXPECT_EQ(w->firstMass(), 201);
    press(kPageUp);
    EXPECT_EQ(w->firstMass(), 200);
    press(kPageDown);
    EXPECT_EQ(w->firstMass(), 201);
    for (int k = 0; k < 6; ++k)
        press(kPageUpFar);
    EXPECT_EQ(w->firstMass(), 1);
    press(kPageUp);
    EXPECT_EQ(w->firstMass(), 1);

    // The places of template 378.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("id_1425"))->pos(), QPoint(dluX(275), dluY(125)));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("id_1095"))->pos(), QPoint(dluX(457), dluY(155)));
    EXPECT_EQ(w->pageButton(kPageDownFar)->pos(), QPoint(dluX(588), dluY(126)));

    // The scan window's Stop Output resets the scan outputs.
    fakes.journal.clear();
    w->findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
    EXPECT_EQ(d.ErrorOutputStopped, 1);
    EXPECT_EQ(d.ScanJudgement.latched(300)[3], 0);
    EXPECT_EQ(fakes.count("log scan mass -1 level 4 set 0"), 1);
}

TEST_F(LampWindowTest, ScanPageStaysWithinTheJudgedMasses)
{
    useDocument(scanLampRecipe(280, 300));
    auto w = scanWindow();
    EXPECT_EQ(w->firstMass(), 251);
    for (int id : {kPageDownFar, kPageDown, kPageUpFar, kPageUp}) {
        w->pageButton(id)->click();
        EXPECT_LE(w->firstMass() + 49, 300);
    }
    EXPECT_EQ(w->label(0)->text(), QStringLiteral(" ---"));
    useDocument(scanLampRecipe(0, 50));
    auto second = scanWindow();
    EXPECT_EQ(second->firstMass(), 1);
}

TEST(LampArrowImages, TrianglesInTheButtonTextColourOnTheFace)
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    palette.setColor(QPalette::ButtonText, QColor(0x10, 0x20, 0x30));
    struct Case
    {
        int id;
        std::vector<QPoint> centroids;
    };
    const Case cases[] = {{kPageUpFar, {{7, 5}, {7, 16}}},
                          {kPageUp, {{7, 10}}},
                          {kPageDown, {{7, 8}}},
                          {kPageDownFar, {{7, 3}, {7, 14}}}};
    for (const Case& c : cases) {
        const QImage image = pageArrowImage(c.id, palette).toImage();
        EXPECT_EQ(image.size(), QSize(15, 20));
        EXPECT_EQ(rgb(image, 0, 0), 0xD4D0C8u) << c.id;
        for (QPoint p : c.centroids)
            EXPECT_EQ(rgb(image, p.x(), p.y()), 0x102030u) << c.id;
    }
}

TEST(ColorStatic, TwoColoursAtOnceAndTheBackgroundOfConstructionTime)
{
    QWidget owner;
    auto* a = new CColorStatic(&owner);
    auto* b = new CColorStatic(&owner);
    EXPECT_EQ(toQColor(a->TextColor), owner.palette().color(QPalette::ButtonText));
    a->setTextColor(0x0000FF);
    b->setTextColor(0x00FF00);
    a->setText(QStringLiteral(" Ch1  28"));
    b->setText(QStringLiteral(" Ch2  44"));
    EXPECT_EQ(a->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(b->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    const QColor face = a->palette().color(QPalette::Button);
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 200, 10));
    changed.setColor(QPalette::Window, QColor(10, 200, 10));
    QApplication::setPalette(changed);
    a->resize(60, 16);
    EXPECT_EQ(a->grab().toImage().pixelColor(a->width() - 2, a->height() / 2), face);
    QApplication::setPalette(saved);
}

} // namespace
