#include "alarms/alarm_log_rig.h"
#include "measure/run_control_rig.h"
#include "window_pictures.h"

#include "alarms/gui/alarm_windows.h"
#include "alarms/gui/disk_error_msg_dlg.h"
#include "alarms/gui/dlg_es_error.h"
#include "alarms/gui/dlg_plc_err.h"
#include "alarms/gui/lamp_images.h"
#include "alarms/gui/sensor_error_reports.h"
#include "measure/measure_codes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using ztx::kSensorErrorLampIds;

namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;

QLabel* control(QWidget& window, int id)
{
    return window.findChild<QLabel*>(QStringLiteral("id_%1").arg(id));
}

// Lamp colours in the order 1309, 1310, 1311, 1312, 1317.
std::vector<QRgb> lampColours(QWidget& window)
{
    std::vector<QRgb> colours;
    for (int id : kSensorErrorLampIds)
        colours.push_back(lampColour(*control(window, id)));
    return colours;
}

void pressKey(QWidget& window, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

void click(QWidget& window, int id)
{
    window.findChild<QPushButton*>(QStringLiteral("id_%1").arg(id))->click();
}

} // namespace

TEST(LampImages, TheTwoLampsAreOurOwnImagesOfTheirSize)
{
    const QImage error = ztx::lampBitmap(ztx::kErrorLampBitmap).toImage();
    const QImage normal = ztx::lampBitmap(ztx::kNormalLampBitmap).toImage();
    ASSERT_EQ(error.size(), QSize(37, 13));
    ASSERT_EQ(normal.size(), QSize(37, 13));
    EXPECT_EQ(error.pixel(0, 0) & 0xFFFFFF, kRed);
    EXPECT_EQ(normal.pixel(0, 0) & 0xFFFFFF, kGreen);
    // The words: dark red on the error lamp, black on the normal one.
    EXPECT_EQ(error.pixel(8, 3) & 0xFFFFFF, 0x800000u);
    EXPECT_EQ(normal.pixel(5, 3) & 0xFFFFFF, 0x000000u);
    EXPECT_TRUE(ztx::lampBitmap(195).isNull());
}

TEST(SensorErrorReport, LampsByTheErrorBitsAndTheCaption)
{
    CDlgEsError report;
    report.ErrorBits = 18;
    report.SensorNo = 3;
    report.OnInitDialog();
    report.show();
    saveWindowPicture(report, QStringLiteral("alarms_sensor_error_report"));
    EXPECT_EQ(lampColours(report), (std::vector<QRgb>{kRed, kGreen, kGreen, kRed, kGreen}));
    EXPECT_EQ(report.windowTitle(), "Error Status Sensor3");
    const QList<QLabel*> labels = report.findChildren<QLabel*>();
    bool found = false;
    for (QLabel* label : labels)
        found = found || label->text() == "The error occurs in the sensor.\nPlease confirm the status";
    EXPECT_TRUE(found);
    for (const auto& [id, text] : std::vector<std::pair<int, QString>>{
             {1313, "Filament"}, {1314, "SEM"}, {1315, "RF"}, {1316, "T.P."}, {1318, "External"}})
        EXPECT_EQ(control(report, id)->text(), text);
    EXPECT_TRUE(report.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(report.windowFlags() & Qt::WindowSystemMenuHint);

    // Bits above 16 light nothing; no bits at all: five green lamps.
    for (int bits : {0, 32}) {
        CDlgEsError other;
        other.ErrorBits = bits;
        other.SensorNo = 12;
        other.OnInitDialog();
        other.show();
        EXPECT_EQ(lampColours(other), std::vector<QRgb>(5, kGreen)) << bits;
        EXPECT_EQ(other.windowTitle(), "Error Status Sensor12");
    }
}

TEST(SensorErrorReport, OkEnterAndEscAcknowledgeWithoutClosing)
{
    for (int way = 0; way < 3; ++way) {
        CDlgEsError report;
        report.OnInitDialog();
        report.show();
        if (way == 0)
            click(report, 1);
        else
            pressKey(report, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(report.Acknowledged, 1) << way;
        EXPECT_TRUE(report.isVisible()) << way;
    }
}

namespace {

// A sensor window whose report calls go to the real windows.
class ReportRig : public RunControlRig
{
public:
    ReportRig()
    {
        mainWindow.setGeometry(100, 80, 1200, 800);
        mainWindow.show();
        sensorWindow = new QWidget(&mainWindow);
        reports = std::make_unique<ztx::SensorErrorReports>(sensorWindow);
    }

    void OpenSensorErrorReport(int n, int bits) override
    {
        ++reportsOpened;
        reports->OpenSensorErrorReport(n, bits);
    }
    bool SensorErrorReportAcknowledged() override { return reports->SensorErrorReportAcknowledged(); }
    void DestroySensorErrorReport() override { reports->DestroySensorErrorReport(); }
    void ShowInterlockStatus(int n, int bits) override { reports->ShowInterlockStatus(n, bits); }
    void CloseSensorErrorWindow() override { reports->CloseSensorErrorWindow(); }

    QMainWindow mainWindow;
    QWidget* sensorWindow;
    std::unique_ptr<ztx::SensorErrorReports> reports;
    int reportsOpened = 0;
};

} // namespace

TEST(SensorErrorReport, OneReportUntilItIsAcknowledgedAndClosedByTimer23)
{
    ReportRig rig;
    rig.rc->AbortRun(8);
    rig.rc->AbortRun(8);
    EXPECT_EQ(rig.reportsOpened, 1);
    QPointer<CDlgEsError> first = rig.reports->SensorErrorReport;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(rig.armed(ztx::IDT_WAIT_DIALOG1), 100);

    // Not acknowledged: the tick polls again.
    rig.timers.erase(ztx::IDT_WAIT_DIALOG1);
    rig.rc->OnTimer(ztx::IDT_WAIT_DIALOG1);
    EXPECT_TRUE(first);
    EXPECT_EQ(rig.armed(ztx::IDT_WAIT_DIALOG1), 100);

    click(*first, 1);
    EXPECT_EQ(first->Acknowledged, 1);
    rig.timers.erase(ztx::IDT_WAIT_DIALOG1);
    rig.rc->OnTimer(ztx::IDT_WAIT_DIALOG1);
    EXPECT_FALSE(first);
    EXPECT_EQ(rig.doc->ErrorReportOpen, 0);
    EXPECT_EQ(rig.armed(ztx::IDT_WAIT_DIALOG1), 0);

    // Esc acknowledges as OK does, so a later fault can report again.
    rig.rc->AbortRun(16);
    ASSERT_EQ(rig.reportsOpened, 2);
    QPointer<CDlgEsError> second = rig.reports->SensorErrorReport;
    pressKey(*second, Qt::Key_Escape);
    rig.rc->OnTimer(ztx::IDT_WAIT_DIALOG1);
    EXPECT_FALSE(second);
    rig.rc->AbortRun(16);
    EXPECT_EQ(rig.reportsOpened, 3);
}

TEST(InterlockStatusWindow, OnlyTheInterlockLampsAndItsPlace)
{
    ReportRig rig;
    rig.rc->AbortMeasurement(17);
    QPointer<CDlgEsErrorModeless> window = rig.reports->InterlockStatusWindow;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    saveWindowPicture(*window, QStringLiteral("alarms_interlock_status"));
    EXPECT_EQ(lampColours(*window), (std::vector<QRgb>{kGreen, kGreen, kGreen, kGreen, kRed}));
    EXPECT_EQ(window->windowTitle(), "Error Status Sensor3");

    const QRect main = rig.mainWindow.frameGeometry();
    const QRect own = window->frameGeometry();
    const int centredX = (main.left() + main.left() + main.width()) / 2 - own.width() / 2;
    const int centredY = (main.top() + main.top() + main.height()) / 2 - own.height() / 2;
    EXPECT_EQ(own.topLeft(), QPoint(centredX + own.width() / 4, centredY + own.height() / 4));

    // The next fault updates the same window, shown again after Esc.
    pressKey(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    rig.reports->CloseSensorErrorWindow(); // a hidden window stays
    ASSERT_TRUE(window);
    rig.rc->AbortMeasurement(2);
    EXPECT_EQ(rig.reports->InterlockStatusWindow, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lampColours(*window), (std::vector<QRgb>{kGreen, kGreen, kGreen, kRed, kGreen}));

    rig.reports->CloseSensorErrorWindow();
    EXPECT_FALSE(window);
    EXPECT_FALSE(rig.reports->InterlockStatusWindow);
    // The report opened by AbortRun closes a visible interlock window first.
    rig.rc->AbortMeasurement(1);
    ASSERT_TRUE(rig.reports->InterlockStatusWindow);
    rig.rc->AbortRun(1);
    EXPECT_FALSE(rig.reports->InterlockStatusWindow);
}

namespace {

class MainWindowBoxes : public ::testing::Test, public AlarmLogRig
{
protected:
    MainWindowBoxes()
    {
        mainWindow.setGeometry(50, 40, 1280, 900);
        mainWindow.show();
    }
    QMainWindow mainWindow;
};

} // namespace

TEST_F(MainWindowBoxes, ThePlcBoxOpensOnceAndIsRebuiltAfterOk)
{
    app.PlcFlag = 1;
    ztx::AlarmWindows windows(&mainWindow, app);
    windows.ShowPlcError(true);
    QPointer<CDlgPlcErr> box = windows.PlcErrorBox;
    ASSERT_TRUE(box);
    windows.ShowPlcError(true);
    EXPECT_EQ(windows.PlcErrorBox, box);
    EXPECT_EQ(mainWindow.findChildren<CDlgPlcErr*>().size(), 1);
    EXPECT_EQ(box->windowTitle(), "PLC Com Error");
    EXPECT_EQ(control(*box, 1592)->text(), "Connection with PLC is not established.");
    EXPECT_TRUE(box->isVisible());
    saveWindowPicture(*box, QStringLiteral("alarms_plc_error"));

    // OK hides it; the next loss builds a new one.
    click(*box, 1);
    EXPECT_TRUE(box);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->MessageText, "Connection with PLC is not established.");
    windows.ShowPlcError(true);
    EXPECT_FALSE(box);
    ASSERT_TRUE(windows.PlcErrorBox);
    EXPECT_TRUE(windows.PlcErrorBox->isVisible());

    windows.ShowPlcError(false);
    EXPECT_FALSE(windows.PlcErrorBox);
    EXPECT_TRUE(mainWindow.findChildren<CDlgPlcErr*>().isEmpty());

    app.OPC_Server_Flg = 1;
    windows.ShowPlcError(true);
    ASSERT_TRUE(windows.PlcErrorBox);
    EXPECT_EQ(control(*windows.PlcErrorBox, 1592)->text(), "OPC Error");

    // With the CC-Link variant nothing opens and nothing closes.
    app.CCLinkFlg = 1;
    windows.ShowPlcError(false);
    EXPECT_TRUE(windows.PlcErrorBox);
    windows.ShowPlcError(true);
    EXPECT_EQ(mainWindow.findChildren<CDlgPlcErr*>().size(), 1);
    app.CCLinkFlg = 0;
    app.PlcFlag = 0;
    windows.ShowPlcError(false);
    EXPECT_TRUE(windows.PlcErrorBox);
}

TEST_F(MainWindowBoxes, TheFreeSpaceBoxHasOneWindowAndItsTexts)
{
    ztx::AlarmWindows windows(&mainWindow, app);
    const QString text = " Free space of C: is fewer than 10% of total capacity.";
    windows.ShowDiskErrorMessage(text);
    QPointer<CDiskErrorMsgDlg> box = windows.DiskErrorBox;
    ASSERT_TRUE(box);
    windows.ShowDiskErrorMessage(" Free space of C: D: is fewer than 10% of total capacity.");
    EXPECT_EQ(windows.DiskErrorBox, box);
    EXPECT_EQ(mainWindow.findChildren<CDiskErrorMsgDlg*>().size(), 1);
    EXPECT_EQ(control(*box, 1049)->text(), " Free space of C: D: is fewer than 10% of total capacity.");
    EXPECT_EQ(box->windowTitle(), "Tarnova RGA");
    EXPECT_FALSE(box->windowFlags() & Qt::WindowSystemMenuHint);
    QStringList statics;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            statics << label->text();
    EXPECT_EQ(statics, (QStringList{"Implement one of the following measures",
                                    "*Localize destination to save by [Selection] button in [Sensor type] dialog.",
                                    "*Take off discarded file, and make free space by moving file to other media."}));
    const QRect main = mainWindow.frameGeometry();
    const QRect own = box->frameGeometry();
    EXPECT_EQ(own.topLeft(), QPoint((2 * main.left() + main.width()) / 2 - own.width() / 2,
                                    (2 * main.top() + main.height()) / 2 - own.height() / 2));
    saveWindowPicture(*box, QStringLiteral("alarms_free_space"));

    windows.CloseDiskErrorMessage();
    EXPECT_FALSE(box);
    EXPECT_FALSE(windows.DiskErrorBox);
    windows.CloseDiskErrorMessage(); // nothing to close

    // OK frees the box and clears the pointer.
    windows.ShowDiskErrorMessage(text);
    box = windows.DiskErrorBox;
    click(*box, 1);
    EXPECT_FALSE(box->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(box);
    EXPECT_FALSE(windows.DiskErrorBox);

    // After Esc the next check builds a new box; the hidden one stays.
    windows.ShowDiskErrorMessage(text);
    QPointer<CDiskErrorMsgDlg> hidden = windows.DiskErrorBox;
    pressKey(*hidden, Qt::Key_Escape);
    windows.ShowDiskErrorMessage(text);
    EXPECT_TRUE(hidden);
    EXPECT_NE(windows.DiskErrorBox, hidden);
    EXPECT_TRUE(windows.DiskErrorBox->isVisible());
}
