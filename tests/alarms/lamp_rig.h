// A sensor document of sensor 3 for the lamp windows: a real document whose
// neighbours record into one journal, with the real alarm log in a
// temporary program folder when a check reads log lines, and trend and scan
// samples fed through the document's reply processing.
#pragma once

#include "alarms/alarm_log_rig.h"

#include "protocol/measure_reply.h"
#include "recipes/recipe_record.h"

#include <memory>
#include <vector>

class LampRig : public AlarmLogRig
{
public:
    LampRig() { log = makeLog(); }
    ~LampRig()
    {
        app.SensorDocument[kSensor] = nullptr;
        doc.reset();
    }

    // A Trend recipe with Ch1..Chn on masses 10 + c and the pressure warning on.
    static ztx::RecipeRecord trendLampRecipe(int channels = 3)
    {
        ztx::RecipeRecord r = ztx::neutralRecipeRecord();
        r.setName("lamps");
        r.mode = ztx::MeasureTrend;
        r.speedIndex = 3;
        r.trendUnitY = 0;
        r.PressureWarningActive = 1;
        r.judgmentCount1 = 1;
        r.keepOutput1 = 1;
        for (int c = 0; c < channels; ++c) {
            r.channelMass[c] = qint16(11 + c);
            r.channelOn[c] = 1;
        }
        return r;
    }
    static ztx::RecipeRecord scanLampRecipe(int first, int last)
    {
        ztx::RecipeRecord r = ztx::neutralRecipeRecord();
        r.setName("scan");
        r.mode = ztx::MeasureScan;
        r.scanFirstMass = qint16(first);
        r.scanLastMass = qint16(last);
        r.PressureWarningActive = 1;
        r.scanJudgmentCount = 1;
        r.scanKeepOutput = 1;
        return r;
    }

    // The document of sensor 3 running `r` (set as the document sets a
    // recipe), in the application's document table.
    CPendrixZTXDoc& useDocument(const ztx::RecipeRecord& r, bool realLog = false)
    {
        app.SensorDocument[kSensor] = nullptr;
        doc.reset();
        ztx::DocumentNeighbours n = fakes.all();
        if (realLog)
            n.log = log.get();
        doc = std::make_unique<CPendrixZTXDoc>(app, n);
        doc->AttachSensor(kSensor, 0);
        app.recipes[7] = r;
        doc->recipeNo = 7;
        doc->SetRecipe();
        fakes.journal.clear();
        app.SensorDocument[kSensor] = doc.get();
        return *doc;
    }

    // One trend sample of Ch1..Ch20 (A).
    void feedTrend(std::vector<double> values)
    {
        ztx::TrendReply reply;
        for (size_t k = 0; k < values.size(); ++k)
            reply.values[k] = values[k];
        feed(ztx::buildTrendReply(kSensor, reply));
    }
    void feed(const QByteArray& frame)
    {
        doc->SetReceiveBuffer(frame, ztx::CTime::GetCurrentTime());
        if (doc->CheckMeasureReply(int(frame.size()), 0) == 0)
            doc->OnReceiveData();
        clock.advance(1000);
    }

    RecordingNeighbours fakes;
    std::unique_ptr<CLog> log;
};
