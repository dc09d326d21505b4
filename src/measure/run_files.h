// The files of a run as the run control asks for them: at the start reply
// the run's automatic files (the main file of a run saved "at Sampling", the
// folder-tree files of a run linked to a lot), the test of the automatic CSV
// folder, and at the end of the run the saving by `DataFileSaveMode`.
#pragma once

#include "measure/run_control_ports.h"

namespace ztx {

class DocumentRunFiles : public RunFiles
{
public:
    // False after "Data saving file cannot be created. Stop measurement."
    // has been shown; the run control then stops the run.
    bool OpenRunFiles(CPendrixZTXDoc& doc) override;
    bool CsvFolderExists(CPendrixZTXDoc& doc) override;
    void EndRun(CPendrixZTXDoc& doc, bool abnormal) override;
};

} // namespace ztx
