// The resolution check window and the RF unit window on the offscreen
// platform, driven through their own buttons and keys against a scripted
// command layer: what they send and in which order, what they show and
// keep, their boxes, the save dialog (an injected chooser), the indicator
// colours read from the rendered window, and windows that go mid-exchange.
#include "common/temp_home.h"
#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_resolution.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "protocol/table_replies.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

using namespace ztx;

namespace {

class ScriptedCommands : public SensorCommands
{
public:
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        sent.push_back(text);
        labels.push_back(label);
        return naks.count(text) ? 0 : 1;
    }
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int) override
    {
        sent.push_back(text);
        labels.push_back(QString());
        if (hook)
            std::exchange(hook, nullptr)();
        auto it = replies.find(text);
        if (it == replies.end())
            return 0;
        reply = it->second;
        return 1;
    }
    std::vector<QByteArray> sent;
    std::vector<QString> labels;
    std::set<QByteArray> naks;
    std::map<QByteArray, QByteArray> replies;
    std::function<void()> hook;
};

class ModelessWindows : public ::testing::Test
{
protected:
    ModelessWindows()
    {
        DocumentNeighbours n;
        n.commands = &commands;
        doc = std::make_unique<CPendrixZTXDoc>(*app, n);
        doc->SensorType = 3;
        std::snprintf(doc->SensorTypeCopy.name, sizeof doc->SensorTypeCopy.name, "TDW302");
    }
    ~ModelessWindows() override
    {
        delete resolution.data();
        delete mach.data();
    }

    CDlgResolution& openResolution()
    {
        resolution = new CDlgResolution(*doc, nullptr);
        resolution->m_sensorNo = 3;
        resolution->OnInitDialog();
        resolution->onClosed = [this] { ++closed; };
        resolution->wait = [this](int ms) { waits.push_back(ms); };
        resolution->now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        resolution->show();
        return *resolution;
    }
    CDlgInspectMach& openMach()
    {
        mach = new CDlgInspectMach(*doc, nullptr);
        mach->m_sensorNo = 3;
        mach->OnInitDialog();
        mach->onClosed = [this] { ++closed; };
        mach->wait = [this](int ms) { waits.push_back(ms); };
        mach->show();
        return *mach;
    }
    void type(QLineEdit* edit, const QString& text) { edit->setText(text); }
    QStringList shown() const
    {
        QStringList t;
        for (const auto& c : boxes.calls())
            t << c.text;
        return t;
    }
    // The four table replies; entry e holds 80 + e % 170.
    void scriptTable()
    {
        for (int k = 1; k <= 4; ++k) {
            std::array<int, kResolutionPerReply> values{};
            for (int i = 0; i < kResolutionPerReply; ++i)
                values[size_t(i)] = 80 + ((k - 1) * 100 + i + 1) % 170;
            commands.replies["DP4" + QByteArray::number(k)] = buildResolutionReply(3, k, values);
        }
    }
    static int entry(int e) { return 80 + e % 170; }
    std::vector<QByteArray> sentNow()
    {
        return std::exchange(commands.sent, {});
    }
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride use{boxes};
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    ScriptedCommands commands;
    std::unique_ptr<CPendrixZTXDoc> doc;
    QPointer<CDlgResolution> resolution;
    QPointer<CDlgInspectMach> mach;
    std::vector<int> waits;
    int closed = 0;
};

// ---------------------------------------------------------------- resolution

TEST_F(ModelessWindows, TheResolutionWindowOpensOnTheModelsSectionOrItsDefaults)
{
    CDlgResolution& w = openResolution();
    EXPECT_EQ(w.m_settingsPath, home.file("Inspect3.INI"));
    const int ou[10] = {2, 50, 80, 110, 140, 170, 210, 240, 270, 300};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("id_%1").arg(2644 + k))->text(), QString::number(ou[k - 1]));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("id_%1").arg(2654 + k))->text(), QStringLiteral("128"));
    }
    for (int id : {1029, 1030, 2437, 2})
        EXPECT_NE(w.button(id), nullptr) << id;
}

TEST_F(ModelessWindows, SendValidatesThenSendsTheTenPointsAndGoesOnAfterARefusal)
{
    CDlgResolution& w = openResolution();
    // Refused entries send nothing.
    type(w.ouEdit(1), QStringLiteral("-1"));
    type(w.odEdit(1), QStringLiteral("79"));
    w.button(CDlgResolution::IDC_SEND)->click();
    type(w.ouEdit(1), QStringLiteral("2x"));
    w.button(CDlgResolution::IDC_SEND)->click();
    EXPECT_TRUE(commands.sent.empty());
    EXPECT_EQ(shown(), QStringList({QStringLiteral("OU01 : 0以上の値を入れてください。"),
                                    QStringLiteral("Enter an integer.")}));
    boxes.clear();

    type(w.ouEdit(1), QStringLiteral("2"));
    type(w.odEdit(1), QStringLiteral("128"));
    type(w.odEdit(10), QStringLiteral("255"));
    commands.naks.insert("OU03080OD128");
    w.button(CDlgResolution::IDC_SEND)->click();
    ASSERT_EQ(commands.sent.size(), 10u);
    EXPECT_EQ(commands.sent[0], QByteArray("OU01002OD128"));
    EXPECT_EQ(commands.labels[0], QStringLiteral("OU01002OD128"));
    EXPECT_EQ(commands.sent[9], QByteArray("OU10300OD255"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("送信終了しました。")}));
}

TEST_F(ModelessWindows, ReadSetsEachValueToTheTableEntryAtItsPoint)
{
    CDlgResolution& w = openResolution();
    scriptTable();
    // Typed out of order, one point outside the table: Read does not validate.
    const int ou[10] = {300, 1, 400, 0, 101, 150, 200, 250, 350, 399};
    for (int k = 1; k <= 10; ++k)
        type(w.ouEdit(k), QString::number(ou[k - 1]));
    type(w.odEdit(4), QStringLiteral("77"));
    w.button(CDlgResolution::IDC_READ)->click();
    EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM2", "DP41", "DP42", "DP43", "DP44"}));
    EXPECT_EQ(commands.labels[0], QStringLiteral("CM2"));
    EXPECT_EQ(waits, (std::vector<int>{1000}));
    for (int k = 1; k <= 10; ++k) {
        const int want = ou[k - 1] >= 1 && ou[k - 1] <= 400 ? entry(ou[k - 1]) : 77;
        EXPECT_EQ(w.odEdit(k)->text(), QString::number(want)) << k;
        EXPECT_EQ(w.m_points.od[size_t(k - 1)], want) << k;
    }
    EXPECT_EQ(shown(), QStringList({QStringLiteral("読み込みました")}));
}

TEST_F(ModelessWindows, AFailedOrShortTableReplyChangesNoValue)
{
    struct Case
    {
        const char* name;
        std::function<void(ScriptedCommands&)> script;
    } cases[] = {
        {"no reply", [](ScriptedCommands& c) { c.replies.erase("DP43"); }},
        {"a short reply", [](ScriptedCommands& c) { c.replies["DP43"].truncate(kResolutionReplyLength - 20); }},
        {"an empty reply", [](ScriptedCommands& c) { c.replies["DP43"].clear(); }},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CDlgResolution& w = openResolution();
        scriptTable();
        c.script(commands);
        commands.sent.clear();
        w.button(CDlgResolution::IDC_READ)->click();
        EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM2", "DP41", "DP42", "DP43"})) << c.name;
        EXPECT_EQ(shown(), QStringList({QStringLiteral("DP43 Failed!!")})) << c.name;
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(w.odEdit(k)->text(), QStringLiteral("128")) << c.name;
        delete resolution.data();
    }
}

TEST_F(ModelessWindows, SaveWritesTheFileAndKeepsItsFolderOnlyWhenWritten)
{
    CDlgResolution& w = openResolution();
    QStringList proposed;
    std::optional<QString> answer;
    w.chooseFile = [&](const QString& p) {
        proposed << p;
        return answer;
    };
    const QString ini = w.m_settingsPath;
    // Cancelled: nothing written, nothing kept.
    w.button(CDlgResolution::IDC_SAVE)->click();
    EXPECT_EQ(proposed, QStringList({home.path() + QStringLiteral("/TDW302_20260304_050607_分解能.txt")}));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "SavePath", "none", 256, ini), QByteArray("none"));
    EXPECT_TRUE(shown().isEmpty());

    // A folder that cannot be written keeps the one proposed before.
    answer = home.file("missing/r.txt");
    w.button(CDlgResolution::IDC_SAVE)->click();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("保存できませんでした。")}));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "SavePath", "none", 256, ini), QByteArray("none"));
    boxes.clear();

    ASSERT_TRUE(QDir(home.path()).mkdir("out"));
    answer = home.file("out/r.TXT");
    type(w.odEdit(2), QStringLiteral("200"));
    w.button(CDlgResolution::IDC_SAVE)->click();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("保存しました。")}));
    EXPECT_EQ(home.read("out/r.TXT").left(28), QByteArray("OU01002OD128\r\nOU02050OD200\r\n"));
    EXPECT_EQ(home.read("out/r.TXT").count("\r\n"), 10);
    EXPECT_EQ(fromCp932(GetPrivateProfileString("RESOLUTION", "SavePath", "", 256, ini)), home.path() + "/out/");
    w.button(CDlgResolution::IDC_SAVE)->click();
    EXPECT_TRUE(proposed.last().startsWith(home.path() + "/out/TDW302_"));

    // A refused entry opens no dialog.
    type(w.odEdit(1), QStringLiteral("256"));
    w.button(CDlgResolution::IDC_SAVE)->click();
    EXPECT_EQ(proposed.size(), 4);
}

TEST_F(ModelessWindows, CloseKeepsThePointsButNotTheValuesAndEscClosesEnterDoesNot)
{
    CDlgResolution& w = openResolution();
    type(w.ouEdit(1), QStringLiteral("5"));
    type(w.odEdit(1), QStringLiteral("200"));
    QTest::keyClick(&w, Qt::Key_Return);
    flushDeletes();
    ASSERT_FALSE(resolution.isNull());
    EXPECT_EQ(closed, 0);
    QTest::keyClick(&w, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(resolution.isNull());
    EXPECT_EQ(closed, 1);
    const QString ini = home.file("Inspect3.INI");
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "OU01", "", 64, ini), QByteArray("5"));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "0D01", "none", 64, ini), QByteArray("none"));
    CDlgResolution& again = openResolution();
    EXPECT_EQ(again.ouEdit(1)->text(), QStringLiteral("5"));
    EXPECT_EQ(again.odEdit(1)->text(), QStringLiteral("128"));
    // Close by its button and by the close box, each once.
    again.button(CDlgResolution::IDC_CLOSE)->click();
    again.close();
    flushDeletes();
    EXPECT_EQ(closed, 2);
}

// Close never stays open over an edit without an integer: that point
// keeps the value it had, the others are kept as typed.
TEST_F(ModelessWindows, CloseWithAnEditWithoutAnIntegerStillEndsTheCheck)
{
    home.write("Inspect3.INI", "[RESOLUTION]\r\nOU01=4\r\n");
    CDlgResolution& w = openResolution();
    type(w.ouEdit(1), QStringLiteral("abc"));
    type(w.ouEdit(2), QStringLiteral("60"));
    w.button(CDlgResolution::IDC_CLOSE)->click();
    flushDeletes();
    EXPECT_TRUE(resolution.isNull());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(shown().isEmpty());
    const QString ini = home.file("Inspect3.INI");
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "OU01", "", 64, ini), QByteArray("4"));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "OU02", "", 64, ini), QByteArray("60"));
}

TEST_F(ModelessWindows, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    ASSERT_TRUE(QDir(home.path()).mkdir("Inspect3.INI"));
    CDlgResolution& w = openResolution();
    EXPECT_EQ(w.ouEdit(1)->text(), QStringLiteral("2"));
    w.button(CDlgResolution::IDC_CLOSE)->click();
    flushDeletes();
    EXPECT_TRUE(resolution.isNull());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shown(), QStringList({home.file("Inspect3.INI") + QStringLiteral(" could not be written.")}));
}

TEST_F(ModelessWindows, AResolutionWindowThatGoesDuringReadStopsThere)
{
    CDlgResolution& w = openResolution();
    scriptTable();
    w.wait = [this](int) { delete resolution.data(); };
    w.button(CDlgResolution::IDC_READ)->click();
    EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM2"}));
    EXPECT_TRUE(shown().isEmpty());

    CDlgResolution& second = openResolution();
    commands.sent.clear();
    commands.hook = [this] { delete resolution.data(); };
    second.button(CDlgResolution::IDC_READ)->click();
    EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM2", "DP41"}));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(closed, 0);
}

// ---------------------------------------------------------------- RF unit

TEST_F(ModelessWindows, EachRfSettingLocksTheOthersAndCloseWhileOn)
{
    for (int k = 0; k < 6; ++k) {
        CDlgInspectMach& w = openMach();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("設定画面 : Sensor 3"));
        waits.clear();
        commands.sent.clear();
        QPushButton* b = w.findChild<QPushButton*>(QStringLiteral("id_%1").arg(1029 + k));
        ASSERT_EQ(b, w.settingButton(k));
        b->click();
        EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"R1", CDlgInspectMach::settingCommand(k)})) << k;
        EXPECT_EQ(commands.labels.back(), QString::fromLatin1(CDlgInspectMach::settingCommand(k)));
        EXPECT_EQ(waits, (std::vector<int>{100}));
        EXPECT_EQ(w.m_on[size_t(k)], 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.settingButton(i)->isEnabled(), i == k) << k << " " << i;
        EXPECT_FALSE(w.closeButton()->isEnabled());
        // Neither Esc nor the close box ends it now.
        QTest::keyClick(&w, Qt::Key_Escape);
        w.close();
        flushDeletes();
        ASSERT_FALSE(mach.isNull());
        EXPECT_EQ(closed, 0);

        commands.sent.clear();
        b->click();
        EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"RF0", "R0"}));
        EXPECT_EQ(waits, (std::vector<int>{100, 100}));
        EXPECT_EQ(w.m_on[size_t(k)], 0);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(w.settingButton(i)->isEnabled());
        EXPECT_TRUE(w.closeButton()->isEnabled());
        QTest::keyClick(&w, Qt::Key_Return);
        flushDeletes();
        ASSERT_FALSE(mach.isNull());
        w.closeButton()->click();
        flushDeletes();
        EXPECT_TRUE(mach.isNull());
        EXPECT_EQ(closed, 1);
        closed = 0;
    }
    EXPECT_EQ(CDlgInspectMach::settingCommand(2), QByteArray("RF8000"));
}

TEST_F(ModelessWindows, TheIndicatorOfASettingOnIsCyanInTheRenderedWindow)
{
    CDlgInspectMach& w = openMach();
    const QColor windowColour = w.palette().color(QPalette::Window);
    auto colourOf = [&w](int k) {
        const QImage image = w.grab().toImage();
        QLabel* indicator = w.findChild<QLabel*>(QStringLiteral("id_%1").arg(2643 + k));
        return QColor(image.pixel(indicator->geometry().topLeft() + QPoint(4, 4)));
    };
    w.settingButton(2)->click();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(colourOf(k), k == 2 ? QColor(0, 255, 255) : windowColour) << k;
    w.settingButton(2)->click();
    EXPECT_EQ(colourOf(2), windowColour);
    w.settingButton(4)->click();
    EXPECT_EQ(colourOf(4), QColor(0, 255, 255));
    w.settingButton(4)->click();
    w.closeButton()->click();
    flushDeletes();
    // Opened again, every indicator is off.
    CDlgInspectMach& again = openMach();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(again.m_on[size_t(k)], 0);
        EXPECT_EQ(QColor(again.grab().toImage().pixel(again.indicator(k)->geometry().topLeft() + QPoint(4, 4))),
                  windowColour);
    }
}

TEST_F(ModelessWindows, AnRfWindowThatGoesDuringItsPauseSendsNoSecondCommand)
{
    CDlgInspectMach& w = openMach();
    w.wait = [this](int) { delete mach.data(); };
    w.settingButton(0)->click();
    EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"R1"}));
    EXPECT_EQ(closed, 0);
}

} // namespace
