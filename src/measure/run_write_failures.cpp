#include "measure/run_write_failures.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/write_failures.h"

namespace ztx {

void reportRunWriteFailure(CPendrixZTXDoc& doc, const QString& path, const QString& cause)
{
    // The lead's rule for the alarm log: a failed write of a run's data or
    // CSV file belongs to that run's sensor, so it is a message line of the
    // sensor's document in the layout of the gas-peak and calculation
    // alarms, not-OK, with the text the status bar shows; once per file and
    // cause, never once per record (the registry of reported failures
    // decides). No OK line follows: the run has stopped by then, and a later
    // run writes other files.
    if (!reportWriteFailure(path, cause))
        return;
    if (AlarmLog* log = doc.neighbours().log)
        log->WriteCalcAlarm(&doc, 0, toCp932(writeFailureText(path, cause)));
}

} // namespace ztx
