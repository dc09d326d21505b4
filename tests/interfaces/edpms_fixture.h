// Sensor documents in Trend and Remote mode for the EDPMS tests: channels 1..n
// on, total pressure recorded, records appended as the trend processing
// would, with the client told of each one as the document tells it.
#pragma once

#include "interfaces/edpms_client.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "settings/app_state.h"

#include <array>
#include <cstring>
#include <memory>

namespace edpms_test {

// 2024-01-31 12:00:00 in the tests' time zone.
inline qint64 baseTime()
{
    return ztx::CTime(2024, 1, 31, 12, 0, 0).GetTime();
}

class Docs
{
public:
    Docs()
    {
        for (auto& d : docs_)
            d.reset();
    }

    CPendrixZTXDoc& make(int sensor, int channels = 2)
    {
        auto doc = std::make_unique<CPendrixZTXDoc>(app_);
        CPendrixZTXDoc& d = *doc;
        d.sensorNo = sensor;
        d.measureMode = ztx::MeasureTrend;
        d.RemoteMode = 1;
        d.Measuring = 1;
        std::strcpy(d.SensorTypeCopy.name, "TDW202");
        d.HeadFamily = 5;
        d.recipeNo = 5;
        d.trendIntervalMs = 1000;
        for (int k = 1; k <= channels; ++k) {
            d.Recipe.channelOn[k - 1] = 1;
            d.Recipe.channelMass[k - 1] = qint16(k * 2);
            d.measured[size_t(k)] = 1;
        }
        d.measuredCount = channels;
        d.trendSwitches.tp = 1;
        docs_[size_t(sensor)] = std::move(doc);
        return d;
    }

    CPendrixZTXDoc* get(int sensor) { return sensor >= 1 && sensor <= 32 ? docs_[size_t(sensor)].get() : nullptr; }

    // One record whose channel k holds k * 1e-7 * value; what OnReceiveData
    // and the trend processing hand the client for it.
    void addRecord(CPendrixZTXDoc& d, ztx::CEdpmsTcp& client, float value, int millis = 0)
    {
        CZTXData r;
        r.time = baseTime() + d.recordCount;
        for (int k = 1; k <= d.measuredCount; ++k)
            r.values.push_back(float(k) * 1e-7f * value);
        r.values.push_back(1e-4f * value);
        if (size_t(d.recordCount) < d.records.size())
            d.records[size_t(d.recordCount)] = r;
        else
            d.records.push_back(r);
        ++d.recordCount;
        millis_ = millis;
        client.StoreRecordMillis(&d);
        if (d.recordCount >= 2 || (d.StoreRotated && d.recordCount >= 1))
            client.AddDataLine(&d);
    }

    // A store started afresh in the middle of the run.
    void rotate(CPendrixZTXDoc& d)
    {
        d.Rotating = 1;
        d.ResetMeasurementData();
        d.Rotating = 0;
    }

    int millis() const { return millis_; }

    ztx::CEdpmsTcp::Services services()
    {
        ztx::CEdpmsTcp::Services s;
        s.document = [this](int n) { return get(n); };
        s.sendMillis = [this](int) { return millis_; };
        s.messageBox = [this](const QString& text, const QString& caption, int) {
            boxes.push_back(caption + QLatin1Char('|') + text);
            return 1;
        };
        s.setClock = [](const ztx::EdpmsTimeFields&) { return false; };
        return s;
    }

    ztx::AppState& app() { return app_; }
    std::vector<QString> boxes;

private:
    ztx::AppState app_;
    std::array<std::unique_ptr<CPendrixZTXDoc>, 33> docs_;
    int millis_ = 0;
};

inline QByteArray lineText(const ztx::CEdpmsTcp& client, int sensor, int offset)
{
    const QByteArrayView v = client.store().lineAt(sensor, offset);
    return QByteArray(v.data(), v.size());
}

} // namespace edpms_test
