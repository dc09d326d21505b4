#include "interfaces/address_settings.h"

namespace ztx {

AddressTables addressTablesOf(const ProgramSettings& s)
{
    AddressTables t;
    for (int n = 1; n <= 32; ++n) {
        const SensorAddress& a = s.Address[size_t(n)];
        t.fixed[size_t(n - 1)] = a.fixedAddress;
        t.variable[size_t(n - 1)] = a.variableAddress;
        t.type[size_t(n - 1)] = a.addressType;
    }
    return t;
}

void applyAddressTables(ProgramSettings& s, const AddressTables& t)
{
    for (int n = 1; n <= 32; ++n) {
        SensorAddress& a = s.Address[size_t(n)];
        a.fixedAddress = t.fixed[size_t(n - 1)];
        a.variableAddress = t.variable[size_t(n - 1)];
        a.addressType = t.type[size_t(n - 1)];
        if (a.addressType == 0)
            a.activeAddress = a.fixedAddress;
        else if (a.addressType == 1)
            a.activeAddress = a.variableAddress;
    }
}

std::vector<int> presentComPorts(const std::function<QString(int)>& deviceOf,
                                 const std::function<bool(int, const QString&)>& present)
{
    std::vector<int> ports;
    for (int n = 1; n <= 255; ++n)
        if (present(n, deviceOf(n)))
            ports.push_back(n);
    return ports;
}

std::optional<int> sensorWithActiveAddress(const ProgramSettings& s, int sensor, quint32 address)
{
    for (int n = 1; n <= 32; ++n)
        if (n != sensor && s.Address[size_t(n)].activeAddress == address)
            return n;
    return std::nullopt;
}

std::array<int, 4> addressOctets(quint32 a)
{
    return {int(a >> 24), int((a >> 16) & 0xff), int((a >> 8) & 0xff), int(a & 0xff)};
}

QString duplicateAddressMessage(quint32 address)
{
    return QStringLiteral("Duplicate IP address(%1).\nPlease set IP address again.")
        .arg(QString::fromLatin1(addressText(address)));
}

QString comPortRefusedMessage(int port)
{
    return QStringLiteral("The COM%1 port cannot be used.").arg(port);
}

} // namespace ztx
