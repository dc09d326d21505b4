#include "recipes/gui/dlg_pres_err_set.h"
#include "recipes/gui/dlg_pres_err_set_scan.h"
#include "recipes/gui/threshold_dialogs.h"
#include "recipes/gui/threshold_fixture.h"

#include "platform/gui/arrow_picture.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

QByteArray handoverBytes(const ChannelThresholdHandover& h)
{
    return bytesOf(h.table) + bytesOf(h.mass) + bytesOf(h.rowOn) + bytesOf(h.valueSet) + bytesOf(h.mode) +
           bytesOf(h.readOnly) + bytesOf(h.keepOutput) + bytesOf(h.judgmentCount) + bytesOf(h.dvCloseOnly) +
           bytesOf(h.hostGateOn) + bytesOf(h.hostGateThreshold);
}

QByteArray handoverBytes(const ScanThresholdHandover& h)
{
    return bytesOf(h.table) + bytesOf(h.massLabel) + bytesOf(h.inSweep) + bytesOf(h.maxMass) + bytesOf(h.valueSet) +
           bytesOf(h.readOnly) + bytesOf(h.keepOutput) + bytesOf(h.judgmentCount) + bytesOf(h.hostGateOn) +
           bytesOf(h.hostGateThreshold);
}

// Values that pass every rule in value set `vs`, all levels enabled.
template <typename Table>
void fillValid(Table& t, int rows, int vs)
{
    for (int r = 1; r < rows; ++r)
        for (int l = 0; l < kThresholdLevels; ++l) {
            t.values[r][vs][l] = float((l + 1) * 1.2345e-6);
            t.enables[r][l] = 1;
        }
}

class ThresholdDialogTest : public ::testing::Test
{
protected:
    // The gate shown through the CC-Link flag, without the staged headings.
    void SetUp() override { settings.CCLinkFlg = 1; }

    std::unique_ptr<CDlgPresErrSet> channelDialog(int valueSet = 1)
    {
        auto d = std::make_unique<CDlgPresErrSet>(settings);
        fillDistinct(d->table);
        fillValid(d->table, kThresholdRows, valueSet);
        d->rowOn.fill(1);
        for (int ch = 1; ch <= kRecipeChannels; ++ch)
            d->mass[size_t(ch)] = ch + 1;
        d->valueSet = valueSet;
        d->mode = 1;
        d->show();
        d->judgmentCount = 3;
        d->hostGateThreshold = 1.234e-5f;
        return d;
    }
    std::unique_ptr<CDlgPresErrSetScan> scanDialog(int maxMass = 100, int first = 10, int last = 50)
    {
        auto d = std::make_unique<CDlgPresErrSetScan>(settings);
        fillDistinct(d->table);
        fillValid(d->table, kScanThresholdRows, 1);
        for (int m = 0; m < kScanSweepEntries; ++m) {
            d->massLabel[size_t(m)] = m;
            d->inSweep[size_t(m)] = first <= m && m <= last ? 1 : 0;
        }
        d->maxMass = maxMass;
        d->valueSet = 1;
        d->judgmentCount = 3;
        d->show();
        return d;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& call : recorder.calls())
            out << call.text;
        return out;
    }

    ProgramSettings settings;
    RecordingMessageService recorder;
    MessageServiceOverride over{recorder};
};

template <typename W>
W* byId(QWidget* parent, int id)
{
    return parent->findChild<W*>(QStringLiteral("id_%1").arg(id));
}

TEST_F(ThresholdDialogTest, ChannelDialogOpensWithItsTemplateTextsAndUnits)
{
    auto d = channelDialog();
    settings.PressureUnit = 2;
    d->mass[7] = 44;
    d->OnInitDialog();
    EXPECT_EQ(d->windowTitle(), "Error & Warning Output Setting");
    EXPECT_EQ(d->topRow(), 1);
    for (int s = 0; s < 5; ++s)
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(d->unitLabel(s, l)->text(), "mbar");
    EXPECT_EQ(d->rowLabel(0)->text(), " Ch1   2");
    EXPECT_EQ(d->cellEdit(0, 0)->text(), FormatThreshold(d->table.values[1][1][0]));
    EXPECT_EQ(d->cellEdit(0, 0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(d->ratioEdit(1, 3)->text(), FormatThreshold(d->table.values[22][1][3]));
    EXPECT_EQ(d->gateEdit()->text(), " 1.23e-05");
    EXPECT_EQ(byId<QLabel>(d.get(), 1605)->text(), " Ratio1");
    EXPECT_EQ(byId<QCheckBox>(d.get(), 1309)->text(), "Only  DV-CLOSE");
    EXPECT_TRUE(byId<QCheckBox>(d.get(), 1309)->isHidden());
    EXPECT_EQ(byId<QCheckBox>(d.get(), 1255), d->cellCheck(0, 3));
    EXPECT_EQ(byId<QLineEdit>(d.get(), 1303), d->cellEdit(4, 3));
    EXPECT_EQ(byId<QLabel>(d.get(), 1306), d->unitLabel(4, 3));
    EXPECT_EQ(byId<QLineEdit>(d.get(), 1327), d->ratioEdit(1, 3));
    d->OnPageDown();
    EXPECT_EQ(d->rowLabel(1)->text(), " Ch7  44");

    for (auto [vs, unit] : {std::pair{0, "A"}, std::pair{2, "ppm"}, std::pair{7, "ppm"}}) {
        auto e = channelDialog(vs == 7 ? 2 : vs);
        e->valueSet = vs;
        e->OnInitDialog();
        EXPECT_EQ(e->unitLabel(3, 2)->text(), unit);
    }
}

TEST_F(ThresholdDialogTest, LayoutSwitchesOfHeLeakGateAndReadOnly)
{
    auto d = channelDialog();
    d->mode = kHeLeakModeIndex;
    d->OnInitDialog();
    for (int id : {1599, 1605, 1606, 1611, 1612, 1310, 1311, 1327, 1326})
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("id_%1").arg(id))->isHidden()) << id;
    EXPECT_FALSE(d->gateCheck()->isHidden());

    settings.CCLinkFlg = 0;
    auto noGate = channelDialog();
    noGate->OnInitDialog();
    EXPECT_TRUE(noGate->gateCheck()->isHidden());
    EXPECT_TRUE(noGate->gateEdit()->isHidden());
    EXPECT_FALSE(byId<QWidget>(noGate.get(), 1599)->isHidden());
    settings.CCLinkFlg = 1;
    auto ccLink = channelDialog();
    ccLink->OnInitDialog();
    EXPECT_FALSE(ccLink->gateCheck()->isHidden());
    EXPECT_FALSE(ccLink->gateEdit()->isEnabled()) << "gate off";

    auto ro = channelDialog();
    ro->readOnly = true;
    ro->rowOn[2] = 0;
    ro->table.enables[1][1] = 0;
    ro->OnInitDialog();
    EXPECT_TRUE(ro->okButton()->isHidden());
    EXPECT_EQ(ro->cancelButton()->text(), "Close");
    EXPECT_TRUE(ro->judgmentEdit()->isReadOnly());
    EXPECT_TRUE(ro->gateEdit()->isReadOnly());
    EXPECT_FALSE(ro->keepOutputCheck()->isEnabled());
    EXPECT_FALSE(ro->gateCheck()->isEnabled());
    EXPECT_FALSE(ro->cellCheck(0, 0)->isEnabled());
    EXPECT_TRUE(ro->cellCheck(0, 0)->isChecked());
    EXPECT_TRUE(ro->cellEdit(0, 0)->isEnabled());
    EXPECT_TRUE(ro->cellEdit(0, 0)->isReadOnly());
    EXPECT_FALSE(ro->cellEdit(0, 1)->isEnabled()) << "level off";
    EXPECT_FALSE(ro->cellEdit(1, 0)->isEnabled()) << "row off";
    EXPECT_FALSE(ro->rowLabel(1)->isEnabled());
    ro->OnRowDown();
    EXPECT_EQ(ro->topRow(), 2) << "scrolling works read-only";
    EXPECT_FALSE(ro->cellEdit(0, 0)->isEnabled());
}

TEST_F(ThresholdDialogTest, OffRowShowsDisabledControlsAndCheckClicksStoreEnables)
{
    auto d = channelDialog();
    d->rowOn[3] = 0;
    d->table.enables[1][2] = 0;
    d->OnInitDialog();
    EXPECT_FALSE(d->rowLabel(2)->isEnabled());
    EXPECT_FALSE(d->cellCheck(2, 0)->isEnabled());
    EXPECT_FALSE(d->cellEdit(2, 0)->isEnabled());
    EXPECT_TRUE(d->cellCheck(2, 0)->isChecked());
    EXPECT_FALSE(d->cellEdit(0, 2)->isEnabled());
    EXPECT_TRUE(d->cellCheck(0, 2)->isEnabled());

    QTest::mouseClick(d->cellCheck(0, 2), Qt::LeftButton, {}, QPoint(3, 7));
    EXPECT_EQ(d->table.enables[1][2], 1);
    EXPECT_TRUE(d->cellEdit(0, 2)->isEnabled());
    d->OnPageDown();
    QTest::mouseClick(d->cellCheck(4, 3), Qt::LeftButton, {}, QPoint(3, 7));
    EXPECT_EQ(d->table.enables[10][3], 0) << "row topRow + slot";
    EXPECT_FALSE(d->cellEdit(4, 3)->isEnabled());
    QTest::mouseClick(d->ratioCheck(1, 0), Qt::LeftButton, {}, QPoint(3, 7));
    EXPECT_EQ(d->table.enables[22][0], 0);
    EXPECT_FALSE(d->ratioEdit(1, 0)->isEnabled());
}

TEST_F(ThresholdDialogTest, ScrollingReadsTheTickedCellsOfTheRowsThatWereShown)
{
    auto d = channelDialog();
    d->OnInitDialog();
    const float untouched = d->table.values[2][1][1];
    d->cellCheck(1, 1)->setChecked(false);
    d->table.enables[2][1] = 0;
    d->cellEdit(1, 1)->setText("7e-3");   // unticked: not read
    d->cellEdit(0, 0)->setText("5e-7abc"); // ticked: read into row 1
    d->ratioEdit(0, 2)->setText("8");
    d->OnRowDown();
    EXPECT_EQ(d->topRow(), 2);
    EXPECT_EQ(d->table.values[1][1][0], 5e-7f);
    EXPECT_EQ(d->table.values[2][1][1], untouched);
    EXPECT_EQ(d->table.values[21][1][2], 8.0f);
    EXPECT_EQ(d->ratioEdit(0, 2)->text(), " 8.00e+00");
    EXPECT_EQ(d->rowLabel(0)->text(), " Ch2   3");

    // From 14 five down gives 16; there the down buttons do nothing at all.
    for (int i = 0; i < 12; ++i)
        d->OnRowDown();
    EXPECT_EQ(d->topRow(), 14);
    d->OnPageDown();
    EXPECT_EQ(d->topRow(), 16);
    const float ch16 = d->table.values[16][1][0];
    d->cellEdit(0, 0)->setText("9");
    d->OnRowDown();
    d->OnPageDown();
    EXPECT_EQ(d->topRow(), 16);
    EXPECT_EQ(d->table.values[16][1][0], ch16);
    EXPECT_EQ(d->cellEdit(0, 0)->text(), "9");
    d->OnPageUp();
    EXPECT_EQ(d->topRow(), 11);
    EXPECT_EQ(d->table.values[16][1][0], 9.0f);
    for (int i = 0; i < 8; ++i)
        d->OnRowUp();
    EXPECT_EQ(d->topRow(), 3);
    d->OnPageUp();
    EXPECT_EQ(d->topRow(), 1);
}

TEST_F(ThresholdDialogTest, OptionsTypedBeforeAScrollStayAsEntered)
{
    auto d = channelDialog();
    d->OnInitDialog();
    d->keepOutputCheck()->setChecked(true);
    d->judgmentEdit()->setText("42");
    d->gateEdit()->setText("2e-4");
    d->OnPageDown();
    EXPECT_TRUE(d->keepOutputCheck()->isChecked());
    EXPECT_EQ(d->judgmentEdit()->text(), "42");
    EXPECT_EQ(d->gateEdit()->text(), "2e-4");
    d->OnOK();
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(d->keepOutput, 1);
    EXPECT_EQ(d->judgmentCount, 42);
    EXPECT_EQ(d->hostGateThreshold, 2e-4f);
}

TEST_F(ThresholdDialogTest, ExchangeRefusalsComeInOrderAndKeepTheDialogOpen)
{
    struct Case
    {
        const char* count;
        const char* message;
    };
    const Case cases[] = {
        {"", "Enter an integer."},
        {"abc", "Enter an integer."},
        {"12abc", "Enter an integer."},
        {"1.5", "Enter an integer."},
        {"0", "Enter an integer between 1 and 100."},
        {"101", "Enter an integer between 1 and 100."},
        {"99999999999", "Enter an integer between 1 and 100."},
    };
    for (const Case& c : cases) {
        recorder.clear();
        auto d = channelDialog();
        d->OnInitDialog();
        d->show();
        d->judgmentEdit()->setText(c.count);
        d->OnOK();
        EXPECT_EQ(d->result(), 0) << c.count;
        ASSERT_EQ(texts(), QStringList{c.message}) << c.count;
        EXPECT_EQ(recorder.calls()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_TRUE(recorder.calls()[0].caption.isEmpty()) << "the program's name";
        EXPECT_EQ(d->focusWidget(), d->judgmentEdit());
    }

    // A long channel text before the rules; a long ratio text only after them.
    recorder.clear();
    auto d = channelDialog();
    d->OnInitDialog();
    d->ratioEdit(1, 3)->setText(QString(21, '1'));
    d->cellEdit(3, 0)->setText("0"); // a rule fails first
    d->OnOK();
    EXPECT_EQ(texts(), QStringList{"The value of 0 or less cannot be set to the Error(Low) of Ch4."});
    EXPECT_EQ(recorder.calls()[0].caption, "Recipe edit");
    EXPECT_EQ(recorder.calls()[0].type, unsigned(MB_ICONEXCLAMATION | MB_TASKMODAL));
    d->cellEdit(2, 3)->setText(QString(21, '2'));
    d->OnOK();
    EXPECT_EQ(texts().last(), "Enter no more than 20 characters.");
    d->cellEdit(2, 3)->setText("1");
    d->cellEdit(3, 0)->setText("1e-7");
    d->OnOK();
    EXPECT_EQ(texts().last(), "Enter no more than 20 characters.");
    EXPECT_EQ(texts().size(), 3);
    EXPECT_EQ(d->result(), 0);
}

TEST_F(ThresholdDialogTest, RuleFailureFocusesTheEditItNamesWhenShown)
{
    auto d = channelDialog();
    d->OnInitDialog();
    d->show();
    d->cellEdit(2, 1)->setText("1");
    d->cellEdit(2, 2)->setText("0.5"); // Ch3: WL > WH
    d->OnOK();
    EXPECT_EQ(texts().last(), "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch3.");
    EXPECT_EQ(d->focusWidget(), d->cellEdit(2, 1));
    // Out of sight the focus stays.
    d->judgmentEdit()->setFocus();
    d->OnPageDown();
    d->OnOK();
    EXPECT_EQ(texts().last(), "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch3.");
    EXPECT_EQ(d->focusWidget(), d->judgmentEdit());
}

TEST_F(ThresholdDialogTest, GateCheckRunsTheExchangeOnTheWorkingCopy)
{
    auto d = channelDialog();
    d->OnInitDialog();
    d->table.values[5][1][3] = -1; // broken, not shown
    QTest::mouseClick(d->gateCheck(), Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(texts(), QStringList{"The value of 0 or less cannot be set to the Error(Hi) of Ch5."});
    EXPECT_EQ(d->hostGateOn, 0);
    EXPECT_FALSE(d->gateEdit()->isEnabled());
    d->table.values[5][1][3] = 1;
    // Typed into a visible ticked cell since the last scroll: not yet looked at.
    d->cellEdit(0, 0)->setText("-5");
    d->OnCheckHostGate();
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(d->hostGateOn, 1);
    EXPECT_TRUE(d->gateEdit()->isEnabled());
}

TEST_F(ThresholdDialogTest, StagedModeAcceptsAnyOrderAndPaintsItsHeadings)
{
    settings.PlcFlag = 1;
    auto d = channelDialog();
    d->OnInitDialog();
    EXPECT_TRUE(d->staged());
    d->cellEdit(0, 0)->setText("0");
    d->cellEdit(0, 1)->setText("-3");
    d->OnOK();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(d->table.values[1][1][1], -3.0f);

    settings.PlcFlag = 0;
    auto normal = channelDialog();
    normal->OnInitDialog();
    EXPECT_FALSE(normal->staged());
    EXPECT_EQ(ThresholdCellDialog::headingTexts(false),
              (QStringList{"Error(   )", "Warning(   )", "Warning(   )", "Error(   )"}));
    EXPECT_EQ(ThresholdCellDialog::headingTexts(true),
              (QStringList{"Warning1(   )", "Warning2(   )", "Error1(   )", "Error2(   )"}));
}

bool isColour(const QImage& image, int x, int y, const QColor& colour)
{
    return QColor(image.pixel(x, y)).rgb() == colour.rgb();
}

TEST_F(ThresholdDialogTest, HeadingArrowsAndScrollPicturesArePaintedAtTheirPixels)
{
    QImage blank(60, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    {
        GdiPainter p(&blank);
        drawHeadingArrow(p, 20, ArrowDirection::Down, 15);
        drawHeadingArrow(p, 40, ArrowDirection::Up, 15);
    }
    for (int y = 32; y <= 42; ++y)
        EXPECT_TRUE(isColour(blank, 20, y, Qt::black)) << y;
    EXPECT_FALSE(isColour(blank, 20, 43, Qt::black));
    for (int y = 32; y <= 42; ++y)
        EXPECT_TRUE(isColour(blank, 40, y, Qt::black)) << y;
    EXPECT_FALSE(isColour(blank, 40, 31, Qt::black));
    EXPECT_TRUE(isColour(blank, 17, 37, Qt::black));
    EXPECT_TRUE(isColour(blank, 43, 37, Qt::black));

    for (bool plc : {false, true}) {
        settings.PlcFlag = plc ? 1 : 0;
        auto d = channelDialog();
        d->OnInitDialog();
        const QImage image = d->grab().toImage();
        const QColor text = d->palette().color(QPalette::Active, QPalette::ButtonText);
        const int normal[] = {159, 277, 398, 500};
        const int staged[] = {183, 283, 385, 505};
        for (int i = 0; i < 4; ++i)
            for (int y = 35; y <= 40; ++y)
                EXPECT_TRUE(isColour(image, plc ? staged[i] : normal[i], y, text)) << plc << " " << i << " " << y;
    }
    auto scan = scanDialog();
    scan->OnInitDialog();
    const QImage scanImage = scan->grab().toImage();
    const QColor text = scan->palette().color(QPalette::Active, QPalette::ButtonText);
    for (int x : {159, 277, 398, 500})
        EXPECT_TRUE(isColour(scanImage, x, 38, text)) << x;

    // The pictures: 15 x 20, face at (0, 0), the triangles' centroids in the text colour.
    const QColor face = scan->palette().color(QPalette::Active, QPalette::Button);
    struct Picture
    {
        int index;
        std::vector<int> centroidY;
    };
    const Picture pictures[] = {{0, {5, 16}}, {1, {10}}, {2, {8}}, {3, {3, 14}}};
    for (const Picture& p : pictures) {
        QPushButton* button = scan->scrollButton(p.index);
        EXPECT_EQ(button->objectName(), QStringLiteral("id_%1").arg(1029 + p.index));
        const QImage picture = button->icon().pixmap(15, 20).toImage();
        ASSERT_EQ(picture.size(), QSize(15, 20));
        EXPECT_TRUE(isColour(picture, 0, 0, face)) << p.index;
        for (int y : p.centroidY)
            EXPECT_TRUE(isColour(picture, 7, y, text)) << p.index << " " << y;
    }
}

// Each heading's arrow stands in the blanks between its parentheses: in the
// arrow's columns the dialog shows the arrow and nothing of the text.
TEST_F(ThresholdDialogTest, EachHeadingArrowStandsClearOfItsParentheses)
{
    for (const bool plc : {false, true}) {
        settings.PlcFlag = plc ? 1 : 0;
        auto d = channelDialog();
        d->OnInitDialog();
        const QImage shown = d->grab().toImage();
        const QColor face = d->palette().color(QPalette::Active, QPalette::Window);
        QImage arrowsOnly(shown.size(), QImage::Format_RGB32);
        arrowsOnly.fill(face);
        {
            GdiPainter p(&arrowsOnly);
            p.setPen(gdiPen(d->palette().color(QPalette::Active, QPalette::ButtonText)));
            const int normal[] = {159, 277, 398, 500};
            const int staged[] = {183, 283, 385, 505};
            for (int i = 0; i < 4; ++i)
                drawHeadingArrow(p, plc ? staged[i] : normal[i], plc || i >= 2 ? ArrowDirection::Up : ArrowDirection::Down,
                                 15);
        }
        for (const int x0 : plc ? std::vector<int>{183, 283, 385, 505} : std::vector<int>{159, 277, 398, 500}) {
            int stray = 0;
            for (int x = x0 - 3; x <= x0 + 3; ++x)
                for (int y = ThresholdCellDialog::kHeadingTop - 2; y <= ThresholdCellDialog::kHeadingTop + 16; ++y)
                    stray += shown.pixel(x, y) != arrowsOnly.pixel(x, y);
            EXPECT_EQ(stray, 0) << (plc ? "staged" : "normal") << " heading arrow at x " << x0;
        }
    }
}

// The host-pressure gate's text shows whole before its threshold edit in
// both dialogs.
TEST_F(ThresholdDialogTest, TheHostGateTextShowsWholeBeforeItsEdit)
{
    settings.CCLinkFlg = 1;
    auto channel = channelDialog();
    auto scan = scanDialog();
    for (ThresholdCellDialog* d : {static_cast<ThresholdCellDialog*>(channel.get()),
                                   static_cast<ThresholdCellDialog*>(scan.get())}) {
        d->OnInitDialog();
        const auto* gate = d->findChild<QCheckBox*>(QStringLiteral("id_1318"));
        const auto* edit = d->findChild<QLineEdit*>(QStringLiteral("id_2552"));
        ASSERT_TRUE(gate && edit);
        EXPECT_EQ(gate->text(), QStringLiteral("Alarm output only when the pressure from the host is below the threshold"));
        EXPECT_LE(gate->sizeHint().width(), gate->width()) << d->windowTitle().toStdString();
        EXPECT_LE(gate->geometry().right(), edit->geometry().left());
    }
}

TEST_F(ThresholdDialogTest, ScanDialogSlotsShowMassesOfTheSweep)
{
    auto d = scanDialog(100, 3, 50);
    d->OnInitDialog();
    EXPECT_EQ(d->rowLabel(4)->text(), "     5");
    EXPECT_FALSE(d->rowLabel(0)->isEnabled());
    EXPECT_FALSE(d->cellCheck(1, 0)->isEnabled());
    EXPECT_FALSE(d->cellEdit(1, 0)->isEnabled());
    EXPECT_TRUE(d->cellEdit(2, 0)->isEnabled());
    EXPECT_TRUE(byId<QWidget>(d.get(), 1599)->isHidden());
    EXPECT_TRUE(byId<QWidget>(d.get(), 1310)->isHidden());
    EXPECT_TRUE(byId<QWidget>(d.get(), 1309)->isHidden());
    for (QLabel* label : d->findChildren<QLabel*>())
        if (label->text().startsWith("DV "))
            EXPECT_TRUE(label->isHidden());
}

TEST_F(ThresholdDialogTest, ScanPagingReadsTheShownMassesAndRefills)
{
    auto d = scanDialog(64, 1, 64);
    d->OnInitDialog();
    for (int i = 0; i < 11; ++i)
        d->OnPageDown();
    EXPECT_EQ(d->topMass(), 56);
    d->OnPageDown();
    EXPECT_EQ(d->topMass(), 60);
    d->OnPageUp();
    EXPECT_EQ(d->topMass(), 55);
    d->cellEdit(0, 0)->setText("3e-9");
    d->OnLastPage();
    EXPECT_EQ(d->topMass(), 60);
    EXPECT_EQ(d->table.values[55][1][0], 3e-9f);
    d->cellEdit(4, 3)->setText("4e-6");
    d->OnLastPage(); // the same page: read and refilled
    EXPECT_EQ(d->table.values[64][1][3], 4e-6f);
    EXPECT_EQ(d->cellEdit(4, 3)->text(), " 4.00e-06");
    d->cellEdit(0, 0)->setText("6e-6");
    d->OnFirstPage();
    EXPECT_EQ(d->topMass(), 1);
    EXPECT_EQ(d->table.values[60][1][0], 6e-6f);
    d->cellEdit(0, 1)->setText("1.5e-6");
    d->OnFirstPage();
    EXPECT_EQ(d->table.values[1][1][1], 1.5e-6f);
    d->OnPageUp();
    EXPECT_EQ(d->topMass(), 1);

    auto big = scanDialog(100);
    big->readOnly = true;
    big->OnInitDialog();
    for (int i = 0; i < 18; ++i)
        big->OnPageDown();
    EXPECT_EQ(big->topMass(), 91);
    big->OnPageDown();
    EXPECT_EQ(big->topMass(), 96);
    big->OnPageDown();
    EXPECT_EQ(big->topMass(), 96);

    // A sensor type past 300 is held there: the last page is 296..300.
    auto huge = scanDialog(400, 1, 300);
    huge->OnInitDialog();
    huge->OnLastPage();
    EXPECT_EQ(huge->topMass(), 296);
    EXPECT_EQ(huge->rowLabel(4)->text(), "   300");
}

TEST_F(ThresholdDialogTest, ScanRulesReportTheLowestFailingMassNeverShown)
{
    auto d = scanDialog(100, 10, 50);
    d->table.values[47][1][0] = 0;
    d->OnInitDialog();
    d->OnOK();
    EXPECT_EQ(texts(), QStringList{"The value of 0 or less cannot be set to the Error(Low) of Ch47."});
    d->table.values[20][1][2] = 0.5e-6f; // WL 2.5e-6 > WH: rule 2 at 20
    d->OnOK();
    EXPECT_EQ(texts().last(), "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch20.");
    d->table.values[20][1][2] = 3e-6f;
    d->table.values[47][1][0] = 1e-6f;
    d->table.values[60][1][0] = 0; // outside the sweep
    d->OnOK();
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(d->result(), IDOK);
}

// The hand-over: through ThresholdDialogWindows with a scripted run.
class HandoverTest : public ThresholdDialogTest
{
protected:
    ChannelThresholdHandover channelHandover(const RecipeRecord& r)
    {
        ChannelThresholdHandover h;
        h.table = r.channelThresholds;
        for (int ch = 1; ch <= kRecipeChannels; ++ch) {
            h.mass[size_t(ch)] = r.channelMass[ch - 1];
            h.rowOn[size_t(ch)] = r.channelOn[ch - 1];
        }
        h.rowOn[21] = h.rowOn[22] = 1;
        h.valueSet = 1;
        h.mode = 1;
        h.keepOutput = r.keepOutput1;
        h.judgmentCount = r.judgmentCount1;
        h.dvCloseOnly = r.run.onlyDvClose;
        h.hostGateOn = r.hostGate;
        h.hostGateThreshold = r.hostGatePressure;
        return h;
    }
    static void takeBack(RecipeRecord& r, const ChannelThresholdHandover& h)
    {
        r.channelThresholds = h.table;
        r.keepOutput1 = h.keepOutput;
        r.judgmentCount1 = h.judgmentCount;
        r.run.onlyDvClose = h.dvCloseOnly;
        r.hostGate = h.hostGateOn;
        r.hostGatePressure = h.hostGateThreshold;
    }
    RecipeRecord recipe()
    {
        RecipeRecord r{};
        fillDistinct(r.channelThresholds);
        fillValid(r.channelThresholds, kThresholdRows, 1);
        fillDistinct(r.scanThresholds);
        fillValid(r.scanThresholds, kScanThresholdRows, 1);
        for (int ch = 0; ch < kRecipeChannels; ++ch) {
            r.channelMass[ch] = qint16(ch + 2);
            r.channelOn[ch] = 1;
        }
        r.judgmentCount1 = 5;
        r.keepOutput1 = 1;
        r.run.onlyDvClose = 1;
        r.hostGate = 1;
        r.hostGatePressure = 1.2345e-5f;
        r.scanJudgmentCount = 7;
        r.scanKeepOutput = 0;
        return r;
    }

    ThresholdDialogWindows windows{settings};
};

TEST_F(HandoverTest, NothingComesBackWithoutOk)
{
    // Each way of leaving after ticks, typing and scrolls.
    enum Way
    {
        CancelButton,
        Escape,
        CloseBox,
        RefusedOkThenCancel,
        ReadOnlyClose
    };
    for (Way way : {CancelButton, Escape, CloseBox, RefusedOkThenCancel, ReadOnlyClose}) {
        RecipeRecord r = recipe();
        const QByteArray before = recipeRecordBytes(r);
        ChannelThresholdHandover h = channelHandover(r);
        h.readOnly = way == ReadOnlyClose;
        const QByteArray handedBefore = handoverBytes(h);
        windows.runModal = [&](QDialog& dialog) {
            auto& d = static_cast<CDlgPresErrSet&>(dialog);
            QTimer::singleShot(0, &d, [&] {
                QTest::mouseClick(d.cellCheck(0, 1), Qt::LeftButton, {}, QPoint(3, 7));
                d.cellEdit(1, 0)->setText("1e-9");
                d.OnPageDown();
                d.judgmentEdit()->setText("77");
                d.keepOutputCheck()->setChecked(false);
                switch (way) {
                case CancelButton:
                case ReadOnlyClose:
                    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
                    break;
                case Escape:
                    QTest::keyClick(&d, Qt::Key_Escape);
                    break;
                case CloseBox:
                    d.close();
                    break;
                case RefusedOkThenCancel:
                    d.cellEdit(0, 0)->setText("0");
                    QTest::mouseClick(d.okButton(), Qt::LeftButton);
                    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
                    break;
                }
            });
            return dialog.exec();
        };
        const int result = windows.editChannelThresholds(h, nullptr);
        EXPECT_EQ(result, IDCANCEL) << way;
        EXPECT_EQ(handoverBytes(h), handedBefore) << way;
        if (result == IDOK)
            takeBack(r, h);
        EXPECT_EQ(recipeRecordBytes(r), before) << way;
    }
}

TEST_F(HandoverTest, OkReturnsTheShownValueSetEnablesAndOptions)
{
    RecipeRecord r = recipe();
    r.channelThresholds.values[20][1][3] = 1.2345e-5f;
    r.channelThresholds.values[22][1][3] = 1.2345e-5f;
    ChannelThresholdHandover h = channelHandover(r);
    h.dvCloseOnly = 0;
    const ThresholdTable original = h.table;
    windows.runModal = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgPresErrSet&>(dialog);
        QTimer::singleShot(0, &d, [&] {
            d.OnPageDown();
            d.OnPageDown();
            d.OnPageDown(); // Ch16..Ch20
            d.cellEdit(4, 1)->setText("2.5e-6");
            QTest::mouseClick(d.cellCheck(3, 0), Qt::LeftButton, {}, QPoint(3, 7)); // Ch19 EL off
            d.cellEdit(3, 0)->setText("9e-9");                                     // not read
            d.judgmentEdit()->setText(" 12 ");
            d.keepOutputCheck()->setChecked(false);
            d.gateEdit()->setText("1.234e-5");
            QTest::keyClick(&d, Qt::Key_Return);
        });
        return dialog.exec();
    };
    ASSERT_EQ(windows.editChannelThresholds(h, nullptr), IDOK) << texts().join("|").toStdString();
    EXPECT_EQ(h.table.values[20][1][1], 2.5e-6f);
    EXPECT_EQ(h.table.values[20][1][3], 1.23e-5f) << "a ticked shown value passes through its text";
    EXPECT_EQ(h.table.values[22][1][3], 1.23e-5f);
    EXPECT_EQ(h.table.values[22][1][2], 3.70e-6f);
    EXPECT_EQ(h.table.enables[19][0], 0);
    EXPECT_EQ(h.table.values[19][1][0], original.values[19][1][0]);
    EXPECT_EQ(h.keepOutput, 0);
    EXPECT_EQ(h.judgmentCount, 12);
    EXPECT_EQ(h.dvCloseOnly, 0) << "from the hidden check";
    EXPECT_EQ(h.hostGateOn, 1);
    EXPECT_EQ(h.hostGateThreshold, 1.234e-5f) << "as typed";
    // The other value sets keep their bits.
    for (int row = 0; row < kThresholdRows; ++row)
        for (int vs : {0, 2})
            EXPECT_EQ(std::memcmp(h.table.values[row][vs], original.values[row][vs], sizeof(float) * 4), 0)
                << row << " " << vs;
    EXPECT_EQ(std::memcmp(h.table.values[0], original.values[0], sizeof original.values[0]), 0);
}

TEST_F(HandoverTest, GatePassesThroughItsTextWhileHidden)
{
    settings.CCLinkFlg = 0;
    RecipeRecord r = recipe();
    ChannelThresholdHandover h = channelHandover(r);
    h.hostGateOn = 1;
    h.hostGateThreshold = 1.234e-5f;
    windows.runModal = [&](QDialog& dialog) {
        static_cast<CDlgPresErrSet&>(dialog).OnOK();
        return dialog.result();
    };
    ASSERT_EQ(windows.editChannelThresholds(h, nullptr), IDOK);
    EXPECT_EQ(h.hostGateThreshold, 1.23e-5f);
    EXPECT_EQ(h.hostGateOn, 1);
    // Rows never shown keep their exact bits; the shown ticked ones pass through their text.
    for (int row = 6; row <= 20; ++row)
        EXPECT_EQ(std::memcmp(h.table.values[row], r.channelThresholds.values[row], sizeof h.table.values[row]), 0)
            << row;
    EXPECT_EQ(h.table.values[1][1][0], 1.23e-6f);
}

TEST_F(HandoverTest, ScanRoundTripTicksMassThreeHundredAndLeavesTheRest)
{
    RecipeRecord r = recipe();
    ScanThresholdHandover h;
    h.table = r.scanThresholds;
    for (int m = 0; m < kScanSweepEntries; ++m) {
        h.massLabel[size_t(m)] = m;
        h.inSweep[size_t(m)] = m >= 1 ? 1 : 0;
    }
    h.maxMass = 300;
    h.valueSet = 1;
    h.judgmentCount = 7;
    h.hostGateThreshold = 2e-5f;
    const ScanThresholdHandover before = h;
    windows.runModal = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgPresErrSetScan&>(dialog);
        d.OnLastPage();
        d.cellEdit(4, 3)->setText("3.3e-5");
        QTest::mouseClick(d.cellCheck(4, 0), Qt::LeftButton, {}, QPoint(3, 7));
        d.OnOK();
        return d.result();
    };
    ASSERT_EQ(windows.editScanThresholds(h, nullptr), IDOK) << texts().join("|").toStdString();
    EXPECT_EQ(h.table.values[300][1][3], 3.3e-5f);
    EXPECT_EQ(h.table.enables[300][0], 0);
    EXPECT_EQ(h.table.values[300][1][1], readThresholdText(FormatThreshold(before.table.values[300][1][1])));
    EXPECT_EQ(std::memcmp(h.table.values[295], before.table.values[295], sizeof h.table.values[295]), 0);
    EXPECT_EQ(std::memcmp(h.table.values[301], before.table.values[301], 2 * sizeof h.table.values[301]), 0);
    EXPECT_EQ(std::memcmp(h.table.values[300][0], before.table.values[300][0], sizeof(float) * 4), 0);
    EXPECT_EQ(h.judgmentCount, 7);

    // Cancel after the same gives back nothing.
    ScanThresholdHandover again = before;
    windows.runModal = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgPresErrSetScan&>(dialog);
        d.OnLastPage();
        QTest::mouseClick(d.cellCheck(4, 0), Qt::LeftButton, {}, QPoint(3, 7));
        d.cellEdit(4, 3)->setText("3.3e-5");
        d.OnPageUp();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    EXPECT_EQ(windows.editScanThresholds(again, nullptr), IDCANCEL);
    EXPECT_EQ(handoverBytes(again), handoverBytes(before));
}

TEST_F(ThresholdDialogTest, StoredNonFiniteValuesShowAndStayUnlessRead)
{
    auto d = channelDialog();
    d->table.values[1][1][1] = std::numeric_limits<float>::infinity();
    d->table.values[1][1][2] = std::numeric_limits<float>::quiet_NaN();
    d->table.enables[1][2] = 0;
    d->table.enables[1][3] = 0;
    d->OnInitDialog();
    EXPECT_EQ(d->cellEdit(0, 1)->text(), " 3.40e+38");
    EXPECT_EQ(d->cellEdit(0, 2)->text(), " 0.00e+00");
    d->cellEdit(0, 0)->setText("1e39");
    d->OnRowDown();
    EXPECT_EQ(d->table.values[1][1][0], FLT_MAX);
    EXPECT_EQ(d->table.values[1][1][1], 3.4e38f) << "ticked: read from its text";
    EXPECT_TRUE(std::isnan(d->table.values[1][1][2])) << "unticked: unchanged";
}

TEST_F(ThresholdDialogTest, Screenshots)
{
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    auto d = channelDialog();
    d->rowOn[4] = 0;
    d->table.enables[2][1] = 0;
    d->OnInitDialog();
    EXPECT_TRUE(d->grab().save(dir + "/threshold_channel_dialog.png"));
    settings.CCLinkFlg = 0;
    auto s = scanDialog(100, 3, 50);
    s->OnInitDialog();
    EXPECT_TRUE(s->grab().save(dir + "/threshold_scan_dialog.png"));
}

} // namespace
