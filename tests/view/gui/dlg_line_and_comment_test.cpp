// The comment and Set Line dialogs: what they hand back on OK, Delete and
// Cancel, the comment's length, and where a double click opens the colours.
#include "view/gui/dlg_line_and_comment.h"

#include "platform/gui/choose_color.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

TEST(CommentDialog, TakesAtMostFiftyTwoCharactersAndAnEmptyBoxGivesAnEmptyComment)
{
    CDlgCmntInput d;
    EXPECT_EQ(d.windowTitle(), "Comment");
    d.m_commentText = QStringLiteral("old");
    d.showValues();
    d.edit()->clear();
    QTest::keyClicks(d.edit(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(d.edit()->text().size(), 52);
    d.edit()->clear();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.m_commentText.isEmpty());
}

class SetLineTest : public ::testing::Test
{
protected:
    SetLineTest() : override_(boxes_), colours_(chooser_)
    {
        d.m_lineTitle = QStringLiteral("m/z = 28");
        d.m_lineColor = QColor(255, 0, 0);
        d.m_lineBold = 0;
        for (int i = 0; i < 16; ++i)
            d.m_customColors[size_t(i)] = QColor(i * 10, i * 10, i * 10);
        d.OnInitDialog();
        chooser_.answer = [this](const QColor&, CustomColours&) {
            ++colourDialogs;
            return std::optional<QColor>(QColor(0, 0, 255));
        };
    }
    RecordingMessageService boxes_;
    MessageServiceOverride override_;
    ScriptedColorChooser chooser_;
    ColorChooserOverride colours_;
    CDlgScanTrendSetLine d;
    int colourDialogs = 0;
};

TEST_F(SetLineTest, DeleteAnsweredYesEndsWithOkAndTheValuesAsTheyStand)
{
    EXPECT_EQ(d.windowTitle(), "m/z = 28");
    d.boldBox()->click();
    boxes_.script({IDYES});
    d.OnDelete();
    ASSERT_EQ(boxes_.calls().size(), 1u);
    EXPECT_EQ(boxes_.calls()[0].text, "Delete from trend graph? [m/z = 28]");
    EXPECT_TRUE(boxes_.calls()[0].caption.isEmpty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_deleteLine, 1);
    EXPECT_EQ(d.m_lineBold, 1);
    EXPECT_EQ(d.m_lineColor, QColor(255, 0, 0));
}

TEST_F(SetLineTest, DeleteAnsweredNoDoesNothing)
{
    boxes_.script({IDNO});
    d.OnDelete();
    EXPECT_EQ(d.m_deleteLine, 0);
    EXPECT_EQ(d.result(), 0);
}

TEST_F(SetLineTest, CancelAfterAChangeHandsNothingBack)
{
    d.OnLButtonDblClk(QPoint(50, 50));
    d.boldBox()->click();
    EXPECT_EQ(d.m_lineColor, QColor(0, 0, 255));
    d.reject();
    EXPECT_EQ(d.m_lineColor, QColor(255, 0, 0));
    EXPECT_EQ(d.m_lineBold, 0);
    EXPECT_EQ(d.m_customColors[3], QColor(30, 30, 30));
}

TEST_F(SetLineTest, TheColourDialogOpensOnlyInsideTheSwatchEdgesIncluded)
{
    struct Case
    {
        QPoint p;
        bool opens;
    };
    for (const Case c : {Case{{40, 40}, true}, Case{{80, 60}, true}, Case{{60, 50}, true}, Case{{39, 50}, false},
                         Case{{81, 50}, false}, Case{{60, 39}, false}, Case{{60, 61}, false}}) {
        colourDialogs = 0;
        d.OnLButtonDblClk(c.p);
        EXPECT_EQ(colourDialogs, c.opens ? 1 : 0) << c.p.x() << "," << c.p.y();
    }
    // The custom colours are offered and read back.
    chooser_.answer = [](const QColor&, CustomColours& custom) {
        custom[0] = QColor(1, 2, 3);
        return std::optional<QColor>(QColor(0, 128, 0));
    };
    d.OnLButtonDblClk(QPoint(41, 41));
    EXPECT_EQ(chooser_.offers.back().initial, QColor(0, 0, 255));
    EXPECT_EQ(chooser_.offers.back().custom[3], QColor(30, 30, 30));
    EXPECT_EQ(d.m_customColors[0], QColor(1, 2, 3));
    EXPECT_EQ(d.m_lineColor, QColor(0, 128, 0));
}

TEST_F(SetLineTest, TheSwatchShowsTheColourInsideItsSunkenEdge)
{
    d.show();
    const QImage img = d.grab().toImage();
    EXPECT_EQ(img.pixelColor(60, 50), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(40, 40), QColor(255, 0, 0));
}

} // namespace
