#include "measure/record_table.h"

#include "measure/measure_codes.h"

#include <algorithm>
#include <new>

namespace ztx {

namespace {

// The table grows by a sixteenth at a time: a long run then holds little
// spare room, and the rare moves of the growth cost far less than the run's
// records (a few dozen of 300,000 frames wait for one).
bool roomForOneMore(std::vector<CZTXData>& table)
{
    if (table.size() < table.capacity())
        return true;
    const size_t cap = table.capacity();
    size_t wanted = std::max<size_t>(1024, cap + cap / 16);
    wanted = std::min<size_t>(wanted, size_t(kRecordSlots));
    if (wanted <= table.size())
        return false;
    try {
        table.reserve(wanted);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

} // namespace

bool allocRecordSlot(std::vector<CZTXData>& table, qint64 index, int valueCount, bool scanRecord)
{
    if (index < 0 || index >= kRecordSlots || valueCount < 0 || valueCount > kMaxRecordValues)
        return false;
    if (index > qint64(table.size()))
        return false;
    if (index == qint64(table.size())) {
        if (!roomForOneMore(table))
            return false;
        table.emplace_back();
    }
    CZTXData& record = table[size_t(index)];
    // allocate() replaces the values an earlier record left in the slot.
    if (!record.allocate(valueCount, scanRecord)) {
        record = CZTXData{};
        return false;
    }
    return true;
}

void releaseRecordSlots(std::vector<CZTXData>& table)
{
    std::vector<CZTXData>().swap(table);
}

qint64 recordTableBytes(const std::vector<CZTXData>& table)
{
    qint64 bytes = qint64(table.capacity()) * qint64(sizeof(CZTXData));
    for (const CZTXData& r : table)
        bytes += qint64(r.values.heapCapacity() + r.calcValues.heapCapacity()) * qint64(sizeof(float));
    return bytes;
}

} // namespace ztx
