// Trend frames of 20 channels fed to one sensor document, the way the main
// frame hands them over (reply check, then the trend processing with its
// real-time judgement): the processing time per frame and the memory each
// record takes against its payload. Then the same frames with the automatic
// He sensitivity calibration stepping the SEM setting on every frame, timed
// in turns with a document without it, and the rewrite of a full He history
// against a durable write of the same bytes.
#include "bench_documents.h"
#include "bench_timing.h"
#include "measure/he_history.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/durable_file.h"
#include "platform/program_folder.h"
#include "protocol/measure_reply.h"
#include "settings/he_proof_settings.h"

#include <QTemporaryDir>

#include <malloc.h> // the heap in use, mapped blocks included

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

// A document of sensor 1 measuring the 20-channel Trend recipe 1.
std::unique_ptr<CPendrixZTXDoc> trendDocument(AppState& app)
{
    auto doc = std::make_unique<CPendrixZTXDoc>(app);
    doc->AttachSensor(1, 0);
    doc->recipeNo = 1;
    doc->SetRecipe();
    doc->ResetMeasurementData();
    return doc;
}

bool heCalibrationCases(AppState& app, const std::vector<QByteArray>& frames)
{
    constexpr int kTurns = 2000;
    constexpr int kFramesPerTurn = 50;
    std::unique_ptr<CPendrixZTXDoc> plain = trendDocument(app);
    std::unique_ptr<CPendrixZTXDoc> he = trendDocument(app);
    // Settings 0..999; the target far above every value, so each frame steps
    // the setting up by one and the pass never ends.
    he->SensorTypeCopy.semLowPosition = 0;
    he->SensorTypeCopy.semHighPosition = 999;
    he->SemAdjFlag = 1;
    he->HeChannelIndex = 0;
    he->HeSetDate = heDateText(CTime::GetCurrentTime());
    he->HeInitialCurrent = 1.0f;
    he->HeTargetCurrent = heTargetCurrent(1.0f, 1);
    qint64 second = 1700000000;
    const auto feed = [&](CPendrixZTXDoc& doc) {
        for (int i = 0; i < kFramesPerTurn; ++i) {
            const QByteArray& frame = frames[size_t(second) % frames.size()];
            doc.SetReceiveBuffer(frame, CTime(++second));
            if (doc.CheckMeasureReply(int(frame.size()), 0) == 0)
                doc.OnReceiveData();
        }
    };
    const auto newPass = [&] {
        he->HeCalibState = 1;
        he->HeStep = 3;
        he->semHv = 0;
        he->HeRetries = 0;
        he->HePrevValue = 0.0f;
        he->SavedSemSetting = he->HePrevSemSetting = he->HeCandidateSemSetting = 0;
    };
    // In the order plain, He, He, plain each turn: the work timed second in
    // a turn runs slower whatever it is, and this order gives both documents
    // every place alike.
    const auto feedPlain = [&] { feed(*plain); };
    const auto feedHe = [&] { feed(*he); };
    const std::vector<bench::Timing> t =
        bench::timeInTurns(kTurns, {feedPlain, feedHe, feedHe, feedPlain}, {{}, newPass});
    const bool stepped = he->semHv == 2 * kFramesPerTurn && he->HeCalibState == 1;
    const double withHe = (t[1].median + t[2].median) / 2;
    const double without = (t[0].median + t[3].median) / 2;
    const double ratio = withHe / without;
    std::printf("He pass / frame    median %.2f us against %.2f us without: %.3f times (target at most 1.05)%s\n",
                1000.0 * withHe / kFramesPerTurn, 1000.0 * without / kFramesPerTurn, ratio,
                stepped ? "" : " - the pass did not step on every frame");

    // The history rewrite after a pass end, 100 entries, in a program folder
    // of its own.
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    for (int i = 0; i < kHeHistoryEntries; ++i) {
        HeCalibHistoryEntry e;
        stampHeEntry(e, 2026, 1 + i % 12, 1 + i % 28, 3, 0, i % 60);
        e.initialCurrent = 1.0e-8f;
        e.targetCurrent = 9.99e-9f;
        e.semVoltage = 1.2f;
        setHeResult(e, heCalibResultText(i % 4, i % 3 == 0));
        he->HeHistory.add(e);
    }
    const QString beside = home.filePath(QStringLiteral("plain.TXT"));
    const std::vector<bench::Timing> w = bench::timeInTurns(
        200, {[&] { writeFileDurably(beside, heHistoryFileBytes(he->HeHistory)); },
              [&] { he->WriteHeCalibHistoryFile(); }});
    QFile written(programFile(QStringLiteral("SEMADJ1.TXT")));
    const bool whole = written.open(QIODevice::ReadOnly) && written.readAll() == heHistoryFileBytes(he->HeHistory);
    const double rewrite = w[1].median / w[0].median;
    std::printf("He history rewrite median %.3f ms against %.3f ms for the same bytes: %.2f times (target at most "
                "1.2)%s\n",
                w[1].median, w[0].median, rewrite, whole ? "" : " - SEMADJ1.TXT not as written");
    return stepped && ratio <= 1.05 && whole && rewrite <= 1.2;
}

} // namespace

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
    const bool plain = p99 < 20.0 && perRecord / payload <= 1.5;
    return (plain && heCalibrationCases(*app, frames)) ? 0 : 1;
}
