// The trend 2-graph of a Trend or He leak window: the split of the picture
// into the narrowed trend part and the bar part, and the bar part handed to
// the trend picture so both reach the window in one copy.
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "view/bar_graph.h"
#include "view/gui/bar_picture.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QScrollBar>

namespace ztx {

void CPendrixZTXView::LayoutTrend2Parts()
{
    const TrendTwoParts p = planTrendTwoParts(m_graphWidth, m_graphHeight, doc_.BarGraph.ratio);
    m_trendPartRect = p.trendPart;
    m_barPartRect = p.barPart;
    m_trendPartWidth = p.trendWidth;
    m_barPartWidth = p.barWidth;
    m_scrollMain->setGeometry(m_graphLeft - 2, m_graphTop + m_graphHeight + 3, m_graphWidth + 4 - p.d - 2, 10);
    m_scrollMain->show();
    m_massScale.m_xUnitWidth = barUnitWidth(m_barPartWidth, int(barSignals(doc_).size()));
}

BarPartInput CPendrixZTXView::barPartInput(int cursorIndex) const
{
    BarPartInput b;
    b.doc = &doc_;
    b.app = &doc_.app();
    b.pens = &pens_;
    b.barPart = m_barPartRect;
    b.unitWidth = m_massScale.m_xUnitWidth;
    b.paintBottom = m_graphPaintBottom;
    b.graphWidth = m_graphWidth;
    for (int g = 0; g < kYGraphs; ++g) {
        b.origin[size_t(g)] = AxisOrigin(g);
        b.scale[size_t(g)] = AxisScale(g);
    }
    b.yGrid = std::span<const int>(m_yScales.m_yGridY.data(), size_t(m_yScales.m_yGridCount));
    b.cursorIndex = cursorIndex;
    return b;
}

void CPendrixZTXView::addBarPart(TrendPictureInput& in)
{
    in.partWidth = m_trendPartWidth;
    in.barPart = [this](GdiPainter& mem, int cursorIndex) { drawTrendBarPart(mem, barPartInput(cursorIndex)); };
    in.barPartRect = m_barPartRect;
    // The bars' places and signals; the record they show is the picture's.
    in.barLayout = {float(m_barPartRect.left()), float(m_barPartRect.top()), float(m_barPartRect.width()),
                    float(m_barPartRect.height()), m_massScale.m_xUnitWidth};
    for (const BarSignal& b : barSignals(doc_))
        in.barLayout.insert(in.barLayout.end(), {float(b.id), float(b.slot)});
}

void CPendrixZTXView::DrawBarLabels()
{
    if (closing_)
        return;
    GdiPainter gdi(&surface_);
    PrepareSurfacePainter(gdi, m_fontSmall, TextBackground::Opaque);
    // The row under the bar part is cleared first: the bars may have changed.
    const int L = m_graphLeft - 2 + m_barPartRect.left();
    gdi.fillRect(QRect(L, m_graphBottom + 3, m_barPartRect.width(), m_clientRect.height() - m_graphBottom - 3),
                 m_faceColor);
    drawTrendBarLabels(gdi, barPartInput(m_cursorIndex), m_fontSmall, m_fontVertical, m_graphLeft, m_graphBottom);
}

} // namespace ztx
