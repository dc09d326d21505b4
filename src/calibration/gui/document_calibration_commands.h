// The calibration and maintenance commands of one sensor document, for the
// document position of its window's command chain (beside the document's
// recipe commands). Each kind of calibration registers its commands from a
// file of its own, so the table is the one place the document's calibration
// commands are found.
#pragma once

#include "platform/gui/command_table.h"

#include <QString>

#include <functional>
#include <optional>

class CPendrixZTXDoc;
class QWidget;

namespace ztx {

class DocumentCalibrationCommands : public CommandTable
{
public:
    // `parent` is the sensor window the dialogs and boxes open over.
    DocumentCalibrationCommands(CPendrixZTXDoc& doc, QWidget* parent);

    CPendrixZTXDoc& doc() { return doc_; }
    QWidget* parent() const { return parent_; }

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
    // The control panel and the total-pressure settings.
    void addControlPanelCommands();

    CPendrixZTXDoc& doc_;
    QWidget* parent_ = nullptr;
};

} // namespace ztx
