#include "interfaces/plc_address_map.h"

#include "platform/number_text.h"
#include "platform/private_profile.h"

#include <cstdlib>
#include <utility>

namespace ztx {

namespace {

// A negative address is as good as none.
qint32 address(const PrivateProfileFile& ini, const QByteArray& section, const char* key)
{
    const int v = ini.getInt(section, key, 0);
    return v > 0 ? v : 0;
}

// The keys of "AddressSensor%d", in the order of the file's description.
const std::pair<const char*, qint32 PlcSensorAddresses::*> kSensorKeys[] = {
    {"BaseAddress", &PlcSensorAddresses::BaseAddress},
    {"PPRatioAddress", &PlcSensorAddresses::PPRatioAddress},
    {"SPAlarmAddress", &PlcSensorAddresses::SPAlarmAddress},
    {"ZomelAlarmAddress", &PlcSensorAddresses::ZomelAlarmAddress},
    {"Zomel_FilRfAddress", &PlcSensorAddresses::Zomel_FilRfAddress},
    {"ModeAddress", &PlcSensorAddresses::ModeAddress},
    {"GasAlarmAddress", &PlcSensorAddresses::GasAlarmAddress},
    {"ValbeAddress", &PlcSensorAddresses::ValbeAddress},
    {"SubstrateAddress", &PlcSensorAddresses::SubstrateAddress},
    {"PressAddress", &PlcSensorAddresses::PressAddress},
    {"RcpUnitAddress", &PlcSensorAddresses::RcpUnitAddress},
    {"DegasAddress", &PlcSensorAddresses::DegasAddress},
    {"DegasCompAddress", &PlcSensorAddresses::DegasCompAddress},
    {"TotalPressAddress", &PlcSensorAddresses::TotalPressAddress},
    {"CalibStartAddress", &PlcSensorAddresses::CalibStartAddress},
    {"CalibStatusAddress", &PlcSensorAddresses::CalibStatusAddress},
    {"LocalRemoteAddress", &PlcSensorAddresses::LocalRemoteAddress},
    {"StepAddress", &PlcSensorAddresses::StepAddress},
    {"IdleProcessAddress", &PlcSensorAddresses::IdleProcessAddress},
    {"DischargeAddress", &PlcSensorAddresses::DischargeAddress},
    {"CalcResultAddress", &PlcSensorAddresses::CalcResultAddress},
    {"Fil1ONIntegralTimeAddress", &PlcSensorAddresses::Fil1ONIntegralTimeAddress},
    {"Fil2ONIntegralTimeAddress", &PlcSensorAddresses::Fil2ONIntegralTimeAddress},
    {"Fil1ResetFlagAddress", &PlcSensorAddresses::Fil1ResetFlagAddress},
    {"Fil2ResetFlagAddress", &PlcSensorAddresses::Fil2ResetFlagAddress},
    {"Fil1ResetAnsAddress", &PlcSensorAddresses::Fil1ResetAnsAddress},
    {"Fil2ResetAnsAddress", &PlcSensorAddresses::Fil2ResetAnsAddress},
};

const std::pair<const char*, qint32 PlcAddressMap::NamedValves::*> kValveKeys[] = {
    {"DoorValveAddress_H2B", &PlcAddressMap::NamedValves::H2B},
    {"DoorValveAddress_S3A", &PlcAddressMap::NamedValves::S3A},
    {"DoorValveAddress_S3B", &PlcAddressMap::NamedValves::S3B},
    {"DoorValveAddress_S4A", &PlcAddressMap::NamedValves::S4A},
    {"DoorValveAddress_S4B", &PlcAddressMap::NamedValves::S4B},
    {"DoorValveAddress_S5A", &PlcAddressMap::NamedValves::S5A},
    {"DoorValveAddress_S5B", &PlcAddressMap::NamedValves::S5B},
    {"DoorValveAddress_STA", &PlcAddressMap::NamedValves::STA},
};

} // namespace

float thresholdFromText(const QByteArray& text)
{
    return float(std::strtod(text.constData(), nullptr));
}

PlcAddressMap ReadAddressMap(const QString& path, bool plcFlag, bool clusterFlag)
{
    return ReadAddressMap(PrivateProfileFile::load(path), plcFlag, clusterFlag);
}

PlcAddressMap ReadAddressMap(const PrivateProfileFile& ini, bool plcFlag, bool clusterFlag)
{
    PlcAddressMap map;
    const QByteArray dv = "AddressDoorValve";
    if (plcFlag && clusterFlag) {
        for (int n = 1; n <= kSensors; ++n)
            map.DoorValveAddress[size_t(n)] = address(ini, dv, formatText("DoorValveAddress%d", n).constData());
    } else {
        for (const auto& [key, member] : kValveKeys)
            map.valves.*member = address(ini, dv, key);
    }
    for (int n = 1; n <= kSensors; ++n) {
        PlcSensorMap& s = map.sensor[size_t(n)];
        const QByteArray sec = formatText("AddressSensor%d", n);
        for (const auto& [key, member] : kSensorKeys)
            s.adr.*member = address(ini, sec, key);
        const QByteArray opt = formatText("OptionSensor%d", n);
        s.SubNo_Flag = ini.getInt(opt, "SubNo_Flag", 1);
        s.LotId_Flag = ini.getInt(opt, "LotId_Flag", 1);
    }
    const QByteArray cfg = "Configuration";
    map.WATCH_DOC = address(ini, cfg, "WATCH_DOC");
    map.WATCH_DOC_Ver3 = address(ini, cfg, "WATCH_DOC_Ver3");
    map.STLotId_Max = ini.getInt(cfg, "STLotId_Max", 0);
    map.CCLinkIE_Check = address(ini, cfg, "CCLinkIE_Check");
    for (int k = 1; k <= 10; ++k)
        map.LotIDAddress[size_t(k)] = address(ini, cfg, formatText("LotIDAddress%d", k).constData());
    const QByteArray lg = "Lot_Glass_ID";
    map.Lot_Glass_ID_Enable = ini.getInt(lg, "Lot_Glass_ID_Enable", 0);
    for (int n = 1; n <= kSensors; ++n) {
        PlcSensorMap& s = map.sensor[size_t(n)];
        s.LotIDStrAddress = address(ini, lg, formatText("LotIDStrAddress%d", n).constData());
        s.GlassIDStrAddress = address(ini, lg, formatText("GlassIDStrAddress%d", n).constData());
        const QByteArray th = formatText("PRESS_THREASH%d", n);
        s.PdwThreshold = thresholdFromText(ini.getString(th, "PDW", "1.2", 32));
        s.OtherThreshold = thresholdFromText(ini.getString(th, "OtherThanPDW", "0.01", 32));
    }
    return map;
}

void ReadWpkAddresses(const QString& wpkPath, PlcAddressMap& map)
{
    const PrivateProfileFile ini = PrivateProfileFile::load(wpkPath);
    for (int n = 1; n <= kSensors; ++n)
        map.sensor[size_t(n)].WpkStatusAddress = address(ini, "ZTX_ADDRESS", formatText("ZTX_STATUS_%ld", n).constData());
}

} // namespace ztx
