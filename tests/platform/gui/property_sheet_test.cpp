#include "platform/gui/property_sheet.h"

#include "platform/gui/message_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ztx;

namespace {

// A page that says what is done to it and refuses to be left while told to.
class TracePage : public PropertyPage
{
public:
    TracePage(const QString& caption, std::vector<std::string>& log) : PropertyPage(caption), log_(log) {}

    bool refuse = false;

    void CreateControls() override
    {
        log_.push_back(caption().toStdString() + " create");
        field = new QLineEdit(this);
    }
    void OnInitDialog() override { log_.push_back(caption().toStdString() + " init"); }
    bool OnKillActive() override
    {
        log_.push_back(caption().toStdString() + " kill");
        return !refuse;
    }
    void OnOK() override { log_.push_back(caption().toStdString() + " ok"); }

    QLineEdit* field = nullptr;

private:
    std::vector<std::string>& log_;
};

class PropertySheetTest : public ::testing::Test
{
protected:
    std::vector<std::string> log;
    TracePage a{"A", log};
    TracePage b{"B", log};
    TracePage c{"C", log};
    PropertySheet sheet{"Sheet", nullptr, 0};

    void SetUp() override
    {
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        sheet.AddPage(&c);
    }
};

TEST_F(PropertySheetTest, PagesAreMadeOnFirstShowAndOkRunsOnlyMadePages)
{
    EXPECT_FALSE(a.created());
    sheet.show();
    EXPECT_TRUE(a.created());
    EXPECT_TRUE(a.field->isVisible()) << "controls made on the shown page are shown";
    EXPECT_FALSE(b.created());
    EXPECT_EQ(sheet.tabBar()->tabText(1), "B");
    EXPECT_EQ(sheet.okButton()->objectName(), "id_1");
    EXPECT_EQ(sheet.cancelButton()->objectName(), "id_2");
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    EXPECT_FALSE(sheet.applyButton()->isHidden());
    QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(1).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(b.created());
    QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(0).center());
    log.clear();
    QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"A kill", "A ok", "B ok"}));
    EXPECT_EQ(sheet.result(), IDOK);
    EXPECT_FALSE(c.created());
}

TEST_F(PropertySheetTest, ARefusingPageKeepsItsTabAndTheSheet)
{
    sheet.show();
    a.refuse = true;
    QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(2).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.tabBar()->currentIndex(), 0);
    EXPECT_FALSE(c.created());
    sheet.tabBar()->setFocus();
    QTest::keyClick(sheet.tabBar(), Qt::Key_Right);
    EXPECT_EQ(sheet.tabBar()->currentIndex(), 0);
    EXPECT_FALSE(b.created());
    QTest::keyClick(&sheet, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.tabBar()->currentIndex(), 0);
    log.clear();
    sheet.OnOK();
    EXPECT_EQ(log, std::vector<std::string>{"A kill"});
    EXPECT_TRUE(sheet.isVisible());
    a.refuse = false;
    QTest::keyClick(sheet.tabBar(), Qt::Key_Right);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    QTest::keyClick(&sheet, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(sheet.tabBar()->currentIndex(), 2);
    QTest::keyClick(&sheet, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(PropertySheetTest, CancelEscAndTheCloseBoxRunNothing)
{
    for (int way = 0; way < 3; ++way) {
        std::vector<std::string> l;
        TracePage p("P", l);
        PropertySheet s("S", nullptr, 0);
        s.AddPage(&p);
        QTimer::singleShot(0, &s, [&] {
            l.clear();
            if (way == 0)
                QTest::mouseClick(s.cancelButton(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&s, Qt::Key_Escape);
            else
                s.close();
        });
        EXPECT_EQ(s.DoModal(), IDCANCEL) << way;
        EXPECT_TRUE(l.empty()) << way;
    }
}

TEST(PropertySheetPages, PagesKeptByTheOpenerOutliveOrPrecedeTheSheet)
{
    std::vector<std::string> log;
    TracePage before("before", log);
    {
        PropertySheet sheet("S", nullptr, 1);
        TracePage after("after", log);
        sheet.AddPage(&before);
        sheet.AddPage(&after);
        sheet.show();
        EXPECT_TRUE(after.created()) << "the start page";
        EXPECT_FALSE(before.created());
    }
    EXPECT_EQ(before.parent(), nullptr);
}

} // namespace

namespace {

// A sheet whose Apply stores when told to, counting its calls.
class ApplySheet : public PropertySheet
{
public:
    using PropertySheet::PropertySheet;
    bool stores = true;
    int applied = 0;

protected:
    bool OnApplyNow() override
    {
        ++applied;
        return stores;
    }
};

class FrontPage : public TracePage
{
public:
    using TracePage::TracePage;
    int fronts = 0;
    void OnSetActive() override { ++fronts; }
};

} // namespace

TEST(PropertySheetApply, AMarkedPageEnablesApplyWhichClearsEveryMarkWhenItStored)
{
    std::vector<std::string> log;
    FrontPage a{"A", log};
    FrontPage b{"B", log};
    ApplySheet sheet{"Sheet", nullptr, 0};
    sheet.AddPage(&a, "First && one");
    sheet.AddPage(&b);
    EXPECT_EQ(sheet.tabBar()->tabText(0), "First && one");
    EXPECT_EQ(sheet.tabBar()->tabText(1), "B");
    EXPECT_EQ(sheet.indexOfPage(&b), 1);
    EXPECT_EQ(sheet.indexOfPage(nullptr), -1);
    // Made without being shown: its controls and OnInitDialog, no front.
    sheet.makePage(1);
    EXPECT_TRUE(b.created());
    EXPECT_EQ(log, (std::vector<std::string>{"B create", "B init"}));
    EXPECT_EQ(b.fronts, 0);
    sheet.show();
    EXPECT_EQ(a.fronts, 1);
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    b.SetModified(true);
    a.SetModified(true);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    a.SetModified(false);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    sheet.stores = false;
    sheet.applyButton()->click();
    EXPECT_TRUE(b.isModified());
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    sheet.stores = true;
    sheet.applyButton()->click();
    EXPECT_EQ(sheet.applied, 2);
    EXPECT_FALSE(b.isModified());
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    // Coming to the front again, and brought there without leaving A's checks.
    QTest::mouseClick(sheet.tabBar(), Qt::LeftButton, {}, sheet.tabBar()->tabRect(1).center());
    EXPECT_EQ(b.fronts, 1);
    a.refuse = true;
    sheet.bringToFront(0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(a.fronts, 2);
}

TEST(PropertySheetRadios, AGroupWithNoButtonCheckedKeepsTheValueItHeld)
{
    QWidget page;
    QRadioButton one("1", &page), two("2", &page), three("3", &page);
    const std::vector<QAbstractButton*> group{&one, &two, &three};
    checkRadioGroup(group, 2);
    EXPECT_TRUE(three.isChecked());
    EXPECT_EQ(radioGroupIndex(group, 7), 2);
    checkRadioGroup(group, -1);
    EXPECT_FALSE(one.isChecked() || two.isChecked() || three.isChecked());
    EXPECT_EQ(radioGroupIndex(group, 7), 7);
    EXPECT_EQ(radioGroupIndex(group, -1), -1);
}
