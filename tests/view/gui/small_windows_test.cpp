// Windows too small for everything the graph view writes around the graph:
// what is shown must stay inside the window and clear of its neighbours.
#include "view_rig.h"

#include "platform/gui/gdi_rules.h"
#include "view/gui/value_panel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// A Trend window of 20 channels with the total pressure and both analog
// inputs, legend form (numeric display off).
struct LegendWindow : ViewRig
{
    LegendWindow(int w, int h) : ViewRig(KindTrend, w, h)
    {
        static const int masses[20] = {2, 4, 14, 16, 18, 28, 32, 40, 44, 12, 15, 17, 20, 22, 26, 27, 30, 34, 36, 39};
        for (int c = 0; c < 20; ++c) {
            doc->Recipe.channelOn[size_t(c)] = 1;
            doc->Recipe.channelMass[size_t(c)] = qint16(masses[c]);
            doc->TrendChannelShownFlags[size_t(c)] = 1;
        }
        doc->measuredCount = 20;
        doc->trendSwitches.tp = doc->trendSwitches.analog1 = doc->trendSwitches.analog2 = 1;
        doc->subGraphShown = {1, 1, 1};
        doc->dispTrendNum = 0;
    }
};

// The legend's name cells: its texts left of the Y axis title (the picture's
// own texts, written into the off-screen image, are not among its names).
std::vector<QRect> legendCells(const GdiTextRecord& record, const LegendWindow& rig)
{
    QStringList names{QStringLiteral("T.P."), QStringLiteral("Ana1"), QStringLiteral("Ana2")};
    for (int c = 0; c < 20; ++c)
        names << QString::fromLatin1(rig.app.gasNames.name(rig.doc->Recipe.channelMass[size_t(c)])).trimmed();
    const QFontMetrics fm(rig.view->m_fontSmall);
    std::vector<QRect> cells;
    for (const GdiTextCell& c : record.cells())
        if (!c.upwards && c.at.x() < rig.view->m_graphLeft - 70 && names.contains(c.text.trimmed()))
            cells.push_back(QRect(c.at, QSize(fm.horizontalAdvance(c.text), fm.height())));
    return cells;
}

} // namespace

TEST(SmallWindows, EveryLegendRowLiesInsideTheWindowAndClearOfTheOthers)
{
    struct Case
    {
        int w, h;
        int atLeastRows; // rows shown
    };
    for (const Case& c : {Case{800, 600, 23}, Case{800, 470, 23}, Case{360, 260, 23}, Case{360, 230, 22},
                          Case{300, 200, 20}, Case{360, 130, 10}, Case{360, 113, 0}}) {
        LegendWindow rig(c.w, c.h);
        GdiTextRecord record;
        rig.draw();
        const int L = rig.view->m_graphLeft;
        const std::vector<QRect> cells = legendCells(record, rig);
        const QRect client(0, 0, c.w, c.h);
        EXPECT_GE(int(cells.size()), c.atLeastRows) << c.w << " x " << c.h;
        EXPECT_LE(cells.size(), 23u);
        // The title runs upwards from x = L - 70; its cell is the font's height wide.
        const QRect titleBand(L - 70, 0, QFontMetrics(rig.view->m_fontVertical).height(), c.h);
        for (size_t i = 0; i < cells.size(); ++i) {
            // The colour line sits two pixel rows 14 and 15 below the name.
            const QRect row = cells[i].united(QRect(cells[i].x(), cells[i].y() + 14, 1, 2));
            EXPECT_TRUE(client.contains(row)) << c.w << " x " << c.h << " row " << i;
            EXPECT_FALSE(row.intersects(titleBand)) << c.w << " x " << c.h << " row " << i;
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const QRect other = cells[j].united(QRect(cells[j].x(), cells[j].y() + 14, 1, 2));
                EXPECT_FALSE(row.intersects(other)) << c.w << " x " << c.h << " rows " << i << ", " << j;
            }
        }
    }
}

TEST(SmallWindows, ALegendWithRoomKeepsItsRowsEighteenApartFromThirty)
{
    const LegendLayout tall = planTrendLegend(23, 600, 17, 30, 55);
    ASSERT_EQ(tall.rows.size(), 23u);
    for (size_t k = 0; k < tall.rows.size(); ++k) {
        EXPECT_EQ(tall.rows[k].x, 5);
        EXPECT_EQ(tall.rows[k].y, 30 + 18 * int(k));
        EXPECT_EQ(tall.rows[k].lineEnd, 50);
    }
    EXPECT_FALSE(tall.trimmedNames);

    struct Case
    {
        int count, height, nameWidth;
        int rows;     // rows shown
        int pitch;    // from the first row to the second
        int secondX;  // x of the second column, 0 for none
    };
    for (const Case& c : {Case{3, 80, 30, 3, 17, 0},     // just closer
                          Case{23, 260, 20, 23, 18, 29}, // two columns of short names
                          Case{23, 200, 20, 20, 17, 29}, // two closer columns, the rest left out
                          Case{23, 260, 30, 13, 17, 0},  // names too wide for a second column
                          Case{5, 46, 30, 1, 18, 0}, Case{5, 45, 30, 0, 0, 0}}) {
        const LegendLayout l = planTrendLegend(c.count, c.height, 16, c.nameWidth, 55);
        ASSERT_EQ(int(l.rows.size()), c.rows) << c.count << " in " << c.height;
        if (c.rows > 1 && l.rows[1].x == l.rows[0].x)
            EXPECT_EQ(l.rows[1].y - l.rows[0].y, c.pitch) << c.count << " in " << c.height;
        int second = 0;
        for (const LegendLayout::Row& r : l.rows)
            if (r.x != 5)
                second = r.x;
        EXPECT_EQ(second, c.secondX) << c.count << " in " << c.height;
        EXPECT_EQ(l.trimmedNames, c.secondX != 0);
    }
}

namespace {

// A Scan window with its peak trend and the total pressure's axis beside it.
struct PeakTrendWindow : ViewRig
{
    PeakTrendWindow(int w, int h) : ViewRig(KindScan, w, h)
    {
        doc->Recipe.scanFirstMass = 1;
        doc->Recipe.scanLastMass = 50;
        doc->dispFirstMassScan = 1;
        doc->dispLastMassScan = 50;
        doc->pointsCount = 50;
        doc->TrendInScan.show = 1;
        doc->TrendInScan.ratio = 2;
        doc->TrendInScan.on[28] = 1;
        doc->TrendInScan.value[28] = 28;
        doc->TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)] = 1;
    }
};

} // namespace

TEST(SmallWindows, TheAxisLabelsOfASquashedScanTwoGraphStayApart)
{
    struct Case
    {
        int h;
        int maxE, minE;
        int subLabels; // labels between the sub axis's end texts
    };
    for (const Case& c : {Case{400, -4, -12, 7}, Case{250, -4, -12, 3}, Case{170, -4, -12, 1},
                          Case{150, -3, -12, 1}, Case{130, -4, -12, 0}, Case{118, -4, -12, 0}}) {
        PeakTrendWindow rig(600, c.h);
        for (int g = 0; g < 4; ++g)
            rig.setScale(0, g, 1, c.maxE, 1, c.minE);
        GdiTextRecord record;
        rig.draw();
        const CPendrixZTXView& v = *rig.view;
        const int L = v.m_graphLeft, R = v.m_graphRight;
        const QFontMetrics normal(v.m_fontNormal), small(v.m_fontSmall);
        // The main axis: mantissas from L - 52 and exponents from L - 24, each
        // a column of its own; the sub axis right of the graph.
        std::vector<QRect> mantissas, exponents, sub;
        for (const GdiTextCell& t : record.cells()) {
            if (t.upwards)
                continue;
            if (t.at.x() == L - 52)
                mantissas.push_back(QRect(t.at, QSize(normal.horizontalAdvance(t.text), normal.height())));
            else if (t.at.x() == L - 24)
                exponents.push_back(QRect(t.at, QSize(small.horizontalAdvance(t.text), small.height())));
            else if (t.at.x() > R && t.at.y() >= v.m_graphTop - 17)
                sub.push_back(QRect(t.at, QSize(small.horizontalAdvance(t.text), small.height())));
        }
        EXPECT_GE(mantissas.size(), c.h >= 130 ? 2u : 1u) << c.h; // both ends while they fit
        EXPECT_EQ(mantissas.size(), exponents.size()) << c.h;
        EXPECT_EQ(int(sub.size()), 2 + c.subLabels) << c.h;
        for (const std::vector<QRect>* column : {&mantissas, &exponents, &sub})
            for (size_t i = 0; i < column->size(); ++i)
                for (size_t j = i + 1; j < column->size(); ++j)
                    // The bottom decade's label is the bottom end's, written twice in one place.
                    EXPECT_TRUE((*column)[i] == (*column)[j] || !(*column)[i].intersects((*column)[j]))
                        << c.h << ": " << i << " and " << j << " of a column of " << column->size();
    }
}
