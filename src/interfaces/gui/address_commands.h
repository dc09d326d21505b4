// The openers of the address and port dialogs: "&Com IP Address..." (32807),
// the hidden PLC base address command 32886 and the sensor window's
// "Optional &IP Address Setting" (32920).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace ztx {

struct AppState;
class SensorCommands;

struct DialogRunner
{
    std::function<int(QDialog&)> runModal; // QDialog::exec unless set
    QWidget* parent = nullptr;
    int run(QDialog& dialog) const;
};

struct ComIpAddressEnv
{
    AppState& app;
    DialogRunner dialogs;
    // The system locations of the serial ports present
    // (QSerialPortInfo::availablePorts unless set).
    std::function<QStringList()> serialPorts;
    // The exclusive test open of a device (TestComDevice unless set).
    std::function<bool(const QString&)> testDevice;
    // The host link's settings file for its COM mapping (PendrixZTX.INI when empty).
    QString settingsFile;
};

// The COM numbers the host port combo lists: every n of 1..255 whose device
// (the host link's mapping) is a serial port present, or a character device
// named by ZTX_COM<n> or [COMPORTS].
std::vector<int> listHostComPorts(const std::function<QStringList()>& serialPorts, const QString& settingsFile = {});

// `OnComIpAddress`: `CDlgComSelect6` with HostCOMFlag, else `CDlgComSelect5`;
// after OK the tables and the active addresses, and (host link not open) the
// tested host port.
void OnComIpAddress(const ComIpAddressEnv& env);

// Command 32886: `CDlgPlcDm` with general.PlcAdr, stored on OK.
void OnPlcDm(AppState& app, const DialogRunner& dialogs);

// `OnOptionalIpAddress` of sensor n: reads its variable address ("IP"),
// opens `CDlgOrigIpAddSet`, and after OK and the duplicate check sends the
// new address; once the sensor acknowledged it, it is the sensor's variable
// address in the table. `commands` gives the sensor's command layer, asked
// again after the dialog (null: the window went while it was open).
void OnOptionalIpAddress(AppState& app, int sensor, const std::function<SensorCommands*()>& commands,
                         const DialogRunner& dialogs);

} // namespace ztx
