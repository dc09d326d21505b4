// The FC sensitivity calibration of one sensor: the factor the control unit
// holds is read in its old command mode, the operator confirms or enters the
// reference pressure and the ion current read at it, and the factor they give
// is sent to the unit and kept as the sensor's FC calibration values.
#pragma once

#include <optional>

class CPendrixZTXDoc;

namespace ztx {

struct FcCalibrationEntry
{
    float pressure = 0;   // the application's pressure unit
    float ionCurrent = 0; // A
};

// The dialog of the exchange; the window layer shows `CDlgFcCalibLocal`,
// tests answer in place. Nothing when the operator cancels.
class FcCalibrationDialog
{
public:
    virtual ~FcCalibrationDialog() = default;
    virtual std::optional<FcCalibrationEntry> run(const FcCalibrationEntry& proposal, int pressureUnit) = 0;
};

// The proposal: a first calibration offers 5e-3 Pa (PDW) or 5e-4 Pa in the
// unit and the current that the unit's factor `g` gives for it, rounded to
// three digits; later ones offer the values of the last calibration.
FcCalibrationEntry fcProposal(bool first, bool pdwHead, int pressureUnit, double g, float sensFc1, float sensFc2);

// What OK refuses: an ion current outside 1e-14..1e-5 A (its range message
// was shown already) or an abnormal pair, an ion current above the pressure
// or a ratio, or a factor in Pa, that prints with an exponent above 9.
enum class FcEntryCheck
{
    Ok,
    CurrentOutOfRange,
    Abnormal
};
FcEntryCheck checkFcEntry(float pressure, float ionCurrent, int pressureUnit);

inline constexpr const char* kFcAbnormalText =
    "The pressure value is abnormal. \nSet the pressure so that it is higher than the ion current value and \nthe "
    "sensitivity factor value (pressure divided by ion current) is less than 1.00e+10. ";

// The whole exchange on the document's sensor: "CM0", the factor readout
// "DP2", the dialog, "CD0..." and "CM2" whatever happened. The document may
// go while the link waits between tries; the exchange then stops without
// touching it.
void runFcCalibration(CPendrixZTXDoc& doc, FcCalibrationDialog& dialog);

} // namespace ztx
