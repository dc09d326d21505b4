#include "settings/profile_settings.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "settings/value_text.h"

#include "platform/codepage.h"

namespace ztx {

namespace {

constexpr COLORREF kChannelDefaults[kColorChannels] = {
    0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xff0080, 0xffff80, 0x80ff00, 0x80ffff,
    0x80ff00, 0x8080ff, 0x80ff00, 0x80ff80, 0x80ffff, 0xff80ff, 0xff0080, 0xff00ff, 0xff8000, 0xff8080,
};

constexpr COLORREF kPlcDefaults[kPlcColors] = {
    0x404080, 0x4080ff, 0x808000, 0x804000, 0x400080, 0x6060ff, 0x5cb0e2,
    0x008000, 0x408000, 0xa00000, 0x800080, 0x000040, 0x004080,
};

QByteArray key(const char* prefix, int n, const char* suffix = "")
{
    return QByteArray(prefix) + QByteArray::number(n) + suffix;
}

QByteArray colorText(COLORREF c)
{
    return "0x" + QByteArray::number(c, 16).rightJustified(6, '0');
}

// One section of the profile with the reading rules of its keys.
class Section
{
public:
    Section(const PrivateProfileFile& profile, QByteArray name) : profile_(profile), name_(std::move(name)) {}

    qint32 integer(QByteArrayView k, qint32 def) const { return profile_.getInt(name_, k, def); }
    qint32 integer(QByteArrayView k, qint32 def, qint32 low, qint32 high) const
    {
        const qint32 v = integer(k, def);
        return v < low || v > high ? def : v;
    }
    float real(QByteArrayView k, const char* def) const
    {
        return float(textToDouble(profile_.getString(name_, k, def, 64)));
    }
    COLORREF color(QByteArrayView k, COLORREF def) const
    {
        return parseColorText(profile_.getString(name_, k, colorText(def), 64));
    }
    QByteArray text(QByteArrayView k, QByteArrayView def, int size) const
    {
        return profile_.getString(name_, k, def, size);
    }
    bool has(QByteArrayView k) const { return profile_.hasKey(name_, k); }

private:
    const PrivateProfileFile& profile_;
    QByteArray name_;
};

void readYAxisRow(const Section& s, char unit, int graph, const YAxisScale& def, YAxisScale& out)
{
    const QByteArray g = QByteArray::number(graph);
    const auto k = [&](const char* what) { return QByteArray(what) + unit + g; };
    out.topMantissa = s.integer(k("Top1"), def.topMantissa, 1, 9);
    out.topExponent = s.integer(k("Top2"), def.topExponent);
    out.bottomMantissa = s.integer(k("Bottom1"), def.bottomMantissa, 1, 9);
    out.bottomExponent = s.integer(k("Bottom2"), def.bottomExponent);
}

YAxisScaleTable defaultYAxis()
{
    YAxisScaleTable t;
    const YAxisScale secondary{1, -2, 1, -8};
    for (auto& row : t.scale)
        row.fill(secondary);
    t.scale[0][0] = {1, -6, 1, -12};
    t.scale[1][0] = {1, -2, 1, -8};
    t.scale[2][0] = {1, 8, 1, 0};
    return t;
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

COLORREF defaultChannelColor(int channel)
{
    if (channel < 1 || channel > kColorChannels)
        return 0;
    return kChannelDefaults[channel - 1];
}

ColorTable defaultColorTable()
{
    ColorTable c;
    for (int k = 1; k <= kColorChannels; ++k)
        c.ch[size_t(k)] = defaultChannelColor(k);
    c.Total = 0xff80ff;
    c.analog1 = 0xffff00;
    c.analog2 = 0xffff80;
    c.Back = 0xdae0da;
    c.Grid = 0x303030;
    c.Mark = 0x0000ff;
    c.CalibP = 0x00ff00;
    c.LotBackColor = 0xffc0c0;
    c.Bar = 0x1a00e2;
    c.Cursor = 0x00ff00;
    c.Measure = 0xff0000;
    c.Calibrate = 0xffff00;
    c.user.fill(0xffffff);
    for (int k = 0; k < kPlcColors; ++k)
        c.Plc[size_t(k)] = kPlcDefaults[k];
    return c;
}

COLORREF parseColorText(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            break;
        value = value * 16 + quint64(digit);
        if (value > 0xffffffffull)
            value = 0xffffffffull; // saturates like the runtime's conversion
    }
    const quint32 v = quint32(value);
    return negative ? quint32(0u - v) : v;
}

InterlockFamily interlockFamily(qint32 sensorKind, qint32 headFamily, int sensorTypeRow)
{
    if (sensorKind == 2 && headFamily == 1)
        return InterlockPDW;
    if (sensorKind == 2 && sensorTypeRow == 6)
        return InterlockKDW;
    return InterlockOTH;
}

const char* interlockSuffix(InterlockFamily family)
{
    switch (family) {
    case InterlockPDW: return "PDW";
    case InterlockKDW: return "KDW";
    case InterlockOTH: break;
    }
    return "OTH";
}

SensorSettings defaultSensorSettings(int sensor, const ProgramSettings& program)
{
    SensorSettings s;
    s.PlcConvA.fill(1.0f);
    s.PlcConvB.fill(0.0f);
    s.SaveFolder = programFolder() + QStringLiteral("/S%1/").arg(sensor);
    s.yAxis = defaultYAxis();
    for (int slot = 1; slot <= kTrendInScanSlots; ++slot)
        s.trendInScan.value[size_t(slot)] = slot == 301 ? 0 : slot;
    s.analogInput.GaugeKind = program.EdpmsFlag != 0 ? 0 : (program.AutoMesFlag != 0 ? 2 : 0);
    s.interlocks[InterlockPDW] = {2e+0f, 2e+0f, 1e-2f, 1, 1, 1};
    s.interlocks[InterlockKDW] = {3e-3f, 3e-3f, 3e-3f, 1, 1, 1};
    s.interlocks[InterlockOTH] = {1e-2f, 1e-2f, 1e-2f, 1, 1, 1};
    return s;
}

SensorSettings readSensorSettings(const PrivateProfileFile& profile, int n, const ProgramSettings& program)
{
    const SensorSettings d = defaultSensorSettings(n, program);
    SensorSettings s = d;
    const Section p(profile, key("Sensor", n));

    for (int i = 0; i < 12; ++i) {
        s.PlcConvA[size_t(i)] = p.real(key("PlcConv", i, "A"), "1.0");
        s.PlcConvB[size_t(i)] = p.real(key("PlcConv", i, "B"), "0.000");
    }
    s.PlcConvCrtmUnit = p.integer("PlcConvCrtmUnit", 0);
    s.PlcConvGizi = p.integer("PlcConvGizi", 3);
    s.PlcConvLog = p.integer("PlcConvLog", 5);
    s.SubPlcConv = p.real("SubPlcConv", "0.5");
    s.PlcConvLOGA = p.integer("PlcConvLOGA", 1);

    s.Type = p.integer("Type", 1, 0, 19);
    s.Start = p.integer("Start", 0);
    s.Check = p.integer("Check", 0);
    s.TypeDW = p.integer("TypeDW", 1);
    if (p.has("SaveFolder")) {
        const QString folder = fromCp932(p.text("SaveFolder", "", 1024));
        if (!folder.isEmpty())
            s.SaveFolder = withSeparator(folder);
    }

    s.SensSEM1 = p.real("SensSEM1", "1e-5");
    s.SensSEM2 = p.real("SensSEM2", "1e-7");
    s.SensFC1 = p.real("SensFC1", "1e-2");
    s.SensFC2 = p.real("SensFC2", "1e-9");
    s.SensFCCalibFirst = qint32(textToInt64(p.text("SensFCCalibFirst", "1", 32)));

    static const char* const recipeKeys[7] = {"Recipe",  "RcpSCAN",  "RcpTrend", "RcpAnalog",
                                              "RcpCali", "RcpDeGas", "RcpHeLeak"};
    for (int k = 0; k < 7; ++k)
        s.LastRecipeOfKind[size_t(k)] = p.integer(recipeKeys[k], -1, -1, 999);

    s.FILButton = p.integer("FILButton", 7);
    s.SEMHV = p.integer("SEMHV", 100);
    const qint32 collector = p.integer("Collector", 999);
    s.CollectorSet = collector != 999;
    s.Collector = s.CollectorSet ? collector : 0;
    s.Filament = p.integer("Filament", 0);
    s.AmpRange = p.integer("AmpRange", 0);

    readYAxisRow(p, 'C', 0, d.yAxis.scale[0][0], s.yAxis.scale[0][0]);
    readYAxisRow(p, 'P', 0, d.yAxis.scale[1][0], s.yAxis.scale[1][0]);
    readYAxisRow(p, 'M', 0, d.yAxis.scale[2][0], s.yAxis.scale[2][0]);
    s.yAxis.log[0] = p.integer("Log0", 1);
    for (int g = 1; g <= 3; ++g) {
        readYAxisRow(p, 'C', g, d.yAxis.scale[0][size_t(g)], s.yAxis.scale[0][size_t(g)]);
        s.yAxis.log[size_t(g)] = p.integer(key("Log", g), 1);
    }

    TrendInScanSettings& t = s.trendInScan;
    t.show = p.integer("TrendinScan", 0);
    for (int slot = 1; slot <= kTrendInScanSlots; ++slot) {
        t.on[size_t(slot)] = p.integer(key("TrendinScanCh", slot), 0);
        t.value[size_t(slot)] = p.integer(key("TrendinScanMass", slot), d.trendInScan.value[size_t(slot)]);
    }
    t.ratio = p.integer("TrendinScanRatio", 2, 1, 5);

    s.DispFMassScan = p.integer("DispFMassScan", 2);
    s.DispLMassScan = p.integer("DispLMassScan", 200);
    s.CursorScan = p.integer("CursorScan", 2);
    s.DispFMassAnalog = p.integer("DispFMassAnalog", 2);
    s.DispLMassAnalog = p.integer("DispLMassAnalog", 200);
    s.CursorAnalog = p.integer("CursorAnalog", 2);
    s.H_Scale = p.integer("H_Scale", 0, 0, 17);
    s.ScanT = p.integer("ScanT", 1);
    s.Scan1 = p.integer("Scan1", 1);
    s.Scan2 = p.integer("Scan2", 1);
    s.TrendT = p.integer("TrendT", 1);
    s.Trend1 = p.integer("Trend1", 1);
    s.Trend2 = p.integer("Trend2", 1);
    for (int i = 0; i < 13; ++i)
        s.TrendPlc[size_t(i)] = p.integer(key("TrendPlc", i), 0);
    s.DispScanNum = p.integer("DispScanNum", 1);
    s.DispTrendNum = p.integer("DispTrendNum", 1);
    s.DispAnalogNum = p.integer("DispAnalogNum", 1);

    for (int c = 0; c < 2; ++c) {
        AnalogChannelSetting& a = s.analogInput.ch[size_t(c)];
        const QByteArray ana = "Ana" + QByteArray::number(c + 1);
        a.Type = p.integer(ana + "Type", 0);
        a.PRange = p.integer(ana + "PRange", 8);
        a.Tmax = p.integer(ana + "Tmax", 1000);
        a.Tmin = p.integer(ana + "Tmin", 0);
        a.A = p.real(ana + "A", "1.0");
        a.B = p.real(ana + "B", "0.0");
    }
    // A kind other than 2 or 3 chosen in a dialog lasts until the next start.
    const auto gaugeKind = [&](const char* k, qint32 def) {
        if (!p.has(k))
            return def;
        const qint32 v = p.integer(k, def);
        return v == 2 || v == 3 ? v : 3;
    };
    s.analogInput.GaugeKind = gaugeKind("GaugeKind", d.analogInput.GaugeKind);
    s.analogInput.GaugeKind2 = gaugeKind("GaugeKind2", 0);

    AnalogInputAutoSetting& r = s.analogInputAuto;
    r.RemotePress = p.real("RemotePress", "5.00e-3");
    r.RemotePressEnd = p.real("RemotePressEnd", "5.00e-3");
    r.RemotePressPG = p.real("RemotePressPG", "1.0");
    r.RemotePressPGEnd = p.real("RemotePressPGEnd", "1.6");
    r.RemotePressJT1 = p.real("RemotePressJT1", "1.0");
    r.RemotePressJT1End = p.real("RemotePressJT1End", "1.6");
    static const char* const vkdr[4] = {"1D", "10D", "100D", "1000D"};
    static const char* const vkdrStart[4] = {"5.00e+1", "5.00e+2", "5.00e+3", "5.00e+4"};
    static const char* const vkdrEnd[4] = {"1.00e+2", "1.00e+3", "1.00e+4", "1.00e+5"};
    for (int i = 0; i < 4; ++i) {
        const QByteArray base = QByteArray("RemotePress_VKDR_") + vkdr[i];
        r.RemotePressVKDR[size_t(i)] = p.real(base, vkdrStart[i]);
        r.RemotePressVKDREnd[size_t(i)] = p.real(base + "_END", vkdrEnd[i]);
    }
    static const char* const interlockKeys[6] = {"InterLockCondIG",  "InterLockCondPG",       "InterLockCondJT1",
                                                 "InterLockCondJN2", "InterLockCondKV_X2LOG", "InterLockCondVKDR"};
    for (int i = 0; i < 6; ++i)
        r.InterLockCond[size_t(i)] = p.integer(interlockKeys[i], d.analogInputAuto.InterLockCond[size_t(i)]);
    r.MesDelayTime = p.integer("MesDelayTime", 5, 0, 30);
    r.InterLockCondJT1_VKDR = p.integer("InterLockCondJT1_VKDR", 1);

    s.TrendBaselineOn[0] = p.integer("BaseLine_PDW", 1);
    s.TrendBaselineOn[1] = p.integer("BaseLine_OTH", 0);
    s.ScanBaselineOn = p.integer("BaseLine_ForScan", 0);

    for (int k = 1; k <= 20; ++k)
        s.MarkCh[size_t(k - 1)] = p.integer(key("MarkCh", k), 0);
    s.barGraph.ratio = p.integer("BarinTrendRatio", 2, 2, 5);
    for (int k = 0; k < 24; ++k)
        s.barGraph.bar[size_t(k)] = p.integer(key("BarinTrendCh", k), 0);
    for (int k = 0; k < 13; ++k)
        s.barGraph.plcBar[size_t(k)] = p.integer(key("BarinTrendChPlc", k), 0);
    s.barGraph.pressureWarning = p.integer("DispErrWarBar", 1);

    s.ANYMassNo = p.integer("ANYMassNo", 44);
    s.TpCoef = p.real(key("TpCoef", n), "1.00");
    s.AnaPipeProtectScan = p.integer("AnaPipeProtectScan", 1);
    s.AnaPipeProtectTrend = p.integer("AnaPipeProtectTrend", 0);
    s.AnaPipeProtectWar = p.integer("AnaPipeProtectWar", 1);
    s.AnaPipeProtectOff = p.integer("AnaPipeProtectOff", 1);
    s.AnaPipeProtectWarTDW = p.integer("AnaPipeProtectWarTDW", 0);
    s.AnaPipeProtectOffTDW = p.integer("AnaPipeProtectOffTDW", 1);
    s.Fil1_Time_Alarm = p.integer("Fil1_Time_Alarm", 0);
    s.Fil2_Time_Alarm = p.integer("Fil2_Time_Alarm", 0);
    s.Sem_Time_Alarm = p.integer("Sem_Time_Alarm", 0);

    s.EmissionCurrentKDW = p.integer("EmissionCurrentKDW", 1);
    s.EmissionCurrentTDW = p.integer("EmissionCurrentTDW", 0);
    s.EmissionCurrentOTH = p.integer("EmissionCurrentOTH", 0);

    static const char* const defaults[3][3] = {
        {"2e+0", "2e+0", "1e-2"}, {"3e-3", "3e-3", "3e-3"}, {"1e-2", "1e-2", "1e-2"}};
    for (int f = 0; f < 3; ++f) {
        const char* suffix = interlockSuffix(InterlockFamily(f));
        InterlockSettings& il = s.interlocks[size_t(f)];
        il.TPInterlock = p.real(QByteArray("TPInterlock") + suffix, defaults[f][0]);
        il.TPSetpoint = p.real(QByteArray("TPSetpoint") + suffix, defaults[f][1]);
        il.SEMInterlock = p.real(QByteArray("SEMInterlock") + suffix, defaults[f][2]);
        il.TPILActive = p.integer(QByteArray("TPILActive") + suffix, 1);
        il.TPSpActive = p.integer(QByteArray("TPSpActive") + suffix, 1);
        il.SEMILActive = p.integer(QByteArray("SEMILActive") + suffix, 1);
    }
    return s;
}

ProfileSettings readProfileSettings(const PrivateProfileFile& profile, const ProgramSettings& program)
{
    ProfileSettings ps;

    const Section g(profile, "General");
    GeneralSettings& gen = ps.general;
    gen.PlcAdr = g.integer("PlcAdr", 0, 0, 19500);
    gen.Zoomed = g.integer("Zoomed", 1);
    gen.ComPort = g.integer("ComPort", 0);
    gen.BaudRate = g.integer("BaudRate", 0);
    gen.PeakSearch = g.integer("PeakSearch", 1);
    gen.StartUpDialog = g.integer("StartUpDialog", 1);
    gen.RecipeSelect = g.integer("RecipeSelect", 1);
    gen.ChamberSystem = g.integer("ChamberSystem", 0);
    static const qint32 colDefaults[4] = {40, 80, 150, 100};
    for (int i = 0; i < 4; ++i)
        gen.RcpListCol[size_t(i)] = g.integer(key("RcpList Col", i), colDefaults[i]);
    gen.ArCoef = g.integer("ArCoef", 0);
    gen.Splash = g.integer("Splash", 1);

    const Section pr(profile, "Print");
    PrintSettings& print = ps.print;
    print.MarginLeft = pr.integer("Margin Left", 1000);
    print.MarginTop = pr.integer("Margin Top", 1000);
    print.MarginRight = pr.integer("Margin Right", 1000);
    print.MarginBottom = pr.integer("Margin Bottom", 1000);
    print.PrintLineWidth = pr.integer("Line Width", 2);
    print.Orient = pr.integer("Orient", 1, 1, 2);
    print.PaperSize = pr.integer("PaperSize", 9);

    const ColorTable d = defaultColorTable();
    ColorTable& c = ps.colors;
    c = d;
    const Section col(profile, "Color");
    for (int k = 0; k < kPlcColors; ++k)
        c.Plc[size_t(k)] = col.color(key("Plc", k), d.Plc[size_t(k)]);
    for (int k = 1; k <= kColorChannels; ++k)
        c.ch[size_t(k)] = col.color(key("ch", k), d.ch[size_t(k)]);
    c.Total = col.color("Total", d.Total);
    c.analog1 = col.color("analog1", d.analog1);
    c.analog2 = col.color("analog2", d.analog2);
    c.Grid = col.color("Grid", d.Grid);
    c.Mark = col.color("Mark", d.Mark);
    c.CalibP = col.color("CalibP", d.CalibP);
    c.Cursor = col.color("Cursor", d.Cursor);
    c.Calibrate = col.color("Calibrate", d.Calibrate);
    for (int k = 0; k < kUserColors; ++k)
        c.user[size_t(k)] = col.color(key("user", k), d.user[size_t(k)]);
    // "Back", "LotBackColor", "Bar" and "Measure" are written at exit but
    // start from their fixed colours every time.

    const Section slotColors(profile, "Color_forScan_TrendGraph");
    const Section bold(profile, "Bold_Color_forScan_TrendGraph");
    for (int n = 1; n <= kTrendColorSlots; ++n) {
        ps.trendColors.color[size_t(n)] = slotColors.color(key("ch", n), defaultChannelColor((n - 1) % 20 + 1));
        ps.trendColors.bold[size_t(n)] = qint32(parseColorText(bold.text(key("ch", n), "0", 32)));
    }

    for (int n = 1; n <= kSensors; ++n)
        ps.sensor[size_t(n)] = readSensorSettings(profile, n, program);
    return ps;
}

} // namespace ztx
