// The keys of the application profile in one table per section: the key, its
// format, its reading rule and the field it mirrors, in the order the main
// frame writes them. The start-up reads through the same tables, so reader
// and writer cannot drift apart; a field keeps its default when its key is
// missing.
#pragma once

#include "settings/profile_settings.h"

#include <QByteArray>
#include <QString>

#include <climits>
#include <variant>
#include <vector>

namespace ztx {

class PrivateProfileFile;

enum class KeyFormat
{
    Int,      // decimal integer value
    Real,     // "%e" with three exponent digits, read back as a decimal number
    Fixed2,   // "%.2f"
    Text,     // stored bytes (code page 932)
    IntText,  // "%d" written as text
    Color,    // "0x%06x", read back base-16
    HexFlag,  // "%ld", read back base-16
};

enum class KeyRule
{
    Plain,
    Collector, // 999 = not set: read as 0 and marked unset
    GaugeKind, // a value other than 2 or 3 reads as 3
    Folder,    // an empty text keeps the default; a closing separator is added
    NotRead,   // written, but the start value stays whatever the file holds
};

struct ProfileKey
{
    QByteArray key;
    KeyFormat format = KeyFormat::Int;
    std::variant<qint32*, float*, QString*, quint32*> field;
    qint32 low = INT_MIN; // an Int outside low..high takes the field's default
    qint32 high = INT_MAX;
    KeyRule rule = KeyRule::Plain;
    bool* flag = nullptr; // KeyRule::Collector: set when the key holds a value
};

using KeyTable = std::vector<ProfileKey>;

// Section "Sensor%d" in the order of writing (the interlock and emission keys
// the document writes itself are not in it).
KeyTable sensorProfileKeys(SensorSettings& s, int sensor);
// "General": the eight window keys; then "Print"'s five; then "General"'s
// recipe-list columns and "ArCoef".
KeyTable generalProfileKeys(GeneralSettings& g);
KeyTable printProfileKeys(PrintSettings& p);
KeyTable recipeListProfileKeys(GeneralSettings& g);
// "Color" in its order: Plc0..12, ch1..20, Total, analog1, analog2, Back,
// Grid, Mark, CalibP, LotBackColor, Bar, Cursor, Measure, Calibrate, user0..15.
KeyTable colorProfileKeys(ColorTable& c);
// "Color_forScan_TrendGraph" and "Bold_Color_forScan_TrendGraph", ch1..409.
KeyTable trendSlotColorKeys(TrendGraphColorSlots& t);
KeyTable trendSlotBoldKeys(TrendGraphColorSlots& t);

// Reads every key of the table into its field.
void readKeys(const PrivateProfileFile& profile, QByteArrayView section, const KeyTable& keys);
// Writes every key of the table, in order.
void writeKeys(PrivateProfileFile& profile, QByteArrayView section, const KeyTable& keys);

// Section "Sensor%d" of one sensor, written from a copy of its settings.
void writeSensorSettings(PrivateProfileFile& profile, int sensor, SensorSettings settings);

// The text a key's field is written as.
QByteArray keyText(const ProfileKey& key);

QByteArray sensorSection(int sensor);

} // namespace ztx
