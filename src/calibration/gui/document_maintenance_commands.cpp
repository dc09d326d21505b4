// The document's analyser protection and sensor unit maintenance commands.
#include "calibration/gui/document_calibration_commands.h"

namespace ztx {

void DocumentCalibrationCommands::addMaintenanceCommands() {}

} // namespace ztx
