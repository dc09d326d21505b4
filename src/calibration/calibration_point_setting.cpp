#include "calibration/calibration_point_setting.h"

namespace ztx {

CalibrationPointChange setCalibrationPointAt(CalibrationPoints& points, qint32& count, int dac, int maximumMass,
                                             CalibrationPointQuestions& questions)
{
    if (const int set = massOfPointDac(points, dac); set != 0) {
        if (!questions.confirmDelete(set))
            return CalibrationPointChange::None;
        deleteCalibrationPoint(points, count, set);
        return CalibrationPointChange::Deleted;
    }
    const float mass = dacToMass(dac, dacTableOf(points));
    const std::optional<int> chosen = questions.askMass(dac, mass, proposedMass(mass, maximumMass));
    if (!chosen || *chosen < 1 || *chosen > kCalibrationMasses)
        return CalibrationPointChange::None;
    if (points[size_t(*chosen)].set != 0) {
        if (!questions.confirmReplace(*chosen))
            return CalibrationPointChange::None;
        replaceCalibrationPoint(points, *chosen, dac);
        return CalibrationPointChange::Replaced;
    }
    addCalibrationPoint(points, count, *chosen, dac);
    return CalibrationPointChange::Added;
}

} // namespace ztx
