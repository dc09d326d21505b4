#include "datafiles/csv_save_as_text.h"

#include "datafiles/csv_file.h"
#include "datafiles/csv_names.h"
#include "datafiles/recipe_image.h"
#include "platform/codepage.h"

namespace ztx {

namespace {

enum class CsvKind
{
    Scan,
    Trend
};

bool hostInfoOf(const CsvSaveSource& src, CsvKind kind)
{
    if (kind == CsvKind::Scan)
        return src.ctx.plcLinkConfigured();
    return src.hostInfoShown && src.hostInfoShown();
}

bool hasRecords(const DataFileDocument& doc)
{
    return doc.recordCount > 0 && size_t(doc.recordCount) <= doc.records.size();
}

// Steps 4 to 7 of every Save As Text: create, "Writing", the lines, the box
// removed, the file closed.
template <class WriteLines>
CsvSaveResult writeWholeFile(const QString& path, CsvSaveUi& ui, WriteLines writeLines)
{
    CsvWholeFile file;
    if (!file.create(path)) {
        ui.reportFileError(file.errorString());
        return CsvSaveResult::Failed;
    }
    ui.showWriting();
    const bool linesWritten = writeLines(file);
    ui.closeWriting();
    if (!linesWritten || !file.commit()) {
        ui.reportFileError(file.errorString());
        return CsvSaveResult::Failed;
    }
    return CsvSaveResult::Written;
}

CsvSaveResult saveRecordsAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui, CsvKind kind)
{
    const DataFileDocument& doc = src.doc;
    if (!hasRecords(doc))
        return CsvSaveResult::NoExport;
    const qint64 firstTime = doc.records[0].time;
    const bool automatic = state.automaticForm != 0;

    CsvHeaderFields fields;
    QString path;
    if (automatic) {
        fields.dataFileName =
            toCp932(automaticDataFileName(src.dataFolder, doc.sensorNo, firstTime, kind == CsvKind::Scan));
        path = automaticCsvName(src.csvFolder, doc.sensorNo, firstTime);
    } else {
        fields.dataFileName = toCp932(src.pathName);
        const bool bg = kind == CsvKind::Trend && src.backgroundSubtracted;
        const std::optional<QString> chosen =
            ui.askPath(saveAsTextTitle(doc.sensorNo), proposedCsvName(src.pathName, bg));
        if (!chosen)
            return CsvSaveResult::Cancelled;
        path = *chosen;
    }
    (kind == CsvKind::Scan ? state.scanCsvName : state.trendCsvName) = path;

    fields.startTime = firstTime;
    fields.endTime = doc.records[size_t(doc.recordCount) - 1].time;
    const bool hostInfo = hostInfoOf(src, kind);
    return writeWholeFile(path, ui, [&](CsvWholeFile& file) {
        return kind == CsvKind::Scan ? writeScanCsv(file, doc, src.ctx, hostInfo, fields)
                                     : writeTrendCsv(file, doc, src.ctx, hostInfo, fields);
    });
}

bool appendNewestRecord(const CsvSaveSource& src, const QString& path, CsvKind kind, QString* error,
                        CsvAppendStatus* status = nullptr)
{
    const DataFileDocument& doc = src.doc;
    if (!hasRecords(doc)) {
        if (error)
            *error = QStringLiteral("%1: no record to append").arg(path);
        return false;
    }
    const CZTXData& rec = doc.records[size_t(doc.recordCount) - 1];
    const CsvStampBase stamp(doc.records[0].time);
    const bool hostInfo = hostInfoOf(src, kind);
    QByteArray row;
    if (kind == CsvKind::Scan)
        CsvScanFormat(doc, src.ctx, hostInfo)
            .appendRow(row, rec, doc.recordCount, rec.elapsed[ZtxFileMain], stamp, CsvRowForm::RunAppend);
    else
        CsvTrendFormat(doc, src.ctx, hostInfo)
            .appendRow(row, rec, doc.recordCount, rec.elapsed[ZtxFileMain], stamp, CsvRowForm::RunAppend);
    const CsvAppendStatus appended = appendCsvRecord(path, csvEndTimeLine(rec.time), row, error);
    if (status)
        *status = appended;
    return appended == CsvAppendStatus::Appended;
}

// Puts the automatic-form flag back whichever way the call ends.
class AutomaticFormScope
{
public:
    explicit AutomaticFormScope(CsvExportState& state) : state_(state) { state_.automaticForm = 1; }
    ~AutomaticFormScope() { state_.automaticForm = 0; }
    AutomaticFormScope(const AutomaticFormScope&) = delete;
    AutomaticFormScope& operator=(const AutomaticFormScope&) = delete;

private:
    CsvExportState& state_;
};

// The scan writer for Scan documents, the trend writer for Trend and He leak
// test documents; nothing for any other mode.
CsvSaveResult saveRecordsOfMode(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui)
{
    switch (src.doc.measureMode) {
    case 1: return saveRecordsAsText(src, state, ui, CsvKind::Scan);
    case 2:
    case 6: return saveRecordsAsText(src, state, ui, CsvKind::Trend);
    default: return CsvSaveResult::NoExport;
    }
}

} // namespace

CsvSaveResult OnSaveAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui)
{
    if (src.doc.measureMode == 3)
        return SaveAnalogAsText(src, ui);
    return saveRecordsOfMode(src, state, ui);
}

CsvSaveResult SaveScanAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui)
{
    return saveRecordsAsText(src, state, ui, CsvKind::Scan);
}

CsvSaveResult SaveTrendAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui)
{
    return saveRecordsAsText(src, state, ui, CsvKind::Trend);
}

CsvSaveResult SaveAnalogAsText(const CsvSaveSource& src, CsvSaveUi& ui)
{
    const DataFileDocument& doc = src.doc;
    const std::optional<QString> chosen =
        ui.askPath(saveAsTextTitle(doc.sensorNo), proposedCsvName(src.pathName, false));
    if (!chosen)
        return CsvSaveResult::Cancelled;
    CsvHeaderFields fields;
    fields.dataFileName = toCp932(src.pathName);
    fields.startTime = doc.analogStartTime;
    fields.endTime = doc.analogEndTime;
    return writeWholeFile(*chosen, ui, [&](CsvWholeFile& file) { return writeAnalogCsv(file, doc, fields); });
}

CsvSaveResult saveAsTextAutomatic(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui)
{
    const AutomaticFormScope scope(state);
    return saveRecordsOfMode(src, state, ui);
}

bool WriteScanCsvRows(const CsvSaveSource& src, const CsvExportState& state, QString* error, CsvAppendStatus* status)
{
    return appendNewestRecord(src, state.scanCsvName, CsvKind::Scan, error, status);
}

bool WriteTrendCsvRows(const CsvSaveSource& src, const CsvExportState& state, QString* error, CsvAppendStatus* status)
{
    return appendNewestRecord(src, state.trendCsvName, CsvKind::Trend, error, status);
}

bool writeRunCsvRecord(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui, qint32 autoCsvSaveFlag,
                       CsvAppendStatus* status, QString* error)
{
    const DataFileDocument& doc = src.doc;
    const bool atSampling = recipeGet<qint8>(doc.recipe, rcp::SaveMode) == 3;
    const bool recordMode = doc.measureMode == 1 || doc.measureMode == 2 || doc.measureMode == 6;
    if (autoCsvSaveFlag != 1 || !atSampling || !recordMode || doc.recordCount < 1)
        return true;
    if (doc.recordCount == 1) {
        // A file that cannot be created has been reported; the next record's
        // appender finds it missing and stops the run.
        saveAsTextAutomatic(src, state, ui);
        return true;
    }
    return doc.measureMode == 1 ? WriteScanCsvRows(src, state, error, status)
                                : WriteTrendCsvRows(src, state, error, status);
}

} // namespace ztx
