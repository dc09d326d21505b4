// A sensor document with trend or scan records and the images, scales and
// style a view hands to its pictures, for tests that read pixels.
#pragma once

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/scan_picture.h"
#include "view/gui/trend_picture.h"

#include <QApplication>
#include <QImage>

#include <memory>
#include <vector>

namespace ztx::test {

class RecordingAlarmLog : public AlarmLog
{
public:
    int bits = 0;
    int SensorAlarmBits(int) const override { return bits; }
};

struct PictureRig
{
    AppState app;
    RecordingAlarmLog alarms;
    std::unique_ptr<CPendrixZTXDoc> doc;
    GraphPenSet pens;
    QImage surface;
    QImage picture;
    std::vector<int> yGrid{62, 122, 182};
    std::vector<int> xGrid;

    explicit PictureRig(int mode)
    {
        DocumentNeighbours nb;
        nb.log = &alarms;
        doc = std::make_unique<CPendrixZTXDoc>(app, nb);
        doc->sensorNo = 1;
        doc->measureMode = mode;
        doc->Recipe.mode = qint8(mode);
        doc->DisplayReady = 1;
        doc->logScale = {1, 1, 1, 1};
        pens = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, QColor(Qt::black));
    }

    // Trend channels 1..channels on and shown, every record at `period` s.
    void trendRecords(int channels, int count, double period, const std::function<float(int, int)>& value)
    {
        doc->Recipe.run.trendIntervalAuto = 0;
        doc->Recipe.run.trendIntervalTenths = 10;
        doc->Recipe.trendUnitY = 1;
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
    }

    // A Trend window's geometry for a client of w x h without the panel.
    GraphFrame trendFrame(int w, int h, int left = 127) const
    {
        GraphFrame f;
        f.top = 52;
        f.bottom = h - 62;
        f.height = h - 114;
        f.paintBottom = h - 112;
        f.left = left;
        f.right = w - 10;
        f.width = f.right - f.left;
        f.clientWidth = w;
        f.clientHeight = h;
        return f;
    }

    GraphFrame scanFrame(int w, int h, int left, int axes) const
    {
        GraphFrame f;
        f.top = 52;
        f.bottom = h - 52;
        f.height = h - 104;
        f.paintBottom = h - 102;
        f.left = left;
        f.right = w - axes * 35 - 17;
        f.width = f.right - f.left;
        f.clientWidth = w;
        f.clientHeight = h;
        return f;
    }

    // A log main axis from 1e-12 over the graph's height at 8 decades.
    GraphScales scales(const GraphFrame& f)
    {
        GraphScales s;
        for (int g = 0; g < 4; ++g) {
            s.origin[size_t(g)] = -12.0f;
            s.scale[size_t(g)] = float(f.height) / 8.0f;
        }
        s.yGrid = yGrid;
        s.xGrid = xGrid;
        return s;
    }

    void images(const GraphFrame& f)
    {
        surface = QImage(f.clientWidth, f.clientHeight, QImage::Format_RGB32);
        surface.fill(QColor(240, 240, 240));
        picture = QImage(f.clientWidth, f.clientHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }

    PanelStyle style() const
    {
        PanelStyle s;
        s.fontNormal = QFont(QStringLiteral("MS Sans Serif"));
        s.fontNormal.setPixelSize(16);
        s.fontSmall = s.fontNormal;
        s.fontSmall.setPixelSize(14);
        s.face = QColor(240, 240, 240);
        s.text = Qt::black;
        return s;
    }

    TrendPictureInput trendInput(const GraphFrame& f)
    {
        images(f);
        TrendPictureInput in;
        in.doc = doc.get();
        in.app = &app;
        in.pens = &pens;
        in.frame = f;
        in.scales = scales(f);
        in.images = {&surface, &picture};
        in.style = style();
        return in;
    }

    // Colour of a picture pixel as the window shows it.
    QColor shown(const GraphFrame& f, int px, int py) const
    {
        return surface.pixelColor(f.left - 2 + px, (f.graphOnly ? 2 : 50) + py);
    }
};

inline QColor colorOf(COLORREF c)
{
    return toQColor(c);
}

} // namespace ztx::test
