// The sensor window's two fault windows, kept as its run control asks for
// them: the sensor error report (`SensorErrorReport`, at most one open, polled
// by timer 23 until acknowledged) and the interlock status window
// (`InterlockStatusWindow`, built once and updated in place). The sensor
// window forwards its run control's report calls here.
#pragma once

#include <QPointer>

class CDlgEsError;
class CDlgEsErrorModeless;
class QWidget;

namespace ztx {

class SensorErrorReports
{
public:
    // The windows belong to `sensorWindow` and go with it.
    explicit SensorErrorReports(QWidget* sensorWindow) : owner_(sensorWindow) {}

    // `AbortRun`: a new report with its acknowledged flag clear, shown.
    void OpenSensorErrorReport(int sensorNo, int errorBits);
    // True once OK was pressed, and when there is no report any more.
    bool SensorErrorReportAcknowledged() const;
    void DestroySensorErrorReport();
    // `AbortMeasurement`: the interlock window, built when missing, given
    // the sensor and its interlock bits (& 3), shown and refreshed.
    void ShowInterlockStatus(int sensorNo, int errorBits);
    // Destroys the interlock window when it is visible; a hidden one stays.
    void CloseSensorErrorWindow();

    QPointer<CDlgEsError> SensorErrorReport;
    QPointer<CDlgEsErrorModeless> InterlockStatusWindow;

private:
    QWidget* owner_;
};

} // namespace ztx
