// A graph view on a document of its own: the application state, the pens
// from its colours, a Trend or Scan recipe and the window at a fixed size.
#pragma once

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QImage>

#include <memory>

struct ViewRig
{
    explicit ViewRig(int kind = ztx::KindTrend, int w = 800, int h = 600)
    {
        pens = ztx::buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, Qt::black);
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->measureMode = kind;
        doc->Recipe.mode = qint8(kind);
        doc->recipeNo = 3;
        doc->DisplayReady = 1;
        doc->hScale = 7;
        doc->logScale = {1, 1, 1, 1};
        for (int g = 0; g < 4; ++g)
            for (int u = 0; u < 3; ++u)
                setScale(u, g, 1, -4, 1, -12);
        view = std::make_unique<ztx::CPendrixZTXView>(*doc, pens);
        view->resize(w, h);
        view->OnInitialUpdate();
    }
    // Row u, graph g of the Y scale table: max mantissa/exponent, min mantissa/exponent.
    void setScale(int u, int g, int maxM, int maxE, int minM, int minE)
    {
        const int i = u * 4 + g;
        if (i >= int(doc->yAxis.size()))
            return;
        doc->yAxis[size_t(i)].maxMantissa = maxM;
        doc->yAxis[size_t(i)].maxExponent = maxE;
        doc->yAxis[size_t(i)].minMantissa = minM;
        doc->yAxis[size_t(i)].minExponent = minE;
    }
    void draw() { view->OnDraw(); }
    QRgb surfaceAt(int x, int y) const { return view->surface().pixel(x, y) & 0xFFFFFF; }

    ztx::AppState app;
    ztx::GraphPenSet pens;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<ztx::CPendrixZTXView> view;
};

// 0x00BBGGRR as the QRgb 0xRRGGBB a QImage holds.
inline QRgb rgbOf(quint32 colorref)
{
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
