#include "interfaces/gui/dlg_edpms_set.h"

#include "../edpms_fixture.h"

#include "platform/gui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;
using namespace edpms_test;

class EdpmsSettingDialog : public ::testing::Test
{
protected:
    EdpmsSettingDialog() { docs.app().EdpmsFlag = 1; }

    // Opens the setting for the document, types `text` and presses OK.
    QString typeAndConfirm(CPendrixZTXDoc& d, const QString& text)
    {
        QString caption;
        OnEdpmsSetting(d, &client, nullptr, [&](QDialog& dlg) {
            caption = dlg.windowTitle();
            auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("id_1589"));
            EXPECT_TRUE(edit);
            shownCount = edit ? edit->text() : QString();
            edit->setText(text);
            dlg.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
            return dlg.result();
        });
        return caption;
    }

    Docs docs;
    CEdpmsTcp client{docs.services()};
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    QString shownCount;
};

TEST_F(EdpmsSettingDialog, TheCountIsHeldToItsRange)
{
    CPendrixZTXDoc& d = docs.make(3);
    d.Measuring = 0;
    EXPECT_EQ(typeAndConfirm(d, QStringLiteral("150")), QStringLiteral("EDPMS Communication setting Sensor 3"));
    EXPECT_EQ(shownCount, QStringLiteral("10"));
    EXPECT_EQ(client.SampleCnt(3), 99);
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"-5", 1}, {"abc", 1}, {"25", 25}};
    for (const auto& [text, count] : cases) {
        typeAndConfirm(d, QString::fromLatin1(text));
        EXPECT_EQ(client.SampleCnt(3), count) << text;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(EdpmsSettingDialog, AMeasuringSensorRefusesTheChange)
{
    CPendrixZTXDoc& d = docs.make(2);
    typeAndConfirm(d, QStringLiteral("5"));
    EXPECT_EQ(client.SampleCnt(2), 10);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Condition cannot be set."));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("EDPMS Communication setting"));
    EXPECT_EQ(boxes.calls()[0].type, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    // The application's measuring mark refuses as well.
    d.Measuring = 0;
    docs.app().sensorState[2].measuring = 1;
    typeAndConfirm(d, QStringLiteral("5"));
    EXPECT_EQ(client.SampleCnt(2), 10);
}

TEST_F(EdpmsSettingDialog, InTrendTheNextHeaderCarriesTheNewCount)
{
    CPendrixZTXDoc& d = docs.make(4);
    d.Measuring = 0;
    client.BuildResultHeader(&d);
    typeAndConfirm(d, QStringLiteral("7"));
    const QByteArrayView h = client.store().header(4);
    EXPECT_TRUE(QByteArray(h.data(), h.size()).startsWith("4_RESULT:07:"));
    // Sensors beyond the units keep a count too, for this run only.
    CPendrixZTXDoc& far = docs.make(12);
    far.Measuring = 0;
    typeAndConfirm(far, QStringLiteral("3"));
    EXPECT_EQ(client.SampleCnt(12), 3);
}

TEST_F(EdpmsSettingDialog, NothingWithoutTheFlagAndNotWhileMeasuringOrFromAFile)
{
    CPendrixZTXDoc& d = docs.make(1);
    d.Measuring = 0;
    docs.app().EdpmsFlag = 0;
    bool shown = false;
    OnEdpmsSetting(d, &client, nullptr, [&](QDialog&) {
        shown = true;
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(shown);
    EXPECT_TRUE(EdpmsSettingEnabled(d));
    d.fromFile = true;
    EXPECT_FALSE(EdpmsSettingEnabled(d));
    d.fromFile = false;
    d.Measuring = 1;
    EXPECT_FALSE(EdpmsSettingEnabled(d));
}

TEST_F(EdpmsSettingDialog, TheTemplateAsItIsDrawn)
{
    CDlgEdpmsSet dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("EDPMS Comunication Setting"));
    EXPECT_EQ(dlg.size(), QSize(225, 146));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("id_1551"))->text(),
              QStringLiteral("The number of the transmission of  a  measurement data"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("id_1552"))->text(), QStringLiteral("(1 - 99)"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("id_1588"))->text(), QStringLiteral("data"));
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("id_2")));
    dlg.m_SensorNo = 3;
    dlg.m_Count = QStringLiteral("10");
    dlg.OnInitDialog();
    const QString shot = QStringLiteral(ZTX_BIN_DIR "/dlg_edpms_set.png");
    dlg.grab().save(shot);
}
