#include "settings/program_settings.h"

#include "platform/codepage.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "platform/value_text.h"

#include <QList>

namespace ztx {

namespace {

QByteArray sensorKey(const char* prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n);
}

// A folder-size text below 1 KB becomes 1000 with the box the operator is owed.
qint64 folderLimit(const PrivateProfileFile& ini, const char* section, const char* key, const char* def, bool checked,
                   const char* what, std::vector<StartupNotice>* notices)
{
    qint64 size = textToInt64(ini.getString(section, key, def, 64));
    if (checked && size < 1000) {
        if (notices)
            notices->push_back({QStringLiteral("The maximum size of the folder for the %1 is less than 1KByte. "
                                               "The size is changed to 1KByte.")
                                    .arg(QLatin1String(what)),
                                QStringLiteral("Size error"), StartupNotice::Exclamation});
        size = 1000;
    }
    return size;
}

int inRange(int value, int low, int high, int fallback)
{
    return value < low || value > high ? fallback : value;
}

} // namespace

bool isFolderSettingOfThisSystem(const QString& value)
{
    return value.startsWith(QLatin1Char('/')) && !value.contains(QLatin1Char('\\'));
}

StartupNotice refusedFolderNotice(const QString& key, const QString& value, const QString& used)
{
    return {QStringLiteral("%1=%2 is not an absolute folder of this system.\n%3 is used instead.")
                .arg(key, value, used),
            QStringLiteral("Folder setting"), StartupNotice::Exclamation};
}

QString defaultCsvSavePath()
{
    return programFolder() + QStringLiteral("/Tarnova/TarnovaRGA");
}

quint32 defaultSensorAddress(int sensor)
{
    return (192u << 24) | (168u << 16) | (1u << 8) | quint32(10 + sensor);
}

QByteArray addressText(quint32 a)
{
    return QByteArray::number(a >> 24) + '.' + QByteArray::number((a >> 16) & 0xff) + '.'
           + QByteArray::number((a >> 8) & 0xff) + '.' + QByteArray::number(a & 0xff);
}

bool parseAddressText(QByteArrayView text, quint32& address)
{
    const QList<QByteArray> parts = text.toByteArray().trimmed().split('.');
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QByteArray& part : parts) {
        bool ok = false;
        const uint octet = part.toUInt(&ok);
        if (!ok || octet > 255 || part.isEmpty() || part.size() > 3)
            return false;
        value = (value << 8) | octet;
    }
    address = value;
    return true;
}

ProgramSettings readProgramSettings(const PrivateProfileFile& ini, std::vector<StartupNotice>* notices)
{
    ProgramSettings s;

    s.PressureUnit = inRange(ini.getInt("UNIT", "PressUnit", 0), 0, 2, 0);

    s.ReplyTimeOut = inRange(ini.getInt("TIMEOUT", "ReplyTimeOut", 50), 1, 60000, 50);
    s.RetryCount = inRange(ini.getInt("TIMEOUT", "RetryCount", 100), 1, 10000, 100);

    for (int n = 1; n <= kSensors; ++n) {
        SensorAddress& a = s.Address[size_t(n)];
        a.fixedAddress = a.variableAddress = defaultSensorAddress(n);
        parseAddressText(ini.getString("IPADDRESS", sensorKey("sSensor", n), "", 32), a.fixedAddress);
        parseAddressText(ini.getString("IPADDRESS", sensorKey("oSensor", n), "", 32), a.variableAddress);
        a.addressType = inRange(ini.getInt("IPADDRESS", sensorKey("IpTypeSensor", n), 0), 0, 1, 0);
        a.activeAddress = a.addressType == 1 ? a.variableAddress : a.fixedAddress;
    }
    // Each base must leave room for the 32 ports above it.
    s.RemotePortBase = inRange(ini.getInt("IPADDRESS", "RemotePortBase", 60000), 1, 65535 - kSensors, 60000);
    s.LocalPortBase = inRange(ini.getInt("IPADDRESS", "LocalPortBase", 50000), 1, 65535 - kSensors, 50000);

    s.QLogFlag = ini.getInt("QMASSLOG", "QLogFlag", 1);
    s.QLogDirSize = folderLimit(ini, "QMASSLOG", "QLogDirSize", "4000000", s.QLogFlag != 0,
                                "communication log between PC <-> Sensor", notices);
    // The alarm, digital I/O and PLC logs check their own limits when they start.
    s.ALogFlag = ini.getInt("ALMLOG", "ALogFlag", 1);
    // At most 13 characters, as the alarm log has always read it.
    s.ALogDirSize = textToInt64(ini.getString("ALMLOG", "ALogDirSize", "12000000", 14));
    s.DLogFlag = ini.getInt("DIOL", "DLogFlag", 1);
    s.DLogDirSize = textToInt64(ini.getString("DIOL", "DLogDirSize", "12000000", 64));

    s.PlcFlag = ini.getInt("PLC", "PlcFlag", 0);
    s.ClusterFlag = ini.getInt("PLC", "ClusterFlag", 0);
    s.ZomelFlag = ini.getInt("PLC", "ZomelFlag", 0);
    s.ScanModePLCEnableFlag = ini.getInt("PLC", "ScanModePLCEnableFlag", 0);
    s.ScanModePLC_ChannelMax = ini.getInt("PLC", "ScanModePLC_ChannelMax", 300);
    s.ScanModeAlarmPLCEnableFlag = ini.getInt("PLC", "ScanModeAlarmPLCEnableFlag", 0);
    s.OutputWordSizeOfSensor = ini.getInt("PLC", "OutputWordSizeOfSensor", 70);
    s.NumberOfCalcToHost = ini.getInt("PLC", "NumberOfCalcToHost", 100);
    s.CommunicationType = ini.getInt("PLC", "CommunicationType", 0);
    // Rule 1: the multi-alarm option belongs to the PLC link.
    s.MultiAlarmFlag = s.PlcFlag != 0 ? ini.getInt("PLC", "MultiAlarmFlag", 0) : 0;
    s.Ver34TogetherFlag = ini.getInt("PLC", "Ver34TogetherFlag", 0);
    s.MassValueOnlyOutPutMode = ini.getInt("PLC", "MassValueOnlyOutPutMode", 0);
    s.WaitTime = ini.getInt("PLC", "WaitTime", 5);
    s.MakeResultFolder_AtRemote_Lot_f = ini.getInt("PLC", "MakeResultFolder_AtRemote_Lot_f", 1);
    s.MakeResultFolder_AtRemote_Glass_f = ini.getInt("PLC", "MakeResultFolder_AtRemote_Glass_f", 1);
    s.MakeResultFolder_AtRemote_Hour_f = ini.getInt("PLC", "MakeResultFolder_AtRemote_Hour_f", 1);
    s.PLogDirSize = textToInt64(ini.getString("PLC", "PLogDirSize", "12000000", 64));

    s.CCLinkFlg = ini.getInt("CCLINK_IE", "CCLinkFlg", 0);
    s.AutoStartFlag = ini.getInt("CCLINK_IE", "AutoStartFlag", 0);
    s.ExeFileName = ini.getString("CCLINK_IE", "ExeFileName", "CCLinkIE_Ctrl.exe", 32);
    s.StartUpStart = ini.getInt("CCLINK_IE", "StartUpStart", 0) != 0 ? 1 : 0;

    s.FabiseqFlag = ini.getInt("FABISEQ", "FabiseqFlag", 0);
    s.VirtualFlag = ini.getInt("FABISEQ", "VirtualFlag", 1);
    s.OPC_Server_Flg = ini.getInt("OPC_Server", "OPC_Server_Flg", 0);
    s.WPK_Flg = ini.getInt("WPK", "WPK_Flg", 0);
    s.AutoMesFlag = ini.getInt("AutoMeasure", "AutoMesFlag", 0);
    s.BackgroundMassNo = ini.getInt("BackgroundMeasure", "BackgroundMassNo", 0);
    s.InspectionFlag = ini.getInt("Inspection", "InspectionFlag", 0);
    s.LinearityFlag = ini.getInt("Linearity", "LinearityFlag", 0);
    s.GasAlarmDisable = ini.getInt("ALARM_FUNCTION", "GasAlarmDisable", 0);
    s.CalcAlarmDisable = ini.getInt("ALARM_FUNCTION", "CalcAlarmDisable", 0);
    s.Auto_CSV_Save_Flag = ini.getInt("AUTO_CSV_SAVE", "Auto_CSV_Save_Flag", 0);
    // A path without a final separator is a prefix of the file names.
    const QString csvPath = fromCp932(ini.getString("AUTO_CSV_SAVE", "Auto_CSV_Save_Path", "", 256));
    if (csvPath.isEmpty()) {
        s.Auto_CSV_Save_Path = toCp932(defaultCsvSavePath());
    } else if (!isFolderSettingOfThisSystem(csvPath)) {
        s.Auto_CSV_Save_Path = toCp932(defaultCsvSavePath());
        if (notices)
            notices->push_back(refusedFolderNotice(QStringLiteral("[AUTO_CSV_SAVE] Auto_CSV_Save_Path"), csvPath,
                                                   defaultCsvSavePath()));
    } else {
        s.Auto_CSV_Save_Path = toCp932(csvPath);
    }
    s.AnalogRecipe_ScanMax = ini.getInt("ANALOG_RECIPE_SETTING", "AnalogRecipe_ScanMax", 2500);
    if (s.AnalogRecipe_ScanMax < 0)
        s.AnalogRecipe_ScanMax = 2500;
    s.HeProofFlag = ini.getInt("HeProof", "HeProofFlag", 0);
    s.EdpmsFlag = ini.getInt("EDPMS", "EdpmsFlag", 0);
    s.AnaOutFlag = ini.getInt("AnalogOut", "AnaOutFlag", 0);
    s.AnaOut2Flag = ini.getInt("AnalogOut2", "AnaOut2Flag", 0);
    s.AutoMassCalibrationDisable = ini.getInt("AUTO_MASS_CALIBRATION", "Disable", 0);

    // Rule 2: the FABISEQ sequencer replaces the PLC link and measures by itself.
    if (s.FabiseqFlag != 0) {
        s.PlcFlag = 0;
        s.AutoMesFlag = 1;
    }
    // Rule 3.
    if (s.CCLinkFlg != 0 && s.AutoStartFlag != 0)
        s.AutoMesFlag = 1;
    // Rule 4: the OPC server variant runs over the CC-Link interface.
    if (s.OPC_Server_Flg == 1) {
        s.CCLinkFlg = 1;
        s.AutoStartFlag = 1;
        s.AutoMesFlag = 1;
    }
    // Rule 5: the plant links exchange pressures in Pa.
    if (s.PlcFlag != 0 || s.CCLinkFlg != 0)
        s.PressureUnit = 0;

    s.HostCOMFlag = ini.getInt("REMOTECOM", "HostCOMFlag", 0);
    // Rule 6.
    if (s.EdpmsFlag == 1) {
        s.HostCOMFlag = 0;
        s.AutoMesFlag = 1;
    }
    if (s.FabiseqFlag != 0)
        s.HostCOMFlag = 0;
    s.IGType = ini.getInt("IGType", "IGType", s.EdpmsFlag == 1 ? 2 : 1);

    s.HostMode = ini.getInt("REMOTECOM", "MODE", 0);
    if (s.HostMode != 0 && s.HostMode != 1)
        s.HostMode = 0;
    s.HostPort = inRange(ini.getInt("REMOTECOM", "PORT", 2), 1, 255, 2);
    s.HostBaudRate = ini.getInt("REMOTECOM", "HostBaudRate", 0);
    s.HLogFlag = ini.getInt("REMOTECOM", "HLogFlag", 1);
    s.HLogDirSize = folderLimit(ini, "REMOTECOM", "HLogDirSize", "4000000", s.HostCOMFlag != 0,
                                "communication log between PC <-> HOST", notices);
    return s;
}

void applyAnalogOut2Enabled(ProgramSettings& s)
{
    s.AutoMesFlag = 1;
    s.PlcFlag = 0;
    s.FabiseqFlag = 0;
}

void writeProgramSettingsAtExit(const ProgramSettings& s, PrivateProfileFile& ini)
{
    for (int n = 1; n <= kSensors; ++n) {
        const SensorAddress& a = s.Address[size_t(n)];
        ini.setString("IPADDRESS", sensorKey("sSensor", n), addressText(a.fixedAddress));
        ini.setString("IPADDRESS", sensorKey("oSensor", n), addressText(a.variableAddress));
        ini.setString("IPADDRESS", sensorKey("IpTypeSensor", n), QByteArray::number(a.addressType));
    }
    ini.setString("QMASSLOG", "QLogFlag", QByteArray::number(s.QLogFlag));
    ini.setString("QMASSLOG", "QLogDirSize", QByteArray::number(s.QLogDirSize));
    if (s.HostCOMFlag != 0) {
        ini.setString("REMOTECOM", "PORT", QByteArray::number(s.HostPort));
        ini.setString("REMOTECOM", "HLogFlag", QByteArray::number(s.HLogFlag));
        ini.setString("REMOTECOM", "HLogDirSize", QByteArray::number(s.HLogDirSize));
    }
}

QString programSettingsPath()
{
    return programFile(QStringLiteral("PendrixZTX.INI"));
}

} // namespace ztx
