// The settings dialogs, the prompt and the result window on the offscreen
// platform, driven through their own controls.
#include "inspection/gui/dlg_inspect_next_message.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "platform/codepage.h"
#include "platform/gui/message_service.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_editor_runner.h"
#include "recipes/gui/recipe_openers.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;
using K = InspectDialogKind;

namespace {

class InspectDialogs : public ::testing::Test
{
protected:
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    CancellingRecipeEditorRunner editor;
    RecipeDialogHost host{*app, &editor, {}, {}, nullptr};
    RecordingMessageService boxes;
    MessageServiceOverride use{boxes};
    int saves = 0;

    void SetUp() override
    {
        host.saveRecipeFile = [this] {
            ++saves;
            return true;
        };
    }
    void put(int r, int mode, bool autoSave = true, bool endTime = true)
    {
        RecipeRecord* rec = app->recipes.slot(r);
        std::memset(static_cast<void*>(rec), 0, sizeof *rec);
        std::snprintf(rec->name, sizeof rec->name, "Recipe%d", r);
        rec->mode = qint8(mode);
        rec->dataSaveMode = autoSave ? 0 : 1;
        rec->run.scanRunKind = endTime ? 1 : 0;
        rec->run.trendRunKind = endTime ? 1 : 0;
    }
    QStringList shown() const
    {
        QStringList t;
        for (const auto& c : boxes.calls())
            t << c.text;
        return t;
    }
};

TEST_F(InspectDialogs, EveryDialogHasItsTemplateAndControlIds)
{
    struct Case
    {
        K kind;
        int templateId;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {K::Base, 425, {2623, 2624, 2627, 2628, 2617, 2618, 2625, 2626, 2621, 2622, 1029, 1030, 2437}},
        {K::Degas, 426, {2621, 2626, 2437}},
        {K::Inspect, 427, {2640, 2641, 2637, 2639, 1033, 2642, 2437}},
        {K::LeakTest, 428, {2623, 2621, 1029}},
        {K::Sens, 432, {2635, 2636, 2632, 2634, 1032}},
        {K::TpCalib, 433, {2623, 2624, 2627, 2628, 2621, 2622, 1029, 1030}},
        {K::SensKDW, 437, {2645, 2646, 2642, 2644, 1034}},
        {K::SensTDW, 438, {2624, 2628, 2618, 2622, 1030}},
        {K::ZB, 440, {2652, 2651}},
        {K::Parameter, 441, {2649}},
        {K::Mass, 445, {2656, 2644, 2642, 2655, 2626, 2437}},
        {K::Resolution, 444, {2656, 2644, 2642, 2655, 2626}},
    };
    for (const Case& c : cases) {
        CDlgInspectSettings d(c.kind, *app, &host);
        EXPECT_EQ(d.objectName(), QStringLiteral("id_%1").arg(c.templateId));
        for (int id : c.ids)
            EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("id_%1").arg(id))) << c.templateId << " " << id;
    }
    CDlgInspectZB zb(*app, &host);
    EXPECT_FALSE(zb.findChild<QWidget*>(QStringLiteral("id_2437")));
}

TEST_F(InspectDialogs, OpeningNamesTheShownRecipesAndOkHandsBackTheValues)
{
    put(4, 2);
    CDlgInspectSensPDW d(*app, &host);
    d.m_values.recipe = {4, 4, -1, 4};
    d.m_values.enable = {1, 1, 0, 1};
    d.m_values.waitTime = {5, 0, 0, 0};
    d.m_values.saveOnly = 1;
    d.OnInitDialog();
    EXPECT_EQ(d.m_values.saveOnly, 0);
    EXPECT_EQ(d.recipeName(0)->text(), QStringLiteral("No.4 : Recipe4"));
    EXPECT_EQ(d.textEdit(0)->text(), QStringLiteral("_FC_400uA"));
    EXPECT_EQ(d.waitEdit(0)->text(), QStringLiteral("5"));
    d.waitEdit(1)->setText(QStringLiteral("-3"));
    d.textEdit(1)->setText(QStringLiteral("_新"));
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(d.m_values.waitTime[1], -3);
    EXPECT_EQ(d.m_values.text[1], toCp932(QStringLiteral("_新")));
    EXPECT_EQ(d.m_values.enable[2], 0);
}

TEST_F(InspectDialogs, AFailingCheckKeepsTheDialogOpenAndClearsSaveOnly)
{
    CDlgInspectSens d(*app, &host);
    d.OnInitDialog();
    d.OnSaveOnly();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("レシピ１：Trendモードのレシピを選択して下さい")}));
    EXPECT_EQ(d.m_values.saveOnly, 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    for (int i = 0; i < 4; ++i)
        d.enableBox(i)->setChecked(false);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_values.saveOnly, 0);
}

TEST_F(InspectDialogs, SaveOnlyWithEveryEnableOffPasses)
{
    CDlgInspectInspect d(*app, &host);
    d.m_values.enable = {0, 0, 0, 0, 0, 0};
    d.OnInitDialog();
    d.OnSaveOnly();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_values.saveOnly, 1);
}

TEST_F(InspectDialogs, ATimeThatIsNoIntegerIsRefused)
{
    put(4, 2);
    CDlgInspectTpCalib d(*app, &host);
    d.m_values.recipe = {4, 4};
    d.OnInitDialog();
    d.waitEdit(0)->setText(QStringLiteral("abc"));
    d.OnOK();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Enter an integer.")}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.waitEdit(0)->setText(QStringLiteral("0"));
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(InspectDialogs, SelectTakesAFittingRecipeAndRefusesAnother)
{
    put(3, 3);
    put(5, 2);
    CDlgInspectBase d(*app, &host);
    d.OnInitDialog();
    int answer = 5;
    d.runRecipeList = [&](CDlgRcpSelect& list) {
        list.m_currentRecipe = answer;
        return int(QDialog::Accepted);
    };
    d.OnSelect(1);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Analogモードのレシピを選択して下さい")}));
    EXPECT_EQ(d.m_values.recipe[1], -1);
    answer = 3;
    d.OnSelect(1);
    EXPECT_EQ(d.m_values.recipe[1], 3);
    EXPECT_EQ(d.recipeName(1)->text(), QStringLiteral("No.3 : Recipe3"));
    EXPECT_EQ(saves, 0);
}

TEST_F(InspectDialogs, ACancelledListKeepsTheStepAndStillSavesChangedRecipes)
{
    CDlgInspectLocal d(*app, &host);
    d.m_values.recipe[0] = -1;
    d.OnInitDialog();
    d.runRecipeList = [](CDlgRcpSelect& list) {
        list.m_currentRecipe = 9;
        list.m_changed = true;
        return int(QDialog::Rejected);
    };
    d.OnSelect(0);
    EXPECT_EQ(d.m_values.recipe[0], -1);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(saves, 1);
}

TEST_F(InspectDialogs, ZbHandsItsTextsBackAsTyped)
{
    CDlgInspectZB d(*app, &host);
    d.OnInitDialog();
    EXPECT_EQ(d.mzEdit()->text(), QStringLiteral("000"));
    d.mzEdit()->setText(QStringLiteral("4x"));
    d.vsEdit()->setText(QStringLiteral("110"));
    d.OnOK();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("m/zは2~10の値を入力して下さい")}));
    d.mzEdit()->setText(QStringLiteral("004"));
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_values.mz, QByteArray("004"));
}

TEST_F(InspectDialogs, AnUntouchedTextKeepsBytesThatDoNotConvert)
{
    CDlgInspectLeakTest d(*app, &host);
    put(2, 6);
    d.m_values.recipe[0] = 2;
    d.m_values.text[0] = QByteArray("\x81\xff\x82");
    d.OnInitDialog();
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_values.text[0], QByteArray("\x81\xff\x82"));
}

TEST(NextMessage, OkStopsAddTimeAddsAndCancelOnlyHides)
{
    QWidget parent;
    CDlgInspectNextMessage prompt(&parent);
    prompt.m_waitSeconds = 5;
    prompt.setRemaining(5);
    prompt.show();
    prompt.findChild<QPushButton*>(QStringLiteral("id_3"))->click();
    prompt.findChild<QPushButton*>(QStringLiteral("id_3"))->click();
    EXPECT_EQ(prompt.remaining(), 15);
    prompt.reject();
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.stopFlag(), 0);
    prompt.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    prompt.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    EXPECT_EQ(prompt.stopFlag(), 1);
    prompt.setRemaining(14);
    EXPECT_EQ(prompt.remainingEdit()->text(), QStringLiteral("14"));
    CDlgInspectNextMessage zero(&parent);
    zero.findChild<QPushButton*>(QStringLiteral("id_3"))->click();
    EXPECT_EQ(zero.remaining(), 0);
}

TEST(ParaResult, LinesInOrderAndTheCloseClearsItsSlot)
{
    QPointer<CDlgInspectParaResult> w = new CDlgInspectParaResult;
    int cleared = 0;
    w->onClosed = [&] { ++cleared; };
    w->m_lines = {"DP1 =    12 : OK", "DP2 =   300 : NG"};
    w->OnInitDialog();
    w->show();
    ASSERT_EQ(w->list()->count(), 2);
    EXPECT_EQ(w->list()->item(1)->text(), QStringLiteral("DP2 =   300 : NG"));
    w->close();
    EXPECT_EQ(cleared, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    auto* empty = new CDlgInspectParaResult;
    empty->OnInitDialog();
    EXPECT_EQ(empty->list()->count(), 0);
    delete empty;
}

// The window has no owner: left open, it must not keep the program running
// once the main window is closed (the program ends with its last main
// window).
TEST(ParaResult, AnOpenResultWindowDoesNotKeepTheProgramRunning)
{
    for (QWidget* other : QApplication::topLevelWidgets())
        other->hide();
    QWidget main;
    main.show();
    // Made as the sensor window makes it; the program's end closes it.
    QPointer<CDlgInspectParaResult> result = new CDlgInspectParaResult;
    int closed = 0;
    result->onClosed = [&] { ++closed; };
    result->show();
    const bool quitting = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, &main, [&] { main.close(); });
    // Without the quit the loop ends here, with another code.
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
    QGuiApplication::setQuitOnLastWindowClosed(quitting);
    EXPECT_EQ(closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(result.isNull());
    delete result.data();
}

} // namespace
