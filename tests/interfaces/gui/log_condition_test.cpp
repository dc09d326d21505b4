// The communication-log dialogs through their command: what they show, the
// order and the outcome of their checks with a free-space double, and the
// links' own logs changed at once after OK.
#include "interfaces/gui/dlg_log_condition.h"
#include "interfaces/gui/log_setting_command.h"
#include "interfaces/log_settings.h"

#include "../edpms_fixture.h"
#include "../../common/temp_home.h"

#include "interfaces/remote_com.h"
#include "platform/gui/message_service.h"
#include "sensorlink/comm_log.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace ztx;

TEST(LogSettingChecks, RangeOfTheFreeSpace)
{
    const LogSpaceRange usable = logSpaceRange({123456789, 0, 0});
    EXPECT_EQ(usable.state, LogSpaceRange::Usable);
    EXPECT_EQ(usable.rangeText, "( Range of setting : 0.001 - 123.456 MB )");
    EXPECT_DOUBLE_EQ(usable.upper, 123.456);
    EXPECT_DOUBLE_EQ(usable.lower, 0.001);
    const LogSpaceRange failed = logSpaceRange({0, 0, 1});
    EXPECT_EQ(failed.state, LogSpaceRange::QueryFailed);
    EXPECT_EQ(failed.rangeText, "( Range of setting : 0.001 - ??? MB )");
    EXPECT_EQ(failed.upper, 0.0);
    EXPECT_EQ(logSpaceRange({2000, 0, 0}).state, LogSpaceRange::TooLittle);
    EXPECT_EQ(logSpaceRange({2001, 0, 0}).state, LogSpaceRange::Usable);
}

TEST(LogSettingChecks, VerdictsOnATypedSize)
{
    struct Row
    {
        const char* typed;
        double opening;
        bool failed;
        LogSizeVerdict verdict;
    };
    const Row rows[] = {
        {"4.000", 4.0, false, LogSizeVerdict::Unchanged},  {"4", 4.0, true, LogSizeVerdict::Unchanged},
        {"12.5", 4.0, false, LogSizeVerdict::Accepted},    {"100", 4.0, false, LogSizeVerdict::Accepted},
        {"100.001", 4.0, false, LogSizeVerdict::Refused},  {"0.0005", 4.0, false, LogSizeVerdict::Refused},
        {"abc", 4.0, false, LogSizeVerdict::Refused},      {"abc", 4.0, true, LogSizeVerdict::Ask},
        {"500", 4.0, true, LogSizeVerdict::Ask},           {"1e300", 4.0, true, LogSizeVerdict::Refused},
        {"99999999999999", 4.0, false, LogSizeVerdict::Refused},
    };
    for (const Row& r : rows)
        EXPECT_EQ(checkLogSize(QString::fromLatin1(r.typed), r.opening, r.failed, 0.001, 100), r.verdict) << r.typed;
    EXPECT_EQ(openingSizeText(4), "4.000");
}

namespace {

class LogDialogs : public ::testing::Test
{
protected:
    LogDialogs()
    {
        app.QLogFlag = 1;
        app.QLogDirSize = 4000000;
        app.HLogFlag = 1;
        app.HLogDirSize = 12345678;
    }

    // Runs the command; `act` works the dialog and says whether to press OK.
    void run(const std::function<bool(CDlgLogConditionBase&)>& act)
    {
        opened = false;
        LogSettingTargets t{app, &sensorLog, &host, edpms.get(),
                            [this](const QString&) { return space; },
                            [&](QDialog& dlg) {
                                opened = true;
                                auto& d = dynamic_cast<CDlgLogConditionBase&>(dlg);
                                dialogId = d.objectName();
                                if (act(d))
                                    d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
                                else
                                    d.reject();
                                return d.result();
                            },
                            nullptr};
        OnCommLogSetting(t);
    }
    static QString text(QDialog& d, int id) { return d.findChild<QLineEdit*>(QStringLiteral("id_%1").arg(id))->text(); }
    static void type(QDialog& d, int id, const QString& s)
    {
        d.findChild<QLineEdit*>(QStringLiteral("id_%1").arg(id))->setText(s);
    }

    TempHome home;
    edpms_test::Docs docs;
    AppState& app = docs.app();
    SensorCommLog sensorLog{home.path(), true, 4000000};
    CRemoteCom host;
    std::unique_ptr<CEdpmsTcp> edpms;
    DiskSpace space{100000000, 200000000, 0};
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    bool opened = false;
    QString dialogId;
};

} // namespace

TEST_F(LogDialogs, ShowsTheSizesAndStoresATypedOne)
{
    run([](CDlgLogConditionBase& d) {
        EXPECT_EQ(text(d, 1554), "4.000");
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("id_1558"))->text(), "( Range of setting : 0.001 - 100.000 MB )");
        EXPECT_TRUE(d.saveRadio(0, true)->isChecked());
        type(d, 1554, QStringLiteral("12.5"));
        return true;
    });
    EXPECT_EQ(dialogId, "id_248");
    EXPECT_EQ(app.QLogDirSize, 12500000);
    EXPECT_EQ(sensorLog.folderLimit(), 12500000);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(LogDialogs, ASizeAboveTheFreeSpaceIsRefusedWithTheFocusOnIt)
{
    run([](CDlgLogConditionBase& d) {
        d.show();
        type(d, 1554, QStringLiteral("100.001"));
        d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.sizeEdit(0));
        return false;
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QString::fromLatin1(kLogSizeError));
    EXPECT_EQ(boxes.calls()[0].caption, "Input error");
    EXPECT_EQ(app.QLogDirSize, 4000000);
}

TEST_F(LogDialogs, AfterAFailedQueryTheQuestionDecides)
{
    space = {0, 0, 1};
    for (int answer : {IDYES, IDNO}) {
        boxes.clear();
        app.QLogDirSize = 4000000;
        boxes.script({IDOK, answer});
        run([](CDlgLogConditionBase& d) {
            type(d, 1554, QStringLiteral("900"));
            return true;
        });
        ASSERT_EQ(boxes.calls().size(), 2u);
        EXPECT_EQ(boxes.calls()[0].caption, "The remainder capacity check error");
        EXPECT_EQ(boxes.calls()[1].text, QString::fromLatin1(kLogSizeQuestion));
        EXPECT_TRUE(boxes.calls()[1].text.contains("ago.\nYES") && boxes.calls()[1].text.contains("return  before"));
        EXPECT_EQ(boxes.calls()[1].caption, "Confirmation");
        EXPECT_EQ(boxes.calls()[1].type, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(app.QLogDirSize, answer == IDYES ? 900000000 : 4000000);
    }
}

TEST_F(LogDialogs, TooLittleSpaceSwitchesBothLogsOffWithoutTheDialog)
{
    app.HostCOMFlag = 1;
    host.SetLogFlag(1);
    space = {2000, 100000, 0};
    run([](CDlgLogConditionBase&) { return true; });
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Empty capacity of HD is a too little. The communication log is not preserved.");
    EXPECT_EQ(boxes.calls()[0].caption, "Empty capacity error");
    EXPECT_EQ(app.QLogFlag, 0);
    EXPECT_EQ(app.HLogFlag, 0);
    EXPECT_EQ(host.LogFlag(), 0);
    EXPECT_FALSE(sensorLog.enabled());
}

TEST_F(LogDialogs, AnUnchangedSizeSkipsEveryCheck)
{
    app.QLogDirSize = 150000000; // above the free space now
    run([](CDlgLogConditionBase& d) {
        EXPECT_EQ(text(d, 1554), "150.000");
        return true;
    });
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(app.QLogDirSize, 150000000);
}

TEST_F(LogDialogs, NoSaveDisablesTheGroupButItsSizeIsStillTestedAndStored)
{
    run([](CDlgLogConditionBase& d) {
        d.saveRadio(0, false)->click();
        EXPECT_FALSE(d.sizeEdit(0)->isEnabled());
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("id_1558"))->isEnabled());
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("id_1557"))->isEnabled());
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("id_1555"))->isEnabled());
        type(d, 1554, QStringLiteral("7"));
        return true;
    });
    EXPECT_EQ(app.QLogFlag, 0);
    EXPECT_EQ(app.QLogDirSize, 7000000);
    EXPECT_FALSE(sensorLog.enabled());
    EXPECT_EQ(sensorLog.folderLimit(), 7000000);
}

TEST_F(LogDialogs, TheHostDialogUpdatesTheHostLinkAtOnce)
{
    app.HostCOMFlag = 1;
    run([](CDlgLogConditionBase& d) {
        EXPECT_EQ(text(d, 1562), "12.345");
        d.saveRadio(1, false)->click();
        type(d, 1562, QStringLiteral("20"));
        return true;
    });
    EXPECT_EQ(dialogId, "id_249");
    EXPECT_EQ(app.HLogFlag, 0);
    EXPECT_EQ(app.HLogDirSize, 20000000);
    EXPECT_EQ(host.LogFlag(), 0);
    EXPECT_EQ(host.LogDirSize(), 20000000u);
}

TEST_F(LogDialogs, TheEdpmsDialogUpdatesTheClient)
{
    app.EdpmsFlag = 1;
    edpms = std::make_unique<CEdpmsTcp>(docs.services());
    const quint64 before = edpms->ELogDirSize();
    run([before](CDlgLogConditionBase& d) {
        EXPECT_EQ(text(d, 1586), QString::fromLatin1(FormatBytesAsMB(qint64(before))));
        d.saveRadio(1, false)->click();
        type(d, 1586, QStringLiteral("3"));
        return true;
    });
    EXPECT_EQ(dialogId, "id_281");
    EXPECT_EQ(edpms->ELogFlag(), 0);
    EXPECT_EQ(edpms->ELogDirSize(), 3000000u);
}

TEST_F(LogDialogs, CancelChangesNothing)
{
    app.HostCOMFlag = 1;
    run([](CDlgLogConditionBase& d) {
        type(d, 1554, QStringLiteral("9"));
        type(d, 1562, QStringLiteral("9"));
        return false;
    });
    EXPECT_EQ(app.QLogDirSize, 4000000);
    EXPECT_EQ(app.HLogDirSize, 12345678);
    EXPECT_EQ(sensorLog.folderLimit(), 4000000);
    EXPECT_TRUE(boxes.calls().empty());
}
