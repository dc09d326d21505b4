// Random replies, framed with a right checksum, into the sensor document's
// processing of every mode: a reply that passes the frame check but carries
// anything at all must never make the document read or write out of bounds.
// The first byte picks the mode and the thresholds, the rest is the body.
#include "measure/pendrix_doc.h"
#include "protocol/sensor_frame.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

ztx::AppState& app()
{
    static std::unique_ptr<ztx::AppState> state = [] {
        auto s = std::make_unique<ztx::AppState>();
        ztx::SensorTypeRecord& t = s->sensorTypes.rows[0];
        t.kind = 1;
        t.highestMass = 100;
        t.maximumMass = 100;
        s->sensorTypes.count = 1;
        const int modes[] = {ztx::MeasureScan, ztx::MeasureTrend, ztx::MeasureAnalog, ztx::MeasureCalibration,
                             ztx::MeasureHeLeak};
        for (int i = 0; i < 5; ++i) {
            ztx::RecipeRecord r = ztx::neutralRecipeRecord();
            r.mode = qint8(modes[i]);
            r.scanFirstMass = 1;
            r.scanLastMass = 50;
            r.analogFirstMass = 1;
            r.analogLastMass = 100;
            r.PressureWarningActive = 1;
            r.acquireTotalPressure = 1;
            r.run.ratio1On = 1;
            r.run.ratio1Terms[0] = 28;
            r.run.ratio1Terms[1] = 1000;
            for (int k = 0; k < 20; ++k) {
                r.channelMass[k] = qint16(k * 20); // 0 and masses beyond the type's range too
                r.channelOn[k] = 1;
                r.channelThresholds.enables[k + 1][3] = 1;
            }
            for (int m = 1; m <= 50; ++m)
                r.scanThresholds.enables[m][0] = 1;
            s->recipes[i + 1] = r;
        }
        return s;
    }();
    return *state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size < 1)
        return 0;
    CPendrixZTXDoc doc(app());
    doc.AttachSensor(1, 0);
    doc.recipeNo = 1 + bytes[0] % 5;
    doc.SetRecipe();
    const QByteArray body(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1));
    for (int i = 0; i < 3; ++i) {
        doc.SetReceiveBuffer(ztx::buildFrame(1, body), ztx::CTime(1700000000 + i));
        doc.CheckMeasureReply(int(doc.ReceiveBuffer().size()), 0);
        doc.OnReceiveData();
        doc.ParseStatusReply();
        doc.ParseGaugeVoltage();
    }
    return 0;
}
