// Arbitrary bytes through the profile reader: read some keys, change one,
// write the file out and read it again. Every key read before the change must
// read the same afterwards, and the changed key must read what was written.
#include "platform/private_profile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

QByteArray loose(QByteArrayView s)
{
    const auto blank = [](char c) { return c == '\x1a' || c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.isEmpty() && blank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && blank(s.back()))
        s.chop(1);
    QByteArray out = s.toByteArray();
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ztx::PrivateProfileFile p = ztx::PrivateProfileFile::fromBytes(bytes);

    // Take the section and key to write from the input itself, so the
    // fuzzer can reach existing sections and keys as well as new ones.
    const QByteArrayView section = bytes.first(std::min<qsizetype>(bytes.size(), 4));
    const QByteArrayView key =
        bytes.sliced(section.size()).first(std::min<qsizetype>(bytes.size() - section.size(), 3));

    struct Probe
    {
        QByteArrayView section;
        QByteArrayView key;
        QByteArray value;
        bool present;
    };
    Probe probes[] = {{"General", "Name", {}, false},
                      {"general", "name", {}, false},
                      {"Numbers", "Plain", {}, false},
                      {"A", "k", {}, false},
                      {section, "x", {}, false}};
    for (Probe& probe : probes) {
        probe.value = p.getString(probe.section, probe.key, "<none>", 64);
        probe.present = p.hasKey(probe.section, probe.key);
        (void)p.getInt(probe.section, probe.key, -1);
        (void)p.keys(probe.section);
    }

    const QByteArray value = "written value";
    const auto result = p.trySetString(section, key, QByteArrayView(value));
    const ztx::PrivateProfileFile again = ztx::PrivateProfileFile::fromBytes(p.toBytes());
    if (result != ztx::PrivateProfileFile::SetResult::Invalid)
        check(again.getString(section, key, "<none>") == value);

    for (const Probe& probe : probes) {
        // Skip the probe the write may have touched (compared more loosely
        // than the engine does, so no touched probe slips through).
        if (loose(probe.section) == loose(section) && loose(probe.key) == loose(key))
            continue;
        check(again.getString(probe.section, probe.key, "<none>", 64) == probe.value);
        check(again.hasKey(probe.section, probe.key) == probe.present);
    }

    // Deleting the key again leaves it missing.
    ztx::PrivateProfileFile deleted = again;
    deleted.setString(section, key, std::nullopt);
    if (result != ztx::PrivateProfileFile::SetResult::Invalid)
        check(!ztx::PrivateProfileFile::fromBytes(deleted.toBytes()).hasKey(section, key));
    return 0;
}
