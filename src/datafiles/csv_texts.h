// The operator-facing texts of the CSV files, as the system shows them.
#pragma once

namespace ztx::csv_text {
inline constexpr char Writing[] = "Writing";
// The dialog title: the sensor number right-aligned in two places.
inline constexpr char SaveAsTextTitle[] = "Save As Text.  Sensor%2d";
// "Text file (*.CSV)|*.CSV|All files (*.*)|*.*||" in the file dialog's terms.
inline constexpr char FilterCsv[] = "Text file (*.CSV)";
inline constexpr char FilterAll[] = "All files (*.*)";
inline constexpr char DefaultSuffix[] = "CSV";
inline constexpr char CannotOpenCsv[] = "Can not open CSV file. Stop measurement.";
inline constexpr char CsvCannotBeCreated[] = "CSV data saving file cannot be created. Stop measurement.";
inline constexpr char SearchingForFolder[] = "Wait. Searching for folder";
inline constexpr char FileErrorCaption[] = "File error";
} // namespace ztx::csv_text
