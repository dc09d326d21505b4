#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "recipes/gui/dlg_gas_define.h"

#include "common/temp_home.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The keys of one gas in the order they are written.
QByteArray section(int n, const QByteArray& name, std::initializer_list<std::pair<int, const char*>> components)
{
    QByteArray s = "[PEAK_ALARM_" + QByteArray::number(n) + "]\r\nGAS_NAME=" + name + "\r\n";
    auto c = components.begin();
    for (int j = 1; j <= 5; ++j) {
        const int mass = c != components.end() ? c->first : 0;
        const char* percent = c != components.end() ? c->second : "0.0";
        s += "MASS_NUM_" + QByteArray::number(j) + "=" + QByteArray::number(mass) + "\r\nPERCENT_" +
             QByteArray::number(j) + "=" + percent + "\r\n";
        if (c != components.end())
            ++c;
    }
    return s;
}

class GasDefinitionsCommand : public ::testing::Test
{
protected:
    void SetUp() override { AppProfile::instance().setFilePath(home.file("profile.ini")); }
    void TearDown() override { AppProfile::instance().setFilePath(QString()); }

    // Runs 32947 with the dialog scripted: CO2 typed into gas 1, then OK or Cancel.
    void run(bool ok)
    {
        app.hooks.runModal = [ok](QDialog& d) {
            auto& dialog = dynamic_cast<CDlg_Gas_Define&>(d);
            dialog.nameEdit(0)->setText("CO2");
            const char* typed[][2] = {{"44", "100"}, {"28", "11.4"}, {"16", "8.5"}};
            for (int j = 0; j < 3; ++j) {
                dialog.massEdit(0, j)->setText(typed[j][0]);
                dialog.percentEdit(0, j)->setText(typed[j][1]);
            }
            if (!ok)
                return int(QDialog::Rejected);
            dialog.OnOK();
            return dialog.result();
        };
        EXPECT_TRUE(app.commands().onCommand(ID_SET_GAS_DEFINITIONS));
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& call : recorder.calls())
            out << call.text;
        return out;
    }

    TempHome home;
    RecordingMessageService recorder;
    MessageServiceOverride over{recorder};
    CPendrixZTXApp app;
};

} // namespace

TEST_F(GasDefinitionsCommand, ANewFileGetsTheThirtyTwoSectionsInKeyOrder)
{
    run(true);
    QByteArray expected = section(1, "CO2", {{44, "100.0"}, {28, "11.4"}, {16, "8.5"}});
    for (int n = 2; n <= 32; ++n)
        expected += section(n, "", {});
    EXPECT_EQ(home.read("Peak_Alarm.INI"), expected);
    EXPECT_EQ(app.gasDefinitions.gases[0].name, "CO2");
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefinitionsCommand, OtherContentsOfTheFileStayAsTheyWere)
{
    const QByteArray common = "[COMMON]\r\nNOIZE_RATE=150\r\n; tuned on site\r\n";
    const QByteArray foreign = "[SITE]\r\nLine = 3\r\n";
    // Gas 2 already there with a key spelt differently, which keeps its line.
    const QByteArray gas2 = "[PEAK_ALARM_2]\r\ngas_name=N2\r\nMASS_NUM_1=28\r\nPERCENT_1=100.0\r\n";
    home.write("Peak_Alarm.INI", common + gas2 + foreign);
    app.gasDefinitions = readGasDefinitions(PrivateProfileFile::load(peakAlarmFilePath()));
    run(true);

    QByteArray expected = common;
    expected += "[PEAK_ALARM_2]\r\ngas_name=N2\r\nMASS_NUM_1=28\r\nPERCENT_1=100.0\r\n"
                "MASS_NUM_2=0\r\nPERCENT_2=0.0\r\nMASS_NUM_3=0\r\nPERCENT_3=0.0\r\n"
                "MASS_NUM_4=0\r\nPERCENT_4=0.0\r\nMASS_NUM_5=0\r\nPERCENT_5=0.0\r\n";
    expected += foreign;
    expected += section(1, "CO2", {{44, "100.0"}, {28, "11.4"}, {16, "8.5"}});
    for (int n = 3; n <= 32; ++n)
        expected += section(n, "", {});
    EXPECT_EQ(home.read("Peak_Alarm.INI"), expected);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(GasDefinitionsCommand, CancelChangesNeitherTheTableNorTheFile)
{
    const QByteArray before = "[COMMON]\r\nNOIZE_RATE=150\r\n";
    home.write("Peak_Alarm.INI", before);
    run(false);
    EXPECT_EQ(home.read("Peak_Alarm.INI"), before);
    EXPECT_FALSE(app.gasDefinitions.gases[0].defined());
}

TEST_F(GasDefinitionsCommand, AFileThatCannotBeReadIsNotReplacedAndTheFailureIsShown)
{
    // A folder in the file's place: it exists but cannot be read as a file.
    ASSERT_TRUE(QDir(home.path()).mkpath("Peak_Alarm.INI"));
    home.write("Peak_Alarm.INI/inside", "kept");
    run(true);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith("Cannot read")) << texts()[0].toStdString();
    EXPECT_TRUE(texts()[0].contains(peakAlarmFilePath()));
    EXPECT_EQ(recorder.calls()[0].type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(home.read("Peak_Alarm.INI/inside"), "kept");
}
