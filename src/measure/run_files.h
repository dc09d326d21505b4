// The files of a run as the run control asks for them: at the start reply
// the run's own main file (a scan, trend or He leak run saved "at Sampling"),
// the test of the automatic CSV folder, and at the end of the run the finish
// of that file or the saving of the whole run with its automatic CSV file.
// The folder-tree files of runs linked to a lot and the whole-run save stay
// with the document's AutomaticFiles neighbour.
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
