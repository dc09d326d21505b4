// Save As Text of a sensor document: what the CSV files take from the
// document and the application, and the enabling of "Save As &Text..." (32839).
#pragma once

#include "datafiles/csv_save_as_text.h"

#include <functional>

class CPendrixZTXDoc;

namespace ztx {

// The settings and document values of the CSV lines. pressAddress is the
// sensor's PressAddress of the PLC address map (0 for none).
CsvContext csvContextOf(const CPendrixZTXDoc& doc, qint32 pressAddress = 0);

// Everything Save As Text reads of the document; hostInfoShown is
// CPendrixZTXView::IsHostInfoShown of the main window's active view.
CsvSaveSource csvSaveSourceOf(const CPendrixZTXDoc& doc, const CsvContext& ctx,
                              std::function<bool()> hostInfoShown = {});

// The command is enabled in Scan, Trend and He leak test mode when the sensor
// is not measuring and a record is held, in Analog mode when not measuring
// and an analog start time is set, and never in the other modes.
bool saveAsTextEnabled(const CPendrixZTXDoc& doc);

// Save (57603): a modified document that is not measuring and, in Scan,
// Trend and He leak test mode, holds records that are not
// background-subtracted. Save As (57604): a document that is not measuring
// and holds records (Analog: has a start time). Neither in Calibration and
// Degas mode.
bool saveEnabled(const CPendrixZTXDoc& doc);
bool saveAsEnabled(const CPendrixZTXDoc& doc);

} // namespace ztx
