// The two modeless windows of the inspection tool bar in a real sensor
// window against the simulated sensor: the resolution check's Send then
// Read brings back, at the ten points, the values sent; the RF unit window
// switches a setting on and off in the order the sensor sees.
#include "workstation.h"

#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_resolution.h"
#include "inspection/inspection_procedures.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

std::unique_ptr<e2e::Workstation> inspectionWorkstation()
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    auto ws = std::make_unique<e2e::Workstation>(options);
    ws->app().InspectionFlag = 1;
    return ws;
}

// The commands the simulator received from the last `first` on.
QList<QByteArray> commandsFrom(const QList<QByteArray>& all, const QByteArray& first)
{
    const qsizetype at = all.lastIndexOf(first);
    return at < 0 ? QList<QByteArray>{} : all.mid(at);
}

TEST(InspectionWindowsRun, TheResolutionCheckReadsBackWhatItSent)
{
    auto ws = inspectionWorkstation();
    QString error;
    ASSERT_TRUE(ws->start(&error)) << error.toStdString();
    ws->window()->OnUpdateFilMesButtons();
    ASSERT_TRUE(ws->window()->RunCommand(ID_INSPECT_RESOLUTION_CHECK));
    QPointer<CDlgResolution> w = lastResolutionWindow();
    ASSERT_FALSE(w.isNull());
    const int ou[10] = {3, 40, 90, 120, 150, 180, 220, 260, 330, 395};
    for (int k = 1; k <= 10; ++k) {
        w->ouEdit(k)->setText(QString::number(ou[k - 1]));
        w->odEdit(k)->setText(QString::number(90 + 15 * k));
    }
    w->button(CDlgResolution::IDC_SEND)->click();
    for (int k = 1; k <= 10; ++k)
        w->odEdit(k)->setText(QStringLiteral("128"));
    w->button(CDlgResolution::IDC_READ)->click();
    ASSERT_FALSE(w.isNull());
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(w->odEdit(k)->text(), QString::number(90 + 15 * k)) << k;
    EXPECT_EQ(ws->boxTexts(), QStringList({QStringLiteral("送信終了しました。"), QStringLiteral("読み込みました")}));
    const QList<QByteArray> sent = commandsFrom(ws->simulator().commands(1), "OU01003OD105");
    ASSERT_GE(sent.size(), 15);
    EXPECT_EQ(sent[9], QByteArray("OU10395OD240"));
    EXPECT_EQ(sent.mid(10, 5), (QList<QByteArray>{"CM2", "DP41", "DP42", "DP43", "DP44"}));
    w->button(CDlgResolution::IDC_CLOSE)->click();
    EXPECT_EQ(ws->window()->inspection()->state(InspectProcedure::ResolutionCheck), 0);
}

TEST(InspectionWindowsRun, TheRfUnitWindowSwitchesASettingOnAndOff)
{
    auto ws = inspectionWorkstation();
    QString error;
    ASSERT_TRUE(ws->start(&error)) << error.toStdString();
    ws->window()->OnUpdateFilMesButtons();
    ASSERT_TRUE(ws->window()->RunCommand(ID_INSPECT_MACH));
    QPointer<CDlgInspectMach> w = lastInspectMachWindow();
    ASSERT_FALSE(w.isNull());
    w->settingButton(5)->click();
    w->settingButton(5)->click();
    EXPECT_TRUE(ws->boxTexts().isEmpty()) << ws->boxTexts().join('\n').toStdString();
    EXPECT_EQ(commandsFrom(ws->simulator().commands(1), "R1"), (QList<QByteArray>{"R1", "RF6000", "RF0", "R0"}));
    w->closeButton()->click();
    EXPECT_EQ(ws->window()->inspection()->state(InspectProcedure::RfUnit), 0);
}

} // namespace
