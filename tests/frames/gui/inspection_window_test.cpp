// A sensor window in inspection mode: its tool bar's buttons follow the
// inspection update rule, the database check box drives the ID edit, the
// Access ID is demanded before a dialog opens, a running procedure keeps
// the others and the bar disabled, and the run save reads its progress.
#include "frame_rig.h"

#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/inspection_procedures.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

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
    for (int id : {ID_INSPECT_INITIALIZE_ALL, ID_INSPECT_DEGAS, ID_INSPECT_LEAK_TEST, ID_INSPECT_TP_CALIB,
                   ID_INSPECT_SENS, ID_INSPECT_LINEARITY, ID_INSPECT_RESIDUAL_GAS, ID_INSPECT_LOCAL})
        EXPECT_TRUE(enabled(id)) << id;
    // Procedures of the tuning and readout are not built yet.
    for (int id : {ID_INSPECT_GC1_GC2, ID_INSPECT_BASE, ID_INSPECT_ZB, ID_INSPECT_MASS})
        EXPECT_FALSE(enabled(id)) << id;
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

} // namespace
