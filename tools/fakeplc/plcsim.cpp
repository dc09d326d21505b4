// ztx-plcsim: the words of the fake PLC's shared area by hand, while the
// program runs with ZTX_FAKE_PLC_SHM set to the same name.
//   ztx-plcsim peek ADDRESS [COUNT]
//   ztx-plcsim poke ADDRESS VALUE
//   ztx-plcsim watch ADDRESS [COUNT]     (prints the words when they change)
#include "fake_plc_api.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: ztx-plcsim peek|poke|watch ADDRESS [COUNT|VALUE]\n"
                         "       the shared area is named by ZTX_FAKE_PLC_SHM\n");
    return 2;
}

FakePlcArea* openArea()
{
    const char* name = std::getenv("ZTX_FAKE_PLC_SHM");
    if (!name || !*name) {
        std::fprintf(stderr, "ztx-plcsim: ZTX_FAKE_PLC_SHM is not set\n");
        return nullptr;
    }
    const int fd = shm_open(name, O_CREAT | O_RDWR, 0600);
    if (fd < 0 || ftruncate(fd, sizeof(FakePlcArea)) != 0) {
        std::perror("ztx-plcsim");
        return nullptr;
    }
    void* p = mmap(nullptr, sizeof(FakePlcArea), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<FakePlcArea*>(p);
}

void print(const FakePlcArea& a, long first, long count)
{
    for (long i = 0; i < count && first + i < 65536; ++i)
        std::printf("D%ld = %u (0x%04x)\n", first + i, unsigned(a.words[first + i]), unsigned(a.words[first + i]));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const long address = std::strtol(argv[2], nullptr, 0);
    if (address < 0 || address > 65535)
        return usage();
    FakePlcArea* area = openArea();
    if (!area)
        return 1;
    const long arg = argc > 3 ? std::strtol(argv[3], nullptr, 0) : 1;
    if (std::strcmp(argv[1], "peek") == 0) {
        print(*area, address, arg);
    } else if (std::strcmp(argv[1], "poke") == 0) {
        if (argc < 4)
            return usage();
        area->words[address] = static_cast<unsigned short>(arg);
        print(*area, address, 1);
    } else if (std::strcmp(argv[1], "watch") == 0) {
        std::vector<unsigned short> last(size_t(arg), 0);
        for (bool first = true;; first = false) {
            for (long i = 0; i < arg && address + i < 65536; ++i)
                if (first || area->words[address + i] != last[size_t(i)]) {
                    last[size_t(i)] = area->words[address + i];
                    print(*area, address + i, 1);
                }
            usleep(100000);
        }
    } else {
        return usage();
    }
    return 0;
}
