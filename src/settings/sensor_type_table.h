// The sensor-type table of the settings file: one row per sensor model.
//
// Section [SensorType] holds "Num", the number of rows (at most 20), and one
// line "Type%02d" (Type00 .. Type19) per row:
//
//     Type00=PDW051,1,1,50,50,1,0,800,100,2000,1,2,50,1,400,1000,1,1,60[,1,100,0]
//
// the model label followed by 18 numbers, optionally three more (lowest and
// highest ionization voltage, reply family of the mass-calibration table).
// Missing numbers are 0. When "Num" is missing the rows present from Type00
// on are counted.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

inline constexpr int kSensorTypeRows = 20;
inline constexpr int kSensorTypeNameSize = 22;
inline constexpr int kSensorTypeNumbers = 21; // 18 of the classic line + 3 extensions

// `SensorTypeRecord`; the numbers keep the types the data files store them with.
struct SensorTypeRecord
{
    char name[kSensorTypeNameSize] = {}; // model label, zero-terminated
    qint32 kind = 0;                     // 1: kind 1 or 2
    qint16 lowestMass = 0;               // 2
    qint16 highestMass = 0;              // 3: 50, 100, 200 or 300
    qint16 maximumMass = 0;              // 4: limit of the scan thresholds
    qint32 hasSem = 0;                   // 5
    qint16 semLowPosition = 0;           // 6: lowest SEM slider position (x10 for kind 2)
    qint16 semLowVolt = 0;               // 7: volts at the lowest position
    qint16 semHighPosition = 0;          // 8: highest slider position (x10 for kind 2)
    qint16 semHighVolt = 0;              // 9: volts at the highest position
    qint32 hasFaradayCup = 0;            // 10
    qint16 filamentCount = 0;            // 11: 1 or 2
    qint16 sweepBlocks = 0;              // 12: 20-step DAC blocks of an analog sweep
    qint32 totalPressureAvailable = 0;   // 13
    qint16 emissionLow = 0;              // 14
    qint16 emissionHigh = 0;             // 15
    qint32 calibrationAllowed = 0;       // 16
    qint32 degasAllowed = 0;             // 17
    qint16 defaultRecipe = 0;            // 18: a slot of 60..99
    qint16 minIonizationVoltage = 0;     // 19 (extension)
    qint16 maxIonizationVoltage = 0;     // 20 (extension); equal to 19 = fixed voltage
    quint8 replyFamily = 0;              // 21 (extension): 0, 1 or 2

    QByteArray nameText() const;
    // Number k (1..21) of the settings line as held after loading (6 and 8
    // already scaled for kind 2); 0 outside that range.
    qint32 number(int k) const;
    // Sets number k (1..21) in the type of its field; other k do nothing.
    void setNumber(int k, qint32 value);
    // "PDW" 1, "MDW" 2, "KDW" 3, "TDW2-201F" 4, other "TDW" 5, else 0.
    qint32 familyCode() const;
};

struct SensorTypeTable
{
    qint32 count = 0;
    std::array<SensorTypeRecord, kSensorTypeRows> rows{};

    // Row `index` when it is one of the table's rows, else nullptr.
    const SensorTypeRecord* row(int index) const;
};

// One "Type%02d" value; false when it has no name.
bool parseSensorTypeLine(QByteArrayView line, SensorTypeRecord& record);

SensorTypeTable readSensorTypeTable(const PrivateProfileFile& ini);

} // namespace ztx
