// The document's mass-number calibration commands: the calibration file
// (32830 save, 32831 open) and the send of the table built from the points
// (32832).
#include "calibration/gui/document_calibration_commands.h"

#include "datafiles/calibration_file.h"
#include "datafiles/gui/save_file_dialog.h"
#include "calibration/calibration_command_ids.h"
#include "measure/pendrix_doc.h"
#include "platform/durable_file.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"

#include <QFile>
#include <QStringList>

namespace ztx {

namespace {

const QString kCalibrationSuffix = QStringLiteral("cal");

QStringList calibrationFilters()
{
    return {QStringLiteral("Calibration data (*.cal)"), QStringLiteral("All files (*)")};
}

QString dialogTitle(const char* format, int sensorNo)
{
    return QString::fromLatin1(formatText(format, sensorNo));
}

// The framework's report of a file that cannot be opened or created.
void reportFileFault(const QString& path, const QString& reason)
{
    ztx::MessageBox(QStringLiteral("%1 cannot be opened.\n%2").arg(path, reason), MB_OK | MB_ICONEXCLAMATION,
                    QStringLiteral("Calibration data file"));
}

void redraw(CPendrixZTXDoc& doc)
{
    if (GraphView* v = doc.neighbours().view)
        v->UpdateAllViews();
}

void saveCalibrationData(CPendrixZTXDoc& doc, const DocumentCalibrationCommands::AskCalibrationPath& ask)
{
    const QString title = dialogTitle("Save calibration data file  Sensor%2d", doc.SensorNo());
    const std::optional<QString> path =
        ask ? ask(title, doc.CalibrationFilePath)
            : askSaveFilePath(title, doc.CalibrationFilePath, kCalibrationSuffix, calibrationFilters());
    if (!path)
        return;
    doc.CalibrationFilePath = *path;
    QString error;
    if (!writeFileDurably(*path, encodeCalibrationFile(doc.calibration), &error))
        reportFileFault(*path, error);
}

void openCalibrationData(CPendrixZTXDoc& doc, const DocumentCalibrationCommands::AskCalibrationPath& ask)
{
    const QString title = dialogTitle("Load calibration data file  Sensor%2d", doc.SensorNo());
    const std::optional<QString> path =
        ask ? ask(title, doc.CalibrationFilePath)
            : askOpenFilePath(title, doc.CalibrationFilePath, kCalibrationSuffix, calibrationFilters());
    if (!path) {
        redraw(doc);
        return;
    }
    doc.CalibrationFilePath = *path;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFileFault(*path, file.errorString());
        redraw(doc);
        return;
    }
    // A calibration file is small; anything longer is not one, and is not
    // read whole.
    const QByteArray bytes = file.read(kCalibrationFileBytes + 1);
    file.close();
    if (decodeCalibrationFile(bytes, doc.calibration, doc.calibrationSetCount) == CalibrationFileKind::NotCalibrationData) {
        ztx::MessageBox(QStringLiteral("%1 is not a calibration data of Vorna ZTX.").arg(*path),
                        MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, QStringLiteral("File type error"));
    } else if (ztx::MessageBox(QStringLiteral("Is the calibration point data set at once?"),
                               MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, QStringLiteral("Confirmation"))
               == IDYES) {
        doc.OnSendCalibrationData();
    }
    redraw(doc);
}

} // namespace

void DocumentCalibrationCommands::addMassCalibrationCommands()
{
    on(ID_SAVE_CALIBRATION_DATA, [this] { saveCalibrationData(doc(), askCalibrationSavePath); });
    onUpdate(ID_SAVE_CALIBRATION_DATA, [this](CCmdUI& ui) {
        ui.Enable(doc().measureMode == MeasureAnalog && doc().calibrationSetCount > 0);
    });
    on(ID_OPEN_CALIBRATION_DATA, [this] { openCalibrationData(doc(), askCalibrationOpenPath); });
    onUpdate(ID_OPEN_CALIBRATION_DATA,
             [this](CCmdUI& ui) { ui.Enable(doc().measureMode == MeasureAnalog && !doc().fromFile); });
    on(ID_SEND_CALIBRATION_DATA, [this] { doc().OnSendCalibrationData(); });
    onUpdate(ID_SEND_CALIBRATION_DATA, [this](CCmdUI& ui) {
        ui.Enable(doc().measureMode == MeasureAnalog && !doc().fromFile && doc().calibrationSetCount >= 3);
    });
}

} // namespace ztx
