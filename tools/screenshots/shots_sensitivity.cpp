// The sensitivity calibrations: the end dialog of a SEM calibration, both
// ways, and the FC dialog as a first calibration of a PDW head in mbar
// offers it.
#include "shots.h"

#include "calibration/fc_calibration.h"
#include "calibration/gui/dlg_cali_end.h"
#include "calibration/gui/dlg_fc_calib_local.h"

namespace {

using shots::Context;

void sensitivity(Context& context)
{
    for (int success : {1, 0}) {
        ztx::CDlgCaliEnd dialog;
        dialog.m_success = success;
        dialog.OnInitDialog();
        shots::save(context, dialog, success ? QStringLiteral("dlg_cali_end_ok") : QStringLiteral("dlg_cali_end_failed"));
    }
    // The unit's factor 2.34e7 Pa/A read from its readout.
    const ztx::FcCalibrationEntry offer = ztx::fcProposal(true, true, 2, 2.34e7, 1e-2f, 1e-9f);
    ztx::CDlgFcCalibLocal dialog;
    dialog.m_pressureUnit = 2;
    dialog.m_fPressure = offer.pressure;
    dialog.m_fIonCurrent = offer.ionCurrent;
    dialog.OnInitDialog();
    shots::save(context, dialog, QStringLiteral("dlg_fc_calib_local"));
}

} // namespace

ZTX_SHOT_AREA(70, "sensitivity", sensitivity);
