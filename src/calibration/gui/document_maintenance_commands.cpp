// The document's analyser protection and sensor unit maintenance commands.
#include "calibration/gui/document_calibration_commands.h"

#include "calibration/gui/dlg_ana_pipe_protect.h"
#include "calibration/maintenance_command_ids.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

namespace ztx {

void DocumentCalibrationCommands::addMaintenanceCommands()
{
    on(ID_ANALYSER_PROTECTION, [this] { OnAnalyserProtection(); });
    onUpdate(ID_ANALYSER_PROTECTION, [this](CCmdUI& ui) { ui.Enable(AnalyserProtectionEnabled()); });
}

bool DocumentCalibrationCommands::AnalyserProtectionEnabled() const
{
    const CPendrixZTXDoc& d = doc_;
    if (d.fromFile)
        return true;
    const int n = d.SensorNo();
    const bool connected = n >= 1 && n < kSensorSlots && d.app().SensorConnected[size_t(n)] != 0;
    return connected && !d.Measuring && (d.measureMode == MeasureScan || d.measureMode == MeasureTrend);
}

void DocumentCalibrationCommands::OnAnalyserProtection()
{
    CDlgAnaPipeProtect dialog(parent_);
    dialog.m_rows = doc_.protection;
    dialog.m_switches = doc_.ProtectionSwitches;
    dialog.m_sensorNo = doc_.SensorNo();
    dialog.m_gasNames = &doc_.app().gasNames;
    dialog.OnInitDialog();
    const int result = runProtectionDialog ? runProtectionDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    doc_.protection = dialog.m_rows;
    doc_.ProtectionSwitches = dialog.m_switches;
    if (!dialog.m_copyToOthers)
        return;
    // Every other connected sensor takes the switches; those on the same
    // recipe also take the rows.
    AppState& a = doc_.app();
    for (int n = 1; n <= 32 && n < kSensorSlots; ++n) {
        CPendrixZTXDoc* other = a.SensorDocument[size_t(n)];
        if (n == doc_.SensorNo() || !other || other == &doc_ || !a.SensorConnected[size_t(n)])
            continue;
        if (other->recipeNo == doc_.recipeNo)
            other->protection = dialog.m_rows;
        other->ProtectionSwitches = dialog.m_switches;
    }
}

} // namespace ztx
