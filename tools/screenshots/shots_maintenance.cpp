// The analyser protection and the sensor unit maintenance: the protection
// dialog, its warning and stop windows, the maintenance window with an
// answer list, its four boxes and the status readings.
#include "shots.h"

#include "calibration/gui/dlg_ana_pipe_protect.h"
#include "calibration/gui/dlg_ana_pipe_protect_msg.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "frames/gui/child_frame.h"
#include "measure/document_neighbours.h"
#include "measure/pendrix_doc.h"
#include "protocol/status_replies.h"
#include "settings/app_state.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using shots::Context;

// The maintenance window's command layer for the picture: nothing is sent,
// and the command log is a few exchanges written for it.
class PictureCommands : public ztx::SensorCommands
{
public:
    explicit PictureCommands(QString log) : log_(std::move(log)) {}
    QString LatestCommandLogPath() override { return log_; }

private:
    QString log_;
};

void protectionRows(CPendrixZTXDoc& doc)
{
    doc.measureMode = 1;
    doc.Recipe.mode = 1;
    doc.protection[0] = {28, 1e-9f, 5e-10f, 2e-6f, 3.2e-7f};
    doc.protection[1] = {44, 2e-9f, 1e-9f, 0, 1.5e-8f};
    doc.protection[2] = {32, 0, 0, 0, 0};
}

void maintenance(Context& c)
{
    ztx::CChildFrame* window = c.openSensorWindow(1, protectionRows, QStringLiteral("Sensor 1  PDW100 "));
    if (!window) {
        std::printf("FAILED no sensor window for the protection\n");
        c.ok = false;
        return;
    }
    CPendrixZTXDoc& doc = window->document();
    doc.protection[2] = {};
    {
        ztx::CDlgAnaPipeProtect dialog(window);
        dialog.m_rows = doc.protection;
        dialog.m_switches = doc.ProtectionSwitches;
        dialog.m_sensorNo = 1;
        dialog.m_gasNames = &doc.app().gasNames;
        dialog.OnInitDialog();
        shots::save(c, dialog, QStringLiteral("analyser-protection"));
    }
    doc.protection[2] = {32, 1e-9f, 0, 0, 0};
    window->ShowAnaPipeProtectMessage({1, 2, 3}, false);
    if (ztx::CDlgAnaPipeProtectMsg* w = window->anaPipeProtectWindow())
        shots::save(c, *w, QStringLiteral("analyser-warning"));
    window->ShowAnaPipeProtectMessage({2}, true);
    if (ztx::CDlgAnaPipeProtectMsg* w = window->anaPipeProtectWindow())
        shots::save(c, *w, QStringLiteral("analyser-stop"));
    window->CloseAnaPipeProtectMessage();

    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(QStringLiteral("S01CMD.TXT"));
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write("10:15:02 S:#01CM0[CR][LF]\n10:15:02 R:#01<06>[CR][LF]\n10:15:09 S:#01DS[CR][LF]\n"
                   "10:15:09 R:#01" + ztx::buildOffsetStatusReply(1, '0', "IDLE").mid(3) + "\n");
        file.close();
    }
    PictureCommands commands(log);
    const ztx::DocumentNeighbours kept = doc.neighbours();
    ztx::DocumentNeighbours n = kept;
    n.commands = &commands;
    doc.setNeighbours(n);
    {
        auto* maint = new ztx::CDlgSensUnitMaint(doc, window);
        maint->OnInitDialog();
        maint->commandEdit()->setText(QStringLiteral("ds"));
        maint->RefreshAnswerList();
        shots::save(c, *maint, QStringLiteral("unit-maintenance"));
        ztx::CDlgFsmMaintOc confirm(maint);
        confirm.setMessage(QStringLiteral("Adjust FC offset Sensor 1"),
                           QStringLiteral("Please confirm pressure of sensor is bellow 1e-3Pa"));
        shots::save(c, confirm, QStringLiteral("maint-confirm"));
        ztx::CDlgFsmMaintC progress(maint, maint);
        progress.SetMessage(QStringLiteral("Adjust FC offset Sensor 1"),
                            QStringLiteral("Now adjusting FC offset... \nif you want to stop, Click [Cancel] button"),
                            ztx::IDT_FC_OFFSET_POLL, 1);
        shots::save(c, progress, QStringLiteral("maint-progress"));
        ztx::CDlgFsmMaint wait(maint);
        wait.SetMessage(QStringLiteral("Initialize table of Mass No. Calibration Sensor 1"),
                        QStringLiteral("Now Initializing Mass No.\n Calibration..."));
        shots::save(c, wait, QStringLiteral("maint-wait"));
        ztx::CDlgFsmMaintO result(maint);
        result.setMessage(QStringLiteral("Adjust FC offset Sensor 1"), QStringLiteral("FC offset Adjustment is finished."));
        shots::save(c, result, QStringLiteral("maint-result"));
        ztx::CDlgStateConf state(maint);
        state.m_sensorNo = 1;
        for (int k = 0; k < 16; ++k)
            state.m_values[size_t(k)] = QString::fromLatin1(ztx::statusReadingText(1000 + 211 * k));
        state.m_values[9] = QStringLiteral("####(####h)");
        state.OnInitDialog();
        shots::save(c, state, QStringLiteral("status-check"));
        maint->DestroyWindow();
    }
    doc.setNeighbours(kept);
}

} // namespace

ZTX_SHOT_AREA(70, "maintenance", maintenance);
