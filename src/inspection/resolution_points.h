// The ten points of the resolution check: positions OU01..OU10 in the
// analyser's 400-entry resolution table and the values OD01..OD10 there.
// What the check window keeps of them in section RESOLUTION of the model's
// Inspect<n>.INI, how it validates them before they are sent or saved, the
// commands and the text file it makes of them, and how a table read back
// from the sensor gives each point its value.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

namespace ztx {

inline constexpr int kResolutionPointCount = 10;
inline constexpr int kResolutionTableEntries = 400;

struct ResolutionPoints
{
    std::array<int, kResolutionPointCount> ou{2, 50, 80, 110, 140, 170, 210, 240, 270, 300};
    std::array<int, kResolutionPointCount> od{128, 128, 128, 128, 128, 128, 128, 128, 128, 128};
};

// The points of the section; a missing file or key gives the default. The
// values are kept under "0D01".."0D10" (digit zero), never written here.
ResolutionPoints readResolutionPoints(const QString& file);
// "OU01".."OU10" as "%d"; false when the file could not be written.
bool writeResolutionPoints(const ResolutionPoints& points, const QString& file);

// "SavePath": the folder the last file was saved in, with its separator;
// `programFolder` (with its separator) when none is kept or the kept one is
// no existing folder.
QString readResolutionSavePath(const QString& file, const QString& programFolder);
bool writeResolutionSavePath(const QString& folder, const QString& file);

// The first failure of the checks before a Send or a Save, empty when the
// points pass: any OU below 0, then any OU above 400 (its command could not
// be formed), then the rising order, then any OD outside 80..255.
QString resolutionValidation(const ResolutionPoints& points);

// "OU01%03dOD%03d" .. "OU10%03dOD%03d" for point 1..10.
QByteArray resolutionCommand(int point, int ou, int od);
// The ten commands, each on a line of its own ending in CR LF.
QByteArray resolutionFileBytes(const ResolutionPoints& points);

// Each OD becomes the table's entry at its OU (entry 1 is table[0]); an OU
// outside 1..400 has no entry and keeps its OD.
void applyResolutionTable(ResolutionPoints& points, const std::array<int, kResolutionTableEntries>& table);

// folder + model + "_%04d%02d%02d_%02d%02d%02d" + "_分解能.txt"; the model
// name's separators and control characters become "_".
QString resolutionFileName(const QString& folder, const QString& model, const QDateTime& at);

} // namespace ztx
