// The calibration and maintenance commands of one sensor document, for the
// document position of its window's command chain (beside the document's
// recipe commands). Each kind of calibration registers its commands from a
// file of its own, so the table is the one place the document's calibration
// commands are found.
#pragma once

#include "platform/gui/command_table.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CPendrixZTXDoc;
class QDialog;
class QWidget;

namespace ztx {

class RunControl;

class DocumentCalibrationCommands : public CommandTable
{
public:
    // `parent` is the sensor window the dialogs and boxes open over.
    DocumentCalibrationCommands(CPendrixZTXDoc& doc, QWidget* parent);

    CPendrixZTXDoc& doc() { return doc_; }
    QWidget* parent() const { return parent_; }

    // ---- analyser protection and sensor unit maintenance
    // 32883: the protection table of the document (CDlgAnaPipeProtect).
    void OnAnalyserProtection();
    bool AnalyserProtectionEnabled() const;
    // Runs the protection dialog modally; exec() unless a test scripts it.
    std::function<int(QDialog& dialog)> runProtectionDialog;
    // ---- the control panel and the total-pressure settings
    // The modal run of their dialogs; tests answer them here.
    std::function<int(QDialog& dialog)> runSettingDialog;
    // The sensor window's run control (its hourly ON-time checks), none
    // when the window has none.
    std::function<RunControl*()> runControl;
    void OnControlPanel();
    void OnTpInterlock();
    void OnTpSetpoint();
    void OnSemInterlock();
    void OnTpCoefficient();
    void OnAnyMassNumber();
    bool TpInterlockEnabled() const;
    bool TpSetpointEnabled() const;
    bool SemInterlockEnabled() const;
    bool TpCoefficientEnabled() const;
    // The SEM, FC and He sensitivity calibrations: how the window runs a
    // modal dialog (empty: exec()).
    std::function<int(QDialog&)> runModal;
    // Mass-number calibration: the calibration file's dialogs (caption and
    // initial name in, the chosen path out); tests answer them.
    using AskCalibrationPath = std::function<std::optional<QString>(const QString& caption, const QString& name)>;
    AskCalibrationPath askCalibrationSavePath;
    AskCalibrationPath askCalibrationOpenPath;

private:
    // The mass-number calibration: the calibration points, their file and
    // their sending.
    void addMassCalibrationCommands();
    // The analyser protection and sensor unit maintenance.
    void addMaintenanceCommands();
    // The SEM, FC and He sensitivity calibrations.
    void addSensitivityCommands();
    // 32871: the FC sensitivity calibration of the document's sensor.
    void OnFcSensitivityFactor();
    // The control panel and the total-pressure settings.
    void addControlPanelCommands();

    CPendrixZTXDoc& doc_;
    QWidget* parent_ = nullptr;
    // The control panel, built at its first opening and kept (hidden) for
    // the next ones: its widgets cost far more to build than its exchanges
    // with the sensor take. Shared so that an opening outlives the target
    // when the window closes while the panel waits.
    struct ControlPanel;
    std::shared_ptr<ControlPanel> controlPanel_;
};

} // namespace ztx
