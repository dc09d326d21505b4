// A run's data or CSV file (or its folder) that could not be written. The
// failure belongs to the run's sensor: besides the diagnostic log and the
// status bar it becomes one line of that sensor in the alarm log.
#pragma once

#include <QString>

class CPendrixZTXDoc;

namespace ztx {

// Reports the failure to the diagnostic log and the status bar, and, when
// this file had not reported this cause before, writes one not-OK message
// line of the document's sensor with the status bar's text. Files of no
// sensor (the profile, the recipe file, the logs) never come here.
void reportRunWriteFailure(CPendrixZTXDoc& doc, const QString& path, const QString& cause);

} // namespace ztx
