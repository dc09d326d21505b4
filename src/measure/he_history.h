// The He sensitivity calibration history a document keeps: up to 100
// results, oldest first.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ztx {

inline constexpr int kHeHistoryEntries = 100;

// `HeCalibHistoryEntry`.
struct HeCalibHistoryEntry
{
    char date[12] = {};       // "%4d/%02d/%02d"
    char time[12] = {};       // "%02d:%02d:%02d"
    float initialCurrent = 0; // A
    float targetCurrent = 0;  // A
    float semVoltage = 0;     // kV
    // Wide enough for the longest result text with its correction note (92).
    char result[96] = {};
};

struct HeCalibHistory
{
    qint32 count = 0;
    std::array<HeCalibHistoryEntry, kHeHistoryEntries> entry{};

    // Appends an entry; a full history drops its oldest one.
    void add(const HeCalibHistoryEntry& e);
};

// Fills the date and time texts of an entry from local date and time fields.
void stampHeEntry(HeCalibHistoryEntry& e, int year, int month, int day, int hour, int minute, int second);
// The lines of the He calibration log window: the header and one line per
// entry, oldest first, or the one line that says there is none.
std::vector<QByteArray> heCalibLogLines(qint32 count, const std::array<HeCalibHistoryEntry, kHeHistoryEntries>& entries);

// `HeCalibResult` 0..3: "Normal end", the two forced ends and "Retrial";
// a pass whose SEM setting was pulled into the sensor's range says so.
QByteArray heCalibResultText(int result, bool corrected = false);

// Copies at most 95 bytes of the result text.
void setHeResult(HeCalibHistoryEntry& e, const QByteArray& text);

// SEMADJ<n>.TXT: the header and one row per entry, oldest first, CR LF.
QByteArray heHistoryFileBytes(const HeCalibHistory& history);
// The entries of such a file (outside input): the header line is skipped;
// the reading ends at an empty line or the end, and stops early, keeping
// what it read, at a malformed line or a line over 255 characters. Of more
// than 100 rows the newest 100 are kept.
HeCalibHistory parseHeHistoryFile(QByteArrayView bytes);

} // namespace ztx
