// Documents built in memory for the printouts, and the print input of an A4
// portrait page with the default margins.
#pragma once

#include "datafiles/ztx_data.h"
#include "measure/pendrix_doc.h"
#include "print/print_page.h"
#include "settings/app_state.h"

#include <cmath>
#include <functional>
#include <memory>

struct PrintDocs
{
    ztx::AppState app;
    std::unique_ptr<CPendrixZTXDoc> doc;

    explicit PrintDocs(int mode)
    {
        // Colours no pen of the frame has.
        for (int k = 1; k <= 20; ++k)
            app.colorTable.ch[size_t(k)] = 0x0000C0u + 0x000100u * quint32(k);
        app.colorTable.Bar = 0x00A000u;
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->sensorNo = 3;
        doc->measureMode = mode;
        doc->Recipe.mode = qint8(mode);
        doc->recipeNo = 5;
        doc->recipeName = "Trend1";
        doc->PathName = QStringLiteral("/data/S1_a.zts");
        doc->logScale = {1, 1, 1, 1};
        for (int i = 0; i < 9; ++i)
            doc->yAxis[size_t(i)] = {1, -4, 1, -12};
        doc->hScale = 0; // 30 s
    }

    // Channels 1..channels on and shown, a record every `period` seconds.
    void trendRecords(int channels, int count, double period, const std::function<float(int, int)>& value)
    {
        doc->Recipe.trendUnitY = 0;
        doc->measuredCount = channels;
        for (int c = 1; c <= channels; ++c) {
            doc->Recipe.channelOn[c - 1] = 1;
            doc->Recipe.channelMass[c - 1] = qint16(c + 1);
            doc->measured[size_t(c)] = 1;
            doc->TrendChannelShownFlags[size_t(c - 1)] = 1;
        }
        doc->records.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = 1700000000 + qint64(i * period);
            r.elapsed[ZtxFileMain] = i * period;
            r.values.resize(size_t(channels));
            for (int c = 0; c < channels; ++c)
                r.values[size_t(c)] = value(i, c);
        }
        doc->recordCount = count;
        doc->runStartTime = count > 0 ? doc->records[0].time : 0;
    }

    // One scan record over masses 1..400 with the value of each mass.
    void scanRecord(int first, int last, const std::function<float(int)>& value)
    {
        doc->Recipe.unitY = 0;
        doc->Recipe.scanFirstMass = qint16(first);
        doc->Recipe.scanLastMass = qint16(last);
        doc->dispFirstMassScan = first;
        doc->dispLastMassScan = last;
        for (int m = 0; m <= 400; ++m)
            doc->LatestScan[size_t(m)] = m >= first && m <= last ? value(m) : 0.0f;
        doc->ShownScan = doc->LatestScan;
        doc->records.resize(1);
        doc->records[0].time = 1700000000;
        doc->recordCount = 1;
        doc->runStartTime = doc->records[0].time;
    }

    ztx::PrintInput input() const
    {
        ztx::PrintInput in;
        in.doc = doc.get();
        in.colors = app.colorTable;
        in.colorSlots = app.trendGraphColorSlots;
        in.gasNames = &app.gasNames;
        in.spanLabels = &app.TrendSpanLabels;
        const int n = int(doc->RecordCount());
        in.view.windowFirst = 0;
        in.view.windowLast = n > 0 ? n - 1 : 0;
        in.view.cursorIndex = -1;
        return in;
    }
};
