// The checks of the communication-log settings: the range the free space of
// the program's file system leaves for a log folder, and the verdict on one
// typed folder size when the dialog closes with OK.
#pragma once

#include "settings/app_helpers.h"

#include <QString>

namespace ztx {

// What the free-space query leaves for the dialog.
struct LogSpaceRange
{
    enum State
    {
        QueryFailed, // the failure box; the sizes are changed after a question
        TooLittle,   // 2000 bytes or less: the logs go off, no dialog
        Usable,
    };
    State state = QueryFailed;
    QString rangeText; // "( Range of setting : 0.001 - %s MB )", "???" after a failure
    double lower = 0;  // MB, both 0 after a failure
    double upper = 0;
};
LogSpaceRange logSpaceRange(const DiskSpace& space);

// The verdict on one size when the dialog closes with OK.
enum class LogSizeVerdict
{
    Unchanged, // the number shown at opening: not tested
    Accepted,
    Ask,       // the free-space query failed: the question decides
    Refused,   // "Input error", the focus on the edit
};
// A text that is no number reads 0; a number no byte count can hold is
// refused whatever the free-space query said.
LogSizeVerdict checkLogSize(const QString& typed, double shownAtOpening, bool diskCheckFailed, double lower,
                            double upper);

// The size shown at opening put back after No: "%.03f".
QString openingSizeText(double shownAtOpening);
// The number of a size text (0 for one that is no number).
double logSizeNumber(const QString& text);

inline constexpr const char* kLogSizeQuestion =
    "The input check of \"The maximum capacity of log folder\" is not done because failed in the remainder capacity "
    "check of HD a little while ago.\nYES button when present set value is made effective. Please click the NO button "
    "when you return  before changes.";
inline constexpr const char* kLogSizeQuestionCaption = "Confirmation";
inline constexpr const char* kLogSizeError =
    "The input value of \"The maximum capacity of log folder\" is not correct. Please set again.";
inline constexpr const char* kLogSizeErrorCaption = "Input error";
inline constexpr const char* kLogSpaceTooLittle =
    "Empty capacity of HD is a too little. The communication log is not preserved.";
inline constexpr const char* kLogSpaceTooLittleCaption = "Empty capacity error";

} // namespace ztx
