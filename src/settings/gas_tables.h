// The gas names of the mass numbers (GasName.fil) and the gas definitions of
// the gas-peak alarm (Peak_Alarm.INI).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

namespace ztx {

class PrivateProfileFile;

inline constexpr int kGasNameMasses = 401; // mass numbers 0..400
inline constexpr int kGasNameSize = 10;
inline constexpr qsizetype kGasNameFileSize = qsizetype(kGasNameMasses) * kGasNameSize; // 4,010

// `GasNameTable`: a 10-byte field per mass number, held with a terminator so
// that a name of all ten characters is still a zero-terminated text. The
// fields are kept byte for byte as read, so the file round-trips exactly.
struct GasNameTable
{
    std::array<std::array<char, kGasNameSize + 1>, kGasNameMasses> names{};

    // The name of mass m up to its terminator, trailing blanks removed, as the
    // alarm log and the legends show it; empty outside 0..400.
    QByteArray name(int mass) const;
    // The name as stored (up to its terminator, blanks kept).
    QByteArray rawName(int mass) const;
    // Stores at most 10 bytes and clears the rest of the field.
    void setName(int mass, QByteArrayView text);

    // Every name "%-6d" of its mass number, the list's "Initialization".
    void setDefaultNames();
    // The 4,010 bytes of GasName.fil.
    QByteArray fileBytes() const;
    // Reads the file's bytes; a short file (or none) gives the default names.
    // Returns false when the defaults were used.
    bool loadBytes(QByteArrayView bytes);
};

// GasName.fil in the program folder.
QString gasNameFilePath();
bool loadGasNameFile(GasNameTable& table, const QString& path);
// `SaveGasNameFile`: creates or replaces the file. Returns false (with the
// reason in `error`) when it could not be written.
bool saveGasNameFile(const GasNameTable& table, const QString& path, QString* error = nullptr);

inline constexpr int kGasDefinitions = 32;
inline constexpr int kGasComponents = 5;
inline constexpr int kGasDefinitionNameSize = 16;

struct GasComponent
{
    qint32 mass = 0;    // 0 = not used, else 1..300
    double percent = 0; // relative to the main peak, 0 < percent <= 100
};

struct GasDefinition
{
    QByteArray name; // at most 16 bytes; empty = not defined
    std::array<GasComponent, kGasComponents> components{};
    bool defined() const { return !name.isEmpty(); }
};

// `GasDefinitionTable`.
struct GasDefinitionTable
{
    std::array<GasDefinition, kGasDefinitions> gases{}; // gas n at index n - 1
    double noiseRate = 100;                             // NOIZE_RATE
    double peakJudgeRate = 50;                          // PEAK_JUDGE_RATE, percent
};

// Peak_Alarm.INI in the program folder.
QString peakAlarmFilePath();
// A missing file or key gives the defaults, without a message.
GasDefinitionTable readGasDefinitions(const PrivateProfileFile& ini);
// Writes the 32 PEAK_ALARM_n sections key by key into the file's other
// contents; [COMMON] is never written. A file that exists but cannot be
// read is not replaced: false, with the file and the reason in `error`.
bool writeGasDefinitions(const GasDefinitionTable& table, const QString& path, QString* error = nullptr);

} // namespace ztx
