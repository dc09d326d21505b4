// The scan 2-graph of a Scan window whose trend-in-scan display is on: the
// spectrum part and the numeric panel of the scan picture, then the peak
// trend over the scan records, both in one picture copied once.
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "view/channel_rows.h"
#include "view/gui/channel_list_delegate.h"
#include "view/gui/peak_trend_picture.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QTreeWidget>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ztx {

void CPendrixZTXView::DrawScan2Latest()
{
    drawScan2Picture(true);
}

void CPendrixZTXView::DrawScan2At()
{
    drawScan2Picture(false);
}

void CPendrixZTXView::drawScan2Picture(bool newest)
{
    if (closing_ || m_memBitmap.isNull())
        return;
    ensureSurface();
    ScanPictureInput in = scanPictureInput(newest);
    in.spectrumPart = m_spectrumPartRect;
    in.trendPart = m_trendPartRect;
    in.twoGraphRatio = doc_.TrendInScan.ratio;
    bool drawn = false;
    in.peakTrend = [this, &drawn](GdiPainter& mem, GdiPainter& dc) { drawn = DrawScanPeakTrend(mem, dc); };
    const ScanPictureResult r = ztx::drawScanPicture(in);
    if (r.listTop)
        m_listTop = *r.listTop;
    // The time labels are written on the window after the copy.
    if (drawn && doc_.RecordCount() > 0)
        DrawScan2TimeLabels();
    writeListValues(newest);
    update();
}

void CPendrixZTXView::writeListValues(bool newest)
{
    const int n = int(std::min<qsizetype>(doc_.RecordCount(), doc_.records.size()));
    ChannelValueSource src;
    src.buffer = newest ? &doc_.LatestScan : &doc_.ShownScan;
    if (n > 0)
        src.record = &doc_.records[size_t(newest ? n - 1 : std::clamp<int>(int(doc_.ShownRecordIndex), 0, n - 1))];
    src.remote = doc_.RemoteMode != 0;
    if (PlcLink* plc = doc_.neighbours().plc)
        src.hostChamberPressure = float(plc->SensorDisplayInfo(doc_.SensorNo()).chamberPressurePa);
    // The value column (2) of every row of both lists, by the row's slot.
    for (QTreeWidget* list : {m_listAll, m_listSelected}) {
        const QSignalBlocker quiet(list);
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = list->topLevelItem(r);
            item->setText(2, channelRowValue(doc_, item->data(0, kRowSlotRole).toInt(), src));
        }
    }
}

bool CPendrixZTXView::DrawScanPeakTrend(GdiPainter& mem, GdiPainter& dc)
{
    const ScanPictureInput common = scanPictureInput(true);
    PeakTrendInput in;
    in.doc = &doc_;
    in.app = &app();
    in.pens = &pens_;
    in.frame = common.frame;
    in.scales = common.scales;
    in.style = common.style;
    in.trendPart = m_trendPartRect;
    in.spanIndex = SpanIndex();
    in.follow = m_scrollLower->value() == kFollowNewestThumb;
    in.scrollIndex = int(doc_.TrendScrollIndex);
    in.picture = &m_memBitmap;
    TrendSearchState search{m_lotSearchOn,     m_lotSearchState, m_lotBandFirst,  m_lotBandLast,     m_dateSearchOn,
                            m_dateSearchState, m_dateBandFirst,  m_dateBandLast, m_searchFirstIndex};
    m_trend.valid = false;
    const PeakTrendResult out = drawScanPeakTrend(mem, dc, in, m_peakWindow, search);
    m_lotSearchState = search.lotSearchState;
    m_dateSearchState = search.dateSearchState;
    m_searchFirstIndex = search.searchFirstIndex;
    if (!out.drawn)
        return false;
    m_scrolledPicture = m_peakWindow.scrolledPicture ? 1 : 0;
    publishTimeScale(m_peakWindow);
    {
        const QSignalBlocker quiet(m_scrollLower);
        if (out.scroll != TrendScrollAction::Enable)
            m_scrollLower->setValue(kFollowNewestThumb);
        m_scrollLower->setEnabled(out.scroll == TrendScrollAction::Enable);
    }
    return true;
}

} // namespace ztx
