#include "interfaces/log_settings.h"

#include "platform/number_text.h"

#include <cmath>

namespace ztx {

LogSpaceRange logSpaceRange(const DiskSpace& space)
{
    LogSpaceRange r;
    if (space.code != 0) {
        r.rangeText = QStringLiteral("( Range of setting : 0.001 - ??? MB )");
        return r;
    }
    if (space.freeBytes <= 2000) {
        r.state = LogSpaceRange::TooLittle;
        return r;
    }
    const QByteArray mb = FormatBytesAsMB(space.freeBytes);
    r.state = LogSpaceRange::Usable;
    r.rangeText = QStringLiteral("( Range of setting : 0.001 - %1 MB )").arg(QString::fromLatin1(mb));
    r.lower = 0.001;
    r.upper = mb.toDouble();
    return r;
}

double logSizeNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

LogSizeVerdict checkLogSize(const QString& typed, double shownAtOpening, bool diskCheckFailed, double lower,
                            double upper)
{
    const double v = logSizeNumber(typed);
    if (v == shownAtOpening)
        return LogSizeVerdict::Unchanged;
    // Beyond this a size times 1,000,000 no longer fits a byte count.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e12)
        return LogSizeVerdict::Refused;
    if (diskCheckFailed)
        return LogSizeVerdict::Ask;
    return v < lower || v > upper ? LogSizeVerdict::Refused : LogSizeVerdict::Accepted;
}

QString openingSizeText(double shownAtOpening)
{
    return QString::fromLatin1(formatText("%.03f", shownAtOpening));
}

} // namespace ztx
