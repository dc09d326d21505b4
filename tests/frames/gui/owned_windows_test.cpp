// The windows a sensor window owns: the maintenance window and its rules,
// the He sensitivity state window, the analyser protection message (one of
// each, guarded), and the comment of command 32842.
#include "frame_rig.h"

#include "calibration/gui/dlg_ana_pipe_protect_msg.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "frames/gui/child_frame.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QCoreApplication>
#include <QEvent>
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
        child->ownedWindows = [this](OwnedWindowKind kind, const QString& title, QWidget* parent) {
            made.emplace_back(kind, title);
            return makeOwnedWindow(kind, title, parent);
        };
    }
    ~OwnedWindowsTest() override { delete child; }

    CChildFrame* child = nullptr;
    std::vector<std::pair<OwnedWindowKind, QString>> made;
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
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].second, QStringLiteral("He sensitivity calibration  Sensor %1").arg(kSensor));
    child->CloseSemAdjStateWindow();
    EXPECT_EQ(child->semAdjStateWindow(), nullptr);
    child->ShowSemAdjStateWindow();
    EXPECT_EQ(made.size(), 2u);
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
    EXPECT_EQ(made.size(), 2u) << "the protection message is no stand-in";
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
