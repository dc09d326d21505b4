// The program's settings file PendrixZTX.INI: the option flags and settings
// read once at start-up, the forcing rules that make the options agree, and
// the few sections the program writes back at exit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ztx {

class PrivateProfileFile;

inline constexpr int kSensors = 32;
inline constexpr int kSensorSlots = kSensors + 1; // per-sensor arrays are indexed 1..32

// A message the start-up shows once the windows exist (text, caption, icon).
struct StartupNotice
{
    QString text;
    QString caption;
    enum Icon
    {
        Information,
        Exclamation,
        Stop
    } icon = Exclamation;
};

// [IPADDRESS] of one sensor; addresses are IPv4 in host byte order.
struct SensorAddress
{
    quint32 fixedAddress = 0;
    quint32 variableAddress = 0;
    qint32 addressType = 0;    // 0 fixed, 1 variable
    quint32 activeAddress = 0; // the one the type selects
};

struct ProgramSettings
{
    // [UNIT]
    qint32 PressureUnit = 0; // 0 Pa, 1 Torr, 2 mbar

    // [TIMEOUT]
    qint32 ReplyTimeOut = 50; // ms one try waits for a reply
    qint32 RetryCount = 100;  // tries of one exchange

    // [IPADDRESS]
    std::array<SensorAddress, kSensorSlots> Address{};
    qint32 RemotePortBase = 60000;
    qint32 LocalPortBase = 50000;

    // [QMASSLOG]
    qint32 QLogFlag = 1;
    qint64 QLogDirSize = 4000000;
    // [ALMLOG]
    qint32 ALogFlag = 1;
    qint64 ALogDirSize = 12000000;
    // [DIOL]
    qint32 DLogFlag = 1;
    qint64 DLogDirSize = 12000000;

    // [PLC]
    qint32 PlcFlag = 0;
    qint32 ClusterFlag = 0;
    qint32 ZomelFlag = 0;
    qint32 ScanModePLCEnableFlag = 0;
    qint32 ScanModePLC_ChannelMax = 300;
    qint32 ScanModeAlarmPLCEnableFlag = 0;
    qint32 OutputWordSizeOfSensor = 70;
    qint32 NumberOfCalcToHost = 100;
    qint32 CommunicationType = 0;
    qint32 MultiAlarmFlag = 0;
    qint32 Ver34TogetherFlag = 0;
    qint32 MassValueOnlyOutPutMode = 0;
    qint32 WaitTime = 5;
    qint32 MakeResultFolder_AtRemote_Lot_f = 1;
    qint32 MakeResultFolder_AtRemote_Glass_f = 1;
    qint32 MakeResultFolder_AtRemote_Hour_f = 1;
    qint64 PLogDirSize = 12000000;

    // [CCLINK_IE]
    qint32 CCLinkFlg = 0;
    qint32 AutoStartFlag = 0;
    QByteArray ExeFileName = "CCLinkIE_Ctrl.exe"; // at most 31 bytes
    quint8 StartUpStart = 0;

    // [FABISEQ]
    qint32 FabiseqFlag = 0;
    qint32 VirtualFlag = 1;
    // [OPC_Server]
    qint32 OPC_Server_Flg = 0;
    // [WPK]
    qint32 WPK_Flg = 0;
    // [AutoMeasure]
    qint32 AutoMesFlag = 0;
    // [BackgroundMeasure]
    qint32 BackgroundMassNo = 0;
    // [Inspection]
    qint32 InspectionFlag = 0;
    // [Linearity]
    qint32 LinearityFlag = 0;
    // [ALARM_FUNCTION]
    qint32 GasAlarmDisable = 0;
    qint32 CalcAlarmDisable = 0;
    // [AUTO_CSV_SAVE]
    qint32 Auto_CSV_Save_Flag = 0; // only 1 is on
    QByteArray Auto_CSV_Save_Path = "C:\\Tarnova\\TarnovaRGA";
    // [ANALOG_RECIPE_SETTING]
    qint32 AnalogRecipe_ScanMax = 2500; // 0 = no limit
    // [HeProof]
    qint32 HeProofFlag = 0;
    // [REMOTECOM]
    qint32 HostCOMFlag = 0;
    qint32 HostMode = 0; // "MODE": 0 or 1
    qint32 HostPort = 2; // "PORT": the COM number
    qint32 HostBaudRate = 0;
    qint32 HLogFlag = 1;
    qint64 HLogDirSize = 4000000;
    // [EDPMS]
    qint32 EdpmsFlag = 0;
    // [IGType]
    qint32 IGType = 1;
    // [AnalogOut] / [AnalogOut2]
    qint32 AnaOutFlag = 0;
    qint32 AnaOut2Flag = 0;
    // [AUTO_MASS_CALIBRATION]
    qint32 AutoMassCalibrationDisable = 0;
};

// The default address of a sensor: 192.168.1.(10 + n).
quint32 defaultSensorAddress(int sensor);
QByteArray addressText(quint32 address); // "%d.%d.%d.%d"
// A dotted address; false (and `address` untouched) when the text is not one.
bool parseAddressText(QByteArrayView text, quint32& address);

// Reads every key with its default and applies the forcing rules in order:
//  1. MultiAlarmFlag is read only while PlcFlag is set;
//  2. FabiseqFlag clears PlcFlag and sets AutoMesFlag (MultiAlarmFlag stays);
//  3. CCLinkFlg with AutoStartFlag sets AutoMesFlag;
//  4. OPC_Server_Flg 1 sets CCLinkFlg, AutoStartFlag and AutoMesFlag;
//  5. PlcFlag or CCLinkFlg makes the unit Pa;
//  6. EdpmsFlag 1 clears HostCOMFlag, sets AutoMesFlag and makes IGType
//     default to 2; FabiseqFlag clears HostCOMFlag.
// Values out of range take their defaults; the "Size error" boxes the
// start-up owes the operator are appended to `notices`.
ProgramSettings readProgramSettings(const PrivateProfileFile& ini, std::vector<StartupNotice>* notices = nullptr);

// A folder setting this system can use: an absolute path without
// backslashes. A drive letter, backslashes or a relative path (the settings
// of a Windows installation) would put every file into the working folder.
bool isFolderSettingOfThisSystem(const QString& value);
// What the operator is told once at start-up about a refused folder setting
// (`key` as "[Section] Key"), and the folder used instead.
StartupNotice refusedFolderNotice(const QString& key, const QString& value, const QString& used);
// The CSV prefix of a program folder when the settings name none that this
// system can use: "Tarnova/TarnovaRGA" in the program folder.
QString defaultCsvSavePath();

// The version-2 analog board came up: it owns the automatic measurement.
void applyAnalogOut2Enabled(ProgramSettings& settings);

// The sections written back at exit: [IPADDRESS] always; [QMASSLOG]; and
// [REMOTECOM] "PORT", "HLogFlag", "HLogDirSize" while HostCOMFlag is set.
void writeProgramSettingsAtExit(const ProgramSettings& settings, PrivateProfileFile& ini);

// PendrixZTX.INI in the program folder.
QString programSettingsPath();

} // namespace ztx
