// Any byte stream from a host through the link's line assembly, checksum and
// replies, against a table filled from the input itself. Every reply must be
// one of the link's forms with a good checksum, and the held text must stay
// within its bound.
#include "interfaces/host_checksum.h"
#include "interfaces/host_line_assembly.h"
#include "interfaces/host_replies.h"
#include "interfaces/remote_sensor_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <array>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // The first bytes fill the table; the rest is what the host sends.
    ztx::RemoteSensorTable table;
    size_t at = 0;
    const auto take = [&](size_t n) {
        const uint8_t* p = bytes + at;
        at += n;
        return p;
    };
    const bool twenty = size > 0 && (bytes[0] & 1);
    if (size >= 1)
        take(1);
    while (size - at >= 6 && bytes[at] != '\n') {
        const uint8_t* p = take(6);
        const int n = p[0] % 34;
        table.SetSensorState(n, p[1] % 4);
        table.SetSensorUnit(n, p[2] % 7 - 1);
        std::array<int, 20> masses{};
        std::vector<float> values(20);
        std::vector<int> flags(20);
        for (int k = 0; k < 20; ++k) {
            masses[size_t(k)] = (p[3] + k * p[4]) % 402 - 1;
            float v = 0;
            std::memcpy(&v, p + 2, sizeof(float));
            values[size_t(k)] = v * float(k + 1);
            flags[size_t(k)] = (p[5] >> (k % 4)) & 15;
        }
        table.SetSensorMasses(n, masses);
        table.SetSensorValues(n, values);
        table.SetSensorFlags(n, flags);
        if (p[5] == 0xEE)
            table.ResetSensor(p[4] % 34);
    }

    ztx::HostLineAssembler lines;
    // Reads of varying size, one line answered per read as the link does.
    size_t chunk = 1;
    while (at < size) {
        const size_t n = std::min(size - at, chunk);
        lines.append(QByteArrayView(reinterpret_cast<const char*>(take(n)), qsizetype(n)));
        chunk = chunk * 3 % 97 + 1;
        if (lines.heldBytes() > ztx::HostLineAssembler::kHeldBytes)
            std::abort();
        if (auto line = lines.takeLine()) {
            const QByteArray reply =
                line->cut ? ztx::HostErrorReply() : ztx::OnHostRequest(line->text, table, twenty);
            if (reply.size() < 4 || reply.size() > 5 + 20 * 19 + 2 || !ztx::VerifyChecksum(reply))
                std::abort();
            if (!reply.startsWith("er") && !reply.startsWith("da"))
                std::abort();
        }
    }
    return 0;
}
