#include "settings/profile_keys.h"

#include "platform/app_profile.h"
#include "platform/codepage.h"
#include "platform/number_text.h"
#include "platform/private_profile.h"
#include "platform/value_text.h"

namespace ztx {

namespace {

QByteArray numbered(const char* prefix, int n, const char* suffix = "")
{
    return QByteArray(prefix) + QByteArray::number(n) + suffix;
}

QByteArray colorText(COLORREF c)
{
    return "0x" + QByteArray::number(c, 16).rightJustified(6, '0');
}

// Builds a table with one call per key.
class Table
{
public:
    KeyTable keys;

    Table& integer(QByteArray key, qint32& f, qint32 low = INT_MIN, qint32 high = INT_MAX)
    {
        keys.push_back({std::move(key), KeyFormat::Int, &f, low, high});
        return *this;
    }
    Table& real(QByteArray key, float& f)
    {
        keys.push_back({std::move(key), KeyFormat::Real, &f});
        return *this;
    }
    Table& add(ProfileKey k)
    {
        keys.push_back(std::move(k));
        return *this;
    }
};

void yAxisRow(Table& t, char unit, int graph, YAxisScale& s)
{
    const QByteArray g = QByteArray::number(graph);
    t.integer(QByteArray("Top1") + unit + g, s.topMantissa, 1, 9);
    t.integer(QByteArray("Top2") + unit + g, s.topExponent);
    t.integer(QByteArray("Bottom1") + unit + g, s.bottomMantissa, 1, 9);
    t.integer(QByteArray("Bottom2") + unit + g, s.bottomExponent);
}

void analogChannel(Table& t, int c, AnalogChannelSetting& a)
{
    const QByteArray ana = "Ana" + QByteArray::number(c);
    t.integer(ana + "Type", a.Type).integer(ana + "PRange", a.PRange);
    t.integer(ana + "Tmax", a.Tmax).integer(ana + "Tmin", a.Tmin);
    t.real(ana + "A", a.A).real(ana + "B", a.B);
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

template <typename T>
T& fieldOf(const ProfileKey& k)
{
    return *std::get<T*>(k.field);
}

} // namespace

QByteArray sensorSection(int sensor)
{
    return numbered("Sensor", sensor);
}

KeyTable sensorProfileKeys(SensorSettings& s, int sensor)
{
    Table t;
    for (int i = 0; i < 12; ++i) {
        t.real(numbered("PlcConv", i, "A"), s.PlcConvA[size_t(i)]);
        t.real(numbered("PlcConv", i, "B"), s.PlcConvB[size_t(i)]);
    }
    t.integer("PlcConvCrtmUnit", s.PlcConvCrtmUnit).integer("PlcConvGizi", s.PlcConvGizi);
    t.integer("PlcConvLog", s.PlcConvLog).real("SubPlcConv", s.SubPlcConv).integer("PlcConvLOGA", s.PlcConvLOGA);
    t.integer("Type", s.Type, 0, 19).integer("Start", s.Start).integer("Check", s.Check).integer("TypeDW", s.TypeDW);
    t.add({"SaveFolder", KeyFormat::Text, &s.SaveFolder, INT_MIN, INT_MAX, KeyRule::Folder});
    t.real("SensSEM1", s.SensSEM1).real("SensSEM2", s.SensSEM2).real("SensFC1", s.SensFC1).real("SensFC2", s.SensFC2);
    t.add({"SensFCCalibFirst", KeyFormat::IntText, &s.SensFCCalibFirst});
    static const char* const recipeKeys[7] = {"Recipe",  "RcpSCAN",  "RcpTrend", "RcpAnalog",
                                              "RcpCali", "RcpDeGas", "RcpHeLeak"};
    for (int k = 0; k < 7; ++k)
        t.integer(recipeKeys[k], s.LastRecipeOfKind[size_t(k)], -1, 999);
    t.integer("FILButton", s.FILButton).integer("SEMHV", s.SEMHV);
    t.add({"Collector", KeyFormat::Int, &s.Collector, INT_MIN, INT_MAX, KeyRule::Collector, &s.CollectorSet});
    t.integer("Filament", s.Filament).integer("AmpRange", s.AmpRange);

    yAxisRow(t, 'C', 0, s.yAxis.scale[0][0]);
    yAxisRow(t, 'P', 0, s.yAxis.scale[1][0]);
    yAxisRow(t, 'M', 0, s.yAxis.scale[2][0]);
    t.integer("Log0", s.yAxis.log[0]);
    for (int g = 1; g <= 3; ++g) {
        yAxisRow(t, 'C', g, s.yAxis.scale[0][size_t(g)]);
        t.integer(numbered("Log", g), s.yAxis.log[size_t(g)]);
    }

    TrendInScanSettings& tis = s.trendInScan;
    t.integer("TrendinScan", tis.show);
    const auto slot = [&](int n) {
        t.integer(numbered("TrendinScanCh", n), tis.on[size_t(n)]);
        t.integer(numbered("TrendinScanMass", n), tis.value[size_t(n)]);
    };
    for (int n = 1; n <= 300; ++n)
        slot(n);
    // Slot 301 is the sub signal; the width ratio sits between its two keys.
    t.integer("TrendinScanMass301", tis.value[301], 0, 3);
    t.integer("TrendinScanRatio", tis.ratio, 1, 5);
    t.integer("TrendinScanCh301", tis.on[301]);
    for (int n = 302; n <= kTrendInScanSlots; ++n)
        slot(n);

    t.integer("DispFMassScan", s.DispFMassScan).integer("DispLMassScan", s.DispLMassScan);
    t.integer("CursorScan", s.CursorScan);
    t.integer("DispFMassAnalog", s.DispFMassAnalog).integer("DispLMassAnalog", s.DispLMassAnalog);
    t.integer("CursorAnalog", s.CursorAnalog);
    t.integer("H_Scale", s.H_Scale, 0, 17);
    t.integer("ScanT", s.ScanT).integer("Scan1", s.Scan1).integer("Scan2", s.Scan2);
    t.integer("TrendT", s.TrendT).integer("Trend1", s.Trend1).integer("Trend2", s.Trend2);
    for (int i = 0; i < 13; ++i)
        t.integer(numbered("TrendPlc", i), s.TrendPlc[size_t(i)]);
    t.integer("DispScanNum", s.DispScanNum).integer("DispTrendNum", s.DispTrendNum);
    t.integer("DispAnalogNum", s.DispAnalogNum);

    analogChannel(t, 1, s.analogInput.ch[0]);
    AnalogInputAutoSetting& r = s.analogInputAuto;
    t.real("RemotePress", r.RemotePress).real("RemotePressEnd", r.RemotePressEnd);
    t.real("RemotePressPG", r.RemotePressPG).real("RemotePressPGEnd", r.RemotePressPGEnd);
    t.real("RemotePressJT1", r.RemotePressJT1).real("RemotePressJT1End", r.RemotePressJT1End);
    static const char* const vkdr[4] = {"1D", "10D", "100D", "1000D"};
    for (int i = 0; i < 4; ++i) {
        const QByteArray base = QByteArray("RemotePress_VKDR_") + vkdr[i];
        t.real(base, r.RemotePressVKDR[size_t(i)]).real(base + "_END", r.RemotePressVKDREnd[size_t(i)]);
    }
    t.add({"GaugeKind", KeyFormat::Int, &s.analogInput.GaugeKind, INT_MIN, INT_MAX, KeyRule::GaugeKind});
    t.add({"GaugeKind2", KeyFormat::Int, &s.analogInput.GaugeKind2, INT_MIN, INT_MAX, KeyRule::GaugeKind});
    static const char* const interlockKeys[6] = {"InterLockCondIG",  "InterLockCondPG",       "InterLockCondJT1",
                                                 "InterLockCondJN2", "InterLockCondKV_X2LOG", "InterLockCondVKDR"};
    for (int i = 0; i < 6; ++i)
        t.integer(interlockKeys[i], r.InterLockCond[size_t(i)]);
    t.integer("MesDelayTime", r.MesDelayTime, 0, 30);
    t.integer("InterLockCondJT1_VKDR", r.InterLockCondJT1_VKDR);
    analogChannel(t, 2, s.analogInput.ch[1]);

    t.integer("BaseLine_PDW", s.TrendBaselineOn[0]).integer("BaseLine_OTH", s.TrendBaselineOn[1]);
    t.integer("BaseLine_ForScan", s.ScanBaselineOn);
    for (int k = 1; k <= 20; ++k)
        t.integer(numbered("MarkCh", k), s.MarkCh[size_t(k - 1)]);
    t.integer("BarinTrendRatio", s.barGraph.ratio, 2, 5);
    for (int k = 0; k < 24; ++k)
        t.integer(numbered("BarinTrendCh", k), s.barGraph.bar[size_t(k)]);
    for (int k = 0; k < 13; ++k)
        t.integer(numbered("BarinTrendChPlc", k), s.barGraph.plcBar[size_t(k)]);
    t.integer("ANYMassNo", s.ANYMassNo);
    t.add({numbered("TpCoef", sensor), KeyFormat::Fixed2, &s.TpCoef});
    t.integer("AnaPipeProtectScan", s.AnaPipeProtectScan).integer("AnaPipeProtectTrend", s.AnaPipeProtectTrend);
    t.integer("AnaPipeProtectWar", s.AnaPipeProtectWar).integer("AnaPipeProtectOff", s.AnaPipeProtectOff);
    t.integer("AnaPipeProtectWarTDW", s.AnaPipeProtectWarTDW);
    t.integer("AnaPipeProtectOffTDW", s.AnaPipeProtectOffTDW);
    t.integer("DispErrWarBar", s.barGraph.pressureWarning);
    t.integer("Fil1_Time_Alarm", s.Fil1_Time_Alarm).integer("Fil2_Time_Alarm", s.Fil2_Time_Alarm);
    t.integer("Sem_Time_Alarm", s.Sem_Time_Alarm);
    return std::move(t.keys);
}

KeyTable generalProfileKeys(GeneralSettings& g)
{
    Table t;
    t.integer("PlcAdr", g.PlcAdr, 0, 19500).integer("Zoomed", g.Zoomed).integer("ComPort", g.ComPort);
    t.integer("BaudRate", g.BaudRate).integer("PeakSearch", g.PeakSearch).integer("StartUpDialog", g.StartUpDialog);
    t.integer("RecipeSelect", g.RecipeSelect).integer("ChamberSystem", g.ChamberSystem);
    return std::move(t.keys);
}

KeyTable printProfileKeys(PrintSettings& p)
{
    Table t;
    t.integer("Margin Top", p.MarginTop).integer("Margin Bottom", p.MarginBottom);
    t.integer("Margin Left", p.MarginLeft).integer("Margin Right", p.MarginRight);
    t.integer("Line Width", p.PrintLineWidth);
    return std::move(t.keys);
}

KeyTable recipeListProfileKeys(GeneralSettings& g)
{
    Table t;
    for (int i = 0; i < 4; ++i)
        t.integer(numbered("RcpList Col", i), g.RcpListCol[size_t(i)]);
    t.integer("ArCoef", g.ArCoef);
    return std::move(t.keys);
}

KeyTable colorProfileKeys(ColorTable& c)
{
    Table t;
    const auto color = [&](QByteArray key, COLORREF& f, KeyRule rule = KeyRule::Plain) {
        t.add({std::move(key), KeyFormat::Color, &f, INT_MIN, INT_MAX, rule});
    };
    for (int k = 0; k < kPlcColors; ++k)
        color(numbered("Plc", k), c.Plc[size_t(k)]);
    for (int k = 1; k <= kColorChannels; ++k)
        color(numbered("ch", k), c.ch[size_t(k)]);
    color("Total", c.Total);
    color("analog1", c.analog1);
    color("analog2", c.analog2);
    // Back, LotBackColor, Bar and Measure start from their fixed colours
    // every time, whatever was written at the last exit.
    color("Back", c.Back, KeyRule::NotRead);
    color("Grid", c.Grid);
    color("Mark", c.Mark);
    color("CalibP", c.CalibP);
    color("LotBackColor", c.LotBackColor, KeyRule::NotRead);
    color("Bar", c.Bar, KeyRule::NotRead);
    color("Cursor", c.Cursor);
    color("Measure", c.Measure, KeyRule::NotRead);
    color("Calibrate", c.Calibrate);
    for (int k = 0; k < kUserColors; ++k)
        color(numbered("user", k), c.user[size_t(k)]);
    return std::move(t.keys);
}

KeyTable trendSlotColorKeys(TrendGraphColorSlots& s)
{
    Table t;
    for (int n = 1; n <= kTrendColorSlots; ++n)
        t.add({numbered("ch", n), KeyFormat::Color, &s.color[size_t(n)]});
    return std::move(t.keys);
}

KeyTable trendSlotBoldKeys(TrendGraphColorSlots& s)
{
    Table t;
    for (int n = 1; n <= kTrendColorSlots; ++n)
        t.add({numbered("ch", n), KeyFormat::HexFlag, &s.bold[size_t(n)]});
    return std::move(t.keys);
}

void readKeys(const PrivateProfileFile& p, QByteArrayView section, const KeyTable& keys)
{
    for (const ProfileKey& k : keys) {
        if (k.rule == KeyRule::NotRead)
            continue;
        switch (k.format) {
        case KeyFormat::Int: {
            qint32& f = fieldOf<qint32>(k);
            if (k.rule == KeyRule::Collector) {
                const qint32 v = p.getInt(section, k.key, 999);
                if (k.flag)
                    *k.flag = v != 999;
                f = v != 999 ? v : 0;
            } else if (k.rule == KeyRule::GaugeKind) {
                // A kind other than 2 or 3 chosen in a dialog lasts until the next start.
                if (p.hasKey(section, k.key)) {
                    const qint32 v = p.getInt(section, k.key, f);
                    f = v == 2 || v == 3 ? v : 3;
                }
            } else {
                const qint32 v = p.getInt(section, k.key, f);
                if (v >= k.low && v <= k.high)
                    f = v;
            }
            break;
        }
        case KeyFormat::Real:
        case KeyFormat::Fixed2:
            if (p.hasKey(section, k.key))
                fieldOf<float>(k) = float(textToDouble(p.getString(section, k.key, "", 64)));
            break;
        case KeyFormat::Text:
            if (p.hasKey(section, k.key)) {
                const QString text = fromCp932(p.getString(section, k.key, "", 1024));
                if (k.rule != KeyRule::Folder)
                    fieldOf<QString>(k) = text;
                else if (!text.isEmpty())
                    fieldOf<QString>(k) = withSeparator(text);
            }
            break;
        case KeyFormat::IntText: {
            qint32& f = fieldOf<qint32>(k);
            f = qint32(textToInt64(p.getString(section, k.key, QByteArray::number(f), 32)));
            break;
        }
        case KeyFormat::Color: {
            COLORREF& f = fieldOf<quint32>(k);
            f = parseColorText(p.getString(section, k.key, colorText(f), 64));
            break;
        }
        case KeyFormat::HexFlag: {
            qint32& f = fieldOf<qint32>(k);
            f = qint32(parseColorText(p.getString(section, k.key, QByteArray::number(f, 16), 32)));
            break;
        }
        }
    }
}

QByteArray keyText(const ProfileKey& k)
{
    switch (k.format) {
    case KeyFormat::Int: {
        const qint32 v = fieldOf<qint32>(k);
        if (k.rule == KeyRule::Collector && !(k.flag && *k.flag) && v == 0)
            return "999";
        return QByteArray::number(v);
    }
    case KeyFormat::Real: return formatE("%e", double(fieldOf<float>(k)));
    case KeyFormat::Fixed2: return formatText("%.2f", double(fieldOf<float>(k)));
    case KeyFormat::Text: return profileStoredValue(toCp932(fieldOf<QString>(k)));
    case KeyFormat::IntText:
    case KeyFormat::HexFlag: return QByteArray::number(fieldOf<qint32>(k));
    case KeyFormat::Color: return colorText(fieldOf<quint32>(k));
    }
    return {};
}

void writeKeys(PrivateProfileFile& p, QByteArrayView section, const KeyTable& keys)
{
    std::vector<std::pair<QByteArray, QByteArray>> values;
    values.reserve(keys.size());
    for (const ProfileKey& k : keys)
        values.emplace_back(k.key, keyText(k));
    p.setStrings(section, values);
}

void writeSensorSettings(PrivateProfileFile& p, int sensor, SensorSettings settings)
{
    writeKeys(p, sensorSection(sensor), sensorProfileKeys(settings, sensor));
}

} // namespace ztx
