#include "platform/gui/property_sheet.h"

#include "platform/gui/message_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
