// The sensor address tables as the address dialogs edit them, the COM ports
// the host port combo lists, and the checks of a new variable address.
#pragma once

#include "settings/program_settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ztx {

// The three tables of the 32 sensors (index 0 is sensor 1).
struct AddressTables
{
    std::array<quint32, 32> fixed{};
    std::array<quint32, 32> variable{};
    std::array<qint32, 32> type{};
};
AddressTables addressTablesOf(const ProgramSettings& settings);
// Copies the tables back; each active address follows its type (0 the
// fixed, 1 the variable one, any other type leaves it).
void applyAddressTables(ProgramSettings& settings, const AddressTables& tables);

// The numbers n of 1..255 whose device `deviceOf(n)` is present, ascending.
std::vector<int> presentComPorts(const std::function<QString(int)>& deviceOf,
                                 const std::function<bool(int, const QString&)>& present);

// The sensor other than `sensor` whose active address is `address`, if any.
std::optional<int> sensorWithActiveAddress(const ProgramSettings& settings, int sensor, quint32 address);
// "Duplicate IP address(%d.%d.%d.%d).\nPlease set IP address again."
QString duplicateAddressMessage(quint32 address);
inline constexpr const char* kDuplicateAddressCaption = "Setting error";

// "The COM%d port cannot be used."
QString comPortRefusedMessage(int port);
inline constexpr const char* kComPortCaption = "COM port select";

// The octets of an address, the first in the top byte.
std::array<int, 4> addressOctets(quint32 address);

} // namespace ztx
