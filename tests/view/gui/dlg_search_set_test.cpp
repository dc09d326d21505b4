// The search filter dialog: what it offers for a document with and without
// lots, the glass items of a lot, and what OK, Clear and Cancel hand back.
#include "view/gui/dlg_search_set.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

struct SearchDoc
{
    SearchDoc()
    {
        // Lot L1: glasses A, A, B, A; lot L2: glass Z.
        const char* lots[] = {"L1", "L1", "L1", "L1", "L2"};
        const char* glasses[] = {"A", "A", "B", "A", "Z"};
        doc.records.resize(5);
        for (int i = 0; i < 5; ++i) {
            CZTXData& r = doc.records[size_t(i)];
            std::memcpy(r.lotId.data(), lots[i], 2);
            std::memcpy(r.substrate.data(), glasses[i], 1);
            r.time = 1798675200 + i * 3600;
        }
        doc.recordCount = 5;
        doc.BuildSpanLists();
    }
    AppState app;
    CPendrixZTXDoc doc{app};
};

} // namespace

TEST(SearchDialog, WithoutLotsOnlySearchDateIsUsable)
{
    CDlg_Search_Set d;
    d.m_lotSearch = 1; // a search left over from another document
    d.m_dateList = {"2026/12/28", "2026/12/27"};
    d.OnInitDialog();
    EXPECT_EQ(d.windowTitle(), "Dialog");
    EXPECT_EQ(d.m_noLot, 1);
    EXPECT_FALSE(d.m_radioLot->isEnabled());
    EXPECT_FALSE(d.m_comboLot->isEnabled());
    EXPECT_FALSE(d.m_comboGlass->isEnabled());
    EXPECT_FALSE(d.m_staticGlass->isEnabled());
    EXPECT_TRUE(d.m_radioDate->isChecked());
    EXPECT_TRUE(d.m_comboDate->isEnabled());
    EXPECT_EQ(items(d.m_comboDate), (QStringList{"2026/12/27", "2026/12/28"}));
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_dateSearch, 1);
    EXPECT_EQ(d.m_lotSearch, 0);
    EXPECT_TRUE(d.m_lotId.isEmpty());
    EXPECT_EQ(d.m_date, "2026/12/27");
}

TEST(SearchDialog, ALotsGlassItemsAndAnotherLotResetsTheGlassToAll)
{
    SearchDoc s;
    CDlg_Search_Set d(&s.doc);
    d.m_lotList = {"L2", "L1"};
    d.m_lotSearch = 1;
    d.m_lotId = QStringLiteral("L1");
    d.m_glassFilter = 1;
    d.m_glassId = QStringLiteral("B");
    d.OnInitDialog();
    EXPECT_EQ(items(d.m_comboLot), (QStringList{"L1", "L2"}));
    EXPECT_TRUE(d.m_radioLot->isChecked());
    EXPECT_FALSE(d.m_comboDate->isEnabled());
    EXPECT_EQ(d.m_comboLot->currentText(), "L1");
    // Sorted, the repeated A after B kept as a second item.
    EXPECT_EQ(items(d.m_comboGlass), (QStringList{"A", "A", "All", "B"}));
    EXPECT_EQ(d.m_comboGlass->currentText(), "B");

    d.m_comboLot->setCurrentIndex(1);
    d.OnLotSelChange();
    EXPECT_EQ(d.m_lotId, "L2");
    EXPECT_EQ(d.m_glassFilter, 0);
    EXPECT_EQ(items(d.m_comboGlass), (QStringList{"All", "Z"}));
    EXPECT_EQ(d.m_comboGlass->currentText(), "All");
    d.OnOK();
    EXPECT_EQ(d.m_lotSearch, 1);
    EXPECT_EQ(d.m_dateSearch, 0);
    EXPECT_EQ(d.m_glassFilter, 0); // "All" is no filter
    EXPECT_EQ(d.m_lotId, "L2");
}

TEST(SearchDialog, AGlassChosenIsAFilterAndSearchDateDropsIt)
{
    SearchDoc s;
    CDlg_Search_Set d(&s.doc);
    d.m_lotList = {"L1", "L2"};
    d.m_dateList = {"2026/12/28"};
    d.m_lotSearch = 1;
    d.m_lotId = QStringLiteral("L1");
    d.OnInitDialog();
    d.m_comboGlass->setCurrentIndex(d.m_comboGlass->findText("B"));
    d.OnOK();
    EXPECT_EQ(d.m_glassFilter, 1);
    EXPECT_EQ(d.m_glassId, "B");

    d.OnSearchDate();
    EXPECT_FALSE(d.m_comboGlass->isEnabled());
    EXPECT_FALSE(d.m_comboLot->isEnabled());
    EXPECT_EQ(d.m_glassFilter, 0);
    d.OnOK();
    EXPECT_EQ(d.m_dateSearch, 1);
    EXPECT_EQ(d.m_lotSearch, 0);
    EXPECT_EQ(d.m_glassFilter, 0);

    d.OnSearchLot();
    EXPECT_TRUE(d.m_radioLot->isChecked());
    EXPECT_FALSE(d.m_radioDate->isChecked());
    EXPECT_TRUE(d.m_comboGlass->isEnabled());
}

TEST(SearchDialog, ClearEndsWithOkAndEveryFlagCleared)
{
    SearchDoc s;
    CDlg_Search_Set d(&s.doc);
    d.m_lotList = {"L1"};
    d.m_lotSearch = d.m_glassFilter = 1;
    d.m_dateSearch = 1;
    d.OnInitDialog();
    d.OnClear();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_lotSearch + d.m_dateSearch + d.m_glassFilter, 0);
}

TEST(SearchDialog, RenderedForALook)
{
    SearchDoc s;
    CDlg_Search_Set d(&s.doc);
    d.m_lotList = {"L1", "L2"};
    d.m_dateList = {"2026/12/28"};
    d.m_lotSearch = 1;
    d.m_lotId = QStringLiteral("L1");
    d.OnInitDialog();
    const QImage img = d.grab().toImage();
    EXPECT_EQ(img.size(), d.size());
    if (const char* dir = std::getenv("ZTX_SHOTS"))
        img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/search-dialog.png"));
}
