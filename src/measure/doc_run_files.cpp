// The files a run of the sensor document writes while it goes on: the main
// data file of a run saved "at Sampling", and the date, lot, glass and hour
// files of the folder trees of runs linked to a lot, each opened with its
// header and body, one streamed record per frame, rotated when the lot, the
// day, the glass or the hour changes and finished with its trailer.
#include "datafiles/data_file_texts.h"
#include "datafiles/folder_tree.h"
#include "measure/pendrix_doc.h"
#include "measure/run_write_failures.h"
#include "platform/codepage.h"
#include "platform/write_failures.h"
#include "settings/app_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

const char* kindName(int fileType)
{
    switch (fileType) {
    case ZtxFileMain: return "main";
    case ZtxFileLot: return "lot";
    case ZtxFileGlass: return "glass";
    case ZtxFileHour: return "hour";
    default: return "date";
    }
}

} // namespace

bool CPendrixZTXDoc::IsPlcLinkedRun() const
{
    return IsPlcLotMeasurement(app_, LotMeasurementState{measureMode, lotLinked});
}

bool CPendrixZTXDoc::IsFabiseqLinkedRun() const
{
    return IsFabiseqLotMeasurement(app_, LotMeasurementState{measureMode, lotLinked});
}

int CPendrixZTXDoc::LotLinkAtRunStart()
{
    if ((measureMode != MeasureScan && measureMode != MeasureTrend) || !(app_.PlcFlag || app_.CCLinkFlg)
        || sensorNo < 1 || sensorNo > kSensors)
        return 0;
    // The run is tied to the plant's lot when the PLC gives the sensor a lot
    // ID, or a glass ID read as text.
    const PlcLink::DisplayInfo map = plc().SensorDisplayInfo(sensorNo);
    const bool lotId = map.lotIdFlag && map.lotIdAddress != 0;
    const bool glassId = map.lotGlassIdEnable == 1 && map.subNoFlag && map.glassIdAddress != 0;
    return lotId || glassId ? 1 : 0;
}

bool CPendrixZTXDoc::IsWrittenByRecord() const
{
    return isRecordMode(measureMode)
           && (Recipe.dataSaveMode == SaveAtSampling || IsPlcLinkedRun() || IsFabiseqLinkedRun());
}

bool CPendrixZTXDoc::LotFilesOn()
{
    return app_.MakeResultFolder_AtRemote_Lot_f != 0 && plc().LotIdFlag(sensorNo);
}

bool CPendrixZTXDoc::GlassFilesOn()
{
    return app_.MakeResultFolder_AtRemote_Glass_f != 0 && plc().SubNoFlag(sensorNo);
}

bool CPendrixZTXDoc::HourFilesOn() const
{
    return app_.MakeResultFolder_AtRemote_Hour_f != 0;
}

void CPendrixZTXDoc::StopWithFileError(const QString& text)
{
    window().StartStopMeasurement(false);
    window().MessageBox(text, QString::fromLatin1(datafile_text::FileErrorCaption),
                        BoxOk | BoxIconError | BoxTaskModal);
}

void CPendrixZTXDoc::RefreshLotGlassIds()
{
    if (!RemoteMode)
        return;
    int step = 0;
    plc().ReadLotGlassIds(sensorNo, LotIdText, GlassIdText, step);
    // Only trailing blanks go: the comparisons of the rotation see the IDs
    // the files are named after.
    LotIdText = withoutTrailingBlanks(LotIdText);
    GlassIdText = withoutTrailingBlanks(GlassIdText);
}

void CPendrixZTXDoc::ResetOutputsAfterFileFailure()
{
    if (measureMode == MeasureScan) {
        ResetScanAlarmOutputs(0, 0);
        GasPeaks.clear();
        for (std::vector<qint32>* v : {&CalcLatched, &AndLatched, &CalcMeet, &CalcMiss, &AndMeet, &AndMiss})
            std::fill(v->begin(), v->end(), 0);
        plc().WriteGasAlarmWords(sensorNo);
    } else {
        ResetTrendAlarmOutputs(0, 0);
    }
}

int CPendrixZTXDoc::OpenKindFiles(const std::vector<int>& types)
{
    // The data folder is made for the run's first file; when it cannot be,
    // the open fails below and the caller's box stops the run, while the
    // status line names the folder and the reason.
    QString reason;
    const bool folderMade = MakeDataFolder(&reason);
    if (folderMade)
        reportWriteSuccess(app_.SaveFolder(sensorNo));
    else
        reportRunWriteFailure(*this, app_.SaveFolder(sensorNo), reason);
    const qint64 now = CTime::GetCurrentTime().GetTime();
    const QString folder = app_.SaveFolder(sensorNo);
    const QString ext = QString::fromLatin1(dataFileExtension(measureMode));
    std::vector<int> opened;
    const auto takeBack = [&] {
        for (const int t : opened) {
            AutoSaveFiles[size_t(t)].discard();
            ScanTwins[size_t(t)].close();
            TrendTwins[size_t(t)].close();
        }
        plc().SetSensorStatus(sensorNo, 8, 1, 0);
    };
    for (const int type : types) {
        const QByteArray& id = type == ZtxFileLot ? LotIdText : GlassIdText;
        const QString dir = type == ZtxFileMain ? folder : treeMonthFolder(folder, type, now, true);
        const QString path = freeFileName(dir + treeFileBase(sensorNo, now, type, fromCp932(id)), ext);
        StreamedDataFile& file = AutoSaveFiles[size_t(type)];
        if (file.open(path) != ArchiveStatus::Ok) {
            // A lot file that cannot be opened takes the date file of the
            // same call with it: the pair is there whole or not at all.
            qCWarning(lcDoc).noquote() << "sensor" << sensorNo << kindName(type) << "file:" << file.errorString();
            // A folder that could not be made has been reported: its file is the same cause.
            if (folderMade)
                reportRunWriteFailure(*this, path, file.errorString());
            takeBack();
            return 0;
        }
        opened.push_back(type);
    }
    PutStateIntoFile();
    const DataFileContext ctx = FileContext();
    const bool csv = app_.Auto_CSV_Save_Flag == 1;
    for (const int type : opened) {
        StreamedDataFile& file = AutoSaveFiles[size_t(type)];
        AutoSaveOpenTimes[size_t(type)] = now;
        bool written = file.writeStart(*this, ctx) == ArchiveStatus::Ok;
        if (written && type != ZtxFileMain) {
            AutoSaveCounts[size_t(type)] = 0;
            if (csv)
                written = measureMode == MeasureScan ? AutoSaveScanCsv(type) : AutoSaveTrendCsv(type);
        }
        if (!written) {
            qCWarning(lcDoc).noquote() << "sensor" << sensorNo << kindName(type) << "file:" << file.errorString();
            reportRunWriteFailure(*this, file.path(), file.errorString());
            takeBack();
            ResetOutputsAfterFileFailure();
            return 0;
        }
        RestartElapsedSpan(type);
    }
    plc().SetSensorStatus(sensorNo, 8, 0, 0);
    return 1;
}

int CPendrixZTXDoc::OpenAutoSaveGroup(int openType)
{
    if (!isRecordMode(measureMode) || fromFile || sensorNo < 1 || sensorNo > kSensors || openType < 0 || openType > 3) {
        qCWarning(lcDoc) << "sensor" << sensorNo << "has no automatic files to open for open type" << openType;
        return 0;
    }
    RefreshLotGlassIds();
    std::vector<int> types;
    if (openType == 0)
        types.push_back(ZtxFileMain);
    if (openType == 1 || openType == 3)
        types.push_back(ZtxFileDate);
    if ((openType == 2 || openType == 3) && LotFilesOn()) {
        LotIdText = withoutTrailingBlanks(LotIdText);
        types.push_back(ZtxFileLot);
    }
    AutoSaveMainActive = OpenKindFiles(types);
    return AutoSaveMainActive;
}

int CPendrixZTXDoc::OpenAutoSaveSingle(int type)
{
    qint32& active = type == ZtxFileGlass ? AutoSaveGlassActive : AutoSaveHourActive;
    if (!isRecordMode(measureMode) || fromFile || sensorNo < 1 || sensorNo > kSensors) {
        active = 0;
        return 0;
    }
    RefreshLotGlassIds();
    if (!(type == ZtxFileGlass ? GlassFilesOn() : HourFilesOn())) {
        plc().SetSensorStatus(sensorNo, 8, 0, 0);
        active = 1;
        return 1;
    }
    if (type == ZtxFileGlass)
        GlassIdText = withoutTrailingBlanks(GlassIdText);
    active = OpenKindFiles({type});
    return active;
}

int CPendrixZTXDoc::AutoSaveScanFile(int openType)
{
    return measureMode == MeasureScan ? OpenAutoSaveGroup(openType) : 0;
}

int CPendrixZTXDoc::AutoSaveTrendFile(int openType)
{
    return measureMode == MeasureTrend || measureMode == MeasureHeLeak ? OpenAutoSaveGroup(openType) : 0;
}

int CPendrixZTXDoc::AutoSaveScanGlassFile()
{
    return measureMode == MeasureScan ? OpenAutoSaveSingle(ZtxFileGlass) : 0;
}

int CPendrixZTXDoc::AutoSaveTrendGlassFile()
{
    return measureMode == MeasureTrend ? OpenAutoSaveSingle(ZtxFileGlass) : 0;
}

int CPendrixZTXDoc::AutoSaveScanHourFile()
{
    return measureMode == MeasureScan ? OpenAutoSaveSingle(ZtxFileHour) : 0;
}

int CPendrixZTXDoc::AutoSaveTrendHourFile()
{
    return measureMode == MeasureTrend ? OpenAutoSaveSingle(ZtxFileHour) : 0;
}

bool CPendrixZTXDoc::OpenRunStartFiles(bool* glassFailed)
{
    const bool scan = measureMode == MeasureScan;
    const bool plcLinked = IsPlcLinkedRun();
    int ok = 0;
    if (scan)
        ok = AutoSaveScanFile(plcLinked ? 3 : 0);
    else if (measureMode == MeasureTrend)
        ok = AutoSaveTrendFile(plcLinked ? 3 : IsFabiseqLinkedRun() ? 1 : 0);
    else if (measureMode == MeasureHeLeak)
        ok = AutoSaveTrendFile(0);
    if (ok && plcLinked) {
        const int glass = scan ? AutoSaveScanGlassFile() : AutoSaveTrendGlassFile();
        if (glassFailed)
            *glassFailed = glass == 0;
        ok = glass && (scan ? AutoSaveScanHourFile() : AutoSaveTrendHourFile());
    }
    return ok != 0;
}

void CPendrixZTXDoc::FinishAutoSaveKind(int type)
{
    StreamedDataFile& file = AutoSaveFiles[size_t(type)];
    if (!file.isOpen())
        return;
    const QString path = file.path();
    // A trailer that cannot be written leaves a file the reader still opens
    // with every record; the finish goes on.
    if (file.finish(*this) != ArchiveStatus::Ok)
        qCWarning(lcDoc).noquote() << "sensor" << sensorNo << kindName(type) << "file:" << file.errorString();
    PathName = path;
    mainFrame().AddRecentFile(path);
    const QString chamber = fromCp932(app_.chamberNames.ChamberName[size_t(sensorNo)]);
    if (type == ZtxFileMain)
        fileTitle = QFileInfo(path).completeBaseName();
    if (Measuring)
        Title = QStringLiteral("Sensor %1 %2 %3 -measuring-")
                    .arg(sensorNo)
                    .arg(chamber, fromCp932(app_.sensorState[size_t(sensorNo)].captionText));
    else if (type == ZtxFileMain)
        Title = QStringLiteral("Sensor %1 %2 -connecting- %3").arg(sensorNo).arg(chamber, fileTitle);
    else
        Title = QStringLiteral("Sensor %1 %2 -connecting- ").arg(sensorNo).arg(chamber);
    window().SetTitle(Title);
    // A file that received no record goes in a scan or trend run saved "at
    // Sampling"; a He leak file stays, and so does a lot, glass or hour file
    // finished in the frame of a day change.
    const bool empty = type == ZtxFileMain ? recordCount == 0 : AutoSaveCounts[size_t(type)] == 0;
    const bool dayKeeps = DayChanged != 0 && type != ZtxFileMain && type != ZtxFileDate;
    if (empty && Recipe.dataSaveMode == SaveAtSampling && (measureMode == MeasureScan || measureMode == MeasureTrend)
        && !dayKeeps)
        QFile::remove(path);
    if (type != ZtxFileMain && app_.Auto_CSV_Save_Flag == 1) {
        if (measureMode == MeasureScan)
            CloseAutoScanCsvFile(type);
        else if (measureMode == MeasureTrend)
            CloseAutoTrendCsvFile(type);
    }
}

void CPendrixZTXDoc::FinishAutoSaveFile(int finishType)
{
    if (!AutoSaveMainActive)
        return;
    AutoSaveMainActive = 0;
    std::vector<int> types;
    switch (finishType) {
    case 0: types = {ZtxFileMain, ZtxFileLot, ZtxFileDate}; break;
    case 1: types = {ZtxFileDate}; break;
    case 2: types = {ZtxFileLot}; break;
    case 3: types = {ZtxFileLot, ZtxFileDate}; break;
    default: break;
    }
    for (const int type : types)
        if (type != ZtxFileLot || LotFilesOn())
            FinishAutoSaveKind(type);
    Modified = 0;
}

void CPendrixZTXDoc::FinishGlassFile()
{
    if (!AutoSaveGlassActive)
        return;
    AutoSaveGlassActive = 0;
    if (GlassFilesOn())
        FinishAutoSaveKind(ZtxFileGlass);
    Modified = 0;
}

void CPendrixZTXDoc::FinishHourFile()
{
    if (!AutoSaveHourActive)
        return;
    AutoSaveHourActive = 0;
    if (HourFilesOn())
        FinishAutoSaveKind(ZtxFileHour);
    Modified = 0;
}

void CPendrixZTXDoc::FinishRunFiles()
{
    FinishAutoSaveFile(0);
    FinishGlassFile();
    FinishHourFile();
}

void CPendrixZTXDoc::AppendToAutomaticFiles()
{
    const DataFileContext ctx = FileContext();
    ArchiveStatus status = ArchiveStatus::Ok;
    QString error;
    QString failedPath;
    const auto appendTo = [&](int type) {
        StreamedDataFile& file = AutoSaveFiles[size_t(type)];
        if (!file.isOpen())
            return true;
        status = file.append(*this, ctx, type);
        if (status != ArchiveStatus::Ok) {
            error = file.errorString();
            failedPath = file.path();
            return false;
        }
        return true;
    };
    bool ok = true;
    if (!IsPlcLinkedRun()) {
        // A FABISEQ run goes to its date file, any other to its main file;
        // neither has CSV rows of its own here.
        const int type = IsFabiseqLinkedRun() ? ZtxFileDate : ZtxFileMain;
        ok = appendTo(type);
        if (ok && type == ZtxFileDate && AutoSaveFiles[ZtxFileDate].isOpen())
            ++AutoSaveCounts[ZtxFileDate];
    } else {
        const bool csv = app_.Auto_CSV_Save_Flag == 1;
        const bool scan = measureMode == MeasureScan;
        // The rows of the twins differ only in their start: the rest is
        // formatted once, for the first twin that takes it.
        std::optional<CsvTwinRow> twinRow;
        const auto appendWithTwin = [&](int type) {
            if (!AutoSaveFiles[size_t(type)].isOpen())
                return true;
            if (!appendTo(type))
                return false;
            ++AutoSaveCounts[size_t(type)];
            if (!csv)
                return true;
            const CsvTwinFile& twin = (scan ? ScanTwins : TrendTwins)[size_t(type)];
            if (!twin.isOpen())
                return true;
            if (!twinRow)
                twinRow = CsvTwinRowOf(scan);
            if (scan ? WriteAutoScanCsvRows(type, *twinRow) : WriteAutoTrendCsvRows(type, *twinRow))
                return true;
            status = twin.diskFull() ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
            error = twin.errorString();
            failedPath = twin.path();
            return false;
        };
        ok = (!AutoSaveMainActive || appendWithTwin(ZtxFileDate))
             && (!AutoSaveMainActive || !LotFilesOn() || appendWithTwin(ZtxFileLot))
             && (!AutoSaveGlassActive || !GlassFilesOn() || appendWithTwin(ZtxFileGlass))
             && (!AutoSaveHourActive || !HourFilesOn() || appendWithTwin(ZtxFileHour));
    }
    if (ok)
        return;
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "automatic file:" << error;
    reportRunWriteFailure(*this, failedPath, error);
    // The stop that follows finishes the files under their marks.
    if (!AutoSaveMainActive)
        return;
    plc().SetSensorStatus(sensorNo, 8, 1, 0);
    StopWithFileError(QString::fromLatin1(status == ArchiveStatus::DiskFull ? datafile_text::DiskFullWhileSaving
                                                                            : datafile_text::FileErrorWhileSaving));
}

bool CPendrixZTXDoc::RotateAutomaticFiles()
{
    const bool plcLinked = IsPlcLinkedRun();
    const bool fabiseq = IsFabiseqLinkedRun();
    if (!plcLinked && !fabiseq)
        return true;
    const CTime frameTime = m_receiveTime;
    int day = 0;
    int hour = 0;
    frameTime.GetDayAndHour(day, hour);
    bool ok = true;
    const auto newDay = [&] {
        Rotating = 1;
        FinishAutoSaveFile(1);
        ResetMeasurementData();
        ok = OpenAutoSaveGroup(1) != 0 && ok;
        Rotating = 0;
        PrevDay = day;
    };
    if (fabiseq) {
        if (recordCount == 0)
            PrevDay = day;
        else if (day != PrevDay)
            newDay();
    } else {
        RefreshLotGlassIds();
        if (recordCount == 0) {
            if (!RemoteMode) {
                LotIdText.clear();
                GlassIdText.clear();
            }
            PrevDay = day;
            PrevLotId = LotIdText;
            PrevGlassId = GlassIdText;
            PrevHour = hour;
        }
        if (LotIdText != PrevLotId) {
            LotChanged = 1;
            if (LotFilesOn()) {
                Rotating = 1;
                FinishAutoSaveFile(2);
                ok = OpenAutoSaveGroup(2) != 0 && ok;
                Rotating = 0;
                PrevLotId = LotIdText;
            }
        }
        if (day != PrevDay) {
            newDay();
            DayChanged = 1;
        }
        if (GlassIdText != PrevGlassId) {
            GlassChanged = 1;
            if (GlassFilesOn()) {
                Rotating = 1;
                FinishGlassFile();
                ok = OpenAutoSaveSingle(ZtxFileGlass) != 0 && ok;
                Rotating = 0;
                PrevGlassId = GlassIdText;
            }
        }
        if (hour != PrevHour && HourFilesOn()) {
            Rotating = 1;
            FinishHourFile();
            ok = OpenAutoSaveSingle(ZtxFileHour) != 0 && ok;
            Rotating = 0;
            PrevHour = hour;
            HourChanged = 1;
        }
    }
    if (!ok)
        StopWithFileError(QString::fromLatin1(datafile_text::DataFileCannotBeCreated));
    return ok;
}

bool CPendrixZTXDoc::StartFreshStore()
{
    bool ok = true;
    bool glassFailed = false;
    Rotating = 1;
    if (IsWrittenByRecord()) {
        FinishRunFiles();
        ResetMeasurementData();
        ok = OpenRunStartFiles(&glassFailed);
    } else {
        // Whatever the recipe says: a store that overflows is never dropped.
        SaveFullDataFile();
        const int saveMode = Recipe.dataSaveMode;
        if (app_.Auto_CSV_Save_Flag == 1 && (saveMode == SaveAuto || saveMode == SaveConfirmation) && recordCount > 0)
            SaveAsTextAutomatic();
        ResetMeasurementData();
    }
    Rotating = 0;
    if (!ok)
        StopWithFileError(QString::fromLatin1(measureMode == MeasureScan && glassFailed
                                                  ? datafile_text::GlassFileCannotBeCreated
                                                  : datafile_text::DataFileCannotBeCreated));
    return ok;
}

void CPendrixZTXDoc::DiscardFreshStoreFiles()
{
    std::vector<QString> paths;
    for (const StreamedDataFile& file : AutoSaveFiles)
        if (file.isOpen())
            paths.push_back(file.path());
    FinishRunFiles();
    for (const QString& path : paths)
        QFile::remove(path);
}
