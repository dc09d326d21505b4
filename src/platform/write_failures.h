// Failed writes that no box may report: the background writes of a run (the
// communication logs, the end-of-step files) go on where they can, but the
// operator and the diagnostic log must hear of each failure. Each file and
// cause is reported once, not once per line; a later success of the same file
// lets its next failure be reported again.
#pragma once

#include <QString>

#include <functional>

namespace ztx {

// Reports a failed write of `path`: to the diagnostic log, and to the sink
// (the main window's status bar) when this file has not reported this cause
// before. Safe to call from any thread; the sink runs on the caller's thread.
// True when the failure was news (reported now), false when this file had
// reported this cause already.
bool reportWriteFailure(const QString& path, const QString& cause);
// The file was written again: its next failure is news.
void reportWriteSuccess(const QString& path);

// Where the operator sees the reports; empty: the diagnostic log only.
using WriteFailureSink = std::function<void(const QString& text)>;
void setWriteFailureSink(WriteFailureSink sink);

// "Cannot write <path>: <cause>", or the cause alone when it names the file.
QString writeFailureText(const QString& path, const QString& cause);

// Forgets what was reported (for tests).
void forgetWriteFailures();

} // namespace ztx
