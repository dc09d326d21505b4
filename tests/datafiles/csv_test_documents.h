// Documents with known values for the CSV golden files: every header field
// set to a value that shows which source it was taken from.
#pragma once

#include "datafiles/csv_lines.h"
#include "datafiles/data_file_document.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>

namespace csvdoc {

inline constexpr qint64 T0 = 1767568500; // 2026-01-05 08:15:00 JST

void setRecipeName(ztx::DataFileDocument& doc, const char* name);
void setSensorTypeName(ztx::DataFileDocument& doc, const char* name);
void addRecord(ztx::DataFileDocument& doc, qint64 time, double elapsed, std::initializer_list<float> values);
void setText(char* field, int size, const char* text);

// Scan of masses 1 to 3 on sensor 3, three records without total pressure or
// analog values; the PDW family with the emission setting 1, SEM selected and
// on, the SEM interlock active.
std::unique_ptr<ztx::DataFileDocument> scanDocument();
ztx::CsvContext scanContext();

// The scan document with host cells: TP and both analog values stored,
// calculated channels 3 and 7 defined, two records.
std::unique_ptr<ztx::DataFileDocument> scanHostDocument();
ztx::CsvContext scanHostContext(); // PLC link on, PressAddress 5

// Trend on sensor 7: channels 1, 2, 4, 7 and 20 on, Ratio1 on, TP and both
// analog values stored, Torr, the long form with gauge kind 1, the TDW2-201F
// family, the Faraday cup selected, a chamber name of code page 932 bytes.
std::unique_ptr<ztx::DataFileDocument> trendDocument();
ztx::CsvContext trendContext(); // CC-Link on, automatic measurement on

// Analog sweeps of masses 0 to 1 with DAC table T[m] = 20 m + 5 and two sweeps.
std::unique_ptr<ztx::DataFileDocument> analogDocument();

} // namespace csvdoc
