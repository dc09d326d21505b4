// A sensor window in inspection mode: its tool bar's buttons follow the
// inspection update rule, the database check box drives the ID edit, the
// Access ID is demanded before a dialog opens, a running procedure keeps
// the others and the bar disabled, and the run save reads its progress.
#include "frame_rig.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/gui/dlg_resolution.h"
#include "inspection/inspection_procedures.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

using namespace ztx;

namespace {

class InspectionWindowTest : public ::testing::Test, public FrameRig
{
protected:
    InspectionWindowTest()
    {
        rig.use(trendRecipe({4, 18, 28, 32, 44}));
        rig.app.InspectionFlag = 1;
        rig.doc->HeadFamily = 1;
        frame->show();
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        child->show();
        child->timers().setRealTicks(false);
        child->runInspectDialog = [this](CDlgInspectSettings& d) {
            dialogs.push_back(d.objectName());
            return 2;
        };
    }
    ~InspectionWindowTest() override { delete child; }

    bool enabled(int id)
    {
        child->OnUpdateFilMesButtons();
        QAction* a = child->barAction(id);
        return a && a->isEnabled();
    }
    QCheckBox* database() { return child->inspectionBar()->findChild<QCheckBox*>("id_2647"); }
    QLineEdit* accessId() { return child->inspectionBar()->findChild<QLineEdit*>("id_2648"); }

    CChildFrame* child = nullptr;
    QStringList dialogs;
};

TEST_F(InspectionWindowTest, TheHandledProceduresButtonsAreEnabledAndTheLockDisablesThem)
{
    rig.doc->SensorTypeCopy.hasSem = 1;
    for (int id : {ID_INSPECT_INITIALIZE_ALL, ID_INSPECT_DEGAS, ID_INSPECT_LEAK_TEST, ID_INSPECT_TP_CALIB,
                   ID_INSPECT_SENS, ID_INSPECT_LINEARITY, ID_INSPECT_RESIDUAL_GAS, ID_INSPECT_LOCAL, ID_INSPECT_GC1_GC2,
                   ID_INSPECT_GC1, ID_INSPECT_ZB, ID_INSPECT_BASE, ID_INSPECT_MASS, ID_INSPECT_RESO,
                   ID_INSPECT_RESOLUTION_CHECK, ID_INSPECT_MACH, ID_INSPECT_PARAMETER})
        EXPECT_TRUE(enabled(id)) << id;
    rig.app.SettingsLocked = 1;
    EXPECT_FALSE(enabled(ID_INSPECT_LOCAL));
}

TEST_F(InspectionWindowTest, TheDatabaseCheckBoxDrivesTheIdEdit)
{
    QTest::mouseClick(database(), Qt::LeftButton, {}, QPoint(4, database()->height() / 2));
    EXPECT_FALSE(database()->isChecked());
    EXPECT_FALSE(accessId()->isEnabled());
    QTest::mouseClick(database(), Qt::LeftButton, {}, QPoint(4, database()->height() / 2));
    EXPECT_TRUE(accessId()->isEnabled());
}

TEST_F(InspectionWindowTest, TheAccessIdIsDemandedBeforeTheDialog)
{
    accessId()->setText("12a");
    EXPECT_TRUE(child->RunCommand(ID_INSPECT_LOCAL));
    EXPECT_TRUE(dialogs.isEmpty());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Access IDに数値を入れてください"));
    accessId()->setText("0012");
    child->RunCommand(ID_INSPECT_LOCAL);
    EXPECT_EQ(dialogs, QStringList({"id_439"}));
    EXPECT_EQ(child->inspection()->state(InspectProcedure::Local), 0);
}

TEST_F(InspectionWindowTest, ARunningProcedureKeepsTheOthersAndTheBarDisabled)
{
    InspectionProcedures& p = *child->inspection();
    p[InspectProcedure::Local].settings = inspectDefaults(InspectDialogKind::Local);
    p[InspectProcedure::Local].state = 40;
    child->SetTimer(112, 100);
    ASSERT_TRUE(child->timers().fire(112));
    EXPECT_FALSE(database()->isEnabled());
    EXPECT_FALSE(accessId()->isEnabled());
    EXPECT_FALSE(enabled(ID_INSPECT_DEGAS));
    EXPECT_TRUE(enabled(ID_INSPECT_LOCAL));
    EXPECT_EQ(child->Inspection().procedure[InspectionProgress::Local].texts[0], QStringLiteral("_ローカル確認"));
    // The stop reply completes the handshake; the procedure ends two ticks later.
    child->runControl()->m_inspectRunWait = 2;
    ASSERT_TRUE(child->timers().fire(112));
    ASSERT_TRUE(child->timers().fire(112));
    ASSERT_TRUE(child->timers().fire(112));
    EXPECT_EQ(p.state(InspectProcedure::Local), 0);
    EXPECT_TRUE(database()->isEnabled());
    EXPECT_TRUE(accessId()->isEnabled());
    EXPECT_TRUE(enabled(ID_INSPECT_DEGAS));
}

// GC1+GC2 through the bar's command and timer 101 on the real maintenance
// window: no pressure box of its own, both adjustments (cancelled here, as
// the rig's sensor reports no status), then "CM2" once and the window gone.
TEST_F(InspectionWindowTest, Gc1Gc2DrivesTheMaintenanceWindowToItsSilentEnd)
{
    rig.doc->SensorTypeCopy.hasSem = 1;
    rig.doc->SensorType = 3;
    child->maintenanceWindowMade = [](CDlgSensUnitMaint& w) {
        w.runBox = [](QDialog& box) {
            ADD_FAILURE() << "a box opened: " << box.windowTitle().toStdString();
            return int(QDialog::Rejected);
        };
    };
    boxes.script({6});
    ASSERT_TRUE(child->RunCommand(ID_INSPECT_GC1_GC2));
    InspectionProcedures& p = *child->inspection();
    ASSERT_EQ(p.state(InspectProcedure::Gc1Gc2), 10);
    ASSERT_TRUE(child->timers().fire(101));
    QPointer<CDlgSensUnitMaint> w = child->sensorUnitMaintWindow();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->m_inspectionMode, 1);
    EXPECT_EQ(child->m_unitMaintOpen, 1);
    EXPECT_EQ(child->m_filEnable, 0);
    ASSERT_NE(w->m_fcProgress, nullptr);
    ASSERT_TRUE(child->timers().fire(101));
    EXPECT_EQ(p.state(InspectProcedure::Gc1Gc2), 20);
    w->m_fcProgress->reject();
    ASSERT_TRUE(child->timers().fire(101));
    ASSERT_TRUE(child->timers().fire(101));
    EXPECT_EQ(p.state(InspectProcedure::Gc1Gc2), 40);
    ASSERT_NE(w->m_semProgress, nullptr);
    w->m_semProgress->reject();
    rig.journal.clear();
    ASSERT_TRUE(child->timers().fire(101));
    ASSERT_TRUE(child->timers().fire(101));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.state(InspectProcedure::Gc1Gc2), 0);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(child->sensorUnitMaintWindow(), nullptr);
    std::vector<std::string> sent;
    for (const std::string& line : rig.journal)
        if (line.rfind("cmd ", 0) == 0)
            sent.push_back(line);
    EXPECT_EQ(sent, (std::vector<std::string>{"cmd CM2 | Vorna標準"}));
    EXPECT_EQ(child->m_unitMaintOpen, 0);
    EXPECT_EQ(child->m_filEnable, 1);
}

// The operator's Cancel of the maintenance window during GC1 ends the
// procedure at once: the window's own "CM2" is the only one.
TEST_F(InspectionWindowTest, Gc1EndsWithoutASecondCm2WhenTheOperatorClosesTheWindow)
{
    rig.doc->SensorType = 3;
    child->maintenanceWindowMade = [](CDlgSensUnitMaint& w) { w.runBox = [](QDialog&) { return 0; }; };
    boxes.script({6});
    ASSERT_TRUE(child->RunCommand(ID_INSPECT_GC1));
    ASSERT_TRUE(child->timers().fire(111));
    QPointer<CDlgSensUnitMaint> w = child->sensorUnitMaintWindow();
    ASSERT_FALSE(w.isNull());
    rig.journal.clear();
    w->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(child->timers().fire(111));
    InspectionProcedures& p = *child->inspection();
    EXPECT_EQ(p.state(InspectProcedure::Gc1), 0);
    int cm2 = 0;
    for (const std::string& line : rig.journal)
        if (line.rfind("cmd CM2", 0) == 0)
            ++cm2;
    EXPECT_EQ(cm2, 1);
    EXPECT_EQ(child->m_unitMaintOpen, 0);
    EXPECT_EQ(child->m_filEnable, 1);
}

// The resolution check and the RF unit from their buttons: the window in
// its program-wide slot, the state 10 (the others disabled, a second
// command ignored), the timer that only ends, and the Close that ends it.
TEST_F(InspectionWindowTest, TheModelessWindowsHoldTheirProcedureUntilTheyClose)
{
    struct Row
    {
        int command;
        InspectProcedure procedure;
        int timer;
        std::function<QDialog*()> window;
    };
    const Row rows[] = {
        {ID_INSPECT_RESOLUTION_CHECK, InspectProcedure::ResolutionCheck, 108,
         [] { return static_cast<QDialog*>(lastResolutionWindow().data()); }},
        {ID_INSPECT_MACH, InspectProcedure::RfUnit, 109,
         [] { return static_cast<QDialog*>(lastInspectMachWindow().data()); }},
    };
    // The run control ends a tick's timer on the document's window.
    DocumentNeighbours n = rig.doc->neighbours();
    n.window = child;
    rig.doc->setNeighbours(n);
    InspectionProcedures& p = *child->inspection();
    for (const Row& r : rows) {
        ASSERT_TRUE(child->RunCommand(r.command)) << r.command;
        QPointer<QDialog> w = r.window();
        ASSERT_FALSE(w.isNull()) << r.command;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), child);
        EXPECT_EQ(p.state(r.procedure), 10);
        EXPECT_FALSE(enabled(ID_INSPECT_DEGAS));
        EXPECT_TRUE(enabled(r.command));
        // Its tick only ends the timer.
        ASSERT_TRUE(child->timers().fire(r.timer));
        EXPECT_FALSE(child->timers().fire(r.timer));
        EXPECT_EQ(p.state(r.procedure), 10);
        // A second command while it is open makes no second window.
        child->RunCommand(r.command);
        EXPECT_EQ(r.window(), w.data());
        EXPECT_EQ(child->findChildren<QDialog*>(w->objectName()).size(), 1);
        w->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(p.state(r.procedure), 0);
        EXPECT_TRUE(enabled(ID_INSPECT_DEGAS));
    }
}

// The RF window on the window's own command layer: a setting on sends "R1"
// and its command with their labels, off "RF0" and "R0"; Close is refused
// in between. A window that goes with its sensor window leaves nothing.
TEST_F(InspectionWindowTest, TheRfWindowSwitchesThroughTheSensorWindowsCommands)
{
    ASSERT_TRUE(child->RunCommand(ID_INSPECT_MACH));
    QPointer<CDlgInspectMach> w = lastInspectMachWindow();
    ASSERT_FALSE(w.isNull());
    std::vector<int> waits;
    w->wait = [&waits](int ms) { waits.push_back(ms); };
    rig.journal.clear();
    w->settingButton(2)->click();
    w->reject();
    EXPECT_FALSE(w.isNull());
    w->settingButton(2)->click();
    std::vector<std::string> sent;
    for (const std::string& line : rig.journal)
        if (line.rfind("cmd ", 0) == 0)
            sent.push_back(line);
    EXPECT_EQ(sent, (std::vector<std::string>{"cmd R1 | R1", "cmd RF8000 | RF8000", "cmd RF0 | RF0", "cmd R0 | R0"}));
    EXPECT_EQ(waits, (std::vector<int>{100, 100}));
    EXPECT_EQ(child->inspection()->state(InspectProcedure::RfUnit), 10);
    delete child;
    child = nullptr;
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(lastInspectMachWindow().isNull());
}

// PARAMETER through the bar's command and timer 114: the readout between
// "CM0" and "CM2", the result window without owner, refilled while it is
// open and made anew after the operator closed it, a log per readout in the
// sensor's data folder.
TEST_F(InspectionWindowTest, ParameterShowsItsLinesInOneResultWindowAndLogsEachReadout)
{
    rig.doc->SensorType = 7;
    rig.doc->SensorTypeCopy.highestMass = 100;
    const QString data = QDir(home.path()).filePath("data") + QLatin1Char('/');
    QDir().mkpath(data);
    rig.app.sensorSettings[kSensor].SaveFolder = data;
    child->runInspectDialog = [](CDlgInspectSettings&) { return 1; };
    const auto readout = [&] {
        rig.journal.clear();
        ASSERT_TRUE(child->RunCommand(ID_INSPECT_PARAMETER));
        ASSERT_EQ(child->inspection()->state(InspectProcedure::Parameter), 10);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(child->timers().fire(114));
        EXPECT_EQ(child->inspection()->state(InspectProcedure::Parameter), 0);
        std::vector<std::string> sent;
        for (const std::string& line : rig.journal)
            if (line.rfind("cmd ", 0) == 0)
                sent.push_back(line);
        EXPECT_EQ(sent, (std::vector<std::string>{"cmd CM0 | CM0", "cmd CM2 | CM2"}));
    };
    readout();
    QPointer<CDlgInspectParaResult> first = child->inspectReadoutResult();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->isVisible());
    ASSERT_EQ(first->list()->count(), 128);
    EXPECT_EQ(first->list()->item(0)->text(), QStringLiteral("DP501 =     0 : OK"));
    EXPECT_EQ(first->list()->item(127)->text(), QStringLiteral("DP678 =     0 : OK"));
    // The same window again, with the new lines only.
    readout();
    EXPECT_EQ(child->inspectReadoutResult(), first.data());
    EXPECT_EQ(first->list()->count(), 128);
    const QStringList logs = QDir(data).entryList({QStringLiteral("S%1_*_パラメータ.log").arg(kSensor)}, QDir::Files);
    ASSERT_GE(logs.size(), 1);
    QFile log(QDir(data).filePath(logs.last()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("DP678\r\n\r\n"), 2);
    // Closed by the operator: the next readout makes a new one.
    first->findChild<QPushButton*>(QStringLiteral("id_2"))->click();
    EXPECT_EQ(child->inspectReadoutResult(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    readout();
    ASSERT_NE(child->inspectReadoutResult(), nullptr);
    delete child->inspectReadoutResult();
}

} // namespace
