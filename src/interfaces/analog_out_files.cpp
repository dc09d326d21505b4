#include "interfaces/analog_out_files.h"

#include "platform/durable_file.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"

namespace ztx {

namespace {

constexpr const char* kBoardStatus = "BoardStatus";
constexpr const char* kDigitalInput = "DegitalInput";
constexpr const char* kDigitalOutput = "DegitalOutput";
constexpr int kSensorCount = 32;

QByteArray sensorSection(int n)
{
    return "Sensor" + QByteArray::number(n);
}
QByteArray channelSection(int k)
{
    return "Ch" + QByteArray::number(k);
}

qint32 polarityValue(const PrivateProfileFile& ini, const char* section, const char* key)
{
    return qint32(quint16(ini.getInt(section, key, 0)));
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

bool save(const PrivateProfileFile& ini, const QString& path, QString* error)
{
    return writeFileDurably(path, ini.toBytes(), error);
}

} // namespace

QString analogOutFilePath()
{
    return programFile(QString::fromLatin1(kAnalogOutFileName));
}

QString analogOut2FilePath()
{
    return programFile(QString::fromLatin1(kAnalogOut2FileName));
}

void readBoardStatus(const PrivateProfileFile& ini, AnalogBoardSetting& board)
{
    board.DeviceName = ini.getString(kBoardStatus, "DeviceName", "AIO000", AnalogBoardSetting::kDeviceNameSize);
    board.BoardId = qint16(ini.getInt(kBoardStatus, "BoardId", 0));
}

void readAnalogOutFile(const PrivateProfileFile& ini, AnalogOutSettings& s)
{
    readBoardStatus(ini, s.board);
    for (int n = 1; n <= kSensorCount; ++n) {
        const QByteArray section = sensorSection(n);
        AnalogOutSensorSetting& o = s.sensors[size_t(n)];
        o.OutFlag = ini.getInt(section, "OutFlag", 0);
        o.OutCHNo = ini.getInt(section, "OutCHNo", 1);
        o.OutMassNo = ini.getInt(section, "OutMassNo", 18);
        o.OutRange = ini.getInt(section, "OutRange", -6);
    }
}

void readAnalogOut2File(const PrivateProfileFile& ini, AnalogOutSettings& s)
{
    readBoardStatus(ini, s.board);
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        const QByteArray section = channelSection(k + 1);
        AnalogOut2ChannelSetting& c = s.channels[size_t(k)];
        c.OutFlag = ini.getInt(section, "OutFlag", 0);
        c.OutMassNo = ini.getInt(section, "OutMassNo", 18);
    }
    s.polarity.SignalFilRf = polarityValue(ini, kDigitalInput, "SignalFilRf");
    s.polarity.SignalMes = polarityValue(ini, kDigitalInput, "SignalMes");
    s.polarity.SignalStatic = polarityValue(ini, kDigitalOutput, "SignalStatic");
    s.polarity.SignalError = polarityValue(ini, kDigitalOutput, "SignalError");
}

void writeBoardStatus(PrivateProfileFile& ini, const AnalogBoardSetting& board)
{
    ini.setString(kBoardStatus, "DeviceName", board.DeviceName.left(AnalogBoardSetting::kDeviceNameSize - 1));
    ini.setString(kBoardStatus, "BoardId", number(board.BoardId));
}

void writeAnalogOutSensor(PrivateProfileFile& ini, int n, const AnalogOutSensorSetting& o)
{
    const QByteArray section = sensorSection(n);
    ini.setString(section, "OutFlag", number(o.OutFlag));
    ini.setString(section, "OutCHNo", number(o.OutCHNo));
    ini.setString(section, "OutMassNo", number(o.OutMassNo));
    ini.setString(section, "OutRange", number(o.OutRange));
}

void writeAnalogOut2Keys(PrivateProfileFile& ini, const AnalogOutSettings& s)
{
    writeBoardStatus(ini, s.board);
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        const QByteArray section = channelSection(k + 1);
        ini.setString(section, "OutFlag", number(s.channels[size_t(k)].OutFlag));
        ini.setString(section, "OutMassNo", number(s.channels[size_t(k)].OutMassNo));
    }
    ini.setString(kDigitalInput, "SignalFilRf", number(s.polarity.SignalFilRf));
    ini.setString(kDigitalInput, "SignalMes", number(s.polarity.SignalMes));
    ini.setString(kDigitalOutput, "SignalStatic", number(s.polarity.SignalStatic));
    ini.setString(kDigitalOutput, "SignalError", number(s.polarity.SignalError));
}

bool saveAnalogOutFile(const AnalogOutSettings& s, int onlySensor, const QString& path, QString* error)
{
    PrivateProfileFile ini = PrivateProfileFile::load(path);
    writeBoardStatus(ini, s.board);
    for (int n = 1; n <= kSensorCount; ++n) {
        if (onlySensor == 0 || onlySensor == n)
            writeAnalogOutSensor(ini, n, s.sensors[size_t(n)]);
    }
    return save(ini, path, error);
}

bool saveAnalogOut2File(const AnalogOutSettings& s, const QString& path, QString* error)
{
    PrivateProfileFile ini = PrivateProfileFile::load(path);
    writeAnalogOut2Keys(ini, s);
    return save(ini, path, error);
}

} // namespace ztx
