// Save As Text: a sensor document's records written as one CSV file, with the
// file dialog (the interactive form) or without it into the CSV folder (the
// automatic form the run control asks for), and the two appenders that add
// the newest record of a run to the file the automatic form created.
//
// The document hands in its data-file fields and its CSV state; the windows
// it needs (file dialog, the sensor window's "Writing" box, the error box)
// come through CsvSaveUi, so everything here runs without a window.
#pragma once

#include "datafiles/csv_file.h"
#include "datafiles/csv_lines.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace ztx {

// The document's own CSV state.
struct CsvExportState
{
    qint32 automaticForm = 0; // 1 only during one automatic Save As Text
    QString scanCsvName;      // the last scan CSV file written; the scan appender's file
    QString trendCsvName;     // the same for trend and He leak test files
};

// What Save As Text reads of the document and the application.
struct CsvSaveSource
{
    CsvSaveSource(const DataFileDocument& d, const CsvContext& c, QString path = {}, bool bg = false)
        : doc(d), ctx(c), pathName(std::move(path)), backgroundSubtracted(bg)
    {}

    const DataFileDocument& doc;
    const CsvContext& ctx;
    QString pathName;                  // the document's path name
    bool backgroundSubtracted = false; // the operator kept background-subtracted data
    QString dataFolder;                // the sensor's data folder text (a prefix)
    QString csvFolder;                 // Auto_CSV_Save_Path (a prefix)
    // CPendrixZTXView::IsHostInfoShown of the main window's active view,
    // asked whenever a trend header or row is written; none counts as FALSE.
    std::function<bool()> hostInfoShown;
};

// The windows of Save As Text.
class CsvSaveUi
{
public:
    virtual ~CsvSaveUi() = default;
    // The save dialog with its title and proposed name: the chosen path, or
    // nothing when the operator cancels.
    virtual std::optional<QString> askPath(const QString& title, const QString& proposedName) = 0;
    // "Writing" in the active sensor window's message box, and its removal.
    virtual void showWriting() = 0;
    virtual void closeWriting() = 0;
    // A file that could not be created or written.
    virtual void reportFileError(const QString& text) = 0;
};

enum class CsvSaveResult
{
    Written,
    Cancelled, // the dialog was cancelled; nothing changed
    Failed,    // the file could not be created or written (reported through the UI)
    NoExport,  // nothing to export: a mode without CSV, or a document without records
};

// The handler of "Save As &Text..." (32839): mode 1 scan, 2 and 6 trend,
// 3 analog; other modes do nothing.
CsvSaveResult OnSaveAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui);

// Interactive or automatic form by state.automaticForm.
CsvSaveResult SaveScanAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui);
CsvSaveResult SaveTrendAsText(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui);
// Always with the dialog; the chosen path is not kept.
CsvSaveResult SaveAnalogAsText(const CsvSaveSource& src, CsvSaveUi& ui);

// The automatic form of the scan or trend writer (by the document's mode): the
// automatic-form flag is 1 for the call and 0 again on every way out.
CsvSaveResult saveAsTextAutomatic(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui);

// The newest record (the record count's) appended to the file of the scan or
// trend CSV name, with its End Time line rewritten. FALSE when the file cannot
// be opened or written (error then says why, status how the append ended);
// nothing is written to a file that did not open, and a row that did not go
// in whole is taken back out.
bool WriteScanCsvRows(const CsvSaveSource& src, const CsvExportState& state, QString* error = nullptr,
                      CsvAppendStatus* status = nullptr);
bool WriteTrendCsvRows(const CsvSaveSource& src, const CsvExportState& state, QString* error = nullptr,
                       CsvAppendStatus* status = nullptr);

// After a record of a scan, trend or He leak run was counted: with the
// automatic CSV flag 1 and the data-save mode 3 ("at Sampling"), the first
// record creates the whole-run file (the automatic form) and every later one
// is appended to it. False when the appender could not open or write its
// file (status says which); the caller then stops the measurement and shows
// csv_text::CannotOpenCsv, or the data files' disk-full text when the disk
// is full, with the caption csv_text::FileErrorCaption and the stop icon.
// `error` takes the appender's reason.
bool writeRunCsvRecord(const CsvSaveSource& src, CsvExportState& state, CsvSaveUi& ui, qint32 autoCsvSaveFlag,
                       CsvAppendStatus* status = nullptr, QString* error = nullptr);

} // namespace ztx
