// The client's fixed storage: the millisecond of every trend record's data
// request, one ring of data lines and one result header per sensor 1..32.
// All of it is allocated once with the client; nothing is allocated per line
// or per batch.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <memory>

namespace ztx {

class EdpmsStore
{
public:
    static constexpr int kSensors = 32;
    static constexpr int kRecords = 300000;   // records per sensor with a millisecond
    static constexpr int kSlots = 500;        // lines per ring
    static constexpr int kSlotBytes = 250;    // characters per line, CR included
    static constexpr int kHeaderBytes = 299;

    EdpmsStore();
    EdpmsStore(const EdpmsStore&) = delete;
    EdpmsStore& operator=(const EdpmsStore&) = delete;

    // `EdpmsRecordMillis`: an index past the table stores nothing and reads 0.
    void storeMillis(int sensor, qint64 record, int millis);
    int millis(int sensor, qint64 record) const;

    // A data line of sensor s: rings hold lines between the read and the
    // write index (cyclically).
    struct Ring
    {
        int read = 0;
        int write = 0;
        int counter = 0;          // the number of the last line made
        int rememberedCount = 0;  // `SampleCnt` when the last line was made
    };
    const Ring& ring(int sensor) const { return rings_[size_t(sensor)]; }
    // Empties the ring (all slots, indices and the line counter).
    void clearRing(int sensor);
    int waitingLines(int sensor) const;
    // The number of the next line: restarts at 1 when `sampleCount` changed
    // since the last line and after `sampleCount`.
    int nextLineNumber(int sensor, int sampleCount);
    // Writes the line at the write index and moves it on; a full ring drops
    // its oldest `sampleCount` lines. A line longer than a slot is cut there,
    // keeping its CR.
    void appendLine(int sensor, QByteArrayView line, int sampleCount);
    // The line `offset` places after the read index.
    QByteArrayView lineAt(int sensor, int offset) const;
    void advanceRead(int sensor, int lines);

    void setHeader(int sensor, QByteArrayView header);
    QByteArrayView header(int sensor) const;

    static bool validSensor(int sensor) { return sensor >= 1 && sensor <= kSensors; }

private:
    char* slot(int sensor, int index) const;

    std::unique_ptr<qint32[]> millis_;
    std::unique_ptr<char[]> slots_;
    std::unique_ptr<quint8[]> lengths_;
    std::array<Ring, kSensors + 1> rings_{};
    std::unique_ptr<char[]> headers_;
    std::array<int, kSensors + 1> headerLengths_{};
};

} // namespace ztx
