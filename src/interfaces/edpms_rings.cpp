#include "interfaces/edpms_rings.h"

#include <algorithm>
#include <cstring>

namespace ztx {

EdpmsStore::EdpmsStore()
    : millis_(new qint32[size_t(kSensors) * kRecords]()),
      slots_(new char[size_t(kSensors) * kSlots * kSlotBytes]()),
      lengths_(new quint8[size_t(kSensors) * kSlots]()),
      headers_(new char[size_t(kSensors) * kHeaderBytes]())
{
}

void EdpmsStore::storeMillis(int sensor, qint64 record, int millis)
{
    if (!validSensor(sensor) || record < 0 || record >= kRecords)
        return;
    millis_[size_t(sensor - 1) * kRecords + size_t(record)] = std::clamp(millis, 0, 999);
}

int EdpmsStore::millis(int sensor, qint64 record) const
{
    if (!validSensor(sensor) || record < 0 || record >= kRecords)
        return 0;
    return millis_[size_t(sensor - 1) * kRecords + size_t(record)];
}

char* EdpmsStore::slot(int sensor, int index) const
{
    return slots_.get() + (size_t(sensor - 1) * kSlots + size_t(index)) * kSlotBytes;
}

void EdpmsStore::clearRing(int sensor)
{
    if (!validSensor(sensor))
        return;
    std::memset(slot(sensor, 0), 0, size_t(kSlots) * kSlotBytes);
    std::memset(lengths_.get() + size_t(sensor - 1) * kSlots, 0, kSlots);
    Ring& r = rings_[size_t(sensor)];
    r.read = r.write = r.counter = 0;
}

int EdpmsStore::waitingLines(int sensor) const
{
    if (!validSensor(sensor))
        return 0;
    const Ring& r = rings_[size_t(sensor)];
    return r.write >= r.read ? r.write - r.read : r.write - r.read + kSlots;
}

int EdpmsStore::nextLineNumber(int sensor, int sampleCount)
{
    if (!validSensor(sensor))
        return 1;
    Ring& r = rings_[size_t(sensor)];
    if (sampleCount != r.rememberedCount) {
        r.counter = 0;
        r.rememberedCount = sampleCount;
    }
    if (++r.counter > sampleCount)
        r.counter = 1;
    return r.counter;
}

void EdpmsStore::appendLine(int sensor, QByteArrayView line, int sampleCount)
{
    if (!validSensor(sensor))
        return;
    Ring& r = rings_[size_t(sensor)];
    char* s = slot(sensor, r.write);
    qsizetype n = std::min<qsizetype>(line.size(), kSlotBytes);
    std::memcpy(s, line.data(), size_t(n));
    if (n == kSlotBytes && line.size() > kSlotBytes && line.back() == '\r')
        s[kSlotBytes - 1] = '\r';
    lengths_[size_t(sensor - 1) * kSlots + size_t(r.write)] = quint8(n);
    r.write = (r.write + 1) % kSlots;
    // A full ring drops its oldest batch; at least one line, so that a full
    // ring never reads as an empty one.
    if (r.write == r.read)
        r.read = (r.read + std::max(1, sampleCount)) % kSlots;
}

QByteArrayView EdpmsStore::lineAt(int sensor, int offset) const
{
    if (!validSensor(sensor))
        return {};
    const int index = (rings_[size_t(sensor)].read + offset) % kSlots;
    return QByteArrayView(slot(sensor, index), lengths_[size_t(sensor - 1) * kSlots + size_t(index)]);
}

void EdpmsStore::advanceRead(int sensor, int lines)
{
    if (!validSensor(sensor) || lines <= 0)
        return;
    Ring& r = rings_[size_t(sensor)];
    r.read = (r.read + lines) % kSlots;
}

void EdpmsStore::setHeader(int sensor, QByteArrayView header)
{
    if (!validSensor(sensor))
        return;
    const qsizetype n = std::min<qsizetype>(header.size(), kHeaderBytes);
    char* h = headers_.get() + size_t(sensor - 1) * kHeaderBytes;
    std::memset(h, 0, kHeaderBytes);
    std::memcpy(h, header.data(), size_t(n));
    headerLengths_[size_t(sensor)] = int(n);
}

QByteArrayView EdpmsStore::header(int sensor) const
{
    if (!validSensor(sensor))
        return {};
    return QByteArrayView(headers_.get() + size_t(sensor - 1) * kHeaderBytes, headerLengths_[size_t(sensor)]);
}

} // namespace ztx
