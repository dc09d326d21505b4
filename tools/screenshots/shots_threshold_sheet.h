// The pictures of the "Error & Warning Output Setting" sheet.
#pragma once

#include <QString>

namespace ztx {
struct ProgramSettings;
}

// Opens the five-page sheet of a Trend recipe through the threshold dialogs
// the recipe editor uses and writes threshold_sheet_idle, _process, _max,
// _min, _ave and, for a read-only opening, threshold_sheet_max_readonly.
bool shootThresholdSheet(const ztx::ProgramSettings& settings, const QString& folder);
