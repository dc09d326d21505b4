// Command 32843 of the sensor window with the real lamp windows: the class
// by the recipe, the caption, the update rule, Close and reopen, the recipe
// that closes the plain window, and the lamp windows going with the frame.
#include "frame_rig.h"

#include "alarms/gui/color_static.h"
#include "alarms/gui/dlg_pres_err_disp.h"
#include "alarms/gui/dlg_pres_err_disp1.h"
#include "alarms/gui/dlg_pres_err_disp_scan.h"
#include "frames/gui/child_frame.h"
#include "platform/gui/command_table.h"

#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr int kErrWarnDisplay = 32843;

RecipeRecord lampRecipe(int mode)
{
    RecipeRecord r = trendRecipe({28, 44});
    r.mode = qint8(mode);
    r.PressureWarningActive = 1;
    r.scanFirstMass = 1;
    r.scanLastMass = 100;
    return r;
}

class ErrWarnDisplayTest : public ::testing::Test, public FrameRig
{
protected:
    ErrWarnDisplayTest()
    {
        rig.use(lampRecipe(MeasureTrend));
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
        router.setChainProvider([this] {
            CommandChain c;
            c.childFrame = child ? child->frameCommands() : nullptr;
            return c;
        });
    }
    ~ErrWarnDisplayTest() override { delete child.data(); }

    bool enabled() const { return router.query(kErrWarnDisplay).enabled; }
    LampWindow* window(ErrWarnDisplays::Kind k) const { return child->errWarnDisplays().window(k); }

    QPointer<CChildFrame> child;
    CommandRouter router;
};

TEST_F(ErrWarnDisplayTest, TheRecipeChoosesTheWindowAndTheCaptionNamesTheSensor)
{
    ASSERT_TRUE(enabled());
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    auto* plain = qobject_cast<CDlgPresErrDisp*>(window(ErrWarnDisplays::Plain));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->windowTitle(), QStringLiteral("Output of Error & Warning  Sensor 3"));
    EXPECT_EQ(plain->SensorNo, 3);
    EXPECT_EQ(plain->parent(), child.data());
    EXPECT_EQ(plain->Ch20LabelOff, 0);
    // Shown: the command is disabled and the router refuses it.
    EXPECT_FALSE(enabled());
    EXPECT_FALSE(router.execute(kErrWarnDisplay));

    // A Scan recipe opens the scan window, also under the multi-alarm flag.
    rig.app.MultiAlarmFlag = 1;
    rig.use(lampRecipe(MeasureScan));
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    auto* scan = qobject_cast<CDlgPresErrDispScan*>(window(ErrWarnDisplays::Scan));
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isVisible());
    EXPECT_FALSE(enabled());
}

TEST_F(ErrWarnDisplayTest, TheMultiAlarmSettingOpensTheMultiAlarmWindow)
{
    rig.app.MultiAlarmFlag = 1;
    rig.doc->BackgroundChannelFlag = 1;
    rig.doc->backgroundMass = 2;
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<CDlgPresErrDisp1> multi = qobject_cast<CDlgPresErrDisp1*>(window(ErrWarnDisplays::MultiAlarm));
    ASSERT_FALSE(multi.isNull());
    EXPECT_EQ(window(ErrWarnDisplays::Plain), nullptr);
    EXPECT_EQ(multi->windowTitle(), QStringLiteral("Output of Error & Warning  Sensor 3"));
    EXPECT_EQ(multi->Ch20LabelOff, 1);
    EXPECT_FALSE(enabled());
    // A value other than 1 selects it too.
    multi->close();
    EXPECT_TRUE(enabled());
    rig.app.MultiAlarmFlag = 2;
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    EXPECT_TRUE(multi.isNull());
    ASSERT_NE(window(ErrWarnDisplays::MultiAlarm), nullptr);
    EXPECT_TRUE(window(ErrWarnDisplays::MultiAlarm)->isVisible());
    // A new recipe leaves it open.
    RecipeRecord other = lampRecipe(MeasureTrend);
    rig.app.recipes[5] = other;
    rig.doc->recipeNo = 5;
    rig.doc->SetRecipe();
    EXPECT_TRUE(window(ErrWarnDisplays::MultiAlarm)->isVisible());
}

TEST_F(ErrWarnDisplayTest, TheUpdateRule)
{
    struct Case
    {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"settings lock", [this] { rig.app.SettingsLocked = 1; }},
        {"pressure warning off", [this] { rig.doc->Recipe.PressureWarningActive = 0; }},
        {"a document from a file", [this] { rig.doc->fromFile = true; }},
        {"an Analog recipe", [this] { rig.doc->Recipe.mode = MeasureAnalog; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.use(lampRecipe(MeasureTrend));
        rig.app.SettingsLocked = 0;
        rig.doc->fromFile = false;
        EXPECT_TRUE(enabled());
        c.set();
        EXPECT_FALSE(enabled());
        EXPECT_FALSE(router.execute(kErrWarnDisplay));
        EXPECT_EQ(window(ErrWarnDisplays::Plain), nullptr);
    }
    rig.app.SettingsLocked = 0;
    rig.doc->fromFile = false;
    rig.use(lampRecipe(MeasureHeLeak));
    EXPECT_TRUE(enabled());
}

TEST_F(ErrWarnDisplayTest, CloseThenTheCommandAgainBuildsAFreshWindowAndDeletesTheHiddenOne)
{
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<LampWindow> first = window(ErrWarnDisplays::Plain);
    first->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->timers().isActive(kLampTimer));
    EXPECT_FALSE(first->timers().fire(kLampTimer));
    EXPECT_TRUE(enabled());
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    EXPECT_TRUE(first.isNull());
    LampWindow* second = window(ErrWarnDisplays::Plain);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->timers().isActive(kLampTimer));
    EXPECT_EQ(child->findChildren<CDlgPresErrDisp*>().size(), 1);
}

TEST_F(ErrWarnDisplayTest, ANewRecipeClosesAShownPlainWindowButNotTheScanWindow)
{
    // The document's window is this sensor window, as the program connects it.
    DocumentNeighbours n = rig.doc->neighbours();
    n.window = child.data();
    rig.doc->setNeighbours(n);
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<LampWindow> plain = window(ErrWarnDisplays::Plain);
    RecipeRecord analog = lampRecipe(MeasureAnalog);
    rig.app.recipes[5] = analog;
    rig.doc->recipeNo = 5;
    rig.doc->SetRecipe();
    EXPECT_TRUE(plain.isNull());

    rig.use(lampRecipe(MeasureScan));
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<LampWindow> scan = window(ErrWarnDisplays::Scan);
    RecipeRecord off = lampRecipe(MeasureTrend);
    off.PressureWarningActive = 0;
    rig.app.recipes[5] = off;
    rig.doc->SetRecipe();
    EXPECT_FALSE(scan.isNull());
    EXPECT_TRUE(scan->isVisible());
}

TEST_F(ErrWarnDisplayTest, TheBackgroundMassOnCh20GreysItsLabel)
{
    rig.doc->BackgroundChannelFlag = 1;
    rig.doc->backgroundMass = 2;
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    auto* plain = qobject_cast<CDlgPresErrDisp*>(window(ErrWarnDisplays::Plain));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Ch20LabelOff, 1);
    EXPECT_FALSE(plain->label(20)->isEnabled());
}

TEST_F(ErrWarnDisplayTest, ClosingTheSensorWindowTakesItsLampWindowsWithIt)
{
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<LampWindow> plain = window(ErrWarnDisplays::Plain);
    plain->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); // hidden
    rig.use(lampRecipe(MeasureScan));
    ASSERT_TRUE(router.execute(kErrWarnDisplay));
    QPointer<LampWindow> scan = window(ErrWarnDisplays::Scan);
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(scan.isNull());
    child->detach();
    EXPECT_TRUE(plain.isNull());
    EXPECT_TRUE(scan.isNull());
    EXPECT_EQ(window(ErrWarnDisplays::Scan), nullptr);
}

} // namespace
