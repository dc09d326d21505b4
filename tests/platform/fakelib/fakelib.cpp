// A stand-in for the run-time libraries of the links: a few C entry points
// that record how they were called, so the loader's tests can check the calls
// reached the library.
#include <cstring>

namespace {
int callCount = 0;
char lastText[64] = {};
} // namespace

extern "C" {

int ztx_fake_add(int a, int b)
{
    ++callCount;
    return a + b;
}

void ztx_fake_record(const char* text)
{
    ++callCount;
    std::strncpy(lastText, text ? text : "", sizeof lastText - 1);
}

const char* ztx_fake_last_text()
{
    return lastText;
}

int ztx_fake_call_count()
{
    return callCount;
}
}
