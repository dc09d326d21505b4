// The document's mass-number calibration commands.
#include "calibration/gui/document_calibration_commands.h"

namespace ztx {

void DocumentCalibrationCommands::addMassCalibrationCommands() {}

} // namespace ztx
