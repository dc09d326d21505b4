#include "calibration/he_conditions.h"

#include "measure/he_history.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/private_profile.h"

namespace ztx {

void addHeCalibResult(CPendrixZTXDoc& doc, int result, const CTime& now)
{
    doc.AddHeCalibHistory(result, now);
}

QString heCurrentText(float current)
{
    return QString::fromLatin1(formatE("%.2e", double(current))) + QStringLiteral(" A");
}

bool writeHeConditions(const QString& file, int sensor, int flag, const std::array<qint32, 6>& hours)
{
    const QByteArray section = "Sensor" + QByteArray::number(sensor);
    if (!WritePrivateProfileString(section, "SemAdjFlag", QByteArray::number(flag), file))
        return false;
    for (int k = 0; k < 6; ++k)
        if (!WritePrivateProfileString(section, "SemAdjTime" + QByteArray::number(k + 1),
                                       QByteArray::number(hours[size_t(k)]), file))
            return false;
    return true;
}

} // namespace ztx
