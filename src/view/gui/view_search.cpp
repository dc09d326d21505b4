// The Search button of a combined measurement: the filter dialog, the band
// of the chosen lot (or glass) or day, and the positioning of the trend
// window so that the band's first record stands at its left edge.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "view/gui/dlg_search_set.h"
#include "view/record_search.h"
#include "view/trend_window.h"

#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

namespace ztx {

namespace {

QScrollBar* searchBar(CPendrixZTXView& v, int kind)
{
    return kind == KindScan ? v.m_scrollLower : v.m_scrollMain;
}

} // namespace

void CPendrixZTXView::searchThumbTrack(int pos)
{
    const int n = int(doc_.RecordCount());
    if (n < 2 || closing_)
        return;
    QScrollBar* bar = searchBar(*this, doc_.measureMode);
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(pos);
    }
    doc_.TrendScrollIndex = quint32(double(pos) / 32767.0 * double(n - 1));
    if (doc_.measureMode == KindScan)
        RefreshScanGraph();
    else
        doc_.TrendTwoGraph() ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::searchLine(bool right)
{
    const int n = int(doc_.RecordCount());
    if (n < 2 || closing_)
        return;
    QScrollBar* bar = searchBar(*this, doc_.measureMode);
    if (right && bar->value() == kFollowNewestThumb) {
        // At the follow position a line right only ends the positioning.
        int& state = m_lotSearchOn ? m_lotSearchState : m_dateSearchState;
        if (state == 3)
            state = 4;
        return;
    }
    const std::span<const CZTXData> recs = documentRecords(doc_);
    const double d = doc_.measureMode == KindScan ? double(recs.back().time - recs.front().time)
                                                  : std::trunc(trendTime(recs.back()) - trendTime(recs.front()));
    const int span = kTrendSpanSeconds[size_t(SpanIndex())];
    const int step = d > 0 ? std::max(1, int(double(span - 1) * 0.1 / d * double(n - 1))) : 1;
    const int index = std::clamp(int(doc_.TrendScrollIndex) + (right ? step : -step), 0, n - 1);
    doc_.TrendScrollIndex = quint32(index);
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(int(float(index) / float(n - 1) * 32767.0f));
    }
    if (doc_.measureMode == KindScan)
        RefreshScanGraph();
    else
        doc_.TrendTwoGraph() ? DrawTrendGraph2() : DrawTrendGraph();
}

void CPendrixZTXView::OnSearch()
{
    if (closing_)
        return;
    const QPointer<CPendrixZTXView> self(this);
    CDlg_Search_Set dialog(&doc_, this);
    dialog.m_lotSearch = m_lotSearchOn;
    dialog.m_dateSearch = m_dateSearchOn;
    dialog.m_glassFilter = m_glassFilterOn;
    dialog.m_lotId = m_searchLotId;
    dialog.m_date = m_searchDate;
    dialog.m_glassId = m_searchGlassId;
    for (const CPendrixZTXDoc::RecordSpan& lot : doc_.LotList)
        dialog.m_lotList << recordSpanText(lot);
    for (const CPendrixZTXDoc::RecordSpan& day : doc_.DateList)
        dialog.m_dateList << recordSpanText(day);
    dialog.OnInitDialog();
    const int result = runDialog(dialog);
    if (!self)
        return;
    if (result == QDialog::Accepted) {
        m_lotSearchOn = dialog.m_lotSearch;
        m_dateSearchOn = dialog.m_dateSearch;
        m_glassFilterOn = dialog.m_glassFilter;
        m_searchLotId = dialog.m_lotId;
        m_searchDate = dialog.m_date;
        m_searchGlassId = dialog.m_glassId;
        MainFrame* main = doc_.neighbours().mainFrame;
        const std::span<const CZTXData> recs = documentRecords(doc_);
        bool searching = false;
        if (m_lotSearchOn) {
            searching = true;
            if (main)
                main->ShowMainMessage(QStringLiteral("Searching..."));
            if (const auto band = lotSearchBand(recs, doc_.LotList, m_searchLotId, m_glassFilterOn != 0,
                                                m_searchGlassId)) {
                m_lotBandFirst = band->first;
                m_lotBandLast = band->last;
            }
        } else if (m_dateSearchOn) {
            searching = true;
            if (main)
                main->ShowMainMessage(QStringLiteral("Searching..."));
            if (const auto band = dateSearchBand(doc_.DateList, m_searchDate)) {
                m_dateBandFirst = band->first;
                m_dateBandLast = band->last;
            }
        }
        if (searching && m_scrolledPicture == 1) {
            QScrollBar* bar = searchBar(*this, doc_.measureMode);
            int& state = m_lotSearchOn ? m_lotSearchState : m_dateSearchState;
            m_searchFirstIndex = 0;
            SearchScroller scroller;
            scroller.thumbTrack = [this](int pos) { searchThumbTrack(pos); };
            scroller.line = [this](bool right) { searchLine(right); };
            scroller.state = [&state] { return state; };
            scroller.setState = [&state](int s) { state = s; };
            scroller.windowFirst = [this] { return m_trend.window.first; };
            scroller.barPos = [bar] { return bar->value(); };
            positionOnSearchBand(scroller);
            // A search never leaves the view following the newest record.
            if (bar->value() == kFollowNewestThumb)
                searchThumbTrack(kFollowNewestThumb - 1);
        }
        // The box goes whether or not the window could be positioned.
        if (searching && main)
            main->CloseMainMessage();
    }
    OnDraw();
    repaint();
}

} // namespace ztx
