// The document's control panel and total-pressure setting commands.
#include "calibration/gui/document_calibration_commands.h"

namespace ztx {

void DocumentCalibrationCommands::addControlPanelCommands() {}

} // namespace ztx
