// Arbitrary bytes as a sensor's SEMADJ<n>.TXT, the He calibration history a
// connection reads from the program folder: nothing may crash, no entry
// overflows its fields, at most 100 entries are kept, the log window's lines
// are made from them, and what the program writes back reads back with no
// more entries than it holds.
#include "fuzz_check.h"
#include "measure/he_history.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using fuzz::check;

namespace {

bool terminated(const char* field, size_t size)
{
    return std::memchr(field, '\0', size) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ztx::HeCalibHistory history = ztx::parseHeHistoryFile(bytes);
    check(history.count >= 0 && history.count <= ztx::kHeHistoryEntries, "entry count");
    for (int i = 0; i < history.count; ++i) {
        const ztx::HeCalibHistoryEntry& e = history.entry[size_t(i)];
        check(terminated(e.date, sizeof e.date) && terminated(e.time, sizeof e.time)
                  && terminated(e.result, sizeof e.result),
              "fields end inside their arrays");
    }
    const std::vector<QByteArray> lines = ztx::heCalibLogLines(history.count, history.entry);
    check(lines.size() == size_t(history.count == 0 ? 1 : history.count + 1), "one log line per entry");
    const QByteArray written = ztx::heHistoryFileBytes(history);
    const ztx::HeCalibHistory again = ztx::parseHeHistoryFile(written);
    check(again.count <= history.count, "the rewrite adds no entry");
    return 0;
}
