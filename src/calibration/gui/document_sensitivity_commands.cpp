// The document's SEM, FC and He sensitivity calibration commands.
#include "calibration/gui/document_calibration_commands.h"

namespace ztx {

void DocumentCalibrationCommands::addSensitivityCommands() {}

} // namespace ztx
