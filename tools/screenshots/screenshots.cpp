// Renders the program's windows to PNG files, one per window, on whatever
// platform Qt runs (the script sets the offscreen one):
//   ztx-screenshots <output folder>
// The windows are built on an application object that has not run its
// start-up, so no settings file, link or sensor is needed.
#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_sem_adj_init.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/dlg_pres_unit_select.h"
#include "frames/gui/dlg_select_mes_mode.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

bool save(QWidget& w, const QString& folder, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    bool ok = true;

    CPendrixZTXApp app;
    app.chamberNames.ChamberName[1] = "LL";
    app.chamberNames.ChamberName[2] = "PVD-A";
    {
        // The documents outlive their windows, which go with the frame.
        std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
        ztx::CMainFrame frame(app);
        frame.SetChannelButtonCaptions(app.chamberNames);
        frame.resize(1280, 860);
        // Two sensor windows without a link, tiled, to show the MDI area.
        for (int n = 1; n <= 2; ++n) {
            docs.push_back(std::make_unique<CPendrixZTXDoc>(app));
            docs.back()->AttachSensor(n, 0);
            auto* child = new ztx::CChildFrame(*docs.back(), frame, {});
            child->SetTitle(QStringLiteral("Sensor %1  PDW100 ").arg(n));
            frame.mdiArea()->addSubWindow(child);
            child->show();
            if (n == 1) {
                child->SetFilamentLamp(ztx::LampOn);
                child->SetRfLamp(ztx::LampOn);
                child->SetMeasureLamp(ztx::LampOn);
                child->SetPPWarningLamp(ztx::LampOn);
                child->CheckFilButton(true);
                child->CheckMesButton(true);
                child->EnableMesButton(true);
                child->SetRecipeModeButtons(2);
                child->SetYScaleButtons(1);
            }
        }
        frame.show();
        frame.OnWindowTile();
        frame.OnEdpmsStatus(0);
        ok = save(frame, folder, QStringLiteral("main_frame")) && ok;
        frame.ShowChannelBar();
        ok = save(frame, folder, QStringLiteral("main_frame_channel_bar")) && ok;

        ztx::CDlgMainMsg saving(&frame);
        saving.SetMessage(QStringLiteral("Data Saving. Wait.."));
        ok = save(saving, folder, QStringLiteral("dlg_main_msg")) && ok;
        ztx::CDlgCommOpen connecting(&frame);
        connecting.SetMessage(QStringLiteral("Sensor 3 is connecting. "));
        ok = save(connecting, folder, QStringLiteral("dlg_comm_open")) && ok;
        ztx::CDlgMessage notice(&frame);
        notice.m_message = QStringLiteral("Over SEM interlock value. Stop measurement.");
        notice.m_caption = QStringLiteral("SEM interlock Sensor1");
        notice.OnInitDialog();
        ok = save(notice, folder, QStringLiteral("dlg_message")) && ok;
        ztx::CDlgPresUnitSelect unit(&frame);
        unit.m_unit = 1;
        unit.showValues();
        ok = save(unit, folder, QStringLiteral("dlg_pres_unit_select")) && ok;
        ok = save(*frame.mdiArea()->subWindowList().front(), folder, QStringLiteral("sensor_window")) && ok;
        ztx::CDlgCmntInput comment(&frame);
        comment.m_commentText = QStringLiteral("after the bake-out");
        comment.showValues();
        ok = save(comment, folder, QStringLiteral("dlg_cmnt_input")) && ok;
        ztx::CDlgScanTrendSetLine line(&frame);
        line.m_lineTitle = QStringLiteral("m/z = 28");
        line.m_lineColor = QColor(0, 128, 255);
        line.m_lineBold = 1;
        line.OnInitDialog();
        ok = save(line, folder, QStringLiteral("dlg_scan_trend_set_line")) && ok;
        ztx::CDlgSemAdjInit he(&frame);
        he.m_year = 2023;
        he.m_month = 11;
        he.m_day = 1;
        he.m_mantissa = 3.5f;
        he.m_exponent = 9;
        he.m_sensorNo = 1;
        he.showValues();
        ok = save(he, folder, QStringLiteral("dlg_sem_adj_init")) && ok;
        ztx::CDlgSelectMesMode mode(&frame);
        mode.m_mode = 0;
        mode.m_allowed = 1;
        ok = save(mode, folder, QStringLiteral("dlg_select_mes_mode")) && ok;
    }
    return ok ? 0 : 1;
}
