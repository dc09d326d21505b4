// The windows a sensor window owns: the maintenance window and its rules,
// the He sensitivity state window, the analyser protection message (one of
// each, guarded), and the comment of command 32842.
#include "frame_rig.h"

#include "calibration/gui/dlg_ana_pipe_protect_msg.h"
#include "calibration/gui/dlg_sem_adj_stat.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "frames/gui/child_frame.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class OwnedWindowsTest : public ::testing::Test, public FrameRig
{
protected:
    OwnedWindowsTest()
    {
        rig.use(trendRecipe({28}));
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
        child->makeSemAdjStat = [this](const CPendrixZTXDoc& doc, QWidget* parent) {
            ++made;
            return new CDlgSemAdjStat(doc, parent);
        };
    }
    ~OwnedWindowsTest() override { delete child; }

    CChildFrame* child = nullptr;
    int made = 0;
};

TEST_F(OwnedWindowsTest, TheMaintenanceWindowHoldsFilUntilItClosesWithCm2)
{
    EXPECT_TRUE(child->SensorUnitMaintEnabled());
    int madeWindows = 0;
    child->maintenanceWindowMade = [&](CDlgSensUnitMaint&) { ++madeWindows; };
    rig.journal.clear();
    child->frameCommands()->onCommand(32916);
    ASSERT_NE(child->sensorUnitMaintWindow(), nullptr);
    EXPECT_EQ(madeWindows, 1);
    EXPECT_EQ(child->sensorUnitMaintWindow()->windowTitle(), QStringLiteral("Sensor Unit Maintenance Sensor %1").arg(kSensor));
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"cmd CM0 | Old power supply"}));
    EXPECT_EQ(child->m_unitMaintOpen, 1);
    EXPECT_EQ(child->m_filEnable, 0);
    EXPECT_EQ(child->m_sensorNo, kSensor);
    // Open once per sensor: the command and FIL/MES are refused meanwhile.
    EXPECT_FALSE(child->SensorUnitMaintEnabled());
    CCmdUI fil(32846);
    child->frameCommands()->onUpdate(32846, fil);
    EXPECT_EQ(fil.enabled(), false);
    rig.journal.clear();
    child->sensorUnitMaintWindow()->findChild<QPushButton*>("id_2")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child->sensorUnitMaintWindow(), nullptr);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"cmd CM2 | TarnvaRGA Standard"}));
    EXPECT_EQ(child->m_unitMaintOpen, 0);
    EXPECT_EQ(child->m_filEnable, 1);
}

TEST_F(OwnedWindowsTest, TheMaintenanceWindowGoesWithItsSensorWindowAndSendsNothing)
{
    child->frameCommands()->onCommand(32916);
    QPointer<CDlgSensUnitMaint> window = child->sensorUnitMaintWindow();
    ASSERT_FALSE(window.isNull());
    rig.journal.clear();
    delete child;
    child = nullptr;
    EXPECT_TRUE(window.isNull());
    for (const std::string& line : rig.journal)
        EXPECT_EQ(line.rfind("cmd ", 0), std::string::npos) << line;
}

// The inspection's step 101 as a driver: the window opened through the
// frame's command, both adjustments without their boxes, then the driver's
// own "CM2" and a silent end of the window through the frame's pointer.
TEST_F(OwnedWindowsTest, AnInspectionDrivesTheMaintenanceWindowAndEndsItSilently)
{
    child->maintenanceWindowMade = [](CDlgSensUnitMaint& w) {
        w.runBox = [](QDialog& box) {
            ADD_FAILURE() << "a box opened: " << box.windowTitle().toStdString();
            return int(QDialog::Rejected);
        };
    };
    child->frameCommands()->onCommand(32916);
    QPointer<CDlgSensUnitMaint> w = child->sensorUnitMaintWindow();
    ASSERT_FALSE(w.isNull());
    w->m_inspectionMode = 1;
    for (const bool sem : {false, true}) {
        (sem ? w->m_semOffsetState : w->m_fcOffsetState) = kMaintRunning;
        sem ? w->OnBnClickedAdjustSemOffset() : w->OnBnClickedAdjustFcOffset();
        EXPECT_NE(sem ? w->m_semProgress : w->m_fcProgress, nullptr) << "the progress box shows";
        // The rig's sensor reads no status: the driver's Cancel stops it.
        (sem ? w->m_semProgress : w->m_fcProgress)->reject();
        EXPECT_EQ(sem ? w->m_semOffsetState : w->m_fcOffsetState, kMaintStopped);
    }
    rig.journal.clear();
    rig.doc->neighbours().commands->SendCommand("CM2", QStringLiteral("Vorna標準"));
    child->m_unitMaintOpen = 0;
    child->EnableFilButton(true);
    w->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(child->sensorUnitMaintWindow(), nullptr);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"cmd CM2 | Vorna標準"}));
    EXPECT_EQ(child->m_filEnable, 1);
}

TEST_F(OwnedWindowsTest, MaintenanceIsRefusedWhileThePowersAreOnOrTheSensorMeasures)
{
    struct Case
    {
        const char* what;
        qint32 CPendrixZTXDoc::*field;
    };
    for (const Case c : {Case{"RF", &CPendrixZTXDoc::RfPower}, Case{"measuring", &CPendrixZTXDoc::Measuring},
                         Case{"filament", &CPendrixZTXDoc::FilamentPower}, Case{"link", &CPendrixZTXDoc::LinkFault}}) {
        (*rig.doc).*(c.field) = 1;
        EXPECT_FALSE(child->SensorUnitMaintEnabled()) << c.what;
        (*rig.doc).*(c.field) = 0;
    }
    // The settings lock is not consulted.
    rig.app.SettingsLocked = 1;
    EXPECT_TRUE(child->SensorUnitMaintEnabled());
}

TEST_F(OwnedWindowsTest, TheStateWindowIsOneWindowAndTheProtectionMessageIsReplaced)
{
    child->ShowSemAdjStateWindow();
    child->ShowSemAdjStateWindow();
    EXPECT_EQ(made, 1);
    ASSERT_NE(child->semAdjStateWindow(), nullptr);
    EXPECT_EQ(child->semAdjStateWindow()->windowTitle(),
              QStringLiteral("State of He sensitivity proofreading  Sensor %1").arg(kSensor));
    child->CloseSemAdjStateWindow();
    EXPECT_EQ(child->semAdjStateWindow(), nullptr);
    child->ShowSemAdjStateWindow();
    EXPECT_EQ(made, 2);
    // Timer 13 at 1000 ms.
    child->StartSemAdjStateTimer();
    EXPECT_EQ(child->timers().interval(13), 1000u);
    child->StopSemAdjStateTimer();
    EXPECT_FALSE(child->timers().isActive(13));

    rig.app.gasNames.setDefaultNames();
    rig.doc->protection[0].mass = 28;
    rig.doc->protection[1].mass = 44;
    rig.doc->protection[2].mass = 4;
    child->ShowAnaPipeProtectMessage({1, 3}, false);
    QPointer<CDlgAnaPipeProtectMsg> first = child->anaPipeProtectWindow();
    child->ShowAnaPipeProtectMessage({2}, true);
    ASSERT_NE(child->anaPipeProtectWindow(), nullptr);
    EXPECT_TRUE(first.isNull()) << "a new message replaces the one shown";
    EXPECT_EQ(made, 2) << "the protection message is no state window";
    EXPECT_EQ(child->anaPipeProtectWindow()->windowTitle(), QStringLiteral("Sensor%1").arg(kSensor));
    EXPECT_TRUE(child->anaPipeProtectWindow()->stopForm());
    EXPECT_EQ(child->anaPipeProtectWindow()->massLines(), (QStringList{"m/z=44(44)"}));
    EXPECT_EQ(child->findChildren<CDlgAnaPipeProtectMsg*>().size(), 1u);
    // Closed by its own button: the pointer clears; the frame's close finds nothing.
    child->anaPipeProtectWindow()->okButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child->anaPipeProtectWindow(), nullptr);
    child->CloseAnaPipeProtectMessage();
    // The evaluation's close of a shown one.
    child->ShowAnaPipeProtectMessage({1}, false);
    child->CloseAnaPipeProtectMessage();
    EXPECT_EQ(child->anaPipeProtectWindow(), nullptr);
}

// The state window of a pass: its five texts, refreshed by timer 13 within
// a tick of a new SEM setting; the measured current only while measuring.
TEST_F(OwnedWindowsTest, TheStateWindowShowsThePassAndFollowsEachSetting)
{
    CPendrixZTXDoc& doc = *rig.doc;
    rig.clock.setTime(CTime(2026, 5, 14, 3, 20, 7));
    doc.HeTargetCurrent = 9.9978e-9f;
    doc.HeChannelIndex = 0;
    doc.Measuring = 1;
    doc.measured = {};
    doc.measured[1] = 1;
    doc.measuredCount = 1;
    doc.records.resize(3);
    doc.records[1].values = {2.5e-9f};
    doc.recordCount = 2;
    const int at = doc.TrendValuePosition(1);
    ASSERT_EQ(at, 0);
    child->ShowSemAdjStateWindow();
    CDlgSemAdjStat* w = child->semAdjStateWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->findChildren<QPushButton*>().isEmpty()) << "no buttons";
    EXPECT_EQ(w->text(1452)->text(), "2026/05/14 03:20:07");
    EXPECT_EQ(w->text(1453)->text(), "1.00e-008 A");
    EXPECT_EQ(w->text(1454)->text(), "4");
    EXPECT_EQ(w->text(1455)->text(), QString::asprintf("%5.3f", doc.GetSemVoltage() / 1000.0));
    EXPECT_EQ(w->text(1456)->text(), "2.50e-009 A");

    // A new setting and a second later: the window's timer shows both.
    child->StartSemAdjStateTimer();
    const QString before = w->text(1455)->text();
    const int low = doc.SensorTypeCopy.semLowPosition;
    doc.semHv = doc.semHv == low ? doc.SensorTypeCopy.semHighPosition : low;
    rig.clock.advance(1000);
    child->timers().fire(13);
    EXPECT_EQ(w->text(1452)->text(), "2026/05/14 03:20:08");
    EXPECT_EQ(w->text(1455)->text(), QString::asprintf("%5.3f", doc.GetSemVoltage() / 1000.0));
    EXPECT_NE(w->text(1455)->text(), before);
    EXPECT_EQ(child->timers().interval(13), 1000u);

    // The run stopped: no measured current.
    doc.Measuring = 0;
    child->timers().fire(13);
    EXPECT_EQ(w->text(1456)->text(), "");
    EXPECT_EQ(child->findChildren<CDlgSemAdjStat*>().size(), 1u);

    // Gone with its sensor window.
    QPointer<CDlgSemAdjStat> guard = w;
    delete child;
    child = nullptr;
    EXPECT_TRUE(guard.isNull());
}

TEST_F(OwnedWindowsTest, TheCommentCommandStoresTheEditedComment)
{
    rig.doc->comment = "before";
    QString offered;
    child->runCommentDialog = [&](QDialog& d) {
        auto& dialog = static_cast<CDlgCmntInput&>(d);
        offered = dialog.edit()->text();
        dialog.edit()->setText(QStringLiteral("after the bake-out"));
        dialog.accept();
        return dialog.result();
    };
    child->frameCommands()->onCommand(32842);
    EXPECT_EQ(offered, "before");
    EXPECT_EQ(rig.doc->comment, "after the bake-out");
    // Cancel keeps it.
    child->runCommentDialog = [](QDialog& d) {
        d.reject();
        return d.result();
    };
    child->frameCommands()->onCommand(32842);
    EXPECT_EQ(rig.doc->comment, "after the bake-out");
}

} // namespace
