#include "platform/gui/beep.h"

#include <QApplication>

namespace ztx {

namespace {
BeepFn& current()
{
    static BeepFn fn;
    return fn;
}
} // namespace

void Beep(int hertz, int milliseconds)
{
    if (current())
        current()(hertz, milliseconds);
    else
        QApplication::beep();
}

BeepOverride::BeepOverride(BeepFn fn) : previous_(std::move(current())) { current() = std::move(fn); }

BeepOverride::~BeepOverride() { current() = std::move(previous_); }

} // namespace ztx
