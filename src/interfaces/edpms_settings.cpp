#include "interfaces/edpms_settings.h"

#include "platform/durable_file.h"
#include "platform/private_profile.h"

#include <algorithm>

namespace ztx {

namespace {

constexpr const char* kSection = "EDPMS";

// Leading blanks, then the decimal digits; anything else ends the number.
quint64 leadingDigits(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    quint64 v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const quint64 next = v * 10 + quint64(text[i] - '0');
        if (next / 10 != v)
            return std::numeric_limits<quint64>::max();
        v = next;
    }
    return v;
}

} // namespace

int heldSampleCount(qint64 value)
{
    return int(std::clamp<qint64>(value, 1, 99));
}

int heldSampleCount(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    qint64 v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v < 1000; ++i)
        v = v * 10 + (t[i] - '0');
    return heldSampleCount(negative ? -v : v);
}

EdpmsSettings readEdpmsSettings(const PrivateProfileFile& ini)
{
    EdpmsSettings s;
    s.SvrIpAddress = ini.getString(kSection, "SvrIpAddress", s.SvrIpAddress, 16);
    s.SvrPortNo = quint16(ini.getInt(kSection, "SvrPortNo", 60001) & 0xFFFF);
    s.ConnectInterval = std::clamp(ini.getInt(kSection, "ConnectInterval", 10000), 10000, 60000);
    s.ResultRetryCntLmt = std::clamp(ini.getInt(kSection, "ResultRetryCntLmt", 3), 0, 4);
    s.ResultTimeout = std::clamp(ini.getInt(kSection, "ResultTimeout", 3000), 1000, 10000);
    for (int n = 1; n <= kEdpmsUnits; ++n)
        s.SampleCnt[size_t(n)] =
            heldSampleCount(ini.getInt(kSection, QByteArray("SampleCnt") + QByteArray::number(n), 10));
    s.ELogFlag = ini.getInt(kSection, "ELogFlag", 1);
    s.ELogDirSize = leadingDigits(ini.getString(kSection, "ELogDirSize", "4000000", 14));
    if (s.ELogDirSize < 1000) {
        s.ELogDirSize = 1000;
        s.dirSizeRaised = true;
    }
    return s;
}

void putEdpmsSettingsAtExit(const EdpmsSettings& settings, PrivateProfileFile& ini)
{
    for (int n = 1; n <= kEdpmsUnits; ++n)
        ini.setString(kSection, QByteArray("SampleCnt") + QByteArray::number(n),
                      QByteArray::number(settings.SampleCnt[size_t(n)]));
    ini.setString(kSection, "ELogFlag", QByteArray::number(settings.ELogFlag));
    ini.setString(kSection, "ELogDirSize", QByteArray::number(settings.ELogDirSize));
}

bool writeEdpmsSettingsAtExit(const EdpmsSettings& settings, const QString& path, QString* error)
{
    PrivateProfileFile ini = PrivateProfileFile::load(path);
    putEdpmsSettingsAtExit(settings, ini);
    return writeFileDurably(path, ini.toBytes(), error);
}

} // namespace ztx
