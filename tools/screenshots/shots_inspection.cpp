// The inspection windows: a live sensor window in inspection mode with its
// tool bar's commands enabled, the settings dialog of each procedure (the
// local check's opened by its tool bar button), the next-step prompt and
// the parameter readout's result window (empty and with a readout's lines),
// the GC1+GC2 question and the BASE result box.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/message_windows.h"
#include "inspection/gui/dlg_inspect_next_message.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/inspection_procedures.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

#include <array>
#include <cstdio>
#include <vector>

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

    // The GC1+GC2 question through its own button, answered No.
    shots::onNextModal([&c](QDialog& box) {
        shots::save(c, box, QStringLiteral("dlg_inspect_gc_confirm"));
        if (auto* question = qobject_cast<QMessageBox*>(&box); question && question->button(QMessageBox::No))
            question->button(QMessageBox::No)->click();
    });
    window->RunCommand(ztx::ID_INSPECT_GC1_GC2);
    if (window->inspection()->state(ztx::InspectProcedure::Gc1Gc2) != 0) {
        std::printf("FAILED the closed GC1+GC2 question started the procedure\n");
        c.ok = false;
    }

    // The BASE result box as the step shows it.
    ztx::CDlgMessage baseBox(window);
    std::vector<float> sweep(8192, 0.0f);
    sweep[1873] = 3.14e-12f;
    baseBox.m_message = ztx::baseResultText(
        ztx::baseSweepMaximum([&sweep](int i) { return sweep[size_t(i)]; }, 1000, 3000, 100));
    baseBox.m_caption = QStringLiteral("Sensor7");
    baseBox.Create();
    shots::save(c, baseBox, QStringLiteral("dlg_inspect_base_result"));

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

    // A readout's lines as the procedure forms them: the 128 commands of
    // type index 7, two of them above the limit.
    std::array<int, ztx::kReadoutMaxima> maxima{};
    for (int i = 0; i < 128; ++i)
        maxima[size_t(i)] = (i * 37) % 181 + 10;
    maxima[3] = 201;
    maxima[10] = 356;
    auto* readout = new ztx::CDlgInspectParaResult;
    readout->m_lines = ztx::parameterResultLines(ztx::kLongParameterListType, maxima);
    readout->OnInitDialog();
    shots::save(c, *readout, QStringLiteral("dlg_inspect_para_result_lines"));
    delete readout;
}

} // namespace

ZTX_SHOT_AREA(70, "inspection", inspection);
