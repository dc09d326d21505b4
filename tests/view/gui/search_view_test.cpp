// The Search button of a combined trend: the dialog it opens, the message
// while it searches and the window it leaves on the band's first record.
#include "view_rig.h"

#include "view/gui/dlg_search_set.h"

#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

struct RecordingMain : MainFrame
{
    QStringList shown;
    int closed = 0;
    void ShowMainMessage(const QString& text) override { shown << text; }
    void CloseMainMessage() override { ++closed; }
};

// 3,000 records a second apart in the lots L1, L2 (1,000..1,999) and L3;
// the glasses of L2 change every 250 records.
struct CombinedTrend : ViewRig
{
    CombinedTrend() : ViewRig(KindTrend, 900, 600)
    {
        doc->fromFile = true;
        doc->hScale = 1; // 60 s
        doc->Recipe.run.trendIntervalAuto = 0;
        doc->Recipe.run.trendIntervalTenths = 10;
        doc->Recipe.trendUnitY = 1;
        doc->measuredCount = 1;
        doc->Recipe.channelOn[0] = 1;
        doc->measured[1] = 1;
        doc->TrendChannelShownFlags[0] = 1;
        const int n = 3000;
        doc->records.resize(n);
        for (int i = 0; i < n; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = 1798675200 + i;
            r.elapsed[ZtxFileMain] = i;
            r.values = {1e-8f};
            const QByteArray lot = "L" + QByteArray::number(1 + i / 1000);
            std::memcpy(r.lotId.data(), lot.constData(), size_t(lot.size()));
            const QByteArray glass = "G" + QByteArray::number(i / 250);
            std::memcpy(r.substrate.data(), glass.constData(), size_t(glass.size()));
        }
        doc->recordCount = n;
        doc->BuildSpanLists();
        DocumentNeighbours nb;
        nb.view = view.get();
        nb.mainFrame = &main;
        doc->setNeighbours(nb);
        doc->TrendScrollIndex = 0;
        view->m_scrollMain->setValue(0);
        draw();
    }
    RecordingMain main;
};

} // namespace

TEST(Search, ALotIsBroughtToTheLeftEdgeAndTheMessageIsClosed)
{
    CombinedTrend t;
    ASSERT_EQ(t.view->m_scrolledPicture, 1);
    QStringList offered;
    t.view->runModal = [&](QDialog& d) {
        auto& s = static_cast<CDlg_Search_Set&>(d);
        offered = s.m_lotList;
        s.OnSearchLot();
        s.m_comboLot->setCurrentIndex(s.m_comboLot->findText("L2"));
        s.OnLotSelChange();
        s.OnOK();
        return s.result();
    };
    t.view->OnSearch();
    EXPECT_EQ(offered, (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(t.view->m_lotSearchOn, 1);
    EXPECT_EQ(t.view->m_lotBandFirst, 1000);
    EXPECT_EQ(t.view->m_lotBandLast, 1999);
    EXPECT_EQ(t.main.shown, QStringList{"Searching..."});
    EXPECT_EQ(t.main.closed, 1);
    EXPECT_EQ(t.view->m_lotSearchState, 0);
    EXPECT_NE(t.view->m_scrollMain->value(), 32767);
    // The window's first record is the band's, within one drawing step.
    const int first = t.view->m_trend.window.first;
    EXPECT_GE(first, 1000 - t.view->m_trend.window.step);
    EXPECT_LE(first, 1000 + t.view->m_trend.window.step);
}

TEST(Search, AGlassNarrowsTheBandAndAnUnknownLotLeavesItAsItWas)
{
    CombinedTrend t;
    t.view->runModal = [&](QDialog& d) {
        auto& s = static_cast<CDlg_Search_Set&>(d);
        s.OnSearchLot();
        s.m_comboLot->setCurrentIndex(s.m_comboLot->findText("L2"));
        s.OnLotSelChange();
        s.m_comboGlass->setCurrentIndex(s.m_comboGlass->findText("G5"));
        s.OnOK();
        return s.result();
    };
    t.view->OnSearch();
    EXPECT_EQ(t.view->m_glassFilterOn, 1);
    EXPECT_EQ(t.view->m_lotBandFirst, 1250);
    EXPECT_EQ(t.view->m_lotBandLast, 1499);

    // A lot that is not listed (typed into the editable box): the band stays.
    t.view->runModal = [&](QDialog& d) {
        auto& s = static_cast<CDlg_Search_Set&>(d);
        s.m_comboLot->setEditText("L9");
        s.OnOK();
        return s.result();
    };
    t.view->OnSearch();
    EXPECT_EQ(t.view->m_searchLotId, "L9");
    EXPECT_EQ(t.view->m_lotBandFirst, 1250);
    EXPECT_EQ(t.view->m_lotBandLast, 1499);
}

TEST(Search, ADayAndClearAndCancel)
{
    CombinedTrend t;
    t.view->runModal = [&](QDialog& d) {
        auto& s = static_cast<CDlg_Search_Set&>(d);
        s.OnSearchDate();
        s.OnOK();
        return s.result();
    };
    t.view->OnSearch();
    EXPECT_EQ(t.view->m_dateSearchOn, 1);
    EXPECT_EQ(t.view->m_lotSearchOn, 0);
    EXPECT_EQ(t.view->m_dateBandFirst, t.doc->DateList.front().first);
    EXPECT_EQ(t.main.closed, 1);

    t.view->runModal = [&](QDialog&) { return int(QDialog::Rejected); };
    const int layouts = t.view->layoutCount();
    t.view->OnSearch();
    EXPECT_EQ(t.view->m_dateSearchOn, 1); // Cancel changes nothing
    EXPECT_GT(t.view->layoutCount(), layouts); // but the view paints itself

    t.view->runModal = [&](QDialog& d) {
        static_cast<CDlg_Search_Set&>(d).OnClear();
        return d.result();
    };
    t.view->OnSearch();
    EXPECT_EQ(t.view->m_dateSearchOn + t.view->m_lotSearchOn + t.view->m_glassFilterOn, 0);
    EXPECT_EQ(t.main.shown.size(), 1);
}
