// "COMn" on this workstation: the device of the host link's port number n.
// The environment variable ZTX_COMn names it when set, else the key "COM<n>"
// of section [COMPORTS] in PendrixZTX.INI, else /dev/ttyS<n-1>. Messages
// keep the name "COM%d".
#pragma once

#include <QString>

namespace ztx {

// "COM2"
QString hostPortName(int n);
// The device path of COMn; `settingsFile` is PendrixZTX.INI when empty.
QString hostPortDevice(int n, const QString& settingsFile = {});

} // namespace ztx
