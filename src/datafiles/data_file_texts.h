// The operator-facing texts of opening, reading and writing data files, as
// the system shows them.
#pragma once

namespace ztx::datafile_text {
inline constexpr char Reading[] = "Reading";
inline constexpr char NotADataFile[] = "%1 is not a data file of Vorna ZTX."; // the path for %1
inline constexpr char FileTypeErrorCaption[] = "File type error";
inline constexpr char UnexpectedFormat[] = "Unexpected file format.";
inline constexpr char AllocationFailed[] = "Allocate memory failed. Only data in which reading succeeds is displayed.";
inline constexpr char FileReadingErrorCaption[] = "File reading error";
inline constexpr char AbnormalCount[] = "Abnormal Count";
// The stops of a run whose data files cannot be written, all with the stop icon.
inline constexpr char FileErrorCaption[] = "File error";
inline constexpr char DataFileCannotBeCreated[] = "Data saving file cannot be created. Stop measurement.";
inline constexpr char GlassFileCannotBeCreated[] = "Data saving file(Glass) cannot be created. Stop measurement.";
inline constexpr char DiskFullWhileSaving[] = "It became a disk full while saving data. Stop measurement.";
inline constexpr char FileErrorWhileSaving[] = "The file error occurred while saving data. Stop measurement.";
// A full record store that could not be saved in the data folder nor under
// its bare name; the two paths for %1 and %2.
inline constexpr char FullStoreNotSaved[] =
    "The full record store could not be saved as %1 nor as %2. Its records are lost.";
// A run save whose sensor data folder cannot be made: the folder for %1,
// the reason for %2. The records stay in the document for a later save.
inline constexpr char DataFolderNotMade[] =
    "The data folder %1 cannot be created (%2). The measurement data are kept in the window: save them with Save As.";
// The save dialogs: caption (two blanks before "Sensor") and filters.
inline constexpr char SaveCaption[] = "Save  Sensor%d";
inline constexpr char SaveAsCaption[] = "Save As  Sensor%d";
inline constexpr char FilterScan[] = "Scan data (*.zts)";
inline constexpr char FilterTrend[] = "Trend data (*.ztt)";
inline constexpr char FilterAnalog[] = "Analog data (*.zta)";
inline constexpr char FilterAll[] = "All files (*.*)";
} // namespace ztx::datafile_text
