// The CSV files of a run: the whole-run file written record by record in a
// run saved "at Sampling", Save As Text at the end of a run, and the CSV
// twins of the date, lot, glass and hour files of the folder trees.
#include "datafiles/csv_names.h"
#include "datafiles/csv_file.h"
#include "datafiles/csv_texts.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/folder_tree.h"
#include "measure/csv_document.h"
#include "measure/pendrix_doc.h"
#include "measure/run_write_failures.h"
#include "platform/codepage.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

// The windows Save As Text needs: the sensor window's save dialog, its
// "Writing" box and the report of a file that cannot be written.
class DocumentCsvUi : public CsvSaveUi
{
public:
    explicit DocumentCsvUi(SensorWindow& window) : window_(window) {}
    std::optional<QString> askPath(const QString& title, const QString& proposedName) override
    {
        return window_.AskSavePath(
            title, proposedName, QString::fromLatin1(csv_text::DefaultSuffix),
            {QString::fromLatin1(csv_text::FilterCsv), QString::fromLatin1(csv_text::FilterAll)});
    }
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
    QString error;
    if (writeRunCsvRecord(csv.src, CsvExport, csv.ui, app_.Auto_CSV_Save_Flag, &status, &error))
        return true;
    const QString path = measureMode == MeasureScan ? CsvExport.scanCsvName : CsvExport.trendCsvName;
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "cannot append to" << path << error;
    reportRunWriteFailure(*this, path, error.isEmpty() ? QString::fromLatin1(csv_text::CannotOpenCsv) : error);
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

CsvSaveResult CPendrixZTXDoc::SaveAsTextInteractive()
{
    PutStateIntoFile();
    RunCsv csv(*this, plc().PressAddress(sensorNo), window());
    return OnSaveAsText(csv.src, CsvExport, csv.ui);
}

bool CPendrixZTXDoc::CreateCsvTwin(int type, bool scan)
{
    CsvTwinFile& twin = (scan ? ScanTwins : TrendTwins)[size_t(type)];
    twin.close();
    const qint64 opened = AutoSaveOpenTimes[size_t(type)];
    const QString folder = treeMonthFolder(fromCp932(app_.Auto_CSV_Save_Path), type, opened, true);
    // The twin takes its data file's name; an older twin of that name (its
    // data file gone) is never emptied.
    const QString name = QFileInfo(AutoSaveFiles[size_t(type)].path()).completeBaseName();
    const QString path = freeFileName(folder + name, QStringLiteral(".CSV"));
    const CsvContext ctx = csvContextOf(*this, plc().PressAddress(sensorNo));
    CsvHeaderFields fields;
    fields.dataFileName = toCp932(QFileInfo(path).fileName());
    fields.startTime = opened;
    fields.endTime = opened;
    fields.twin = true;
    QByteArray header;
    if (scan) {
        const CsvScanFormat format(*this, ctx, true);
        format.appendHeader(header, fields);
        format.appendHeadLine(header);
    } else {
        const CsvTrendFormat format(*this, ctx, true);
        format.appendHeader(header, fields);
        format.appendHeadLine(header);
    }
    switch (twin.create(path, header)) {
    case CsvTwinFile::Created::Open: return true;
    case CsvTwinFile::Created::CannotOpen:
        // The twin stays closed and its rows are skipped; the run goes on
        // (a missing CSV folder is the run start's to report).
        qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "CSV twin not created:" << twin.errorString();
        reportRunWriteFailure(*this, path, twin.errorString());
        return true;
    case CsvTwinFile::Created::WriteFailed: break;
    }
    qCWarning(lcDoc).noquote() << "sensor" << sensorNo << "CSV twin header:" << twin.errorString();
    reportRunWriteFailure(*this, path, twin.errorString());
    return false;
}

CPendrixZTXDoc::CsvTwinRow CPendrixZTXDoc::CsvTwinRowOf(bool scan)
{
    CsvTwinRow row;
    if (recordCount < 0 || size_t(recordCount) >= records.size())
        return row;
    const CZTXData& rec = records[size_t(recordCount)];
    const CsvContext ctx = csvContextOf(*this, plc().PressAddress(sensorNo));
    if (scan)
        CsvScanFormat(*this, ctx, true).appendRowRest(row.rest, rec, CsvRowForm::Twin);
    else
        CsvTrendFormat(*this, ctx, true).appendRowRest(row.rest, rec, CsvRowForm::Twin);
    // Records come several a second: the line of the second before serves
    // again.
    if (rec.time != twinEndTime_ || twinEndTimeLine_.isEmpty()) {
        twinEndTimeLine_ = csvEndTimeLine(rec.time);
        twinEndTime_ = rec.time;
    }
    row.endTimeLine = twinEndTimeLine_;
    return row;
}

bool CPendrixZTXDoc::WriteCsvTwinRow(int type, bool scan, const CsvTwinRow& parts)
{
    CsvTwinFile& twin = (scan ? ScanTwins : TrendTwins)[size_t(type)];
    if (!twin.isOpen() || recordCount < 0 || size_t(recordCount) >= records.size())
        return true;
    const CZTXData& rec = records[size_t(recordCount)];
    TwinStamp& stamp = twinStamps_[size_t(type)];
    const qint64 opened = AutoSaveOpenTimes[size_t(type)];
    if (!stamp.base || stamp.openTime != opened) {
        stamp.base.emplace(opened);
        stamp.openTime = opened;
    }
    twinRow_.resize(0);
    appendCsvRowStart(twinRow_, AutoSaveCounts[size_t(type)], rec.elapsed[size_t(type)], *stamp.base);
    twinRow_.append(parts.rest);
    return twin.appendRow(parts.endTimeLine, twinRow_);
}

bool CPendrixZTXDoc::AutoSaveScanCsv(int type)
{
    return CreateCsvTwin(type, true);
}

bool CPendrixZTXDoc::AutoSaveTrendCsv(int type)
{
    return CreateCsvTwin(type, false);
}

bool CPendrixZTXDoc::WriteAutoScanCsvRows(int type, const CsvTwinRow& row)
{
    return WriteCsvTwinRow(type, true, row);
}

bool CPendrixZTXDoc::WriteAutoTrendCsvRows(int type, const CsvTwinRow& row)
{
    return WriteCsvTwinRow(type, false, row);
}

void CPendrixZTXDoc::CloseAutoScanCsvFile(int type)
{
    ScanTwins[size_t(type)].close();
}

void CPendrixZTXDoc::CloseAutoTrendCsvFile(int type)
{
    TrendTwins[size_t(type)].close();
}
