// The files a run of the sensor document writes while it goes on: the main
// data file of a run saved "at Sampling", one streamed record per frame, and
// the run's automatic CSV file. The folder-tree files of runs linked to a lot
// belong to the AutomaticFiles neighbour.
#include "measure/pendrix_doc.h"

#include "datafiles/csv_texts.h"
#include "datafiles/data_file_texts.h"
#include "measure/csv_document.h"
#include "platform/codepage.h"
#include "platform/number_text.h"
#include "settings/app_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

bool isRecordMode(int mode)
{
    return mode == MeasureScan || mode == MeasureTrend || mode == MeasureHeLeak;
}

// "base.ext", or the first of "base_2.ext", "base_3.ext", ... not yet taken,
// so that a run begun within the second of an earlier one keeps that one's file.
QString freeFileName(const QString& base, const QString& extension)
{
    QString name = base + extension;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("_%1").arg(n) + extension;
    return name;
}

// The windows the automatic form of Save As Text needs: the "Writing" box in
// the document's own sensor window and the report of a file that cannot be
// written. The automatic form never asks for a path.
class DocumentCsvUi : public CsvSaveUi
{
public:
    explicit DocumentCsvUi(SensorWindow& window) : window_(window) {}
    std::optional<QString> askPath(const QString&, const QString&) override { return std::nullopt; }
    void showWriting() override { window_.ShowChildMessage(QString::fromLatin1(csv_text::Writing)); }
    void closeWriting() override { window_.CloseChildMessage(); }
    void reportFileError(const QString& text) override
    {
        window_.MessageBox(text, QString(), BoxOk | BoxIconExclamation);
    }

private:
    SensorWindow& window_;
};

} // namespace

bool CPendrixZTXDoc::IsPlcLinkedRun() const
{
    return IsPlcLotMeasurement(app_, LotMeasurementState{measureMode, lotLinked});
}

bool CPendrixZTXDoc::IsFabiseqLinkedRun() const
{
    return IsFabiseqLotMeasurement(app_, LotMeasurementState{measureMode, lotLinked});
}

bool CPendrixZTXDoc::IsWrittenByRecord() const
{
    return isRecordMode(measureMode)
           && (Recipe.dataSaveMode == SaveAtSampling || IsPlcLinkedRun() || IsFabiseqLinkedRun());
}

void CPendrixZTXDoc::StopWithFileError(const QString& text)
{
    window().StartStopMeasurement(false);
    window().MessageBox(text, QString::fromLatin1(datafile_text::FileErrorCaption),
                        BoxOk | BoxIconError | BoxTaskModal);
}

int CPendrixZTXDoc::OpenAutoSaveMainFile(int openType)
{
    // A main file in the stream form only makes sense while every frame
    // appends to it.
    if (openType != 0 || !IsWrittenByRecord() || fromFile || sensorNo < 1 || sensorNo > kSensors) {
        qCWarning(lcDoc) << "sensor" << sensorNo << "has no main file to open for open type" << openType;
        return 0;
    }
    const QString base = app_.SaveFolder(sensorNo) + QStringLiteral("S%1_").arg(sensorNo)
                         + CTime::GetCurrentTime().FormatText("%y%m%d_%H%M%S");
    const QString path =
        freeFileName(base, measureMode == MeasureScan ? QStringLiteral(".zts") : QStringLiteral(".ztt"));
    PutStateIntoFile();
    if (AutoSaveMainFile.create(path, *this, FileContext()) != ArchiveStatus::Ok) {
        qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "main data file:" << AutoSaveMainFile.errorString();
        plc().SetSensorStatus(sensorNo, 8, 1, 0);
        AutoSaveMainActive = 0;
        return 0;
    }
    plc().SetSensorStatus(sensorNo, 8, 0, 0);
    AutoSaveMainActive = 1;
    return 1;
}

int CPendrixZTXDoc::AutoSaveScanFile(int openType)
{
    return measureMode == MeasureScan ? OpenAutoSaveMainFile(openType) : 0;
}

int CPendrixZTXDoc::AutoSaveTrendFile(int openType)
{
    return measureMode == MeasureTrend || measureMode == MeasureHeLeak ? OpenAutoSaveMainFile(openType) : 0;
}

void CPendrixZTXDoc::FinishAutoSaveFile(int finishType)
{
    if (finishType != 0 || !AutoSaveMainActive)
        return;
    AutoSaveMainActive = 0;
    if (AutoSaveMainFile.isOpen()) {
        const QString path = AutoSaveMainFile.path();
        // A trailer that cannot be written leaves a file the reader still
        // opens with every record; the finish goes on.
        if (AutoSaveMainFile.finish(*this) != ArchiveStatus::Ok)
            qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "main data file:" << AutoSaveMainFile.errorString();
        PathName = path;
        fileTitle = QFileInfo(path).completeBaseName();
        const QString chamber = fromCp932(app_.chamberNames.ChamberName[size_t(sensorNo)]);
        if (Measuring)
            Title = QStringLiteral("Sensor %1 %2 %3 -measuring-")
                        .arg(sensorNo)
                        .arg(chamber, fromCp932(app_.sensorState[size_t(sensorNo)].captionText));
        else
            Title = QStringLiteral("Sensor %1 %2 -connecting- %3").arg(sensorNo).arg(chamber, fileTitle);
        window().SetTitle(Title);
        // A scan or trend run that never reached its first record leaves no
        // file; a He leak file stays.
        if (recordCount == 0 && Recipe.dataSaveMode == SaveAtSampling
            && (measureMode == MeasureScan || measureMode == MeasureTrend))
            QFile::remove(path);
    }
    Modified = 0;
}

void CPendrixZTXDoc::AppendToAutomaticFiles()
{
    if (IsPlcLinkedRun() || IsFabiseqLinkedRun()) {
        files().AppendRecord(*this);
        return;
    }
    if (!AutoSaveMainFile.isOpen())
        return;
    const ArchiveStatus status = AutoSaveMainFile.append(*this, FileContext(), ZtxFileMain);
    if (status == ArchiveStatus::Ok || !AutoSaveMainActive)
        return;
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "main data file:" << AutoSaveMainFile.errorString();
    plc().SetSensorStatus(sensorNo, 8, 1, 0);
    StopWithFileError(QString::fromLatin1(status == ArchiveStatus::DiskFull ? datafile_text::DiskFullWhileSaving
                                                                            : datafile_text::FileErrorWhileSaving));
}

// What the CSV writers take for one call: the settings of the lines, the
// document's fields and the windows of the automatic form.
struct CPendrixZTXDoc::RunCsv
{
    RunCsv(CPendrixZTXDoc& doc, qint32 pressAddress, SensorWindow& window)
        : ctx(csvContextOf(doc, pressAddress)), src(csvSaveSourceOf(doc, ctx, hostInfoOf(doc))), ui(window)
    {}

    // The host columns follow this document's own link to a lot, so that
    // every row of a run matches the head line it was written under.
    static std::function<bool()> hostInfoOf(const CPendrixZTXDoc& doc)
    {
        const AppState& app = doc.app();
        const bool shown = (app.PlcFlag != 0 || app.CCLinkFlg != 0)
                           && (doc.measureMode == MeasureScan || doc.measureMode == MeasureTrend) && doc.lotLinked == 1;
        return [shown] { return shown; };
    }

    const CsvContext ctx;
    const CsvSaveSource src;
    DocumentCsvUi ui;
};

bool CPendrixZTXDoc::WriteRunCsvRecord()
{
    if (app_.Auto_CSV_Save_Flag != 1 || Recipe.dataSaveMode != SaveAtSampling || !isRecordMode(measureMode))
        return true;
    // The first record writes the whole header from the file state.
    if (recordCount == 1)
        PutStateIntoFile();
    RunCsv csv(*this, plc().PressAddress(sensorNo), window());
    CsvAppendStatus status = CsvAppendStatus::Appended;
    if (writeRunCsvRecord(csv.src, CsvExport, csv.ui, app_.Auto_CSV_Save_Flag, &status))
        return true;
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "cannot append to"
                               << (measureMode == MeasureScan ? CsvExport.scanCsvName : CsvExport.trendCsvName);
    StopWithFileError(QString::fromLatin1(status == CsvAppendStatus::DiskFull ? datafile_text::DiskFullWhileSaving
                                                                              : csv_text::CannotOpenCsv));
    return false;
}

CsvSaveResult CPendrixZTXDoc::SaveAsTextAutomatic()
{
    PutStateIntoFile();
    RunCsv csv(*this, plc().PressAddress(sensorNo), window());
    return saveAsTextAutomatic(csv.src, CsvExport, csv.ui);
}

bool CPendrixZTXDoc::StartFreshStore()
{
    const bool ownMainFile = IsWrittenByRecord() && !IsPlcLinkedRun() && !IsFabiseqLinkedRun();
    const bool reopen = ownMainFile && AutoSaveMainActive;
    if (ownMainFile)
        FinishAutoSaveFile(0);
    else
        files().OnStoreFull(*this);
    Rotating = 1;
    ResetMeasurementData();
    const bool opened = !reopen || OpenAutoSaveMainFile(0) != 0;
    Rotating = 0;
    if (!opened)
        StopWithFileError(QString::fromLatin1(datafile_text::DataFileCannotBeCreated));
    return opened;
}
