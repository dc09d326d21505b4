// The document's SEM, FC and He sensitivity calibration commands.
#include "calibration/gui/document_calibration_commands.h"

#include "calibration/fc_calibration.h"
#include "calibration/gui/dlg_fc_calib_local.h"
#include "measure/pendrix_doc.h"

#include <QDialog>
#include <QPointer>

namespace ztx {

namespace {

// "&Sensitivity Factor..." of the "&Local Mode Setting" menu; the sensor
// window's update rule enables it (the frames' ID_FC_SENSITIVITY).
constexpr int kFcSensitivityFactor = 32871;

} // namespace

void DocumentCalibrationCommands::addSensitivityCommands()
{
    on(kFcSensitivityFactor, [this] { OnFcSensitivityFactor(); });
}

void DocumentCalibrationCommands::OnFcSensitivityFactor()
{
    // The commands go with the window, which may close while the link waits;
    // the exchange itself watches the document.
    FcCalibrationDialogBox dialog(runModal);
    runFcCalibration(doc_, dialog);
}

} // namespace ztx
