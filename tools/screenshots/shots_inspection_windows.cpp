// The two modeless windows of the inspection tool bar, each opened by its
// own command on a sensor window in inspection mode: the resolution check
// with its ten points, and the RF unit window idle and with its third
// setting on (its indicator cyan).
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_resolution.h"
#include "inspection/inspection_procedures.h"
#include "measure/pendrix_doc.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

using shots::Context;

void fail(Context& c, const char* what)
{
    std::printf("FAILED %s\n", what);
    c.ok = false;
}

void inspectionWindows(Context& c)
{
    c.app.InspectionFlag = 1;
    ztx::CChildFrame* window = c.openSensorWindow(
        8, [](CPendrixZTXDoc& doc) { doc.HeadFamily = 1; }, QStringLiteral("Sensor 8  PDW100 "));
    if (!window || !window->inspection()) {
        fail(c, "no inspection window for the resolution and RF windows");
        return;
    }
    window->OnUpdateFilMesButtons();

    window->RunCommand(ztx::ID_INSPECT_RESOLUTION_CHECK);
    ztx::CDlgResolution* resolution = ztx::lastResolutionWindow();
    if (!resolution) {
        fail(c, "32974 opened no resolution check window");
    } else {
        const int od[10] = {128, 131, 140, 152, 160, 171, 183, 190, 204, 215};
        for (int k = 1; k <= 10; ++k)
            resolution->odEdit(k)->setText(QString::number(od[k - 1]));
        shots::save(c, *resolution, QStringLiteral("dlg_resolution"));
        resolution->button(ztx::CDlgResolution::IDC_CLOSE)->click();
        if (window->inspection()->state(ztx::InspectProcedure::ResolutionCheck) != 0)
            fail(c, "the resolution window's Close left its check running");
    }

    window->OnUpdateFilMesButtons();
    window->RunCommand(ztx::ID_INSPECT_MACH);
    ztx::CDlgInspectMach* mach = ztx::lastInspectMachWindow();
    if (!mach) {
        fail(c, "32966 opened no RF unit window");
        return;
    }
    mach->wait = [](int) {};
    shots::save(c, *mach, QStringLiteral("dlg_inspect_mach"));
    mach->settingButton(2)->click();
    QApplication::processEvents();
    shots::save(c, *mach, QStringLiteral("dlg_inspect_mach_on"));
    mach->settingButton(2)->click();
    mach->closeButton()->click();
    if (window->inspection()->state(ztx::InspectProcedure::RfUnit) != 0)
        fail(c, "the RF unit window's Close left its procedure running");
    QApplication::processEvents();
}

} // namespace

ZTX_SHOT_AREA(71, "inspection windows", inspectionWindows);
