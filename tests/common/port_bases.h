// Port bases for a run that talks to the simulator on loopback: the
// workstation listens on local + n, sensor n on remote + n, n = 1..32.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace porttest {

inline bool portFree(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Local and remote bases no other test process is using right now: the
// process id picks the first candidate, so parallel tests start apart.
inline std::pair<int, int> pickPortBases()
{
    constexpr int kStride = 70;
    constexpr int kCandidates = (60000 - 20000) / kStride;
    for (int attempt = 0; attempt < kCandidates; ++attempt) {
        const int local = 20000 + ((static_cast<int>(::getpid()) * 13 + attempt * 7) % kCandidates) * kStride;
        const int remote = local + 34;
        bool free = true;
        for (int n = 1; n <= 32 && free; ++n)
            free = portFree(local + n) && portFree(remote + n);
        if (free)
            return {local, remote};
    }
    return {20000, 20034};
}

} // namespace porttest
