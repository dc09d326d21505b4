#include "recipes/gui/dlg_gas_define.h"

#include "platform/gui/arrow_picture.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr const char* kMassMessage = "Enter a number between 1 and 300 for [m/z].";
constexpr const char* kPercentMessage = "Enter a number between 1 and 100 for [%].";
constexpr const char* kMainPeakMessage = "Enter [100%] for at least one.";

GasDefinition gas(const QByteArray& name, std::initializer_list<GasComponent> components)
{
    GasDefinition g;
    g.name = name;
    size_t j = 0;
    for (const GasComponent& c : components)
        g.components[j++] = c;
    return g;
}

class GasDefineTest : public ::testing::Test
{
protected:
    QStringList texts() const
    {
        QStringList out;
        for (const auto& call : recorder.calls())
            out << call.text;
        return out;
    }
    void typeRow(CDlg_Gas_Define& d, int row, const QString& name, std::initializer_list<std::pair<QString, QString>> c)
    {
        d.nameEdit(row)->setText(name);
        int j = 0;
        for (const auto& [mass, percent] : c) {
            d.massEdit(row, j)->setText(mass);
            d.percentEdit(row, j)->setText(percent);
            ++j;
        }
        for (; j < kGasComponents; ++j) {
            d.massEdit(row, j)->clear();
            d.percentEdit(row, j)->clear();
        }
    }

    RecordingMessageService recorder;
    MessageServiceOverride over{recorder};
};

} // namespace

TEST_F(GasDefineTest, RowsShowNumberNameMassAndPercentEmptyWhenNotSet)
{
    CDlg_Gas_Define d;
    d.gases[0] = gas("CO2", {{44, 100}, {28, 11.4}, {16, 8.5}});
    d.gases[9] = gas("N2", {{28, 100}, {0, 3}});
    d.OnInitDialog();
    EXPECT_EQ(d.numberLabel(0)->text(), "1");
    EXPECT_EQ(d.nameEdit(0)->text(), "CO2");
    EXPECT_EQ(d.massEdit(0, 1)->text(), "28");
    EXPECT_EQ(d.percentEdit(0, 0)->text(), "100.0");
    EXPECT_EQ(d.percentEdit(0, 2)->text(), "8.5");
    EXPECT_EQ(d.massEdit(0, 3)->text(), "");
    EXPECT_EQ(d.percentEdit(0, 3)->text(), "");
    d.OnNext();
    EXPECT_EQ(d.page(), 1);
    EXPECT_EQ(d.numberLabel(0)->text(), "9");
    EXPECT_EQ(d.numberLabel(1)->text(), "10");
    EXPECT_EQ(d.nameEdit(1)->text(), "N2");
    EXPECT_EQ(d.massEdit(1, 1)->text(), "");   // mass below 1
    EXPECT_EQ(d.percentEdit(1, 1)->text(), "3.0"); // percent above 0
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefineTest, PagesStopAtTheEndsAndStoreWhatIsShown)
{
    CDlg_Gas_Define d;
    d.OnInitDialog();
    d.OnPrevious();
    EXPECT_EQ(d.page(), 0);
    typeRow(d, 7, "Ar", {{"40", "100"}, {"20", "10.5"}});
    for (int i = 0; i < 5; ++i)
        d.OnNext();
    EXPECT_EQ(d.page(), 3);
    EXPECT_EQ(d.numberLabel(7)->text(), "32");
    EXPECT_EQ(d.gases[7].name, "Ar");
    EXPECT_EQ(d.gases[7].components[1].mass, 20);
    EXPECT_DOUBLE_EQ(d.gases[7].components[1].percent, 10.5);
    for (int i = 0; i < 3; ++i)
        d.OnPrevious();
    EXPECT_EQ(d.page(), 0);
    EXPECT_EQ(d.nameEdit(7)->text(), "Ar");
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefineTest, ChecksOfARowRefuseWithTheirMessageAndStayOnThePage)
{
    struct Case
    {
        const char* what;
        std::initializer_list<std::pair<QString, QString>> components;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"main peak", {{"44", "100"}, {"28", "11.4"}}, nullptr},
        {"percent 100 exactly", {{"28", "100"}}, nullptr},
        {"mass 300", {{"300", "100"}}, nullptr},
        {"mass 301", {{"301", "100"}}, kMassMessage},
        {"mass 0", {{"0", "100"}}, kMassMessage},
        {"mass text", {{"x", "100"}}, kMassMessage},
        {"percent 0", {{"28", "0"}}, kPercentMessage},
        {"percent 100.5", {{"28", "100.5"}}, kPercentMessage},
        {"percent empty", {{"28", ""}}, kPercentMessage},
        {"no main peak", {{"44", "99.9"}, {"28", "11.4"}}, kMainPeakMessage},
        {"no component", {}, kMainPeakMessage},
        // A percent without its mass number is not a main peak.
        {"percent 100 without mass", {{"", "100"}, {"28", "50"}}, kMainPeakMessage},
    };
    for (const Case& c : cases) {
        recorder.clear();
        CDlg_Gas_Define d;
        d.OnInitDialog();
        typeRow(d, 2, "Gas", c.components);
        d.OnNext();
        if (!c.message) {
            EXPECT_EQ(d.page(), 1) << c.what;
            EXPECT_TRUE(texts().isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(d.page(), 0) << c.what;
        ASSERT_EQ(texts(), QStringList{QString::fromLatin1(c.message)}) << c.what;
        EXPECT_EQ(recorder.calls()[0].type, MB_OK) << c.what;
        // The texts stay as typed and OK refuses too.
        EXPECT_EQ(d.nameEdit(2)->text(), "Gas") << c.what;
        d.OnOK();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.what;
    }
}

TEST_F(GasDefineTest, ANameOfMoreThanSixteenBytesIsRefused)
{
    CDlg_Gas_Define d;
    d.OnInitDialog();
    // Eight double-byte characters are 16 bytes, nine are too many.
    typeRow(d, 0, QString(8, QChar(0x6C34)), {{"18", "100"}});
    d.OnNext();
    EXPECT_EQ(d.page(), 1);
    d.OnPrevious();
    typeRow(d, 0, QString(9, QChar(0x6C34)), {{"18", "100"}});
    d.OnNext();
    EXPECT_EQ(d.page(), 0);
    EXPECT_EQ(texts(), QStringList{"Enter up to 16 characters for Gas name."});
}

TEST_F(GasDefineTest, AClearedNameClearsItsComponentsAndAClearedMassKeepsItsPercent)
{
    CDlg_Gas_Define d;
    d.gases[0] = gas("CO2", {{44, 100}, {28, 11.4}});
    d.gases[1] = gas("N2", {{28, 100}, {14, 7}});
    d.OnInitDialog();
    d.nameEdit(0)->clear();
    d.massEdit(1, 1)->clear();
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.gases[0].name.isEmpty());
    for (const GasComponent& c : d.gases[0].components) {
        EXPECT_EQ(c.mass, 0);
        EXPECT_EQ(c.percent, 0);
    }
    EXPECT_EQ(d.gases[1].components[1].mass, 0);
    EXPECT_DOUBLE_EQ(d.gases[1].components[1].percent, 7);
}

TEST_F(GasDefineTest, ThePageButtonsCarryTheirArrows)
{
    CDlg_Gas_Define d;
    EXPECT_EQ(d.previousButton()->objectName(), "id_2437");
    EXPECT_EQ(d.nextButton()->objectName(), "id_2438");
    const QColor ink(10, 20, 30);
    const QImage up = arrowPicture(ArrowDirection::Up, ink).toImage();
    const QImage down = arrowPicture(ArrowDirection::Down, ink).toImage();
    ASSERT_EQ(up.size(), QSize(15, 20));
    // The upward triangle is wide at the bottom, the downward one at the top.
    EXPECT_EQ(up.pixelColor(1, 14).rgb(), ink.rgb());
    EXPECT_EQ(up.pixelColor(1, 6).alpha(), 0);
    EXPECT_EQ(down.pixelColor(1, 6).rgb(), ink.rgb());
    EXPECT_EQ(down.pixelColor(1, 14).alpha(), 0);
    EXPECT_FALSE(d.previousButton()->icon().isNull());
}

// ---------------------------------------------------------------------------

class GasDefineForRecipeTest : public GasDefineTest
{
protected:
    void SetUp() override
    {
        d.gases[0] = gas("CO2", {{44, 100}});
        d.gases[2] = gas("N2", {{28, 100}});
        d.gases[9] = gas("Ar", {{40, 100}});
        d.gasActive[1] = 1; // a flag left on a gas that has no name
        d.gasActive[2] = 1;
        d.keepOutput = 1;
        d.judgmentCount = 5;
    }
    CDlg_Gas_Define_ForRecipe d;
};

TEST_F(GasDefineForRecipeTest, AGasWithoutANameCannotBeActiveAndItsFlagIsCleared)
{
    d.OnInitDialog();
    EXPECT_TRUE(d.nameEdit(0)->isReadOnly());
    EXPECT_TRUE(d.massEdit(0, 0)->isReadOnly());
    EXPECT_TRUE(d.activeCheck(0)->isEnabled());
    EXPECT_FALSE(d.activeCheck(0)->isChecked());
    EXPECT_FALSE(d.activeCheck(1)->isEnabled());
    EXPECT_FALSE(d.activeCheck(1)->isChecked());
    EXPECT_TRUE(d.activeCheck(2)->isChecked());
    EXPECT_TRUE(d.keepOutputCheck()->isChecked());
    EXPECT_EQ(d.judgmentEdit()->text(), "5");
    EXPECT_EQ(d.activeCheck(0)->objectName(), "id_2543");
    EXPECT_EQ(d.activeCheck(7)->objectName(), "id_2550");

    d.activeCheck(0)->setChecked(true);
    d.OnNext();
    EXPECT_EQ(d.page(), 1);
    EXPECT_EQ(d.gasActive[0], 1);
    EXPECT_EQ(d.gasActive[1], 0);
    EXPECT_EQ(d.gasActive[2], 1);
    EXPECT_TRUE(d.activeCheck(1)->isEnabled()); // gas 10
    d.activeCheck(1)->setChecked(true);
    d.keepOutputCheck()->setChecked(false);
    d.judgmentEdit()->setText("100");
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.gasActive[9], 1);
    EXPECT_EQ(d.keepOutput, 0);
    EXPECT_EQ(d.judgmentCount, 100);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefineForRecipeTest, AJudgementCountOutsideItsRangeRefusesOkButNotThePage)
{
    d.OnInitDialog();
    const std::pair<const char*, const char*> cases[] = {{"0", "Enter an integer between 1 and 100."},
                                                         {"101", "Enter an integer between 1 and 100."},
                                                         {"x", "Enter an integer."},
                                                         {"", "Enter an integer."}};
    for (const auto& [text, message] : cases) {
        recorder.clear();
        d.judgmentEdit()->setText(QString::fromLatin1(text));
        d.OnOK();
        EXPECT_NE(d.result(), QDialog::Accepted) << text;
        EXPECT_EQ(texts(), QStringList{QString::fromLatin1(message)}) << text;
    }
    recorder.clear();
    d.judgmentEdit()->setText("0");
    d.OnNext();
    EXPECT_EQ(d.page(), 1);
    EXPECT_EQ(texts(), QStringList{"Enter an integer between 1 and 100."});
    EXPECT_EQ(d.judgmentCount, 5);
}

TEST_F(GasDefineForRecipeTest, ReadOnlyShowsTheStoredFlagsAndChangesNothing)
{
    d.readOnly = true;
    d.judgmentCount = 0; // an old recipe's count still lets the dialog close
    d.OnInitDialog();
    EXPECT_FALSE(d.activeCheck(0)->isEnabled());
    EXPECT_TRUE(d.activeCheck(1)->isChecked());
    EXPECT_FALSE(d.keepOutputCheck()->isEnabled());
    EXPECT_TRUE(d.judgmentEdit()->isReadOnly());
    d.OnNext();
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.gasActive[1], 1);
    EXPECT_EQ(d.judgmentCount, 0);
    EXPECT_EQ(d.keepOutput, 1);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefineForRecipeTest, BothDialogsRenderToPictures)
{
    d.gases[3] = gas("CO2", {{44, 100}, {28, 11.4}, {16, 8.5}, {12, 6.0}, {45, 1.2}});
    d.gasActive[3] = 1;
    d.OnInitDialog();
    CDlg_Gas_Define editable;
    editable.gases = d.gases;
    editable.OnInitDialog();
    const QString folder = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    for (QDialog* dialog : {static_cast<QDialog*>(&editable), static_cast<QDialog*>(&d)}) {
        dialog->show();
        const QImage image = dialog->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(folder).filePath(dialog->objectName() + ".png")));
        dialog->hide();
    }
}
