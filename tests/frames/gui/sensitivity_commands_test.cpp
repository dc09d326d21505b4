// The sensitivity calibrations in the real sensor window: 32871 runs the FC
// exchange on the window's document through the document position of its
// chain, and the end of a SEM calibration beeps and shows the end dialog.
#include "frame_rig.h"

#include "calibration/gui/dlg_cali_end.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "platform/gui/beep.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class SensitivityCommandsTest : public ::testing::Test, public FrameRig
{
protected:
    SensitivityCommandsTest()
    {
        rig.use(trendRecipe({28}));
        child = new CChildFrame(*rig.doc, *frame, {});
        frame->mdiArea()->addSubWindow(child);
    }
    ~SensitivityCommandsTest() override { delete child; }

    std::vector<std::string> exchange() const
    {
        std::vector<std::string> out;
        for (const auto& j : rig.journal)
            if (j.rfind("cmd ", 0) == 0 || j.rfind("box ", 0) == 0)
                out.push_back(j);
        return out;
    }

    CChildFrame* child = nullptr;
};

} // namespace

TEST_F(SensitivityCommandsTest, SensitivityFactorRunsTheFcExchangeOnTheWindowsDocument)
{
    rig.journal.clear();
    // The rig's link gives no readout: the exchange ends after its box.
    ASSERT_TRUE(child->RunCommand(ID_FC_SENSITIVITY));
    const std::vector<std::string> expected = {"cmd CM0 | Old power supply", "box DP2 Failed!! | ",
                                               "cmd CM2 | TarnovaRGA Standard"};
    EXPECT_EQ(exchange(), expected);
}

TEST_F(SensitivityCommandsTest, TheEndOfACalibrationBeepsAndShowsTheEndDialog)
{
    for (bool success : {true, false}) {
        int beeps = 0;
        BeepOverride beep([&](int, int) { ++beeps; });
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("id_174"));
            shown = dialog->findChild<QLabel*>(QStringLiteral("id_1049"))->text();
            dialog->accept();
        });
        static_cast<SensorWindow*>(child)->ShowCalibrationEnd(success);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(shown, success ? QStringLiteral("The calibration ended successfully.")
                                 : QStringLiteral("The calibration did not end normally."));
    }
}
