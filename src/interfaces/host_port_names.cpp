#include "interfaces/host_port_names.h"

#include "platform/codepage.h"
#include "platform/private_profile.h"
#include "settings/program_settings.h"

namespace ztx {

QString hostPortName(int n) { return QStringLiteral("COM%1").arg(n); }

QString hostPortDevice(int n, const QString& settingsFile)
{
    const QByteArray variable = "ZTX_COM" + QByteArray::number(n);
    if (qEnvironmentVariableIsSet(variable.constData())) {
        const QString device = qEnvironmentVariable(variable.constData());
        if (!device.isEmpty())
            return device;
    }
    const QString ini = settingsFile.isEmpty() ? programSettingsPath() : settingsFile;
    const QByteArray key = "COM" + QByteArray::number(n);
    const QByteArray configured = GetPrivateProfileString("COMPORTS", key, "", 260, ini).trimmed();
    if (!configured.isEmpty())
        return fromCp932(configured);
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

} // namespace ztx
