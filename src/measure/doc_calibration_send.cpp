// The send of the mass-number calibration: the DAC table built from the
// calibration points goes to the sensor block by block; the document's
// table takes each block the sensor accepted, and the sweep range follows
// only when it accepted them all.
#include "datafiles/calibration_table.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "protocol/command_sequences.h"
#include "protocol/sensor_commands.h"

#include <algorithm>

using namespace ztx;

bool CPendrixZTXDoc::OnSendCalibrationData()
{
    const DacValues built = BuildDacTable(calibration, calibrationSetCount);
    std::array<qint32, kDacTableSize> values{};
    std::copy(built.begin(), built.end(), values.begin());
    window().ShowChildMessage(QStringLiteral("The calibration data is being transmitted."));
    const int maximum = SensorTypeCopy.maximumMass;
    bool allAccepted = true;
    for (int first = 1; first <= kCalibrationMasses; first += 60) {
        if (maximum < first)
            break;
        const int blockLast = std::min(first + 59, kCalibrationMasses);
        if (blockLast == kCalibrationMasses && maximum > kCalibrationMasses)
            break;
        const int last = std::min(blockLast, maximum);
        if (commands().SendCommandAck(command::dacTableBlock(values.data(), first, last))) {
            for (int m = first; m <= last; ++m)
                calibration[size_t(m)].dac = values[size_t(m)];
            commands().ReportSuccess();
        } else {
            allAccepted = false;
            commands().ReportFailure(
                QString::fromLatin1(formatText("Sensor%d\nThe communication error occurred \nby the mass number calibration.",
                                               sensorNo)));
        }
        commands().Pause(10);
    }
    window().CloseChildMessage();
    if (allAccepted) {
        std::array<qint32, kDacTableSize> dac{};
        for (int m = 0; m < kDacTableSize; ++m)
            dac[size_t(m)] = calibration[size_t(m)].dac;
        SweepStart = sweepPosition(dac, Recipe.analogFirstMass, SensorTypeCopy.sweepBlocks);
        SweepEnd = sweepPosition(dac, Recipe.analogLastMass, SensorTypeCopy.sweepBlocks);
        commands().SendCommand(command::massRange(SweepStart, SweepEnd),
                               QStringLiteral("Setting of mass number to measure"));
    }
    view().UpdateAllViews();
    return allAccepted;
}
