// The PLC word map: PLCIF.INI (the sensors' word addresses, the door valves,
// the watchdog and lot-text words, the start thresholds) and WPK.INI (the
// WPK status words), both read once with the private-profile engine. A
// missing file or key leaves the address 0, which means "not configured":
// that word is never read or written.
#pragma once

#include "interfaces/plc_codings.h"
#include "settings/program_settings.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

// The 27 word addresses of "AddressSensor%d".
struct PlcSensorAddresses
{
    qint32 BaseAddress = 0;
    qint32 PPRatioAddress = 0;
    qint32 SPAlarmAddress = 0;
    qint32 ZomelAlarmAddress = 0;
    qint32 Zomel_FilRfAddress = 0;
    qint32 ModeAddress = 0;
    qint32 GasAlarmAddress = 0;
    qint32 ValbeAddress = 0;
    qint32 SubstrateAddress = 0;
    qint32 PressAddress = 0;
    qint32 RcpUnitAddress = 0;
    qint32 DegasAddress = 0;
    qint32 DegasCompAddress = 0;
    qint32 TotalPressAddress = 0;
    qint32 CalibStartAddress = 0;
    qint32 CalibStatusAddress = 0;
    qint32 LocalRemoteAddress = 0;
    qint32 StepAddress = 0;
    qint32 IdleProcessAddress = 0;
    qint32 DischargeAddress = 0;
    qint32 CalcResultAddress = 0;
    qint32 Fil1ONIntegralTimeAddress = 0;
    qint32 Fil2ONIntegralTimeAddress = 0;
    qint32 Fil1ResetFlagAddress = 0;
    qint32 Fil2ResetFlagAddress = 0;
    qint32 Fil1ResetAnsAddress = 0;
    qint32 Fil2ResetAnsAddress = 0;
};

struct PlcSensorMap
{
    PlcSensorAddresses adr;
    // "OptionSensor%d"
    qint32 SubNo_Flag = 1;
    qint32 LotId_Flag = 1;
    // "Lot_Glass_ID"
    qint32 LotIDStrAddress = 0;
    qint32 GlassIDStrAddress = 0;
    // "PRESS_THREASH%d"
    float PdwThreshold = 1.2f;
    float OtherThreshold = 0.01f;
    // [WPK.INI] "ZTX_ADDRESS" "ZTX_STATUS_%ld"
    qint32 WpkStatusAddress = 0;
};

struct PlcAddressMap
{
    // "AddressDoorValve": the named valves, or with "ClusterFlag" one word per chamber.
    struct NamedValves
    {
        qint32 H2B = 0, S3A = 0, S3B = 0, S4A = 0, S4B = 0, S5A = 0, S5B = 0, STA = 0;
    } valves;
    std::array<qint32, kSensorSlots> DoorValveAddress{};
    // "Configuration"
    qint32 WATCH_DOC = 0;
    qint32 WATCH_DOC_Ver3 = 0;
    qint32 STLotId_Max = 0;
    qint32 CCLinkIE_Check = 0;
    std::array<qint32, 11> LotIDAddress{}; // blocks 1..10
    // "Lot_Glass_ID"
    qint32 Lot_Glass_ID_Enable = 0;
    std::array<PlcSensorMap, kSensorSlots> sensor{};

    const PlcSensorAddresses& at(int n) const { return sensor[size_t(n)].adr; }
};

// PLCIF.INI: the door valves per chamber only with "PlcFlag" and "ClusterFlag",
// else the eight named valves. An address below 0 counts as not configured.
PlcAddressMap ReadAddressMap(const QString& plcInterfacePath, bool plcFlag, bool clusterFlag);
PlcAddressMap ReadAddressMap(const PrivateProfileFile& ini, bool plcFlag, bool clusterFlag);
// WPK.INI into the map's WPK status addresses.
void ReadWpkAddresses(const QString& wpkPath, PlcAddressMap& map);

// The C runtime's reading of a number text: the leading number, 0 when there is none.
float thresholdFromText(const QByteArray& text);

} // namespace ztx
