// The channel lists of a scan 2-graph window: the rebuild and its colour
// reset, ticking a channel, the header swap, the cells' colours as the
// delegate chooses and paints them, and the Set Line dialog of a row.
#include "view_rig.h"

#include "platform/gui/message_service.h"
#include "view/gui/channel_list_delegate.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct ScanLists : ViewRig
{
    ScanLists() : ViewRig(KindScan, 900, 600), override_(boxes)
    {
        app.gasNames.setDefaultNames();
        doc->Recipe.scanFirstMass = 1;
        doc->Recipe.scanLastMass = 50;
        doc->dispScanNum = 1;
        doc->TrendInScan.show = 1;
        doc->TrendInScan.ratio = 2;
        doc->TrendInScan.value[301] = 1;
        draw();
    }
    QTreeWidget* all() const { return view->m_listAll; }
    QTreeWidget* sel() const { return view->m_listSelected; }
    RecordingMessageService boxes;
    MessageServiceOverride override_;
};

} // namespace

TEST(ChannelLists, PlacedAndFilledOnlyUnderTheListCondition)
{
    ScanLists s;
    EXPECT_EQ(s.all()->topLevelItemCount(), 51); // 50 masses and T.P.
    EXPECT_EQ(s.all()->headerItem()->text(0), "Trend");
    EXPECT_EQ(s.all()->columnWidth(0), 65);
    EXPECT_EQ(s.all()->columnWidth(2), 65);
    EXPECT_EQ(s.sel()->columnWidth(2), 60);
    EXPECT_EQ(s.all()->topLevelItem(27)->text(0), " 28    ");
    EXPECT_EQ(s.all()->topLevelItem(27)->text(1), "B");
    EXPECT_EQ(s.sel()->geometry(), QRect(3, s.view->m_listTop, 165, 600 - s.view->m_listTop - 10));
    EXPECT_TRUE(s.sel()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.all()->isVisibleTo(s.view.get()));

    s.doc->dispScanNum = 0;
    s.draw();
    EXPECT_FALSE(s.all()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.sel()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.all()->topLevelItemCount(), 0);
    EXPECT_EQ(s.view->m_listRangeFirst, 0);
}

TEST(ChannelLists, AChangedMassRangeResetsTheColoursButTheFirstFillingDoesNot)
{
    ScanLists s;
    // The first filling kept what the profile held.
    s.app.trendGraphColorSlots.color[21] = 0x123456;
    s.app.trendGraphColorSlots.bold[5] = 1;
    s.doc->ChannelListChecks[3] = 1;
    s.doc->ChannelListChecks[310] = 1;
    s.draw(); // same range: nothing resets
    EXPECT_EQ(s.app.trendGraphColorSlots.color[21], 0x123456u);
    EXPECT_EQ(s.doc->ChannelListChecks[3], 1);

    s.doc->Recipe.scanLastMass = 60;
    s.draw();
    EXPECT_EQ(s.all()->topLevelItemCount(), 61);
    EXPECT_EQ(s.app.trendGraphColorSlots.color[21], 0x0000FFu);
    EXPECT_EQ(s.app.trendGraphColorSlots.bold[5], 0);
    EXPECT_EQ(s.doc->ChannelListChecks[3], 0);
    EXPECT_EQ(s.doc->ChannelListChecks[310], 1); // a calculated channel keeps its tick
}

TEST(ChannelLists, TickingAMassMovesTheCursorAndAddsItToTheSecondList)
{
    ScanLists s;
    s.doc->cursorScan = 5;
    s.all()->topLevelItem(27)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(s.doc->ChannelListChecks[27], 1);
    EXPECT_EQ(s.doc->ChannelListRowMass[27], 28);
    EXPECT_EQ(s.doc->cursorScan, 28);
    ASSERT_EQ(s.sel()->topLevelItemCount(), 1);
    EXPECT_EQ(s.sel()->topLevelItem(0)->text(0), " 28    ");
    EXPECT_EQ(s.view->m_selListSlot[0], 28);

    // T.P. too; a row of the second list moves the cursor to its slot.
    s.all()->topLevelItem(50)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(s.sel()->topLevelItemCount(), 2);
    s.sel()->setCurrentItem(s.sel()->topLevelItem(1));
    EXPECT_EQ(s.doc->cursorScan, 301);
}

TEST(ChannelLists, AHeaderClickSwapsTheLists)
{
    ScanLists s;
    emit s.sel()->header()->sectionClicked(0);
    EXPECT_EQ(s.view->m_showSelList, 0);
    EXPECT_TRUE(s.all()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.sel()->isVisibleTo(s.view.get()));
    emit s.all()->header()->sectionClicked(1);
    EXPECT_EQ(s.view->m_showSelList, 1);
    EXPECT_TRUE(s.sel()->isVisibleTo(s.view.get()));
}

TEST(ChannelLists, ABoldSlotShowsItsBInTheInverseColour)
{
    ScanLists s;
    s.app.trendGraphColorSlots.color[2] = 0x00FF00; // green
    s.app.trendGraphColorSlots.bold[2] = 1;
    s.app.trendGraphColorSlots.color[3] = 0xFF0000; // blue
    s.app.trendGraphColorSlots.bold[3] = 0;
    s.view->m_showSelList = 0;
    s.draw();
    auto* delegate = static_cast<ChannelListDelegate*>(s.all()->itemDelegate());
    const QModelIndex bold = s.all()->model()->index(1, 1);
    const QModelIndex normal = s.all()->model()->index(2, 1);
    EXPECT_EQ(delegate->cellColours(bold, false).text, 0xFF00FFu);
    EXPECT_EQ(delegate->cellColours(bold, false).background, 0x00FF00u);
    EXPECT_EQ(delegate->cellColours(normal, false).text, 0xFF0000u);
    EXPECT_EQ(delegate->cellColours(s.all()->model()->index(2, 0), true).background, 0xAAAAAAu);

    // The painted cells: every pixel of the normal "B" cell is the slot's
    // colour; the bold one holds the inverse colour too.
    s.all()->resize(165, 300);
    const QImage img = s.all()->viewport()->grab().toImage();
    const auto colours = [&](const QModelIndex& index) {
        std::set<QRgb> seen;
        const QRect r = s.all()->visualRect(index).adjusted(1, 1, -1, -1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                seen.insert(img.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    EXPECT_EQ(colours(normal), (std::set<QRgb>{0x0000FF}));
    const auto boldSeen = colours(bold);
    EXPECT_TRUE(boldSeen.count(0x00FF00));
    EXPECT_TRUE(boldSeen.count(0xFF00FF));
    if (const char* dir = std::getenv("ZTX_SHOTS"))
        s.view->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/scan-lists.png"));
}

TEST(ChannelLists, TheSetLineDialogOfARowStoresTheLineOrTakesItOff)
{
    ScanLists s;
    s.all()->topLevelItem(9)->setCheckState(0, Qt::Checked); // m/z 10
    QString caption;
    s.view->runModal = [&](QDialog& d) {
        auto& line = static_cast<CDlgScanTrendSetLine&>(d);
        caption = line.windowTitle();
        line.m_lineColor = QColor(0, 0, 255);
        line.m_lineBold = 1;
        return int(QDialog::Accepted);
    };
    s.view->OnDblClkSelList(0);
    EXPECT_EQ(caption, "m/z = 10");
    EXPECT_EQ(s.app.trendGraphColorSlots.color[10], 0xFF0000u);
    EXPECT_EQ(s.app.trendGraphColorSlots.bold[10], 1);
    EXPECT_EQ(s.doc->LastColourSlot, 10);
    EXPECT_EQ(s.doc->cursorScan, 10);

    s.view->runModal = [&](QDialog& d) {
        static_cast<CDlgScanTrendSetLine&>(d).m_deleteLine = 1;
        return int(QDialog::Accepted);
    };
    s.view->OnDblClkAllList(9);
    EXPECT_EQ(s.doc->ChannelListChecks[9], 0);
    EXPECT_EQ(s.all()->topLevelItem(9)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(s.sel()->topLevelItemCount(), 0);
    // An unticked row opens nothing.
    int opened = 0;
    s.view->runModal = [&](QDialog&) { return ++opened, int(QDialog::Rejected); };
    s.view->OnDblClkAllList(9);
    EXPECT_EQ(opened, 0);
}

TEST(ChannelLists, ADoubleClickOnTheSpectrumPutsTheCursorMassOnTheTrendOrEditsItsLine)
{
    ScanLists s;
    s.doc->records.resize(1);
    s.doc->records[0].values.assign(50, 1e-9f);
    s.doc->recordCount = 1;
    s.draw();
    s.doc->cursorScan = 12;
    const QPoint inSpectrum(s.view->m_graphLeft + 10, s.view->m_graphTop + 50);
    ASSERT_GT(s.view->m_spectrumPartRect.width(), 14);
    s.boxes.script({IDYES});
    s.view->OnLButtonDblClk(inSpectrum);
    ASSERT_EQ(s.boxes.calls().size(), 1u);
    EXPECT_EQ(s.boxes.calls()[0].text, "Display on trend graph? [m/z 12]");
    EXPECT_TRUE(s.boxes.calls()[0].caption.isEmpty());
    EXPECT_EQ(s.boxes.calls()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(s.doc->ChannelListChecks[11], 1);
    EXPECT_EQ(s.all()->topLevelItem(11)->checkState(0), Qt::Checked);

    // Marked now: the second double click edits its line.
    QString caption;
    s.view->runModal = [&](QDialog& d) {
        caption = d.windowTitle();
        return int(QDialog::Rejected);
    };
    s.view->OnLButtonDblClk(inSpectrum);
    EXPECT_EQ(caption, "m/z = 12");
    EXPECT_EQ(s.boxes.calls().size(), 1u);
    // A cursor outside the recipe's range asks nothing.
    s.doc->cursorScan = 80;
    caption.clear();
    s.view->OnLButtonDblClk(inSpectrum);
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_EQ(s.boxes.calls().size(), 1u);
}
