#include "measure/run_files.h"

#include "datafiles/data_file_texts.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"

#include <QFileInfo>

namespace ztx {

bool DocumentRunFiles::OpenRunFiles(CPendrixZTXDoc& doc)
{
    if (!doc.IsWrittenByRecord() || doc.OpenRunStartFiles())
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
    doc.SaveAtRunEnd(abnormal);
}

} // namespace ztx
