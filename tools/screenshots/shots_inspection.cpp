// The inspection windows: a live sensor window in inspection mode with its
// tool bar's commands enabled, the settings dialog of each procedure (the
// local check's opened by its tool bar button), the next-step prompt and
// the parameter readout's result window.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_next_message.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/inspection_procedures.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>

#include <cstdio>

namespace {

using shots::Context;
using ztx::InspectDialogKind;

void inspection(Context& c)
{
    c.app.InspectionFlag = 1;
    ztx::CChildFrame* window = c.openSensorWindow(
        7,
        [](CPendrixZTXDoc& doc) {
            doc.HeadFamily = 1;
            doc.SensorTypeCopy.hasSem = 1;
        },
        QStringLiteral("Sensor 7  PDW100 "));
    if (!window || !window->inspection()) {
        std::printf("FAILED no inspection window\n");
        c.ok = false;
        return;
    }
    window->showNormal();
    window->resize(900, 600);
    if (auto* id = window->inspectionBar()->findChild<QLineEdit*>(QStringLiteral("id_2648")))
        id->setText(QStringLiteral("12"));
    window->OnUpdateFilMesButtons();
    QApplication::processEvents();
    shots::save(c, *window, QStringLiteral("sensor7-inspection"));

    // The local check's dialog through its own button.
    window->runInspectDialog = [&c](ztx::CDlgInspectSettings& d) {
        shots::save(c, d, QStringLiteral("dlg_inspect_local"));
        return 2;
    };
    window->RunCommand(ztx::ID_INSPECT_LOCAL);
    window->runInspectDialog = nullptr;

    for (int k = 0; k < int(InspectDialogKind::Count); ++k) {
        const auto kind = InspectDialogKind(k);
        if (kind == InspectDialogKind::Local)
            continue;
        ztx::CDlgInspectSettings d(kind, c.app, nullptr, window);
        d.m_values = ztx::inspectDefaults(kind);
        d.m_values.sensorNo = 7;
        // The program's default recipes by the mode each step shows.
        for (int s = 0; s < ztx::kInspectMaxSteps; ++s)
            d.m_values.recipe[size_t(s)] = kind == InspectDialogKind::Degas ? 64
                                           : kind == InspectDialogKind::Base || kind == InspectDialogKind::Mass
                                                   || kind == InspectDialogKind::Resolution
                                               ? 62
                                               : 61;
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_inspect_") + QString::fromLatin1(ztx::inspectDialogShortName(kind)));
    }

    ztx::CDlgInspectNextMessage prompt(window);
    prompt.m_waitSeconds = 30;
    prompt.setRemaining(27);
    prompt.setWindowTitle(QStringLiteral("Sensor7"));
    shots::save(c, prompt, QStringLiteral("dlg_inspect_next_message"));

    auto* result = new ztx::CDlgInspectParaResult;
    for (int p = 1; p <= 12; ++p)
        result->m_lines.push_back(QString::asprintf("DP%d = %5d : %s", p, p * 23, p * 23 > 200 ? "NG" : "OK").toLatin1());
    result->OnInitDialog();
    shots::save(c, *result, QStringLiteral("dlg_inspect_para_result"));
    delete result;
}

} // namespace

ZTX_SHOT_AREA(70, "inspection", inspection);
