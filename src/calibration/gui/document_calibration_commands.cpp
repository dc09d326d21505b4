#include "calibration/gui/document_calibration_commands.h"

namespace ztx {

DocumentCalibrationCommands::DocumentCalibrationCommands(CPendrixZTXDoc& doc, QWidget* parent)
    : doc_(doc), parent_(parent)
{
    addMassCalibrationCommands();
    addMaintenanceCommands();
    addSensitivityCommands();
    addControlPanelCommands();
}

} // namespace ztx
