// The one way a fuzz target says a property does not hold: it stops the run,
// so libFuzzer keeps the input that showed it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool ok, const char* what = nullptr)
{
    if (ok)
        return;
    if (what)
        std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
