// The analyser protection dialog and its command: what it shows, what OK
// reads back (the cells as the threshold cells are read), the reset question,
// the copy to the other sensors, and the warning window's texts and size.
#include "measure/run_control_rig.h"

#include "calibration/gui/dlg_ana_pipe_protect.h"
#include "calibration/gui/dlg_ana_pipe_protect_msg.h"
#include "calibration/gui/document_calibration_commands.h"
#include "calibration/maintenance_command_ids.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/message_service.h"
#include "platform/gui/my_list_ctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

class ProtectionDialogTest : public ::testing::Test, public RunControlRig
{
protected:
    ProtectionDialogTest()
    {
        app.gasNames.setDefaultNames();
        app.gasNames.setName(28, "N2    ");
        doc->protection[0] = {28, 1e-8f, 2e-9f, 3e-7f, 4e-7f};
        doc->protection[1] = {44, 0, 5e-10f, 0, 1.5e-8f};
        doc->recipeNo = 7;
        doc->measureMode = MeasureScan;
        app.SensorConnected[kSensor] = 1;
        app.SensorDocument[kSensor] = doc.get();
    }

    // Runs 32883 with `script` acting on the open dialog.
    int run(const std::function<int(CDlgAnaPipeProtect&)>& script)
    {
        DocumentCalibrationCommands commands(*doc, nullptr);
        commands.runProtectionDialog = [&](QDialog& d) { return script(static_cast<CDlgAnaPipeProtect&>(d)); };
        return commands.onCommand(ID_ANALYSER_PROTECTION) ? 1 : 0;
    }
    static QString cell(CDlgAnaPipeProtect& d, int row, int column)
    {
        return d.list()->topLevelItem(row)->text(column);
    }
    static void type(CDlgAnaPipeProtect& d, int row, int column, const QString& text)
    {
        d.list()->topLevelItem(row)->setText(column, text);
    }

    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
};

TEST_F(ProtectionDialogTest, TheDialogShowsTheTableOfItsSensor)
{
    QString caption;
    std::vector<QString> rows;
    run([&](CDlgAnaPipeProtect& d) {
        caption = d.windowTitle();
        EXPECT_EQ(d.list()->topLevelItemCount(), 20);
        for (int j = 0; j < 20; ++j)
            EXPECT_EQ(cell(d, j, 0), QString::number(j + 1));
        for (int c = 1; c < 7; ++c)
            rows.push_back(cell(d, 0, c));
        EXPECT_EQ(cell(d, 19, 1), "0");
        EXPECT_EQ(cell(d, 19, 3), "0.00E+00");
        EXPECT_TRUE(d.box(1622)->isChecked());
        EXPECT_FALSE(d.box(1623)->isChecked());
        EXPECT_FALSE(d.box(1624)->isChecked());
        EXPECT_EQ(d.box(1621)->text(), "Off  is effective");
        EXPECT_EQ(d.box(1624)->text(), "Other sensors also chenged (only same recipe)");
        EXPECT_EQ(d.list()->mode, 1);
        EXPECT_TRUE(d.list()->isHeaderHidden());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(caption, QStringLiteral("Analyser Protection Function  Sensor%1").arg(kSensor));
    EXPECT_EQ(rows, (std::vector<QString>{"28", "N2    ", "1.00E-08", "2.00E-09", "3.00E-07", "4.00E-07"}));
}

TEST_F(ProtectionDialogTest, OkReadsTheCellsAsThresholdCellsAreRead)
{
    struct Case
    {
        const char* mass;
        const char* fc;
        qint32 wantMass;
        float wantFc;
    };
    const Case cases[] = {
        {"40", "abc", 40, 0.0f},      // no number: 0 switches the level off
        {"12abc", "2e-9x", 12, 2e-9f}, // the leading number
        {"x", "1e39", 0, 3.4028235e38f},
        {"-5", "-1e40", -5, -3.4028235e38f},
        {"999", "inf", 999, 0.0f},
        {"", "nan", 0, 0.0f},
    };
    for (const Case& c : cases) {
        run([&](CDlgAnaPipeProtect& d) {
            type(d, 2, 1, QString::fromLatin1(c.mass));
            type(d, 2, 3, QString::fromLatin1(c.fc));
            d.box(1623)->setChecked(true);
            d.accept();
            return d.result();
        });
        EXPECT_EQ(doc->protection[2].mass, c.wantMass) << c.mass;
        EXPECT_EQ(doc->protection[2].fcWarning, c.wantFc) << c.fc;
        EXPECT_EQ(doc->ProtectionSwitches.trendWatch, 1);
    }
}

TEST_F(ProtectionDialogTest, AMassBeyondTheGasTableShowsNoName)
{
    doc->protection[4].mass = 401;
    doc->protection[5].mass = -3;
    run([&](CDlgAnaPipeProtect& d) {
        EXPECT_EQ(cell(d, 4, 1), "401");
        EXPECT_EQ(cell(d, 4, 2), "");
        EXPECT_EQ(cell(d, 5, 2), "");
        // A changed m/z keeps its name cell until the dialog opens again.
        type(d, 0, 1, "40");
        EXPECT_EQ(cell(d, 0, 2), "N2    ");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(doc->protection[4].mass, 401);
}

TEST_F(ProtectionDialogTest, ResetAsksAndOnlyOkStoresTheZeros)
{
    const auto before = doc->protection;
    const auto switches = doc->ProtectionSwitches;
    // No: the cells stay; Yes: column 6 reads 0 everywhere; Cancel: the document stays.
    boxes.script({IDNO, IDYES});
    run([&](CDlgAnaPipeProtect& d) {
        d.findChild<QPushButton*>("id_1029")->click();
        EXPECT_EQ(cell(d, 0, 6), "4.00E-07");
        d.findChild<QPushButton*>("id_1029")->click();
        for (int j = 0; j < 20; ++j)
            EXPECT_EQ(cell(d, j, 6), "0.00E+00");
        d.box(1622)->setChecked(false);
        d.reject();
        return d.result();
    });
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "Reset the measurement integral value?");
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("リセット確認"));
    EXPECT_EQ(boxes.calls()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(std::memcmp(before.data(), doc->protection.data(), sizeof(before)), 0);
    EXPECT_EQ(doc->ProtectionSwitches.scanWatch, switches.scanWatch);

    boxes.script({IDYES});
    run([&](CDlgAnaPipeProtect& d) {
        d.findChild<QPushButton*>("id_1029")->click();
        d.accept();
        return d.result();
    });
    EXPECT_EQ(doc->protection[0].measurementIntegralLimit, 0.0f);
    EXPECT_EQ(doc->protection[1].measurementIntegralLimit, 0.0f);
    EXPECT_EQ(doc->protection[0].fcWarning, 1e-8f);
}

TEST_F(ProtectionDialogTest, ACellClickOnAReadOnlyColumnEditsItsNeighbour)
{
    run([&](CDlgAnaPipeProtect& d) {
        d.show();
        for (const auto& [clicked, edited] : {std::pair{2, 3}, std::pair{6, 5}, std::pair{1, 1}}) {
            CMyListCtrl& list = *d.list();
            const QRect cellRect = list.visualRect(list.model()->index(0, clicked));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellRect.center());
            CInPlaceEdit* edit = list.openEdit();
            EXPECT_NE(edit, nullptr) << clicked;
            if (edit) {
                EXPECT_EQ(edit->column(), edited) << clicked;
                QTest::keyClick(edit, Qt::Key_Escape);
            }
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(ProtectionDialogTest, TheCopyGoesToConnectedSensorsTheRowsOnlyOnTheSameRecipe)
{
    // Sensor 2 on the same recipe, 4 on another, 5 not connected.
    std::vector<std::unique_ptr<CPendrixZTXDoc>> others;
    for (const auto& [n, recipe, connected] : {std::tuple{2, 7, 1}, std::tuple{4, 9, 1}, std::tuple{5, 7, 0}}) {
        others.push_back(std::make_unique<CPendrixZTXDoc>(app, all()));
        CPendrixZTXDoc& o = *others.back();
        o.AttachSensor(n, 0);
        o.recipeNo = recipe;
        o.protection[0].mass = 99;
        o.ProtectionSwitches = {0, 0, 0, 0};
        app.SensorDocument[size_t(n)] = &o;
        app.SensorConnected[size_t(n)] = connected;
    }
    run([&](CDlgAnaPipeProtect& d) {
        d.box(1624)->setChecked(true);
        d.box(1623)->setChecked(true);
        d.accept();
        return d.result();
    });
    const AnalyserProtectionSwitches want = {1, 1, 1, 1};
    EXPECT_EQ(app.SensorDocument[2]->protection[0].mass, 28);
    EXPECT_EQ(app.SensorDocument[2]->protection[1].semWarning, 5e-10f);
    EXPECT_EQ(app.SensorDocument[2]->ProtectionSwitches.trendWatch, want.trendWatch);
    EXPECT_EQ(app.SensorDocument[4]->protection[0].mass, 99);
    EXPECT_EQ(app.SensorDocument[4]->ProtectionSwitches.trendWatch, 1);
    EXPECT_EQ(app.SensorDocument[4]->ProtectionSwitches.scanWatch, 1);
    EXPECT_EQ(app.SensorDocument[5]->protection[0].mass, 99);
    EXPECT_EQ(app.SensorDocument[5]->ProtectionSwitches.trendWatch, 0);
    for (auto& o : others)
        app.SensorDocument[size_t(o->SensorNo())] = nullptr;
}

TEST_F(ProtectionDialogTest, TheCommandIsForAFileOrAnIdleScanOrTrendSensor)
{
    DocumentCalibrationCommands commands(*doc, nullptr);
    const auto enabled = [&] {
        CCmdUI ui(ID_ANALYSER_PROTECTION);
        EXPECT_TRUE(commands.onUpdate(ID_ANALYSER_PROTECTION, ui));
        return ui.enabled().value_or(false);
    };
    struct Case
    {
        const char* what;
        int mode;
        int measuring;
        int connected;
        bool fromFile;
        bool want;
    };
    for (const Case c : {Case{"idle Scan", MeasureScan, 0, 1, false, true},
                         Case{"idle Trend", MeasureTrend, 0, 1, false, true},
                         Case{"measuring", MeasureTrend, 1, 1, false, false},
                         Case{"Analog", MeasureAnalog, 0, 1, false, false},
                         Case{"not connected", MeasureScan, 0, 0, false, false},
                         Case{"data file", MeasureAnalog, 0, 0, true, true}}) {
        doc->measureMode = c.mode;
        doc->Measuring = c.measuring;
        app.SensorConnected[kSensor] = c.connected;
        doc->fromFile = c.fromFile;
        EXPECT_EQ(enabled(), c.want) << c.what;
    }
    doc->fromFile = false;
    doc->Measuring = 0;
}

// ---- the warning window

class WarningWindowTest : public ::testing::Test
{
protected:
    WarningWindowTest()
    {
        names.setDefaultNames();
        names.setName(28, "N2    ");
        table[0] = {28, 1e-9f, 0, 0, 0};
        table[2] = {4, 1e-9f, 0, 0, 0};
        table[5] = {44, 1e-9f, 0, 0, 0};
        table[6] = {450, 1e-9f, 0, 0, 0};
    }
    std::array<AnalyserProtectionRow, 20> table{};
    GasNameTable names;
};

TEST_F(WarningWindowTest, ThreeRowsGiveSixteenLineHeightsAndTheirTexts)
{
    CDlgAnaPipeProtectMsg w;
    w.setRows({6, 1, 3}, false, table, &names, 1);
    w.show();
    GdiTextRecord record;
    w.grab();
    const int lh = w.lineHeight();
    QFont f = QApplication::font();
    f.setPixelSize(13);
    EXPECT_EQ(lh, QFontMetrics(f).height());
    EXPECT_EQ(w.windowTitle(), "Sensor1");
    EXPECT_EQ(w.height(), 16 * lh);
    EXPECT_EQ(w.width(), QFontMetrics(f).horizontalAdvance("The deterioration of the ion source and the detector") * 3 / 2);
    EXPECT_EQ(record.texts(), (QStringList{"The detection of specification gas", "m/z=28(N2)", "m/z=04(4)",
                                           "m/z=44(44)", "The current Ion value reaches higher limit.",
                                           "The deterioration of the ion source and the detector",
                                           "may advance when you continue measuring it."}));
    const auto& cells = record.cells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].at.y(), lh);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(cells[size_t(i)].at.y(), (1 + i) * lh);
        EXPECT_EQ(cells[size_t(i)].at.x(), cells[1].at.x()) << "the m/z lines start together";
    }
    EXPECT_EQ(cells[4].at.y(), 6 * lh);
    EXPECT_EQ(cells[5].at.x(), (w.width() - QFontMetrics(f).horizontalAdvance(cells[5].text)) / 2);
    EXPECT_EQ(cells[4].at.x(), cells[5].at.x());
    EXPECT_FALSE(cells[4].opaque);
    // OK, centred, four lines below the first closing line.
    EXPECT_EQ(w.okButton()->y(), 10 * lh);
    EXPECT_EQ(w.okButton()->x(), (w.width() - w.okButton()->width()) / 2);
}

TEST_F(WarningWindowTest, TheStopFormAndAMassBeyondTheTable)
{
    CDlgAnaPipeProtectMsg w;
    w.setRows({7}, true, table, &names, 2);
    w.show();
    GdiTextRecord record;
    w.grab();
    EXPECT_EQ(w.height(), 14 * w.lineHeight());
    EXPECT_EQ(w.rowBits(), 1 << 6);
    EXPECT_EQ(record.texts(), (QStringList{"The detection of specification gas", "m/z=450()",
                                           "The measurement integal value(A*sec) reaches higher limit.",
                                           "Measurement was interrupted for the analyser protection.", ""}));
}

TEST_F(WarningWindowTest, OkClosesAndDeletesTheWindow)
{
    QPointer<CDlgAnaPipeProtectMsg> w = new CDlgAnaPipeProtectMsg;
    w->setRows({1}, false, table, &names, 1);
    w->show();
    w->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

} // namespace
