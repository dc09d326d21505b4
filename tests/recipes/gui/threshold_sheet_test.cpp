#include "recipes/gui/end_of_step_threshold_page.h"
#include "recipes/gui/property_page_pres_err_set.h"
#include "recipes/gui/threshold_dialogs.h"
#include "recipes/gui/threshold_fixture.h"

#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"
#include "recipes/threshold_rules.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

using namespace ztx;

namespace {

QByteArray handoverBytes(const ThresholdSheetHandover& h)
{
    return h.caption.toUtf8() + bytesOf(h.valueSet) + bytesOf(h.rowOn) + bytesOf(h.mass) + bytesOf(h.readOnly) +
           bytesOf(h.realTimeIdle) + bytesOf(h.realTimeProcess) + bytesOf(h.endOfStepMax) + bytesOf(h.endOfStepMin) +
           bytesOf(h.endOfStepAve) + bytesOf(h.judgmentCount) + bytesOf(h.keepOutput);
}

void click(QCheckBox* check)
{
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(3, 6));
}

void clickTab(PropertySheet& s, int index)
{
    QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(index).center());
}

// Ends the sheet without OK: 0 Cancel, 1 Esc, 2 the close box.
void closeWithoutOk(PropertySheet& s, int way)
{
    if (way == 0)
        QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
    else if (way == 1)
        QTest::keyClick(&s, Qt::Key_Escape);
    else
        s.close();
}

void changeEveryPage(CPropertySheetPresErrSet& s);

// The table a page of the sheet edits, by page index.
const EndOfStepThresholdTable& endOfStepTable(const ThresholdSheetHandover& h, int page)
{
    return page == 2 ? h.endOfStepMax : page == 3 ? h.endOfStepMin : h.endOfStepAve;
}
EndOfStepThresholdTable& endOfStepTable(ThresholdSheetHandover& h, int page)
{
    return const_cast<EndOfStepThresholdTable&>(endOfStepTable(std::as_const(h), page));
}

class ThresholdSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillDistinct(recipe.realTimeIdle, 1.2345e-7f);
        fillDistinct(recipe.realTimeProcess, 2.345e-7f);
        fillDistinct(recipe.endOfStepMax, 0.5f);
        fillDistinct(recipe.endOfStepMin, 0.25f);
        fillDistinct(recipe.endOfStepAve, 0.125f);
        for (int r = 1; r < kThresholdRows; ++r)
            for (int l = 0; l < 4; ++l) {
                recipe.realTimeIdle.enables[r][l] = (r + l) % 3 != 0;
                recipe.realTimeProcess.enables[r][l] = (r + l) % 2;
            }
        recipe.judgmentCountIdle = 4;
        recipe.keepOutputIdle = 1;
        recipe.judgmentCountProcess = 6;
        recipe.keepOutputProcess = 0;
    }
    ThresholdSheetHandover handover() const
    {
        ThresholdSheetHandover h;
        h.valueSet = 1;
        h.rowOn.fill(1);
        h.rowOn[0] = 0;
        for (int ch = 1; ch <= kRecipeChannels; ++ch)
            h.mass[size_t(ch)] = ch * 10;
        h.realTimeIdle = recipe.realTimeIdle;
        h.realTimeProcess = recipe.realTimeProcess;
        h.endOfStepMax = recipe.endOfStepMax;
        h.endOfStepMin = recipe.endOfStepMin;
        h.endOfStepAve = recipe.endOfStepAve;
        h.judgmentCount = {recipe.judgmentCountIdle, recipe.judgmentCountProcess, 1, 2, 3};
        h.keepOutput = {recipe.keepOutputIdle, recipe.keepOutputProcess, 0, 1, 0};
        return h;
    }
    static void takeBack(RecipeRecord& r, const ThresholdSheetHandover& h)
    {
        r.realTimeIdle = h.realTimeIdle;
        r.realTimeProcess = h.realTimeProcess;
        r.endOfStepMax = h.endOfStepMax;
        r.endOfStepMin = h.endOfStepMin;
        r.endOfStepAve = h.endOfStepAve;
        r.judgmentCountIdle = h.judgmentCount[0];
        r.judgmentCountProcess = h.judgmentCount[1];
        r.keepOutputIdle = h.keepOutput[0];
        r.keepOutputProcess = h.keepOutput[1];
    }
    // Runs the sheet through the hand-over with `script` run inside it.
    int run(ThresholdSheetHandover& h, std::function<void(CPropertySheetPresErrSet&)> script)
    {
        windows.runModal = [&](QDialog& dialog) {
            auto& sheet = static_cast<CPropertySheetPresErrSet&>(dialog);
            QTimer::singleShot(0, &sheet, [&] { script(sheet); });
            return dialog.exec();
        };
        return windows.editThresholdSheet(h, nullptr);
    }
    static RealTimeThresholdPage& page(CPropertySheetPresErrSet& s, int i)
    {
        return *static_cast<RealTimeThresholdPage*>(s.GetPage(i));
    }
    // Pages 2..4: MAX, MIN, AVE.
    static EndOfStepThresholdPage& endPage(CPropertySheetPresErrSet& s, int i)
    {
        return *static_cast<EndOfStepThresholdPage*>(s.GetPage(i));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& call : recorder.calls())
            out << call.text;
        return out;
    }

    RecipeRecord recipe{};
    ProgramSettings settings;
    RecordingMessageService recorder;
    MessageServiceOverride over{recorder};
    ThresholdDialogWindows windows{settings};
};

TEST_F(ThresholdSheetTest, PagesCarryTheirIdsAtTheTemplatePlaces)
{
    CPropertyPagePresErrSet1 p(settings);
    p.CreateControls();
    std::set<QString> checks, edits, units;
    for (int row = 1; row <= 22; ++row)
        for (int level = 0; level < 4; ++level) {
            checks.insert(p.check(row, level)->objectName());
            edits.insert(p.edit(row, level)->objectName());
            if (row <= 20)
                units.insert(p.unit(row, level)->objectName());
            else
                EXPECT_EQ(p.unit(row, level), nullptr);
        }
    EXPECT_EQ(checks.size() + edits.size() + units.size(), size_t(88 + 88 + 80));
    std::set<QString> all = checks;
    all.insert(edits.begin(), edits.end());
    all.insert(units.begin(), units.end());
    EXPECT_EQ(all.size(), size_t(256)) << "no id used twice";
    for (int n : {1, 7, 20}) {
        EXPECT_EQ(p.check(n, 0)->objectName(), QStringLiteral("id_%1").arg(1853 + n));
        EXPECT_EQ(p.edit(n, 0)->objectName(), QStringLiteral("id_%1").arg(1873 + n));
        EXPECT_EQ(p.unit(n, 0)->objectName(), QStringLiteral("id_%1").arg(1893 + n));
        EXPECT_EQ(p.check(n, 3)->objectName(), QStringLiteral("id_%1").arg(2093 + n));
        EXPECT_EQ(p.edit(n, 3)->objectName(), QStringLiteral("id_%1").arg(2113 + n));
        EXPECT_EQ(p.unit(n, 3)->objectName(), QStringLiteral("id_%1").arg(2133 + n));
    }
    const int firstLabels[] = {1046, 1049, 1053, 1057, 1061};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(p.rowLabel(n)->objectName(), QStringLiteral("id_%1").arg(firstLabels[n - 1]));
    for (int n = 6; n <= 20; ++n)
        EXPECT_EQ(p.rowLabel(n)->objectName(), QStringLiteral("id_%1").arg(1089 + 4 * (n - 6)));
    EXPECT_EQ(p.rowLabel(21)->objectName(), "id_1142");
    EXPECT_EQ(p.rowLabel(22)->objectName(), "id_1146");
    EXPECT_EQ(p.check(21, 3)->objectName(), "id_2154");
    EXPECT_EQ(p.edit(21, 3)->objectName(), "id_2156");
    EXPECT_EQ(p.edit(22, 0)->objectName(), "id_2037");
    EXPECT_EQ(p.edit(22, 1)->objectName(), "id_2043");
    EXPECT_EQ(p.edit(22, 2)->objectName(), "id_2049");
    EXPECT_EQ(p.edit(22, 3)->objectName(), "id_2157");
    EXPECT_EQ(p.edit(20, 0)->objectName(), "id_1893");
    EXPECT_EQ(p.edit(20, 1)->objectName(), "id_1953");
    EXPECT_EQ(p.edit(20, 2)->objectName(), "id_2013");
    EXPECT_EQ(p.edit(20, 3)->objectName(), "id_2133");
    EXPECT_EQ(p.edit(20, 2)->geometry().topLeft(), QPoint(dluX(270), dluY(276)));
    EXPECT_EQ(p.edit(21, 0)->geometry().y(), dluY(324));
    EXPECT_EQ(p.edit(22, 0)->geometry().y(), dluY(337));
    EXPECT_EQ(p.findChild<QLabel*>("id_1853")->text(), "Partial Pressure Alarm Setting");
    EXPECT_EQ(p.findChild<QLabel*>("id_1851")->text(), "Warning(Hi)");
    EXPECT_EQ(p.findChild<QLabel*>("id_2054")->text(), "Judgment counts");
    EXPECT_EQ(p.rowLabel(11)->text(), "Ch11");
    EXPECT_EQ(p.unit(3, 2)->text(), "Pa");
}

TEST_F(ThresholdSheetTest, SheetOpensOnIdleWithItsCaptionAndTabs)
{
    ThresholdSheetHandover h = handover();
    run(h, [&](CPropertySheetPresErrSet& s) {
        EXPECT_EQ(s.windowTitle(), "Error & Warning Output Setting");
        const char* const tabs[] = {"Real Time (Idle)", "Real Time (Process)", "End of Step (MAX)",
                                    "End of Step (MIN)", "End of Step (AVE)"};
        const int templates[] = {364, 363, 365, 362, 366};
        ASSERT_EQ(s.tabBar()->count(), 5);
        ASSERT_EQ(s.GetPageCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.tabBar()->tabText(i), tabs[i]);
            EXPECT_EQ(static_cast<ThresholdSheetPage*>(s.GetPage(i))->templateId(), templates[i]);
            EXPECT_EQ(s.GetPage(i)->created(), i == 0) << i;
        }
        EXPECT_NE(dynamic_cast<CPropertyPagePresErrSet3*>(s.GetPage(2)), nullptr);
        EXPECT_NE(dynamic_cast<CPropertyPagePresErrSet4*>(s.GetPage(3)), nullptr);
        EXPECT_NE(dynamic_cast<CPropertyPagePresErrSet5*>(s.GetPage(4)), nullptr);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        s.reject();
    });
}

TEST_F(ThresholdSheetTest, LabelsUnitsAndStates)
{
    settings.PressureUnit = 2;
    for (auto [vs, unitText] : {std::pair{1, "mbar"}, std::pair{2, "ppm"}, std::pair{0, "A"}, std::pair{9, "ppm"}}) {
        CPropertyPagePresErrSet1 p(settings);
        p.valueSet = vs;
        p.mass[1] = 4;
        p.mass[20] = 200;
        p.rowOn.fill(1);
        p.rowOn[5] = 0;
        p.rowOn[22] = 0;
        p.table = recipe.realTimeIdle;
        p.table.enables[5][1] = 1;
        p.table.enables[3][2] = 0;
        p.CreateControls();
        p.OnInitDialog();
        for (int row = 1; row <= 20; ++row)
            for (int level = 0; level < 4; ++level)
                ASSERT_EQ(p.unit(row, level)->text(), unitText);
        EXPECT_EQ(p.rowLabel(1)->text(), " Ch1   4");
        EXPECT_EQ(p.rowLabel(20)->text(), " Ch20 200");
        EXPECT_FALSE(p.rowLabel(5)->isEnabled());
        EXPECT_EQ(p.rowLabel(21)->text(), "Ratio1");
        EXPECT_EQ(p.rowLabel(22)->text(), "Ratio2");
        EXPECT_TRUE(p.rowLabel(22)->isEnabled()) << "the ratio labels keep their state";
        const int shown = shownValueSet(vs);
        EXPECT_EQ(p.edit(3, 2)->text(), FormatThreshold(recipe.realTimeIdle.values[3][shown][2]));
        EXPECT_FALSE(p.edit(3, 2)->isEnabled());
        EXPECT_TRUE(p.check(3, 2)->isEnabled());
        EXPECT_FALSE(p.check(3, 2)->isChecked());
        EXPECT_FALSE(p.check(5, 1)->isEnabled());
        EXPECT_TRUE(p.check(5, 1)->isChecked());
        EXPECT_FALSE(p.edit(5, 1)->isEnabled());
        EXPECT_FALSE(p.check(22, 0)->isEnabled());
    }
}

TEST_F(ThresholdSheetTest, OkReadsTheTickedEditsOfTheShownValueSet)
{
    recipe.realTimeIdle.values[2][1][0] = 1.2345e-5f;
    recipe.realTimeIdle.enables[2][0] = 1;
    recipe.realTimeIdle.enables[4][1] = 1;
    recipe.realTimeIdle.enables[20][3] = 1;
    recipe.realTimeIdle.enables[22][3] = 1;
    recipe.realTimeIdle.enables[9][0] = 0;
    recipe.realTimeIdle.enables[7][0] = recipe.realTimeIdle.enables[7][1] = 1;
    recipe.realTimeIdle.enables[7][2] = recipe.realTimeIdle.enables[7][3] = 1;
    recipe.realTimeIdle.enables[12][2] = 1;
    ThresholdSheetHandover h = handover();
    h.rowOn[12] = 0;
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      RealTimeThresholdPage& p = page(s, 0);
                      p.edit(4, 1)->setText("abc");
                      p.edit(9, 0)->setText("5e-5"); // unticked
                      p.edit(20, 3)->setText("7.5e-6");
                      p.edit(22, 3)->setText("2.5");
                      p.edit(7, 0)->setText("5");
                      p.edit(7, 1)->setText("1");
                      p.edit(7, 2)->setText("0");
                      p.edit(7, 3)->setText("-1");
                      p.edit(12, 2)->setText("3e-3"); // row off, still read
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    const ThresholdTable& t = h.realTimeIdle;
    EXPECT_EQ(t.values[2][1][0], 1.23e-5f);
    EXPECT_EQ(t.values[4][1][1], 0.0f);
    EXPECT_EQ(t.values[9][1][0], before.realTimeIdle.values[9][1][0]);
    EXPECT_EQ(t.values[20][1][3], 7.5e-6f);
    EXPECT_EQ(t.values[22][1][3], 2.5f);
    EXPECT_EQ(t.values[7][1][0], 5.0f);
    EXPECT_EQ(t.values[7][1][1], 1.0f);
    EXPECT_EQ(t.values[7][1][2], 0.0f);
    EXPECT_EQ(t.values[7][1][3], -1.0f);
    EXPECT_EQ(t.values[12][1][2], 3e-3f);
    for (int row = 0; row < kThresholdRows; ++row)
        for (int vs : {0, 2})
            EXPECT_EQ(std::memcmp(t.values[row][vs], before.realTimeIdle.values[row][vs], sizeof(float) * 4), 0);
    EXPECT_EQ(std::memcmp(t.values[0], before.realTimeIdle.values[0], sizeof t.values[0]), 0);
    EXPECT_EQ(std::memcmp(t.enables, before.realTimeIdle.enables, sizeof t.enables), 0);
    // The Process page was never shown: it comes back as it came.
    EXPECT_EQ(bytesOf(h.realTimeProcess), bytesOf(before.realTimeProcess));
    EXPECT_EQ(h.judgmentCount, before.judgmentCount);
    EXPECT_EQ(h.keepOutput, before.keepOutput);
    EXPECT_EQ(bytesOf(h.endOfStepAve), bytesOf(before.endOfStepAve));
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(ThresholdSheetTest, InvalidCountsKeepTheTabAndTheSheet)
{
    ThresholdSheetHandover h = handover();
    h.judgmentCount[0] = 0;
    const ThresholdSheetHandover before = h;
    const int result = run(h, [&](CPropertySheetPresErrSet& s) {
        RealTimeThresholdPage& idle = page(s, 0);
        idle.edit(1, 1)->setText("1e-3");
        s.OnOK();
        EXPECT_EQ(texts(), QStringList{"Enter an integer between 1 and 100."});
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.focusWidget(), idle.judgmentEdit());
        QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(1).center());
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(s.tabBar()->currentIndex(), 0);
        EXPECT_FALSE(page(s, 1).created());
        QTest::keyClick(s.tabBar(), Qt::Key_Right);
        EXPECT_EQ(s.tabBar()->currentIndex(), 0);
        idle.judgmentEdit()->setText("abc");
        QTest::mouseClick(s.okButton(), Qt::LeftButton);
        EXPECT_EQ(texts().size(), 4);
        EXPECT_EQ(texts().last(), "Enter an integer.");
        EXPECT_EQ(recorder.calls().back().type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(handoverBytes(h), handoverBytes(before));
}

TEST_F(ThresholdSheetTest, ANeverShownPageIsNeverTested)
{
    ThresholdSheetHandover h = handover();
    h.judgmentCount[1] = 0;
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h, [&](CPropertySheetPresErrSet& s) { QTest::keyClick(&s, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(bytesOf(h.realTimeProcess), bytesOf(before.realTimeProcess));
    EXPECT_EQ(h.judgmentCount[1], 0);
    EXPECT_EQ(h.keepOutput[1], before.keepOutput[1]);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(ThresholdSheetTest, BothShownPagesAreReadAndTheirOptionsComeBack)
{
    recipe.realTimeProcess.enables[20][0] = 1;
    ThresholdSheetHandover h = handover();
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      page(s, 0).judgmentEdit()->setText("9");
                      page(s, 0).keepOutputCheck()->setChecked(false);
                      QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(1).center());
                      ASSERT_EQ(s.GetActiveIndex(), 1);
                      RealTimeThresholdPage& process = page(s, 1);
                      process.edit(20, 0)->setText("4.5e-4");
                      process.judgmentEdit()->setText("100");
                      process.keepOutputCheck()->setChecked(true);
                      s.OnOK();
                  }),
              IDOK);
    EXPECT_EQ(h.judgmentCount[0], 9);
    EXPECT_EQ(h.keepOutput[0], 0);
    EXPECT_EQ(h.judgmentCount[1], 100);
    EXPECT_EQ(h.keepOutput[1], 1);
    EXPECT_EQ(h.realTimeProcess.values[20][1][0], 4.5e-4f);
    EXPECT_EQ(h.judgmentCount[2], 1);
}

TEST_F(ThresholdSheetTest, ClicksStoreEnablesAtOnceForAllValueSets)
{
    recipe.realTimeIdle.enables[3][0] = 0;
    recipe.realTimeIdle.enables[21][2] = 1;
    ThresholdSheetHandover h = handover();
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      RealTimeThresholdPage& p = page(s, 0);
                      click(p.check(3, 0));
                      EXPECT_EQ(p.table.enables[3][0], 1);
                      EXPECT_TRUE(p.edit(3, 0)->isEnabled());
                      p.edit(3, 0)->setText("6e-6");
                      click(p.check(21, 2));
                      EXPECT_EQ(p.table.enables[21][2], 0);
                      EXPECT_FALSE(p.edit(21, 2)->isEnabled());
                      p.edit(21, 2)->setText("8"); // unticked: kept
                      EXPECT_FALSE(s.applyButton()->isEnabled());
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(h.realTimeIdle.enables[3][0], 1);
    EXPECT_EQ(h.realTimeIdle.values[3][1][0], 6e-6f);
    EXPECT_EQ(h.realTimeIdle.enables[21][2], 0);
    EXPECT_EQ(h.realTimeIdle.values[21][1][2], before.realTimeIdle.values[21][1][2]);
}

TEST_F(ThresholdSheetTest, ReadOnlyShowsAndStillStoresTheShownValues)
{
    recipe.realTimeProcess.enables[6][1] = 1;
    recipe.realTimeProcess.values[6][1][1] = 1.2345e-5f;
    recipe.realTimeProcess.enables[8][0] = 0;
    ThresholdSheetHandover h = handover();
    h.readOnly = true;
    h.rowOn[2] = 0;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      ASSERT_TRUE(s.SetActivePage(1));
                      RealTimeThresholdPage& p = page(s, 1);
                      EXPECT_TRUE(p.judgmentEdit()->isReadOnly());
                      EXPECT_FALSE(p.keepOutputCheck()->isEnabled());
                      for (int row = 1; row <= 22; ++row)
                          for (int level = 0; level < 4; ++level) {
                              const bool enabled = recipe.realTimeProcess.enables[row][level] != 0;
                              ASSERT_FALSE(p.check(row, level)->isEnabled());
                              ASSERT_EQ(p.check(row, level)->isChecked(), enabled);
                              ASSERT_EQ(p.edit(row, level)->isEnabled(), enabled && row != 2) << row << level;
                              ASSERT_TRUE(p.edit(row, level)->isReadOnly());
                          }
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(h.realTimeProcess.values[6][1][1], 1.23e-5f);
}

TEST_F(ThresholdSheetTest, NothingComesBackWithoutOk)
{
    for (int way = 0; way < 3; ++way) {
        RecipeRecord r = recipe;
        const QByteArray before = recipeRecordBytes(r);
        ThresholdSheetHandover h = handover();
        const QByteArray handed = handoverBytes(h);
        const int result = run(h, [&](CPropertySheetPresErrSet& s) {
            click(page(s, 0).check(1, 0));
            page(s, 0).edit(2, 1)->setText("1");
            s.SetActivePage(1);
            click(page(s, 1).check(20, 3));
            page(s, 1).judgmentEdit()->setText("50");
            s.SetActivePage(0);
            changeEveryPage(s);
            closeWithoutOk(s, way);
        });
        EXPECT_EQ(result, IDCANCEL) << way;
        EXPECT_EQ(handoverBytes(h), handed) << way;
        if (result == IDOK)
            takeBack(r, h);
        EXPECT_EQ(recipeRecordBytes(r), before) << way;
    }
}

// The end-of-step id runs as the template lists them; the Error columns
// break theirs at Ch19 (check), Ch9 (edit) and Ch1/Ch2 ("%").
int templateErrorCheck(int n)
{
    return n <= 18 ? 2015 + n : 2038 + (n - 19);
}
int templateErrorEdit(int n)
{
    return n <= 8 ? 2043 + n : n == 9 ? 2053 : 2055 + (n - 10);
}
int templateErrorPercent(int n)
{
    return n == 1 ? 2087 : n == 2 ? 2086 : 2088 + (n - 3);
}
int templateRowTop(int row)
{
    return row <= 20 ? 48 + 12 * (row - 1) : row == 21 ? 324 : 337;
}
QString id(int n)
{
    return QStringLiteral("id_%1").arg(n);
}

TEST_F(ThresholdSheetTest, EndOfStepPagesCarryTheirIdsAtTheTemplatePlaces)
{
    CPropertyPagePresErrSet3 max;
    CPropertyPagePresErrSet4 min;
    CPropertyPagePresErrSet5 ave;
    const std::tuple<EndOfStepThresholdPage*, int, const char*> kinds[] = {
        {&max, 365, "End of Step (MAX)"}, {&min, 362, "End of Step (MIN)"}, {&ave, 366, "End of Step (AVE)"}};
    for (auto [page, templateId, caption] : kinds) {
        EndOfStepThresholdPage& p = *page;
        EXPECT_EQ(p.templateId(), templateId);
        EXPECT_EQ(p.caption(), caption);
        p.CreateControls();
        EXPECT_EQ(p.size(), dlu(466, 413));
        std::set<QString> checks, edits, percents;
        for (int row = 1; row <= 22; ++row) {
            const int y = templateRowTop(row);
            for (int level = 0; level < 2; ++level) {
                checks.insert(p.check(row, level)->objectName());
                edits.insert(p.edit(row, level)->objectName());
                ASSERT_EQ(p.check(row, level)->geometry(), dluRect(level == 0 ? 66 : 162, y, 12, 12)) << row;
                ASSERT_EQ(p.edit(row, level)->geometry(), dluRect(level == 0 ? 78 : 174, y, 48, 12)) << row;
                ASSERT_TRUE(p.edit(row, level)->hasFrame());
                if (row <= 20) {
                    QLabel* percent = p.percent(row, level);
                    percents.insert(percent->objectName());
                    ASSERT_EQ(percent->text(), "%");
                    ASSERT_EQ(percent->geometry().x(), dluX(level == 0 ? 132 : 228));
                    ASSERT_EQ(percent->geometry().width(), dluX(12));
                } else {
                    EXPECT_EQ(p.percent(row, level), nullptr);
                }
            }
            EXPECT_EQ(p.rowLabel(row)->geometry().x(), dluX(24));
            EXPECT_EQ(p.rowLabel(row)->geometry().width(), dluX(row <= 20 ? 36 : 24));
        }
        EXPECT_EQ(checks.size(), size_t(44));
        EXPECT_EQ(edits.size(), size_t(44));
        EXPECT_EQ(percents.size(), size_t(40));
        std::set<QString> all = checks;
        all.insert(edits.begin(), edits.end());
        all.insert(percents.begin(), percents.end());
        EXPECT_EQ(all.size(), size_t(128)) << "no id used twice";
        const int firstLabels[] = {1046, 1049, 1053, 1057, 1061};
        for (int n = 1; n <= 20; ++n) {
            EXPECT_EQ(p.rowLabel(n)->objectName(), id(n <= 5 ? firstLabels[n - 1] : 1089 + 4 * (n - 6)));
            EXPECT_EQ(p.check(n, 0)->objectName(), id(1975 + n));
            EXPECT_EQ(p.edit(n, 0)->objectName(), id(1995 + n));
            EXPECT_EQ(p.percent(n, 0)->objectName(), id(2065 + n));
            EXPECT_EQ(p.check(n, 1)->objectName(), id(templateErrorCheck(n)));
            EXPECT_EQ(p.edit(n, 1)->objectName(), id(templateErrorEdit(n)));
            EXPECT_EQ(p.percent(n, 1)->objectName(), id(templateErrorPercent(n)));
        }
        EXPECT_EQ(p.check(20, 1)->objectName(), "id_2039");
        EXPECT_EQ(p.check(19, 1)->objectName(), "id_2038");
        EXPECT_EQ(p.edit(9, 1)->objectName(), "id_2053");
        EXPECT_EQ(p.edit(10, 1)->objectName(), "id_2055");
        EXPECT_EQ(p.percent(1, 1)->objectName(), "id_2087");
        EXPECT_EQ(p.percent(2, 1)->objectName(), "id_2086");
        const int ratioIds[2][5] = {{2106, 2108, 2110, 2112, 2114}, {2107, 2109, 2111, 2113, 2115}};
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(p.rowLabel(21 + r)->objectName(), id(ratioIds[r][0]));
            EXPECT_EQ(p.rowLabel(21 + r)->text(), r == 0 ? "Ratio1" : "Ratio2");
            EXPECT_EQ(p.check(21 + r, 0)->objectName(), id(ratioIds[r][1]));
            EXPECT_EQ(p.edit(21 + r, 0)->objectName(), id(ratioIds[r][2]));
            EXPECT_EQ(p.check(21 + r, 1)->objectName(), id(ratioIds[r][3]));
            EXPECT_EQ(p.edit(21 + r, 1)->objectName(), id(ratioIds[r][4]));
        }
        EXPECT_EQ(p.edit(20, 0)->geometry().y(), dluY(276));
        EXPECT_EQ(p.edit(21, 1)->geometry().y(), dluY(324));
        EXPECT_EQ(p.edit(22, 0)->geometry().y(), dluY(337));
        const std::tuple<int, const char*, int> heads[] = {{1974, "Warning", 66},
                                                           {1975, "Error", 168},
                                                           {1853, "Partial Pressure Alarm Setting", 12},
                                                           {2052, "Partial Pressure Ratio Alarm Setting", 12},
                                                           {2054, "Judgment counts", 108}};
        for (auto [n, text, x] : heads) {
            auto* label = p.findChild<QLabel*>(id(n));
            ASSERT_NE(label, nullptr) << n;
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(label->geometry().x(), dluX(x)) << n;
        }
        EXPECT_EQ(p.findChild<QLabel*>("id_1974")->geometry().y(), dluY(18));
        EXPECT_EQ(p.findChild<QLabel*>("id_2052")->geometry().y(), dluY(306));
        EXPECT_EQ(p.keepOutputCheck()->objectName(), "id_1251");
        EXPECT_EQ(p.keepOutputCheck()->text(), "Keep output");
        EXPECT_EQ(p.keepOutputCheck()->geometry().topLeft(), QPoint(dluX(12), dluY(366)));
        EXPECT_EQ(p.keepOutputCheck()->geometry().width(), dluX(78));
        EXPECT_EQ(p.judgmentEdit()->objectName(), "id_1307");
        EXPECT_EQ(p.judgmentEdit()->geometry().topLeft(), QPoint(dluX(174), dluY(366)));
        EXPECT_EQ(p.rowLabel(11)->text(), "Ch11");
        EXPECT_EQ(p.rowLabel(3)->text(), "Ch11") << "the template's text until the page fills it";
    }
}

TEST_F(ThresholdSheetTest, EndOfStepLabelsTextsAndStates)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (int vs : {0, 1, 2, 9}) {
        const int shown = shownValueSet(vs);
        CPropertyPagePresErrSet4 p;
        p.valueSet = vs;
        p.mass[1] = 18;
        p.mass[20] = 200;
        p.rowOn.fill(1);
        p.rowOn[5] = 0;
        p.rowOn[22] = 0;
        p.table = recipe.endOfStepMin;
        p.table.values[6][shown][0] = 12.34f;
        p.table.values[6][(shown + 1) % 3][0] = 99.0f;
        p.table.values[7][shown][1] = 0.04f;
        p.table.values[8][shown][0] = -inf;
        p.table.values[8][shown][1] = std::numeric_limits<float>::quiet_NaN();
        p.table.values[9][shown][1] = -150.0f;
        p.table.enables[5][0] = 0;
        p.table.enables[5][1] = 1;
        p.table.enables[3][1] = 1;
        p.table.enables[22][0] = 1;
        p.table.enables[21][1] = 1;
        p.judgmentCount = 7;
        p.keepOutput = 1;
        p.CreateControls();
        p.OnInitDialog();
        EXPECT_EQ(p.rowLabel(1)->text(), " Ch1  18");
        EXPECT_EQ(p.rowLabel(20)->text(), " Ch20 200");
        EXPECT_EQ(p.rowLabel(2)->text(), " Ch2   0");
        EXPECT_FALSE(p.rowLabel(5)->isEnabled());
        EXPECT_TRUE(p.rowLabel(4)->isEnabled());
        EXPECT_EQ(p.rowLabel(21)->text(), "Ratio1");
        EXPECT_EQ(p.rowLabel(22)->text(), "Ratio2");
        EXPECT_TRUE(p.rowLabel(22)->isEnabled()) << "an off ratio row keeps its label enabled";
        EXPECT_EQ(p.edit(6, 0)->text(), "12.3") << vs;
        EXPECT_EQ(p.edit(7, 1)->text(), "0.0");
        EXPECT_EQ(p.edit(8, 0)->text(), "-340282346638528859811704183484516925440.0");
        EXPECT_EQ(p.edit(8, 1)->text(), "0.0");
        EXPECT_EQ(p.edit(9, 1)->text(), "-150.0");
        // Off Ch5: label, boxes and edits disabled, the stored enables shown.
        EXPECT_FALSE(p.check(5, 0)->isEnabled());
        EXPECT_FALSE(p.check(5, 0)->isChecked());
        EXPECT_FALSE(p.check(5, 1)->isEnabled());
        EXPECT_TRUE(p.check(5, 1)->isChecked());
        EXPECT_FALSE(p.edit(5, 1)->isEnabled());
        // On Ch3: Warning unticked (edit off, box on), Error ticked.
        EXPECT_TRUE(p.check(3, 0)->isEnabled());
        EXPECT_FALSE(p.check(3, 0)->isChecked());
        EXPECT_FALSE(p.edit(3, 0)->isEnabled());
        EXPECT_TRUE(p.check(3, 1)->isChecked());
        EXPECT_TRUE(p.edit(3, 1)->isEnabled());
        EXPECT_FALSE(p.edit(3, 1)->isReadOnly());
        // Off Ratio2 with a stored enable; on Ratio1.
        EXPECT_FALSE(p.check(22, 0)->isEnabled());
        EXPECT_TRUE(p.check(22, 0)->isChecked());
        EXPECT_FALSE(p.edit(22, 0)->isEnabled());
        EXPECT_TRUE(p.check(21, 1)->isEnabled());
        EXPECT_TRUE(p.edit(21, 1)->isEnabled());
        EXPECT_EQ(p.judgmentEdit()->text(), "7");
        EXPECT_FALSE(p.judgmentEdit()->isReadOnly());
        EXPECT_TRUE(p.keepOutputCheck()->isChecked());
        EXPECT_TRUE(p.keepOutputCheck()->isEnabled());
    }
}

TEST_F(ThresholdSheetTest, OkRoundsAShownEndOfStepPageAndKeepsANeverShownOneExactly)
{
    recipe.endOfStepMax.values[4][1][0] = 12.34f;
    recipe.endOfStepMax.enables[4][0] = 1;
    recipe.endOfStepMax.values[5][1][1] = 0.04f;
    recipe.endOfStepMax.enables[5][1] = 1;
    recipe.endOfStepMax.enables[21][0] = 1;
    recipe.endOfStepMax.values[21][1][0] = 1e-3f;
    recipe.endOfStepMin.values[4][1][0] = 12.34f;
    recipe.endOfStepMin.enables[4][0] = 1;
    recipe.realTimeIdle = {};
    ThresholdSheetHandover h = handover();
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      clickTab(s, 2);
                      ASSERT_EQ(s.GetActiveIndex(), 2);
                      EndOfStepThresholdPage& p = endPage(s, 2);
                      EXPECT_EQ(p.edit(4, 0)->text(), "12.3");
                      p.edit(6, 0)->setText("77"); // unticked: kept
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    const EndOfStepThresholdTable& t = h.endOfStepMax;
    EXPECT_EQ(t.values[4][1][0], 12.3f);
    EXPECT_EQ(t.values[5][1][1], 0.0f);
    EXPECT_EQ(t.values[21][1][0], 0.0f);
    EXPECT_EQ(t.values[6][1][0], before.endOfStepMax.values[6][1][0]);
    for (int row = 0; row < kThresholdRows; ++row) {
        for (int vs : {0, 2})
            EXPECT_EQ(bytesOf(t.values[row][vs]), bytesOf(before.endOfStepMax.values[row][vs])) << row;
        EXPECT_EQ(t.values[row][1][2], before.endOfStepMax.values[row][1][2]) << "the spare level, row " << row;
        if (row != 4 && row != 5 && row != 21) {
            EXPECT_EQ(bytesOf(t.values[row][1]), bytesOf(before.endOfStepMax.values[row][1])) << row;
        }
    }
    EXPECT_EQ(bytesOf(t.enables), bytesOf(before.endOfStepMax.enables));
    EXPECT_EQ(h.endOfStepMin.values[4][1][0], 12.34f);
    EXPECT_EQ(bytesOf(h.endOfStepMin), bytesOf(before.endOfStepMin));
    EXPECT_EQ(bytesOf(h.endOfStepAve), bytesOf(before.endOfStepAve));
    EXPECT_EQ(bytesOf(h.realTimeProcess), bytesOf(before.realTimeProcess));
    EXPECT_EQ(h.judgmentCount, before.judgmentCount);
    EXPECT_EQ(h.keepOutput, before.keepOutput);
}

TEST_F(ThresholdSheetTest, ChecksStoreTheEnableAtOnceAndTheEditKeepsItsText)
{
    recipe.endOfStepMin.enables[2][1] = 1;
    recipe.endOfStepMin.values[2][1][1] = 4.5f;
    ThresholdSheetHandover h = handover();
    h.rowOn[3] = 0;
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      clickTab(s, 3);
                      EndOfStepThresholdPage& p = endPage(s, 3);
                      click(p.check(2, 1));
                      EXPECT_EQ(p.table.enables[2][1], 0);
                      EXPECT_FALSE(p.edit(2, 1)->isEnabled());
                      EXPECT_EQ(p.edit(2, 1)->text(), "4.5");
                      click(p.check(2, 1));
                      EXPECT_EQ(p.table.enables[2][1], 1);
                      EXPECT_TRUE(p.edit(2, 1)->isEnabled());
                      EXPECT_EQ(p.edit(2, 1)->text(), "4.5");
                      click(p.check(2, 1));
                      p.edit(2, 1)->setText("60"); // typed, then left unticked
                      click(p.check(3, 0)); // an off row's box takes no click
                      EXPECT_EQ(p.table.enables[3][0], 0);
                      click(p.check(1, 0));
                      p.edit(1, 0)->setText("8.25xyz");
                      EXPECT_FALSE(s.applyButton()->isEnabled());
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    const EndOfStepThresholdTable& t = h.endOfStepMin;
    EXPECT_EQ(t.enables[2][1], 0);
    EXPECT_EQ(t.values[2][1][1], 4.5f);
    EXPECT_EQ(t.enables[3][0], 0);
    EXPECT_EQ(t.enables[1][0], 1);
    EXPECT_EQ(t.values[1][1][0], 8.25f);
    // The enable is one for all three value sets; the others' values stay.
    EXPECT_EQ(t.values[1][0][0], before.endOfStepMin.values[1][0][0]);
    EXPECT_EQ(t.values[1][2][0], before.endOfStepMin.values[1][2][0]);
}

TEST_F(ThresholdSheetTest, InvalidCountsOnAnEndOfStepPageKeepItsTabAndTheSheet)
{
    ThresholdSheetHandover h = handover();
    h.judgmentCount[2] = 0;
    const ThresholdSheetHandover before = h;
    const int result = run(h, [&](CPropertySheetPresErrSet& s) {
        clickTab(s, 2);
        ASSERT_EQ(s.GetActiveIndex(), 2);
        EndOfStepThresholdPage& max = endPage(s, 2);
        EXPECT_EQ(max.judgmentEdit()->text(), "0");
        click(max.check(1, 0));
        clickTab(s, 3);
        EXPECT_EQ(texts(), QStringList{"Enter an integer between 1 and 100."});
        EXPECT_EQ(s.GetActiveIndex(), 2);
        EXPECT_EQ(s.tabBar()->currentIndex(), 2);
        EXPECT_FALSE(s.GetPage(3)->created());
        EXPECT_EQ(s.focusWidget(), max.judgmentEdit());
        EXPECT_EQ(max.judgmentEdit()->selectedText(), "0");
        QTest::keyClick(&s, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(&s, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(s.tabBar(), Qt::Key_Left);
        EXPECT_EQ(s.GetActiveIndex(), 2);
        EXPECT_EQ(texts().size(), 4);
        QTest::mouseClick(s.okButton(), Qt::LeftButton);
        EXPECT_EQ(texts().size(), 5);
        EXPECT_EQ(texts().last(), "Enter an integer between 1 and 100.");
        EXPECT_TRUE(s.isVisible());
        for (const char* text : {"abc", "1.5", ""}) {
            max.judgmentEdit()->setText(QString::fromLatin1(text));
            QTest::mouseClick(s.okButton(), Qt::LeftButton);
            EXPECT_EQ(texts().last(), "Enter an integer.") << text;
            EXPECT_TRUE(s.isVisible());
        }
        max.judgmentEdit()->setText("101");
        clickTab(s, 4);
        EXPECT_EQ(texts().last(), "Enter an integer between 1 and 100.");
        EXPECT_EQ(recorder.calls().back().type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(handoverBytes(h), handoverBytes(before));
}

TEST_F(ThresholdSheetTest, CountsOfNeverShownEndOfStepPagesAreNeverTested)
{
    ThresholdSheetHandover h = handover();
    h.judgmentCount[3] = 0;
    h.judgmentCount[4] = 0;
    h.endOfStepAve.enables[7][1] = 1;
    h.endOfStepAve.values[7][1][1] = 12.34f;
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      clickTab(s, 2);
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(bytesOf(h.endOfStepMin), bytesOf(before.endOfStepMin));
    EXPECT_EQ(bytesOf(h.endOfStepAve), bytesOf(before.endOfStepAve));
    EXPECT_EQ(h.judgmentCount[3], 0);
    EXPECT_EQ(h.judgmentCount[4], 0);
    EXPECT_EQ(h.keepOutput, before.keepOutput);
}

TEST_F(ThresholdSheetTest, ReadOnlyEndOfStepPagesShowChangeTabsAndStillStore)
{
    for (int r = 1; r < kThresholdRows; ++r)
        for (int l = 0; l < 2; ++l)
            recipe.endOfStepMax.enables[r][l] = (r + l) % 2;
    recipe.endOfStepMax.enables[6][0] = 1;
    recipe.endOfStepMax.values[6][1][0] = 12.34f;
    ThresholdSheetHandover h = handover();
    h.readOnly = true;
    h.rowOn[2] = 0;
    h.rowOn[21] = 0;
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      clickTab(s, 2);
                      ASSERT_EQ(s.GetActiveIndex(), 2);
                      EndOfStepThresholdPage& p = endPage(s, 2);
                      EXPECT_TRUE(p.judgmentEdit()->isReadOnly());
                      EXPECT_TRUE(p.judgmentEdit()->isEnabled());
                      EXPECT_FALSE(p.keepOutputCheck()->isEnabled());
                      for (int row = 1; row <= 22; ++row)
                          for (int level = 0; level < 2; ++level) {
                              const bool enabled = p.table.enables[row][level] != 0;
                              const bool on = row != 2 && row != 21;
                              ASSERT_FALSE(p.check(row, level)->isEnabled());
                              ASSERT_EQ(p.check(row, level)->isChecked(), enabled);
                              ASSERT_EQ(p.edit(row, level)->isEnabled(), enabled && on) << row << level;
                              ASSERT_TRUE(p.edit(row, level)->isReadOnly());
                          }
                      click(p.check(1, 0));
                      EXPECT_EQ(p.table.enables[1][0], before.endOfStepMax.enables[1][0]);
                      clickTab(s, 4);
                      EXPECT_EQ(s.GetActiveIndex(), 4);
                      clickTab(s, 2);
                      EXPECT_EQ(s.GetActiveIndex(), 2);
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(h.endOfStepMax.values[6][1][0], 12.3f);
    EXPECT_EQ(bytesOf(h.endOfStepMax.enables), bytesOf(before.endOfStepMax.enables));
    EXPECT_EQ(h.judgmentCount, before.judgmentCount);
    EXPECT_EQ(h.keepOutput, before.keepOutput);
}

TEST_F(ThresholdSheetTest, Ch20WarningAndRatio2ErrorStoreExactlyThoseTwoElements)
{
    recipe.realTimeIdle = {}; // nothing ticked on the start page: nothing of it is rewritten
    for (int vs : {0, 1, 2}) {
        ThresholdSheetHandover h = handover();
        h.valueSet = vs;
        ThresholdSheetHandover expected = h;
        expected.endOfStepAve.enables[20][0] = 1;
        expected.endOfStepAve.values[20][vs][0] = 15.5f;
        expected.endOfStepAve.enables[22][1] = 1;
        expected.endOfStepAve.values[22][vs][1] = -3.0f;
        ASSERT_EQ(run(h,
                      [&](CPropertySheetPresErrSet& s) {
                          clickTab(s, 4);
                          EndOfStepThresholdPage& p = endPage(s, 4);
                          click(p.check(20, 0));
                          p.edit(20, 0)->setText("15.5");
                          click(p.check(22, 1));
                          p.edit(22, 1)->setText("-3");
                          QTest::mouseClick(s.okButton(), Qt::LeftButton);
                      }),
                  IDOK);
        EXPECT_EQ(handoverBytes(h), handoverBytes(expected)) << vs;
    }
}

// One change on each of the five pages: a tick with a typed value, an option.
void changeEveryPage(CPropertySheetPresErrSet& s)
{
    auto& idle = *static_cast<RealTimeThresholdPage*>(s.GetPage(0));
    click(idle.check(3, 0));
    idle.edit(3, 0)->setText("6e-6");
    s.SetActivePage(1);
    auto& process = *static_cast<RealTimeThresholdPage*>(s.GetPage(1));
    process.judgmentEdit()->setText("11");
    for (int i = 2; i <= 4; ++i) {
        clickTab(s, i);
        auto& p = *static_cast<EndOfStepThresholdPage*>(s.GetPage(i));
        click(p.check(i, 0));
        p.edit(i, 0)->setText(QString::number(i * 10));
        p.judgmentEdit()->setText(QString::number(20 + i));
        p.keepOutputCheck()->setChecked(!p.keepOutputCheck()->isChecked());
    }
}

TEST_F(ThresholdSheetTest, OkTakesTheChangesOfAllFivePages)
{
    recipe.realTimeIdle = {};
    ThresholdSheetHandover h = handover();
    const ThresholdSheetHandover before = h;
    ASSERT_EQ(run(h,
                  [&](CPropertySheetPresErrSet& s) {
                      changeEveryPage(s);
                      QTest::mouseClick(s.okButton(), Qt::LeftButton);
                  }),
              IDOK);
    EXPECT_EQ(h.realTimeIdle.enables[3][0], 1);
    EXPECT_EQ(h.realTimeIdle.values[3][1][0], 6e-6f);
    EXPECT_EQ(h.judgmentCount[1], 11);
    for (int i = 2; i <= 4; ++i) {
        const EndOfStepThresholdTable& t = endOfStepTable(h, i);
        EXPECT_EQ(t.enables[i][0], 1) << i;
        EXPECT_EQ(t.values[i][1][0], float(i * 10)) << i;
        EXPECT_EQ(h.judgmentCount[size_t(i)], 20 + i);
        EXPECT_EQ(h.keepOutput[size_t(i)], before.keepOutput[size_t(i)] ? 0 : 1);
    }
}

TEST_F(ThresholdSheetTest, Screenshot)
{
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    ThresholdSheetHandover h = handover();
    h.rowOn[5] = 0;
    run(h, [&](CPropertySheetPresErrSet& s) {
        EXPECT_TRUE(s.grab().save(dir + "/threshold_sheet_idle.png"));
        s.SetActivePage(1);
        EXPECT_TRUE(s.grab().save(dir + "/threshold_sheet_process.png"));
        s.SetActivePage(2);
        EXPECT_TRUE(s.grab().save(dir + "/threshold_sheet_max.png"));
        s.reject();
    });
}

} // namespace
