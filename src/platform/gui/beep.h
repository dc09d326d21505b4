// `Beep(frequency, duration)`: the sound a refused entry makes. The desktop
// has no tone of a given pitch, so the default is the application's beep;
// tests install a recorder.
#pragma once

#include <functional>

namespace ztx {

using BeepFn = std::function<void(int hertz, int milliseconds)>;

void Beep(int hertz, int milliseconds);
// Installs `fn` for the life of the returned guard's scope (tests).
class BeepOverride
{
public:
    explicit BeepOverride(BeepFn fn);
    ~BeepOverride();
    BeepOverride(const BeepOverride&) = delete;
    BeepOverride& operator=(const BeepOverride&) = delete;

private:
    BeepFn previous_;
};

} // namespace ztx
