#include "view/degas_panel.h"

#include "platform/number_text.h"

namespace ztx {

namespace {
// The current reads the ramp this long after the start and before the end.
constexpr qint64 kSettleSeconds = 30;
} // namespace

QString degasRemainingText(qint64 seconds)
{
    // A clock set back or a run-out past its schedule gives a negative
    // remainder; the panel shows nothing left instead of a negative time.
    const qint64 s = seconds < 0 ? 0 : seconds;
    return QString::fromLatin1(formatText("%I64d:%02d:%02d", s / 3600, int(s / 60 % 60), int(s % 60)));
}

DegasPanelTexts degasPanelTexts(const DegasPanelInput& in)
{
    DegasPanelTexts t;
    t.clock = in.now.FormatText("%m / %d - %H:%M:%S");
    qint64 elapsed = 0;
    const QString idleCurrent = QString::fromLatin1(formatText("  0.0mA  Power  %3d%%   ", in.power));
    if (in.runStart != 0) {
        elapsed = in.now.GetTime() - in.runStart;
        if (elapsed > kSettleSeconds && elapsed < in.duration - kSettleSeconds)
            t.current = QString::fromLatin1(
                formatText(" %4.1fmA  Power  %3d%%   ", double(in.emissionCurrent), in.power));
        else
            t.current = idleCurrent;
        t.end = CTime(in.runStart + in.duration).FormatText("%m / %d - %H:%M:%S ");
        t.elapsed = QString::fromLatin1(formatText("%02d:%02d:%02d", int(elapsed / 3600), int(elapsed / 60 % 60),
                                                   int(elapsed % 60)));
    } else {
        t.end = (in.now + in.duration).FormatText("%m / %d - %H:%M:%S ");
        t.elapsed = QStringLiteral("00:00:00");
        t.current = idleCurrent;
    }
    t.remaining = degasRemainingText(in.duration - elapsed);
    return t;
}

} // namespace ztx
