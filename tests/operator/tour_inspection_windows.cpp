// Steps of tour "inspection": the two modeless windows of the inspection
// tool bar on sensor 1. RC opens the resolution check: ten new values are
// sent to the simulator, the edits are set back to 128 and Read brings the
// sent values back from the sensor's table; Close ends the check. RF opens
// the RF unit window: the third setting locks the other five and Close,
// pressed again it frees them; Close ends the window.
#include "tour.h"
#include "tour_program.h"

#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_resolution.h"
#include "inspection/inspection_procedures.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace tour {

namespace {

int odSent(int point)
{
    return 100 + 10 * point;
}

int stateOf(ztx::InspectProcedure p)
{
    ztx::CChildFrame* w = sensorWindow(1);
    return w && w->inspection() ? w->inspection()->state(p) : -1;
}

ztx::CDlgResolution* resolution()
{
    ztx::CDlgResolution* w = ztx::lastResolutionWindow();
    return w && w->isVisible() ? w : nullptr;
}

ztx::CDlgInspectMach* rfWindow()
{
    ztx::CDlgInspectMach* w = ztx::lastInspectMachWindow();
    return w && w->isVisible() ? w : nullptr;
}

QString odTexts()
{
    QStringList t;
    for (int k = 1; resolution() && k <= 10; ++k)
        t << resolution()->odEdit(k)->text();
    return t.join(QLatin1Char(' '));
}

// The tool bar's button of `id` enabled, as the window's update pass shows
// it once every other procedure has ended.
void waitForButton(Tour& t, int id, const QString& name)
{
    t.waitFor(QStringLiteral("%1 is enabled").arg(name), [id] {
        ztx::CChildFrame* w = sensorWindow(1);
        w->OnUpdateFilMesButtons();
        return w->barAction(id) && w->barAction(id)->isEnabled();
    }, 10000, [name] { return QStringLiteral("%1 stays disabled").arg(name); });
}

} // namespace

void addInspectionWindowSteps(Tour& t, const std::function<bool(int id)>& clickInspectionButton)
{
    using P = ztx::InspectProcedure;
    waitForButton(t, ztx::ID_INSPECT_RESOLUTION_CHECK, QStringLiteral("RC"));
    t.act(QStringLiteral("the RC button"), [&t, clickInspectionButton] {
        if (!clickInspectionButton(ztx::ID_INSPECT_RESOLUTION_CHECK))
            t.record(false, QStringLiteral("RC is enabled"));
    });
    t.waitFor(QStringLiteral("the resolution check window opens"), [] { return resolution() != nullptr; }, 10000);
    t.check(
        QStringLiteral("the check runs while it is open and the other commands are disabled"),
        [] { return stateOf(P::ResolutionCheck) == 10 && !commandEnabled(ztx::ID_INSPECT_DEGAS); },
        [] { return QStringLiteral("state %1, DEGAS %2").arg(stateOf(P::ResolutionCheck)).arg(
                 commandEnabled(ztx::ID_INSPECT_DEGAS)); });
    t.now(QStringLiteral("new values typed, Send"), [] {
        for (int k = 1; k <= 10; ++k)
            resolution()->odEdit(k)->setText(QString::number(odSent(k)));
    });
    t.act(QStringLiteral("Send"), [] { resolution()->button(ztx::CDlgResolution::IDC_SEND)->click(); });
    t.answerBox(QStringLiteral("\"送信終了しました。\""), QStringLiteral("送信終了しました。"), QMessageBox::Ok);
    t.now(QStringLiteral("the edits back to 128"), [] {
        for (int k = 1; k <= 10; ++k)
            resolution()->odEdit(k)->setText(QStringLiteral("128"));
    });
    t.act(QStringLiteral("Read"), [] { resolution()->button(ztx::CDlgResolution::IDC_READ)->click(); });
    t.answerBox(QStringLiteral("\"読み込みました\""), QStringLiteral("読み込みました"), QMessageBox::Ok);
    t.check(
        QStringLiteral("Read brings back the values sent, at the ten points"),
        [] {
            for (int k = 1; k <= 10; ++k)
                if (resolution()->odEdit(k)->text() != QString::number(odSent(k)))
                    return false;
            return true;
        },
        [] { return odTexts(); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(resolution(), QStringLiteral("08-resolution-read")); });
    t.act(QStringLiteral("Close"), [] { resolution()->button(ztx::CDlgResolution::IDC_CLOSE)->click(); });
    t.waitFor(QStringLiteral("the window closes and the check ends"),
              [] { return resolution() == nullptr && stateOf(P::ResolutionCheck) == 0; }, 10000);

    waitForButton(t, ztx::ID_INSPECT_MACH, QStringLiteral("RF"));
    t.act(QStringLiteral("the RF button"), [&t, clickInspectionButton] {
        if (!clickInspectionButton(ztx::ID_INSPECT_MACH))
            t.record(false, QStringLiteral("RF is enabled"));
    });
    t.waitFor(QStringLiteral("the RF unit window opens"), [] { return rfWindow() != nullptr; }, 10000);
    t.check(QStringLiteral("its title names the sensor"),
            [] { return rfWindow()->windowTitle() == QStringLiteral("設定画面 : Sensor 1"); },
            [] { return rfWindow()->windowTitle(); });
    t.act(QStringLiteral("RF8000"), [] { rfWindow()->settingButton(2)->click(); });
    t.waitFor(QStringLiteral("the setting is on (\"R1\", \"RF8000\" sent), the other five and Close locked"), [] {
        ztx::CDlgInspectMach* w = rfWindow();
        if (!w || w->busy() || w->m_on[2] != 1 || w->closeButton()->isEnabled() || !w->settingButton(2)->isEnabled())
            return false;
        for (int k : {0, 1, 3, 4, 5})
            if (w->settingButton(k)->isEnabled())
                return false;
        return true;
    }, 10000);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(rfWindow(), QStringLiteral("09-rf-unit-on")); });
    t.act(QStringLiteral("RF8000 again"), [] { rfWindow()->settingButton(2)->click(); });
    t.waitFor(QStringLiteral("the setting is off and every button free"), [] {
        ztx::CDlgInspectMach* w = rfWindow();
        return w && !w->busy() && w->m_on[2] == 0 && w->closeButton()->isEnabled() && w->settingButton(0)->isEnabled();
    }, 10000);
    t.act(QStringLiteral("Close"), [] { rfWindow()->closeButton()->click(); });
    t.waitFor(QStringLiteral("the window closes and the RF unit setting ends"),
              [] { return rfWindow() == nullptr && stateOf(P::RfUnit) == 0; }, 10000);
    waitForButton(t, ztx::ID_INSPECT_DEGAS, QStringLiteral("DG"));
}

} // namespace tour
