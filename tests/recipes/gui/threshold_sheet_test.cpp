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
#include <set>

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
        EXPECT_EQ(s.tabBar()->count(), 2);
        EXPECT_EQ(s.tabBar()->tabText(0), "Real Time (Idle)");
        EXPECT_EQ(s.tabBar()->tabText(1), "Real Time (Process)");
        EXPECT_EQ(page(s, 0).templateId(), 364);
        EXPECT_EQ(page(s, 1).templateId(), 363);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_TRUE(page(s, 0).created());
        EXPECT_FALSE(page(s, 1).created());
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
            if (way == 0)
                QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&s, Qt::Key_Escape);
            else
                s.close();
        });
        EXPECT_EQ(result, IDCANCEL) << way;
        EXPECT_EQ(handoverBytes(h), handed) << way;
        if (result == IDOK)
            takeBack(r, h);
        EXPECT_EQ(recipeRecordBytes(r), before) << way;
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
        s.reject();
    });
}

} // namespace
