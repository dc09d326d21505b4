// The operator-facing texts of opening and reading data files, as the system
// shows them.
#pragma once

namespace ztx::datafile_text {
inline constexpr char Reading[] = "Reading";
inline constexpr char NotADataFile[] = "%1 is not a data file of Vorna ZTX.";   // the path for %1
inline constexpr char FileTypeErrorCaption[] = "File type error";
inline constexpr char UnexpectedFormat[] = "Unexpected file format.";
inline constexpr char AllocationFailed[] = "Allocate memory failed. Only data in which reading succeeds is displayed.";
inline constexpr char FileReadingErrorCaption[] = "File reading error";
inline constexpr char AbnormalCount[] = "Abnormal Count";
} // namespace ztx::datafile_text
