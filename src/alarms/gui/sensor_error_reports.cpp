#include "alarms/gui/sensor_error_reports.h"

#include "alarms/gui/dlg_es_error.h"

#include <QWidget>

namespace ztx {

namespace {

// Only the T.P. and External lamps can turn red in the interlock window.
constexpr int kInterlockBits = 3;

} // namespace

void SensorErrorReports::OpenSensorErrorReport(int sensorNo, int errorBits)
{
    auto* report = new CDlgEsError(owner_);
    report->Acknowledged = 0;
    report->SensorNo = sensorNo;
    report->ErrorBits = errorBits;
    report->OnInitDialog();
    report->show();
    report->raise();
    report->activateWindow();
    SensorErrorReport = report;
}

bool SensorErrorReports::SensorErrorReportAcknowledged() const
{
    return !SensorErrorReport || SensorErrorReport->Acknowledged == 1;
}

void SensorErrorReports::DestroySensorErrorReport()
{
    delete SensorErrorReport.data();
    SensorErrorReport = nullptr;
}

void SensorErrorReports::ShowInterlockStatus(int sensorNo, int errorBits)
{
    if (!InterlockStatusWindow)
        InterlockStatusWindow = new CDlgEsErrorModeless(owner_);
    InterlockStatusWindow->SensorNo = sensorNo;
    InterlockStatusWindow->ErrorBits = errorBits & kInterlockBits;
    InterlockStatusWindow->show();
    InterlockStatusWindow->UpdateStatus();
}

void SensorErrorReports::CloseSensorErrorWindow()
{
    if (!InterlockStatusWindow || !InterlockStatusWindow->isVisible())
        return;
    delete InterlockStatusWindow.data();
    InterlockStatusWindow = nullptr;
    if (owner_)
        owner_->window()->repaint();
}

} // namespace ztx
