// AnalogOut.INI (board 1) and AnalogOut2.INI (version 2), the private-profile
// files in the program folder that hold `AnalogOutSettings`. Both carry the
// same [BoardStatus] keys; read in the order board 1, version 2, the second
// file's [BoardStatus] wins.
//
// The files are outside input: a missing file or key gives its default, the
// device name is cut to 29 characters, the board id to its low 16 bits and
// the polarities to their low 16 bits read as unsigned. Channel numbers are
// stored as read; the drivers and the event table bound them before use.
#pragma once

#include "settings/analog_out_settings.h"

#include <QString>

namespace ztx {

class PrivateProfileFile;

inline constexpr const char* kAnalogOutFileName = "AnalogOut.INI";
inline constexpr const char* kAnalogOut2FileName = "AnalogOut2.INI";

// The two files in the program folder.
QString analogOutFilePath();
QString analogOut2FilePath();

// [BoardStatus] DeviceName and BoardId.
void readBoardStatus(const PrivateProfileFile& ini, AnalogBoardSetting& board);
// AnalogOut.INI: [BoardStatus] and [Sensor1]..[Sensor32].
void readAnalogOutFile(const PrivateProfileFile& ini, AnalogOutSettings& settings);
// AnalogOut2.INI: [BoardStatus], [Ch1]..[Ch4], [DegitalInput] and [DegitalOutput].
void readAnalogOut2File(const PrivateProfileFile& ini, AnalogOutSettings& settings);

// The keys as the commands write them, into a snapshot of the file.
void writeBoardStatus(PrivateProfileFile& ini, const AnalogBoardSetting& board);
void writeAnalogOutSensor(PrivateProfileFile& ini, int sensor, const AnalogOutSensorSetting& setting);
void writeAnalogOut2Keys(PrivateProfileFile& ini, const AnalogOutSettings& settings);

// Writes AnalogOut.INI at `path`: [BoardStatus] and the four keys of
// [Sensor<onlySensor>], or of all 32 sections when onlySensor is 0. The rest
// of the file is kept. False with the reason in `error` when the file could
// not be written; the old file is then as it was.
bool saveAnalogOutFile(const AnalogOutSettings& settings, int onlySensor, const QString& path, QString* error);
// Writes every key of AnalogOut2.INI at `path`.
bool saveAnalogOut2File(const AnalogOutSettings& settings, const QString& path, QString* error);

} // namespace ztx
