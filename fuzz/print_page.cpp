// Any bytes as a print input: display ranges, Y rows and log flags, the span,
// ratio and width settings, the window and the cursor, records with their
// times and values, the sweep and the DAC table, through the five printouts
// on the recording canvas. No read outside the records or the sweep, no
// undefined arithmetic, whatever the document holds.
#include "measure/pendrix_doc.h"
#include "print/print_page.h"
#include "print/recording_canvas.h"
#include "settings/app_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct Bytes
{
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    uint8_t u8() { return at < n ? p[at++] : 0; }
    int i8() { return int(int8_t(u8())); }
    int i16() { return int(int16_t(uint16_t(u8()) | uint16_t(u8()) << 8)); }
    float f32()
    {
        uint32_t bits = uint32_t(u8()) | uint32_t(u8()) << 8 | uint32_t(u8()) << 16 | uint32_t(u8()) << 24;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

ztx::AppState& app()
{
    static std::unique_ptr<ztx::AppState> state = std::make_unique<ztx::AppState>();
    return *state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes b{data, size};
    CPendrixZTXDoc doc(app());
    const int modes[] = {0, ztx::MeasureScan, ztx::MeasureTrend, ztx::MeasureAnalog, 4, 5, ztx::MeasureHeLeak};
    doc.measureMode = modes[b.u8() % 7];
    doc.Recipe.mode = qint8(doc.measureMode);
    doc.Recipe.unitY = qint8(b.i8());
    doc.Recipe.trendUnitY = qint8(b.i8());
    doc.Recipe.scanFirstMass = qint16(b.i16());
    doc.Recipe.scanLastMass = qint16(b.i16());
    doc.Recipe.analogFirstMass = qint16(b.i16());
    doc.Recipe.analogLastMass = qint16(b.i16());
    doc.Recipe.PressureWarningActive = b.u8() & 1;
    doc.Recipe.run.ratio1On = b.u8() & 1;
    doc.Recipe.run.ratio2On = b.u8() & 1;
    doc.dispFirstMassScan = b.i16();
    doc.dispLastMassScan = b.i16();
    doc.dispFirstMassAnalog = b.i16();
    doc.dispLastMassAnalog = b.i16();
    doc.hScale = b.i8();
    doc.pressureUnit = b.i8();
    for (auto& l : doc.logScale)
        l = b.u8() & 1;
    for (auto& row : doc.yAxis)
        row = {b.i8(), b.i8(), b.i8(), b.i8()};
    const uint8_t flags = b.u8();
    doc.TrendInScan.show = flags & 1;
    doc.SetTrendTwoGraph(flags & 2);
    doc.fromFile = flags & 4;
    doc.TrendInScan.ratio = b.i8();
    doc.BarGraph.ratio = b.i8();
    doc.BarGraph.pressureWarning = b.u8() & 1;
    for (int k = 0; k < 24; ++k)
        doc.BarGraph.bar[size_t(k)] = b.u8() & 1;
    for (int k = 1; k < 22; ++k)
        for (int level = 0; level < 4; ++level) {
            doc.Recipe.channelThresholds.enables[k][level] = b.u8() & 1;
            doc.Recipe.channelThresholds.values[k][0][level] = b.f32();
        }
    for (int c = 0; c < 20; ++c) {
        doc.Recipe.channelOn[c] = b.u8() & 1;
        doc.Recipe.channelMass[c] = qint16(b.i16());
        doc.measured[size_t(c + 1)] = b.u8() & 1;
        doc.TrendChannelShownFlags[size_t(c)] = b.u8() & 1;
    }
    doc.measuredCount = b.u8() % 24;
    doc.trendSwitches = {b.u8() & 1, b.u8() & 1, b.u8() & 1};
    doc.scanSwitches = {b.u8() & 1, b.u8() & 1, b.u8() & 1};
    doc.subGraphShown = {b.u8() & 1, b.u8() & 1, b.u8() & 1};
    doc.ScanSubAxisShown = {b.u8() & 1, b.u8() & 1, b.u8() & 1};
    doc.pointsCount = b.i16();
    for (int k = 0; k < 8; ++k) {
        const int slot = b.u8() % ztx::DataFileDocument::TrendInScanSlots;
        doc.TrendInScan.on[size_t(slot)] = 1;
        doc.TrendInScan.value[size_t(slot)] = b.i16();
    }
    for (int k = 0; k < 16; ++k) {
        doc.LatestScan[size_t(b.u8() % doc.LatestScan.size())] = b.f32();
        doc.ShownScan[size_t(b.u8() % doc.ShownScan.size())] = b.f32();
    }
    doc.ShownRecordIndex = quint32(b.i16());
    const int count = b.u8() % 48;
    doc.records.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1700000000 + b.i16();
        r.elapsed[0] = double(b.i16()) / 4.0;
        r.values.resize(size_t(b.u8() % 60));
        for (float& v : r.values)
            v = b.f32();
        r.hostTotalPressure = b.f32();
    }
    // The count may claim more records than the store holds.
    doc.recordCount = count + (b.u8() & 3);
    doc.runStartTime = count ? 1700000000 : 0;
    for (int k = 0; k < 16; ++k) {
        ztx::CalibrationPoint& cp = doc.calibration[size_t(b.u8() % 201) * 2];
        cp = {b.u8() & 1, b.i16(), b.i16()};
    }
    for (int k = 0; k < 32; ++k)
        doc.displaySweep.point[size_t(uint16_t(b.i16()) % STRUCT_Data_Analog::Points)] = b.f32();
    doc.analogStartTime = b.u8() & 1 ? 1700000000 : 0;
    doc.analogEndTime = 1700000000 + b.i16();
    doc.Measuring = b.u8() & 1;

    ztx::PrintInput in;
    in.doc = &doc;
    in.horzSizeMm = 1 + b.u8();
    in.vertSizeMm = 1 + b.u8();
    in.marginLeft = b.i16();
    in.marginTop = b.i16();
    in.marginRight = b.i16();
    in.marginBottom = b.i16();
    in.lineWidth = b.i8();
    in.view.windowFirst = b.i16();
    in.view.windowLast = b.i16();
    in.view.cursorIndex = b.i16();
    in.view.followMain = b.u8() & 1;
    in.view.followLower = b.u8() & 1;
    in.colors = app().colorTable;
    in.colorSlots = app().trendGraphColorSlots;
    in.gasNames = &app().gasNames;
    in.spanLabels = &app().TrendSpanLabels;
    in.hostInfoShown = b.u8() & 1;
    in.plcFlag = b.u8() & 1;
    in.hostPressureReported = b.u8() & 1;
    in.now = 1700000000;
    ztx::RecordingCanvas canvas;
    ztx::printPage(canvas, in);
    return 0;
}
