// Trend frames of 20 channels fed to one sensor document, the way the main
// frame hands them over (reply check, then the trend processing with its
// real-time judgement): the processing time per frame and the memory each
// record takes against its payload.
#include "bench_documents.h"
#include "measure/pendrix_doc.h"
#include "protocol/measure_reply.h"

#include <malloc.h> // the heap in use, mapped blocks included

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace ztx;

int main()
{
    constexpr int kFrames = 300000;
    auto app = bench::appWithOneSensorType();

    RecipeRecord r = bench::trendRecipeOf20Channels();
    r.PressureWarningActive = 1;
    r.judgmentCount1 = 3;
    for (int k = 0; k < 20; ++k) {
        for (int level = 0; level < 4; ++level)
            r.channelThresholds.enables[k + 1][level] = 1;
        r.channelThresholds.values[k + 1][1][0] = 1e-9f;
        r.channelThresholds.values[k + 1][1][1] = 1e-8f;
        r.channelThresholds.values[k + 1][1][2] = 1e-3f;
        r.channelThresholds.values[k + 1][1][3] = 1e-2f;
    }
    app->recipes[1] = r;

    CPendrixZTXDoc doc(*app);
    doc.AttachSensor(1, 0);
    doc.recipeNo = 1;
    doc.SetRecipe();
    doc.ResetMeasurementData();

    const std::vector<QByteArray> frames = bench::trendFramesOf20Channels(1);

    std::vector<double> micros;
    micros.reserve(kFrames);
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    for (int i = 0; i < kFrames; ++i) {
        const QByteArray& frame = frames[size_t(i) % frames.size()];
        const auto start = std::chrono::steady_clock::now();
        doc.SetReceiveBuffer(frame, CTime(1700000000 + i));
        if (doc.CheckMeasureReply(int(frame.size()), 0) == 0)
            doc.OnReceiveData();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;

    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p99 = micros[size_t(double(micros.size()) * 0.99)];
    const int values = int(doc.records[0].values.size());
    // What a record carries: its time, five elapsed times, its values, the
    // substrate and lot texts, host pressure, coefficient and step id.
    const double payload = 8 + 5 * 8 + 4.0 * values + CZTXData::SubstrateBytes + CZTXData::LotIdBytes + 4 + 4 + 4;
    const double perRecord = double(heapAfter - heapBefore) / doc.RecordCount();
    std::printf("trend frames       %u records of %d values\n", doc.RecordCount(), values);
    std::printf("processing / frame median %.2f us, p99 %.2f us (target below 20 us)\n", median, p99);
    std::printf("memory / record    %.1f bytes for a payload of %.0f bytes: %.2f times (target at most 1.5)\n",
                perRecord, payload, perRecord / payload);
    return (p99 < 20.0 && perRecord / payload <= 1.5) ? 0 : 1;
}
