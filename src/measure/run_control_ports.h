// What the run control of a sensor window reaches beyond its document and the
// document's own neighbours: the parts of the window and of the graph view
// that only the run control drives, the start and stop exchanges with the
// link's busy flags, and the files of a run. Every call does nothing by
// default, so a run control works headless; the window layer supplies the
// real objects and the tests recording ones.
#pragma once

#include <QByteArray>
#include <QString>

class CPendrixZTXDoc;

namespace ztx {

// `CChildFrame`: the Sensor Control bar's buttons and the lamps the document
// does not set, and the modeless windows the run control opens and closes.
class RunControlFrame
{
public:
    virtual ~RunControlFrame() = default;
    virtual void SetFilamentLamp(int /*state*/) {}
    virtual void SetRfLamp(int /*state*/) {}
    virtual void SetMeasureLamp(int /*state*/) {}
    virtual void SetExtInterlockLamp(int /*state*/) {}
    // `EnableFilButton` refuses to enable FIL in automatic Remote operation.
    virtual void EnableFilButton(bool /*enable*/) {}
    virtual void EnableMesButton(bool /*enable*/) {}
    // The pressed state of the push-like FIL and MES buttons.
    virtual void CheckFilButton(bool /*pressed*/) {}
    virtual void CheckMesButton(bool /*pressed*/) {}
    // `CDlgEsError` in `SensorErrorReport`: the modeless report of a sensor
    // fault, built with its acknowledged flag clear; OK sets it.
    virtual void OpenSensorErrorReport(int /*sensorNo*/, int /*errorBits*/) {}
    virtual bool SensorErrorReportAcknowledged() { return true; }
    virtual void DestroySensorErrorReport() {}
    // `CDlgEsErrorModeless` in `InterlockStatusWindow`: built when missing,
    // given the sensor and its interlock bits, shown and refreshed.
    virtual void ShowInterlockStatus(int /*sensorNo*/, int /*errorBits*/) {}
    virtual void CloseSensorErrorWindow() {}
    // `CDlgMessage`: a stop notice with its acknowledged flag clear.
    virtual void OpenStopNotice(const QString& /*text*/, const QString& /*caption*/) {}
    virtual bool StopNoticeAcknowledged() { return true; }
    virtual void DestroyStopNotice() {}
    // The He sensitivity calibration state window.
    virtual void ShowSemAdjStateWindow() {}
    virtual void CloseSemAdjStateWindow() {}
    // The ON-time alarm of the filament (0) or the SEM (1) went up or down.
    virtual void SetOnTimeAlarm(int /*which*/, bool /*raised*/) {}
    // After a tick in inspection mode: the enabling of the inspection bar.
    virtual void RefreshInspectionBar() {}
};

// `CPendrixZTXView`: the parts of the graph view the run control drives.
class RunControlView
{
public:
    virtual ~RunControlView() = default;
    virtual void ShowAnalogScanSelector() {}
    virtual void DrawDegasPanel() {}
    virtual void DrawChamberInfo() {}
    // Button 1029 of the degas panel: its label ("Start"/"Stop") and enabling.
    virtual void SetDegasButtonText(const QString& /*text*/) {}
    virtual void EnableDegasButton(bool /*enable*/) {}
};

// The sensor link as the run control uses it beyond the document's command layer.
class RunLink
{
public:
    virtual ~RunLink() = default;
    // `StartMeasurement`: the start checks, then the start worker; false when
    // a check refused the start and nothing was sent.
    virtual bool StartMeasurement(int /*sensor*/) { return true; }
    // `StopMeasurement`: the stop worker.
    virtual void StopMeasurement(int /*sensor*/) {}
    // A data or degas request waits for its reply, or the status check runs.
    virtual bool IsBusy(int /*sensor*/) { return false; }
    virtual void SetStatusCheckInProgress(int /*sensor*/, bool /*running*/) {}
    // The calling thread is inside an exchange with the sensor: events pumped
    // while it waits for its reply led here, and a second exchange now would
    // be refused without ever reaching the sensor.
    virtual bool IsExchangeRunningHere(int /*sensor*/) { return false; }
    // The gauge request waits for its reply.
    virtual bool IsGaugePending(int /*sensor*/) { return false; }
    // "<CommError> " + text + "\n\n" to the sensor's communication log, when
    // the log is on.
    virtual void AppendCommError(int /*sensor*/, const QByteArray& /*text*/) {}
};

// The automatic data files of a run and the saving at its end.
class RunFiles
{
public:
    virtual ~RunFiles() = default;
    // The start reply opens the run's automatic files; false when they could
    // not be created (the files have told the operator).
    virtual bool OpenRunFiles(CPendrixZTXDoc& /*doc*/) { return true; }
    // The folder of the automatic CSV files exists.
    virtual bool CsvFolderExists(CPendrixZTXDoc& /*doc*/) { return true; }
    // The saving at the end of a run; `abnormal` for a run aborted by a fault
    // or ended by a communication error.
    virtual void EndRun(CPendrixZTXDoc& /*doc*/, bool /*abnormal*/) {}
};

} // namespace ztx
