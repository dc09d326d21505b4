// "Setting Layout" and "Layout Set": the grid, the dragged cells, the
// common settings' tabs and checks, the channel lists, the written file,
// and command 32955 that runs the dialog and switches the layout on.
#include "frame_rig.h"

#include "frames/gui/dlg_set_graph_layout.h"
#include "platform/private_profile.h"
#include "settings/gas_tables.h"
#include "view/gui/dlg_line_and_comment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QStyleOptionViewItem>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct DialogFixture
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    GasNameTable gases;
    CDlgSetGraphLayout dialog;

    DialogFixture()
    {
        dialog.m_layout = defaultGraphLayout();
        dialog.m_connected[2] = 1;
        dialog.m_chamberNames[2] = "CVD-A";
        gases.setName(4, "He");
        dialog.m_gasNames = &gases;
        dialog.m_filePath = home.file("Graph_Layout.INI");
        dialog.OnInitDialog();
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text.toStdString());
        return out;
    }
    QLineEdit* edit(int id) const { return dialog.edit(id); }
    void type(int id, int value) { edit(id)->setText(QString::number(value)); }
};

QPoint centreOf(const QLabel* cell)
{
    return cell->geometry().center();
}

} // namespace

TEST(GraphLayoutDialog, SetRefusesBigGridsAndShowsTheFirstSensorsOfASmallOne)
{
    DialogFixture f;
    EXPECT_EQ(f.dialog.sensorList()->count(), 32);
    EXPECT_EQ(f.dialog.sensorList()->item(1)->text().toStdString(), "Sensor 2 CVD-A             2   1  On   On ");
    EXPECT_EQ(f.dialog.previewCell(2)->text(), QStringLiteral("Sensor2\nCVD-A"));
    f.type(2556, 5);
    f.type(2557, 7);
    f.dialog.OnSet();
    EXPECT_EQ(f.texts(), std::vector<std::string>{"[X x Y] is 1 to 32"});
    EXPECT_EQ(f.dialog.m_layout.columns, 8);
    f.type(2556, 3);
    f.type(2557, 2);
    f.dialog.OnSet();
    const QFrame* frame = f.dialog.previewFrame();
    const int w = frame->width() / 3, h = frame->height() / 2;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(f.dialog.previewCell(n)->isHidden()) << n;
        EXPECT_EQ(f.dialog.previewCell(n)->geometry(), QRect(w * ((n - 1) % 3), h * ((n - 1) / 3), w, h)) << n;
    }
    for (int n = 7; n <= 32; ++n)
        EXPECT_TRUE(f.dialog.previewCell(n)->isHidden()) << n;
    EXPECT_EQ(f.dialog.sensorList()->item(6)->text().toStdString(), "Sensor 7                   0   0  Off  Off");
}

TEST(GraphLayoutDialog, ADroppedCellSwapsAndADropBesideTheGridIsAnError)
{
    DialogFixture f;
    f.type(2556, 3);
    f.type(2557, 2);
    f.dialog.OnSet();
    QLabel* one = f.dialog.previewCell(1);
    QLabel* five = f.dialog.previewCell(5);
    const QRect oneCell = one->geometry();
    f.dialog.BeginCellDrag(1, QPoint(3, 3));
    f.dialog.DragCellTo(centreOf(five));
    f.dialog.DropCellAt(centreOf(five));
    EXPECT_EQ(f.dialog.m_layout.sensor[1].column, 2);
    EXPECT_EQ(f.dialog.m_layout.sensor[1].row, 2);
    EXPECT_EQ(f.dialog.m_layout.sensor[5].column, 1);
    EXPECT_EQ(f.dialog.m_layout.sensor[5].row, 1);
    EXPECT_EQ(five->geometry(), oneCell);
    EXPECT_TRUE(f.texts().empty());

    // Released outside the preview: back to its cell, no box.
    f.dialog.BeginCellDrag(2, QPoint(3, 3));
    f.dialog.DropCellAt(QPoint(-20, 5));
    EXPECT_EQ(f.dialog.m_layout.sensor[2].column, 2);
    EXPECT_TRUE(f.texts().empty());

    // The strip the integer division leaves at the right lies outside the
    // grid (the preview is not a multiple of 7 wide).
    f.type(2556, 7);
    f.type(2557, 1);
    f.dialog.OnSet();
    const QFrame* frame = f.dialog.previewFrame();
    ASSERT_NE(frame->width() % 7, 0);
    f.dialog.BeginCellDrag(3, QPoint(3, 3));
    f.dialog.DropCellAt(QPoint(frame->width() - 1, 5));
    EXPECT_EQ(f.texts(), std::vector<std::string>{"Application Error!!!"});
    EXPECT_EQ(f.dialog.m_layout.sensor[3].column, 3);
    EXPECT_EQ(f.dialog.previewCell(3)->geometry().left(), 2 * (frame->width() / 7));
}

TEST(GraphLayoutDialog, LayoutSetChecksItsCellAndSwapsOnlyWhenShown)
{
    DialogFixture f;
    f.type(2556, 3);
    f.type(2557, 2);
    f.dialog.OnSet();
    std::vector<std::string> seen;
    f.dialog.runSubDialog = [&](CDlgSetGraphLayoutSub& d) {
        d.xEdit()->setText(QStringLiteral("4"));
        d.accept();
        d.xEdit()->setText(QStringLiteral("1"));
        d.yEdit()->setText(QStringLiteral("3"));
        d.accept();
        d.yEdit()->setText(QStringLiteral("1"));
        d.enableBox()->setChecked(true);
        d.accept();
        return d.result();
    };
    f.dialog.OnListDoubleClick(9);
    EXPECT_EQ(f.texts(), (std::vector<std::string>{"Enter a number from 1 to 3 in X", "Enter a number from 1 to 2 in Y"}));
    EXPECT_EQ(f.dialog.m_layout.sensor[9].column, 1);
    EXPECT_EQ(f.dialog.m_layout.sensor[9].shown, 1);
    // Sensor 1 took sensor 9's old place (none: column and row 0).
    EXPECT_EQ(f.dialog.m_layout.sensor[1].column, 0);
    EXPECT_TRUE(f.dialog.previewCell(1)->isHidden());
    EXPECT_FALSE(f.dialog.previewCell(9)->isHidden());
}

TEST(GraphLayoutDialog, TabsKeepEachGraphsValuesAndOkChecksTheirOrder)
{
    DialogFixture f;
    f.dialog.findChild<QCheckBox*>(QStringLiteral("id_2608"))->click();
    EXPECT_EQ(f.dialog.m_layout.commonSet, 1);
    EXPECT_EQ(f.edit(1051)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.edit(1052)->text(), QStringLiteral("5"));
    EXPECT_EQ(f.edit(1057)->text(), QStringLiteral("-15"));
    f.type(1052, -3);
    f.type(1057, -9);
    // To "Sub data" with "Non": the partial-pressure values are stored and
    // the axis controls go grey.
    f.dialog.OnTabChange(1);
    EXPECT_EQ(f.dialog.m_layout.yAxis[0].topExponent, -3);
    EXPECT_FALSE(f.edit(1051)->isEnabled());
    EXPECT_FALSE(f.dialog.findChild<QRadioButton*>(QStringLiteral("id_2596"))->isHidden());
    f.dialog.OnSubDataRadio(2); // Ana1: its own stored values
    EXPECT_TRUE(f.edit(1051)->isEnabled());
    EXPECT_EQ(f.edit(1052)->text(), QStringLiteral("-1"));
    EXPECT_EQ(f.edit(1057)->text(), QStringLiteral("-10"));
    f.type(1052, -12); // typed for Ana1, then TP chosen: dropped
    f.dialog.OnSubDataRadio(1);
    EXPECT_EQ(f.dialog.m_layout.yAxis[2].topExponent, -1);
    f.dialog.OnSubDataRadio(2);
    f.type(1052, -12);
    // OK stores the shown graph first and refuses it upside down.
    f.dialog.accept();
    EXPECT_EQ(f.texts(), std::vector<std::string>{"Enter [Max of y Axis] larger than [Min of y Axis].  (Ana1)"});
    EXPECT_FALSE(QFile::exists(f.dialog.m_filePath));
    f.type(1052, -2);
    f.dialog.findChild<QComboBox*>(QStringLiteral("id_1073"))->setCurrentIndex(5);
    f.dialog.accept();
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog.m_layout.subData, 2);
    EXPECT_EQ(f.dialog.m_layout.spanIndex, 5);
    const GraphLayoutSettings back = readGraphLayout(PrivateProfileFile::load(f.dialog.m_filePath));
    EXPECT_EQ(back.subData, 2);
    EXPECT_EQ(back.commonSet, 1);
    EXPECT_EQ(back.yAxis[0].topExponent, -3);
    EXPECT_EQ(back.yAxis[2].topExponent, -2);
    EXPECT_EQ(back.spanIndex, 5);
}

TEST(GraphLayoutDialog, AFailedWriteNamesTheFileAndKeepsTheDialogOpen)
{
    DialogFixture f;
    f.dialog.m_filePath = f.home.file("no such folder/Graph_Layout.INI");
    f.dialog.accept();
    ASSERT_EQ(f.boxes.calls().size(), 1u);
    EXPECT_TRUE(f.boxes.calls()[0].text.contains(f.dialog.m_filePath));
    EXPECT_NE(f.dialog.result(), QDialog::Accepted);
}

TEST(GraphLayoutDialog, ChannelListsChecksSetLineAndTheHeaderSwap)
{
    DialogFixture f;
    QTreeWidget* all = f.dialog.allChannels();
    QTreeWidget* shown = f.dialog.shownChannels();
    ASSERT_EQ(all->topLevelItemCount(), 410);
    EXPECT_EQ(all->topLevelItem(3)->text(0), QStringLiteral("He"));
    EXPECT_EQ(all->topLevelItem(301)->text(0), QStringLiteral("TP fromHost"));
    EXPECT_EQ(all->topLevelItem(409)->text(0), QStringLiteral("Calc100"));
    EXPECT_GE(all->columnWidth(0), 30);
    EXPECT_EQ(all->columnWidth(1), 70);
    EXPECT_EQ(all->headerItem()->text(1), QStringLiteral("Trend"));
    EXPECT_EQ(shown->topLevelItemCount(), 0);
    all->topLevelItem(3)->setCheckState(0, Qt::Checked);
    all->topLevelItem(310)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f.dialog.m_layout.channel[3].shown, 1);
    ASSERT_EQ(shown->topLevelItemCount(), 2);
    EXPECT_EQ(shown->topLevelItem(1)->text(0), QStringLiteral("Calc1"));
    EXPECT_TRUE(shown->isHidden());
    f.dialog.OnListHeaderClick();
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(all->isHidden());
    f.dialog.OnListHeaderClick();
    EXPECT_FALSE(all->isHidden());

    // Set Line: colour and bold stored; a delete clears the shown flag.
    f.dialog.runSetLine = [](CDlgScanTrendSetLine& d) {
        EXPECT_EQ(d.m_lineTitle, QStringLiteral("He"));
        d.m_lineColor = QColor(0x12, 0x34, 0x56);
        d.m_lineBold = 1;
        d.accept();
        return int(QDialog::Accepted);
    };
    f.dialog.OnChannelDoubleClick(3);
    EXPECT_EQ(f.dialog.m_layout.channel[3].color, COLORREF(0x563412));
    EXPECT_EQ(f.dialog.m_layout.channel[3].bold, 1);
    EXPECT_EQ(f.dialog.m_layout.channel[3].shown, 1);
    f.dialog.runSetLine = [](CDlgScanTrendSetLine& d) {
        d.m_deleteLine = 1;
        d.accept();
        return int(QDialog::Accepted);
    };
    f.dialog.OnChannelDoubleClick(3);
    EXPECT_EQ(f.dialog.m_layout.channel[3].shown, 0);
    EXPECT_EQ(all->topLevelItem(3)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(shown->topLevelItemCount(), 1);
}

// In a grid of eight columns each cell shows its sensor's number whole, and
// every row of the channel list shows its check box and name.
TEST(GraphLayoutDialog, NarrowCellsAndTheChannelRowsShowTheirNamesWhole)
{
    DialogFixture f;
    f.dialog.m_layout.columns = 8;
    f.dialog.m_layout.rows = 4;
    for (int n = 1; n <= 32; ++n)
        f.dialog.m_layout.sensor[size_t(n)] = {(n - 1) % 8 + 1, (n - 1) / 8 + 1, 1};
    f.dialog.m_chamberNames[12] = "A chamber name far too long";
    f.dialog.OnInitDialog();
    f.dialog.show();
    for (int n = 1; n <= 32; ++n) {
        const auto* cell = f.dialog.findChild<QLabel*>(QStringLiteral("id_%1").arg(2562 + n));
        ASSERT_NE(cell, nullptr) << n;
        const QFontMetrics metrics(cell->font());
        const QStringList lines = cell->text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << n;
        EXPECT_EQ(lines[0], QStringLiteral("Sensor%1").arg(n));
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), cell->contentsRect().width()) << n << ": " << line.toStdString();
    }
    for (QTreeWidget* list : {f.dialog.allChannels(), f.dialog.shownChannels()}) {
        if (list == f.dialog.shownChannels()) {
            f.dialog.allChannels()->topLevelItem(409)->setCheckState(0, Qt::Checked);
            f.dialog.allChannels()->topLevelItem(12)->setCheckState(0, Qt::Checked);
        }
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.font = list->font();
            option.features |= QStyleOptionViewItem::HasDisplay;
            const int needs = list->itemDelegate()->sizeHint(option, index).width();
            EXPECT_LE(needs, list->columnWidth(0)) << "row " << row << " " << list->topLevelItem(row)->text(0).toStdString();
        }
    }
}

TEST(GraphLayoutDialog, Pictures)
{
    DialogFixture f;
    f.dialog.findChild<QCheckBox*>(QStringLiteral("id_2608"))->click();
    f.dialog.allChannels()->topLevelItem(3)->setCheckState(0, Qt::Checked);
    f.dialog.m_layout.channel[5].bold = 1;
    f.dialog.m_layout.channel[2].bold = 1;
    f.dialog.OnInitDialog();
    f.dialog.show();
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(f.dialog.grab().toImage().save(out + QStringLiteral("/setting_layout.png")));
    f.dialog.OnTabChange(1);
    f.dialog.OnSubDataRadio(1);
    EXPECT_TRUE(f.dialog.grab().toImage().save(out + QStringLiteral("/setting_layout_sub_data.png")));
    CDlgSetGraphLayoutSub sub;
    sub.OnInitDialog();
    sub.show();
    EXPECT_TRUE(sub.grab().toImage().save(out + QStringLiteral("/layout_set.png")));
}

TEST(GraphLayoutCommand, OkCopiesTheLayoutBackAndYesSwitchesTheGridOn)
{
    FrameRig r;
    r.frame->frameHooks.graphLayoutFile = r.home.file("Graph_Layout.INI");
    r.rig.app.graphLayout = defaultGraphLayout();
    r.frame->frameHooks.runGraphLayoutDialog = [](CDlgSetGraphLayout& d) {
        EXPECT_EQ(d.m_connected[FrameRig::kSensor], 1);
        d.edit(2556)->setText(QStringLiteral("2"));
        d.edit(2557)->setText(QStringLiteral("2"));
        d.OnSet();
        d.accept();
        return d.result();
    };
    r.boxes.script({IDNO});
    r.frame->OnOnlyGraphSet();
    EXPECT_EQ(r.rig.app.graphLayout.columns, 2);
    EXPECT_TRUE(QFile::exists(r.frame->frameHooks.graphLayoutFile));
    ASSERT_EQ(r.boxes.calls().size(), 1u);
    EXPECT_EQ(r.boxes.calls()[0].text, QStringLiteral("Setting to display only the graph?"));
    EXPECT_EQ(r.boxes.calls()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(r.rig.app.GraphOnly, 0);
    EXPECT_FALSE(r.frame->onlyGraphButtonChecked());
    r.boxes.script({IDYES});
    r.frame->OnOnlyGraphSet();
    EXPECT_EQ(r.rig.app.GraphOnly, 1);
    EXPECT_TRUE(r.frame->onlyGraphButtonChecked());
    // Cancel changes nothing.
    r.frame->frameHooks.runGraphLayoutDialog = [](CDlgSetGraphLayout& d) {
        d.edit(2556)->setText(QStringLiteral("1"));
        d.OnSet();
        return int(QDialog::Rejected);
    };
    r.frame->OnOnlyGraphSet();
    EXPECT_EQ(r.rig.app.graphLayout.columns, 2);
}
