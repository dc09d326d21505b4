// Saving a sensor document as a whole data file: Save and Save As with the
// sensor window's dialog, the run save into the sensor's data folder under
// the run name, the save of a full record store, and the saving of a run at
// its end by the recipe's `DataFileSaveMode`.
#include "datafiles/analog_body.h"
#include "datafiles/csv_names.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/folder_tree.h"
#include "measure/pendrix_doc.h"
#include "measure/run_write_failures.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"
#include "platform/number_text.h"
#include "platform/write_failures.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <initializer_list>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

// Default suffix and filters of the save dialogs, the document's own type first.
struct SaveDialogTypes
{
    QString suffix;
    QStringList filters;
};

SaveDialogTypes dialogTypesOf(int mode)
{
    const QString scan = QString::fromLatin1(datafile_text::FilterScan);
    const QString trend = QString::fromLatin1(datafile_text::FilterTrend);
    const QString analog = QString::fromLatin1(datafile_text::FilterAnalog);
    const QString all = QString::fromLatin1(datafile_text::FilterAll);
    switch (mode) {
    case MeasureScan: return {QStringLiteral("zts"), {scan, trend, analog, all}};
    case MeasureTrend:
    case MeasureHeLeak: return {QStringLiteral("ztt"), {trend, scan, analog, all}};
    case MeasureAnalog: return {QStringLiteral("zta"), {analog, scan, trend, all}};
    default: return {};
    }
}

qsizetype fileNameStart(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

// "_BG" before the first ".ztt" of the file name, unless it holds "_BG.ztt"
// already; a name without ".ztt" takes it at the end of its base name. The
// folder part is never searched or changed.
QString withBackgroundMark(const QString& path)
{
    const qsizetype start = fileNameStart(path);
    if (path.indexOf(QStringLiteral("_BG.ztt"), start) >= 0)
        return path;
    QString marked = path;
    qsizetype at = path.indexOf(QStringLiteral(".ztt"), start);
    if (at < 0) {
        at = path.lastIndexOf(QLatin1Char('.'));
        if (at < start)
            at = path.size();
    }
    marked.insert(at, QStringLiteral("_BG"));
    return marked;
}

// The text a procedure adds to the run name while it is in its measuring
// state, or nothing.
QString inspectionText(const InspectionProgress::Entry& e, std::initializer_list<int> states, bool byStep)
{
    int k = 0;
    for (const int state : states) {
        if (e.state == state) {
            const int index = byStep ? e.step - 1 : k;
            return index >= 0 && index < int(e.texts.size()) ? e.texts[size_t(index)] : QString();
        }
        ++k;
    }
    return QString();
}

QString inspectionTexts(const InspectionProgress& p, int mode)
{
    using P = InspectionProgress;
    const auto text = [&](int which) {
        const InspectionProgress::Entry& e = p.procedure[size_t(which)];
        switch (which) {
        case P::LeakTest: return inspectionText(e, {40}, false);
        case P::TpCalib: return inspectionText(e, {70, 150}, false);
        case P::Sens: return inspectionText(e, {80}, true);
        case P::Linearity: return inspectionText(e, {50}, false);
        case P::Inspect: return inspectionText(e, {70}, true);
        case P::Base: return inspectionText(e, {80}, true);
        case P::Local: return inspectionText(e, {40}, false);
        default: return inspectionText(e, {80}, false); // Mass, Resolution
        }
    };
    std::vector<int> order = {P::Inspect, P::Base};
    if (mode == MeasureTrend || mode == MeasureHeLeak)
        order = {P::LeakTest, P::TpCalib, P::Sens, P::Linearity, P::Inspect, P::Base, P::Local};
    else if (mode == MeasureAnalog)
        order = {P::Inspect, P::Base, P::Mass, P::Resolution};
    QString texts;
    for (const int which : order)
        texts += text(which);
    return texts;
}

} // namespace

QString CPendrixZTXDoc::DataFolder() const
{
    return sensorNo >= 1 && sensorNo <= kSensors ? app_.SaveFolder(sensorNo) : QString();
}

bool CPendrixZTXDoc::MakeDataFolder(QString* reason) const
{
    const QString folder = DataFolder();
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return true;
    // A new installation, or a folder removed since: the run's first file
    // makes it rather than lose the run.
    QString why;
    if (makeFolderPath(folder, &why))
        return true;
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "data folder" << folder << why;
    if (reason)
        *reason = why;
    return false;
}

bool CPendrixZTXDoc::DataFolderReadyForRunSave()
{
    QString reason;
    if (MakeDataFolder(&reason)) {
        DataFolderFaultShown = 0;
        // Its next failure is news again, for the status bar and the alarm log.
        reportWriteSuccess(DataFolder());
        return true;
    }
    reportRunWriteFailure(*this, DataFolder(), reason);
    // One box per run: an analog run asks again at every sweep.
    if (!DataFolderFaultShown) {
        DataFolderFaultShown = 1;
        window().MessageBox(QString::fromLatin1(datafile_text::DataFolderNotMade).arg(DataFolder(), reason),
                            QString::fromLatin1(datafile_text::FileErrorCaption), BoxOk | BoxIconError | BoxTaskModal);
    }
    return false;
}

QString CPendrixZTXDoc::RunNameWithInspection(qint64 time)
{
    return csvRunName(sensorNo, time) + inspectionTexts(window().Inspection(), measureMode);
}

bool CPendrixZTXDoc::SaveToChosenPath(const QString& path, bool analogWholeFile)
{
    wholeRecordsMark = true;
    const QString previousTitle = fileTitle;
    fileTitle = QFileInfo(path).completeBaseName();
    if (analogWholeFile)
        analogWholeFileMark = true;
    if (!OnSaveDocument(path)) {
        fileTitle = previousTitle;
        return false;
    }
    PathName = path;
    mainFrame().AddRecentFile(path);
    if (fromFile)
        Title = QStringLiteral("Sensor %1 %2").arg(sensorNo).arg(fileTitle);
    else
        Title = QStringLiteral("Sensor %1 %2 -connecting- %3")
                    .arg(sensorNo)
                    .arg(fromCp932(app_.chamberNames.ChamberName[size_t(sensorNo)]), fileTitle);
    window().SetTitle(Title);
    return true;
}

int CPendrixZTXDoc::OnFileSave()
{
    QString name;
    switch (measureMode) {
    case MeasureAnalog:
        // The analog run file is the run save's; Save has nothing to add.
        return 1;
    case MeasureCalibration:
    case MeasureDegas: return 0;
    case MeasureScan:
    case MeasureTrend:
    case MeasureHeLeak: {
        if (recordCount <= 0 || records.empty())
            return 0;
        const bool bg = measureMode != MeasureScan && BackgroundSubtracted;
        name = DataFolder() + csvRunName(sensorNo, records[0].time) + (bg ? QStringLiteral("_BG") : QString())
               + QString::fromLatin1(dataFileExtension(measureMode));
        break;
    }
    default: break;
    }
    const SaveDialogTypes types = dialogTypesOf(measureMode);
    const std::optional<QString> chosen = window().AskSavePath(
        QString::fromLatin1(formatText(datafile_text::SaveCaption, sensorNo)), name, types.suffix, types.filters);
    if (!chosen)
        return 0;
    return SaveToChosenPath(*chosen, false) ? 1 : 0;
}

void CPendrixZTXDoc::OnFileSaveAs()
{
    // Set before the dialog, so a cancelled Save As leaves it set as well.
    wholeRecordsMark = true;
    if (PathName.isEmpty() || PathName == QLatin1String(" ")) {
        OnFileSave();
        return;
    }
    QString name = PathName;
    // The default name of a fresh store has no folder: the dialog opens in
    // the sensor's data folder.
    if (fileNameStart(name) == 0)
        name = DataFolder() + name;
    if (BackgroundSubtracted)
        name = withBackgroundMark(name);
    const SaveDialogTypes types = dialogTypesOf(measureMode);
    const std::optional<QString> chosen = window().AskSavePath(
        QString::fromLatin1(formatText(datafile_text::SaveAsCaption, sensorNo)), name, types.suffix, types.filters);
    if (chosen)
        SaveToChosenPath(*chosen, measureMode == MeasureAnalog);
}

void CPendrixZTXDoc::SaveRunData()
{
    const bool analog = measureMode == MeasureAnalog;
    if (!analog && (!isRecordMode(measureMode) || recordCount <= 0 || records.empty()))
        return;
    // The records stay in the document when the folder cannot be made.
    if (!DataFolderReadyForRunSave())
        return;
    const QString name = RunNameWithInspection(analog ? analogStartTime : records[0].time);
    const QString base = DataFolder() + name;
    QString path;
    if (analog) {
        // Every later sweep goes to the file its first sweep created.
        if (sweepCounter <= 1 || AnalogRunPath.isEmpty())
            AnalogRunPath = freeFileName(base, QString::fromLatin1(dataFileExtension(measureMode)));
        path = AnalogRunPath;
        PutStateIntoFile();
        const AnalogRunResult result = saveAnalogRunSweep(path, *this, FileContext());
        if (result.status != ArchiveStatus::Ok) {
            qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "analog run file" << path
                                       << archiveStatusText(result.status, path);
            return;
        }
        if (!result.wholeFile || sweepCounter > 1)
            return;
        Modified = 0;
    } else {
        path = freeFileName(base, QString::fromLatin1(dataFileExtension(measureMode)));
        if (!OnSaveDocument(path))
            return;
    }
    PathName = path;
    mainFrame().AddRecentFile(path);
    fileTitle = QFileInfo(path).completeBaseName();
    Title = QStringLiteral("Sensor %1 %2 -connecting- %3")
                .arg(sensorNo)
                .arg(fromCp932(app_.chamberNames.ChamberName[size_t(sensorNo)]), fileTitle);
    window().SetTitle(Title);
}

void CPendrixZTXDoc::SaveFullDataFile()
{
    if (!isRecordMode(measureMode) || recordCount <= 0 || records.empty())
        return;
    const QString base = csvRunName(sensorNo, records[0].time);
    const QString ext = QString::fromLatin1(dataFileExtension(measureMode));
    QString reason;
    if (!MakeDataFolder(&reason))
        reportRunWriteFailure(*this, DataFolder(), reason);
    const QString path = freeFileName(DataFolder() + base, ext);
    const ArchiveStatus status = SaveWholeFile(path);
    if (status == ArchiveStatus::Ok) {
        PathName = path;
        Modified = 0;
        mainFrame().AddRecentFile(path);
        return;
    }
    // The process's own folder is the last resort; the store is reset
    // whatever comes of it.
    const QString bare = freeFileName(base, ext);
    PathName = bare;
    if (SaveWholeFile(bare) == ArchiveStatus::Ok) {
        Modified = 0;
        mainFrame().AddRecentFile(bare);
        return;
    }
    // Up to a whole store of records is lost: the operator and the PLC learn of it.
    if (reason.isEmpty())
        reportRunWriteFailure(*this, path, archiveStatusText(status, path));
    plc().SetSensorStatus(sensorNo, 8, 1, 0);
    window().MessageBox(
        QString::fromLatin1(datafile_text::FullStoreNotSaved).arg(path, QFileInfo(bare).absoluteFilePath()),
        QString::fromLatin1(datafile_text::FileErrorCaption), BoxOk | BoxIconError | BoxTaskModal);
}

void CPendrixZTXDoc::SaveAtRunEnd(bool abnormal)
{
    if (IsWrittenByRecord()) {
        FinishRunFiles();
        return;
    }
    const int saveMode = Recipe.dataSaveMode;
    const bool csv =
        app_.Auto_CSV_Save_Flag == 1 && recordCount > 0 && (measureMode == MeasureScan || measureMode == MeasureTrend);
    if (abnormal) {
        // An aborted run is saved whatever its recipe says.
        SaveRunData();
        if (csv && (saveMode == SaveAuto || saveMode == SaveConfirmation))
            SaveAsTextAutomatic();
        return;
    }
    SaveBySaveMode(csv, true);
}

void CPendrixZTXDoc::SaveBySaveMode(bool csv, bool runEnd)
{
    switch (Recipe.dataSaveMode) {
    case SaveConfirmation:
        SaveDataFile();
        if (csv)
            SaveAsTextInteractive();
        break;
    case SaveAtSampling: FinishRunFiles(); break;
    case SaveAuto:
        SaveRunData();
        // The sweep the run was in when it ended joins the sweep list.
        if (runEnd && measureMode == MeasureAnalog)
            sweepList.push_back(workingSweep);
        if (csv)
            SaveAsTextAutomatic();
        break;
    default: break;
    }
}
