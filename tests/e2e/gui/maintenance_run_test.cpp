// The analyser protection and the sensor unit maintenance of a connected
// sensor window against the simulator process: both commands from the
// "&Sensor" menu's actions through the router, the maintenance window's
// sequences and completion poll as the simulator receives them, a failed
// status read, and a Trend run whose current raises the warning window.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_ana_pipe_protect.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "calibration/maintenance_command_ids.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "platform/gui/my_list_ctrl.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>

using namespace ztx;

namespace {

using e2e::pumpUntil;

class MaintenanceRun : public ::testing::Test
{
protected:
    // Sensor 1 connected with recipe 3 of `mode`, the simulator on `script`.
    void connect(const QStringList& script, int mode = MeasureScan)
    {
        simulator = std::make_unique<e2e::SimulatorProcess>(QStringLiteral("1"), env.local, env.remote,
                                                            QStringList{"noise 0"} + script,
                                                            env.home.file("simulator.log"));
        QString error;
        ASSERT_TRUE(simulator->start(&error)) << error.toStdString();
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        started = true;
        e2e::addSensorType(app);
        RecipeRecord r = e2e::recipeFor(mode);
        r.run.trendIntervalTenths = 2;
        app.recipes[3] = r;
        SensorSettings& s = app.sensorSettings[1];
        s.Type = 0;
        s.Collector = 1;
        s.FILButton = 7;
        s.LastRecipeOfKind[0] = 3;
        s.LastRecipeOfKind[mode] = 3;
        app.Address[1].activeAddress = linktest::kLoopback;
        app.hooks.connectSensor(1);
        window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->document().measureMode, mode);
        std::snprintf(window->document().SensorTypeCopy.name, sizeof(window->document().SensorTypeCopy.name), "TDW302");
        window->runModal = [this](QDialog& d) {
            const auto* m = dynamic_cast<MaintBox*>(&d);
            boxes.push_back(d.windowTitle() + " | " + (m ? m->text() : QString()));
            if (onDialog)
                return onDialog(d);
            return int(QDialog::Accepted);
        };
        app.cMainFrame()->mdiArea()->setActiveSubWindow(window);
    }
    void TearDown() override
    {
        if (!started)
            return;
        EXPECT_TRUE(app.cMainFrame()->close());
        app.ExitInstance();
    }
    // The "&Sensor" menu's item of `id`, triggered while it is enabled.
    bool trigger(int id)
    {
        app.commandRouter().updateAll();
        QAction* a = app.commandRouter().findAction(id);
        if (a == nullptr || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    QList<QByteArray> sentSince(qsizetype from) const { return simulator->commands(1).mid(from); }
    ::testing::AssertionResult inOrder(const QList<QByteArray>& sent, const QList<QByteArray>& expected)
    {
        qsizetype at = -1;
        for (const QByteArray& c : expected) {
            const qsizetype next = sent.indexOf(c, at + 1);
            if (next <= at)
                return ::testing::AssertionFailure() << c.toStdString() << " not after the command before it in "
                                                     << QByteArray(sent.join(' ')).toStdString();
            at = next;
        }
        return ::testing::AssertionSuccess();
    }

    e2e::ProgramHome env;
    std::unique_ptr<e2e::SimulatorProcess> simulator;
    CPendrixZTXApp app;
    SensorConnectionHost sensors{app};
    CChildFrame* window = nullptr;
    bool started = false;
    QStringList boxes;
    std::function<int(QDialog&)> onDialog;
};

TEST_F(MaintenanceRun, TheMaintenanceWindowRunsAnFcAdjustmentToItsEnd)
{
    connect({"offset-sequence x331"});
    CPendrixZTXDoc& doc = window->document();
    qsizetype from = simulator->commands(1).size();
    ASSERT_TRUE(trigger(ID_SENSOR_UNIT_MAINT));
    CDlgSensUnitMaint* maint = window->sensorUnitMaintWindow();
    ASSERT_NE(maint, nullptr);
    EXPECT_EQ(maint->windowTitle(), "Sensor Unit Maintenance Sensor 1");
    EXPECT_EQ(sentSince(from), (QList<QByteArray>{"CM0"}));
    EXPECT_FALSE(trigger(ID_SENSOR_UNIT_MAINT)) << "one window per sensor";

    from = simulator->commands(1).size();
    maint->button(1029)->click();
    EXPECT_EQ(boxes.value(0), "Adjust FC offset Sensor 1 | Please confirm pressure of sensor is bellow 1e-3Pa");
    EXPECT_EQ(sentSince(from), (QList<QByteArray>{"FM1LM306", "SF", "R1", "SD3", "GC1"}));
    for (int poll = 1; poll <= 3; ++poll) {
        maint->timers().fire(IDT_FC_OFFSET_POLL);
        EXPECT_TRUE(maint->timers().isActive(IDT_FC_OFFSET_POLL)) << poll;
    }
    from = simulator->commands(1).size();
    maint->timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_FALSE(maint->timers().isActive(IDT_FC_OFFSET_POLL));
    const QList<QByteArray> end = sentSince(from);
    EXPECT_TRUE(inOrder(end, {"DS", "GC0", "R0"}));
    EXPECT_GT(end.size(), 3) << "the recipe goes down again";
    EXPECT_EQ(boxes.value(1), "Adjust FC offset Sensor 1 | FC offset Adjustment is finished.");
    EXPECT_EQ(maint->m_fcOffsetState, kMaintFinished);

    from = simulator->commands(1).size();
    maint->button(2)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sentSince(from), (QList<QByteArray>{"CM2"}));
    EXPECT_EQ(window->sensorUnitMaintWindow(), nullptr);
    EXPECT_EQ(window->m_unitMaintOpen, 0);
    EXPECT_EQ(window->m_filEnable, 1);
    EXPECT_TRUE(env.boxes.calls().empty()) << env.boxes.calls()[0].text.toStdString();
    (void)doc;
}

TEST_F(MaintenanceRun, AFailedStatusReadStopsTheAdjustmentWithItsBox)
{
    connect({"nak DS", "status-reading 5 1234", "nak DP122"});
    ASSERT_TRUE(trigger(ID_SENSOR_UNIT_MAINT));
    CDlgSensUnitMaint* maint = window->sensorUnitMaintWindow();
    ASSERT_NE(maint, nullptr);
    maint->button(1029)->click();
    const qsizetype from = simulator->commands(1).size();
    maint->timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_TRUE(inOrder(sentSince(from), {"DS", "GC0", "R0"}));
    EXPECT_EQ(maint->m_fcOffsetState, kMaintStopped);
    ASSERT_FALSE(env.boxes.calls().empty());
    EXPECT_EQ(env.boxes.calls().back().text,
              "Sensor1\n DS The communication error occurred \nby Status check reading value.");
    EXPECT_EQ(env.boxes.calls().back().caption, "Communication error");

    // The status check: the readings, and DP122's four placeholders.
    std::array<QString, 16> shown;
    onDialog = [&](QDialog& d) {
        if (auto* s = dynamic_cast<CDlgStateConf*>(&d))
            for (int k = 0; k < 16; ++k)
                shown[size_t(k)] = s->valueText(k);
        return int(QDialog::Accepted);
    };
    env.boxes.clear();
    maint->button(1737)->click();
    EXPECT_EQ(boxes.back(), "Status Check Sensor 1 | ");
    EXPECT_EQ(shown[5], "1234(04D2h)");
    for (int k = 8; k < 12; ++k)
        EXPECT_EQ(shown[size_t(k)], "####(####h)") << k;
    EXPECT_NE(shown[12], "####(####h)");
    ASSERT_EQ(env.boxes.calls().size(), 1u);
    EXPECT_EQ(env.boxes.calls()[0].text,
              "Sensor1\n DP122 The communication error occurred \nby Status check reading value.");
}

TEST_F(MaintenanceRun, TheProtectionCommandOpensItsDialogAndATrendRunRaisesTheWarning)
{
    connect({"current 28 5e-9"}, MeasureTrend);
    CPendrixZTXDoc& doc = window->document();
    int dialogs = 0;
    onDialog = [&](QDialog& d) {
        auto* p = dynamic_cast<CDlgAnaPipeProtect*>(&d);
        if (p == nullptr)
            return int(QDialog::Rejected);
        ++dialogs;
        EXPECT_EQ(p->windowTitle(), "Analyser Protection Function  Sensor1");
        p->list()->topLevelItem(0)->setText(1, "28");
        p->list()->topLevelItem(0)->setText(3, "1e-9");
        p->box(1623)->setChecked(true);
        p->accept();
        return p->result();
    };
    ASSERT_TRUE(trigger(ID_ANALYSER_PROTECTION));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(doc.protection[0].mass, 28);
    EXPECT_EQ(doc.ProtectionSwitches.trendWatch, 1);

    SensorControlBar& bar = *window->controlBar();
    bar.filButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && bar.mesButton()->isEnabled(); }, 5000));
    EXPECT_FALSE(trigger(ID_SENSOR_UNIT_MAINT)) << "not with the filament on";
    bar.mesButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.Measuring != 0; }, 5000));
    EXPECT_FALSE(trigger(ID_ANALYSER_PROTECTION)) << "not while measuring";
    ASSERT_TRUE(pumpUntil([&] { return window->anaPipeProtectWindow() != nullptr; }, 8000))
        << "no warning window";
    EXPECT_EQ(window->anaPipeProtectWindow()->windowTitle(), "Sensor1");
    EXPECT_FALSE(window->anaPipeProtectWindow()->stopForm());
    ASSERT_EQ(window->anaPipeProtectWindow()->massLines().size(), 1);
    EXPECT_TRUE(window->anaPipeProtectWindow()->massLines()[0].startsWith("m/z=28("));
    bar.mesButton()->click();
    pumpUntil([&] { return doc.Measuring == 0; }, 5000);
}

} // namespace
