// Setting and deleting one mass-number calibration point at the Analog
// cursor, on the document's table. The answers (the two dialogs and the
// question about an already set mass) come through a small interface, so
// the procedure runs without a window.
#pragma once

#include "datafiles/calibration_table.h"

#include <optional>

namespace ztx {

class CalibrationPointQuestions
{
public:
    virtual ~CalibrationPointQuestions() = default;
    // CDlgCaliReset with the mass: true on "Yes".
    virtual bool confirmDelete(int mass) = 0;
    // CDlgCaliSet with the cursor's DAC, its mass and the proposed mass
    // number: the operator's mass number (1..400), nothing on Cancel.
    virtual std::optional<int> askMass(int dac, float mass, int proposed) = 0;
    // "Mass number %d has already been set.\n Delete an old setting?": true
    // on Yes.
    virtual bool confirmReplace(int mass) = 0;
};

enum class CalibrationPointChange
{
    None,
    Deleted,
    Added,
    Replaced,
};

// The cursor on a point's DAC offers to delete the lowest such mass;
// otherwise a mass is asked for, and a mass already set is replaced only
// when the operator agrees.
CalibrationPointChange setCalibrationPointAt(CalibrationPoints& points, qint32& count, int dac, int maximumMass,
                                             CalibrationPointQuestions& questions);

} // namespace ztx
