#include "measure/run_files.h"

#include "datafiles/data_file_texts.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

namespace ztx {

namespace {

bool linkedToLot(const CPendrixZTXDoc& doc)
{
    return doc.IsPlcLinkedRun() || doc.IsFabiseqLinkedRun();
}

} // namespace

bool DocumentRunFiles::OpenRunFiles(CPendrixZTXDoc& doc)
{
    if (!doc.IsWrittenByRecord())
        return true;
    if (linkedToLot(doc)) {
        qCInfo(lcDoc) << "sensor" << doc.SensorNo() << "run linked to a lot: its files are the folder trees'";
        return true;
    }
    const int opened = doc.measureMode == MeasureScan ? doc.AutoSaveScanFile(0) : doc.AutoSaveTrendFile(0);
    if (opened)
        return true;
    if (SensorWindow* window = doc.neighbours().window)
        window->MessageBox(QString::fromLatin1(datafile_text::DataFileCannotBeCreated),
                           QString::fromLatin1(datafile_text::FileErrorCaption), BoxOk | BoxIconError | BoxTaskModal);
    return false;
}

bool DocumentRunFiles::CsvFolderExists(CPendrixZTXDoc& doc)
{
    // The folder text is a prefix: it is tested as it stands.
    return QFileInfo::exists(fromCp932(doc.app().Auto_CSV_Save_Path));
}

void DocumentRunFiles::EndRun(CPendrixZTXDoc& doc, bool abnormal)
{
    AutomaticFiles* trees = doc.neighbours().files;
    if (doc.IsWrittenByRecord()) {
        doc.FinishAutoSaveFile(0);
        if (linkedToLot(doc) && trees)
            trees->FinishRun(doc);
        return;
    }
    const int saveMode = doc.Recipe.dataSaveMode;
    // An aborted run is saved whatever its recipe says; a normal end only
    // with "AutoSave". "Confirmation" asks with the sensor window's Save.
    if (!abnormal && saveMode != SaveAuto)
        return;
    if (trees)
        trees->SaveRunData(doc);
    // The sweep the run was in when it ended joins the sweep list.
    if (!abnormal && doc.measureMode == MeasureAnalog)
        doc.sweepList.push_back(doc.workingSweep);
    const bool csvRun = doc.measureMode == MeasureScan || doc.measureMode == MeasureTrend;
    if (csvRun && doc.app().Auto_CSV_Save_Flag == 1 && doc.recordCount > 0
        && (saveMode == SaveAuto || saveMode == SaveConfirmation))
        doc.SaveAsTextAutomatic();
}

} // namespace ztx
