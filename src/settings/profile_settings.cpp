#include "settings/profile_settings.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "settings/profile_keys.h"
#include "platform/value_text.h"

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
private:
    const PrivateProfileFile& profile_;
    QByteArray name_;
};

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
    SensorSettings s = defaultSensorSettings(n, program);
    const QByteArray section = sensorSection(n);
    readKeys(profile, section, sensorProfileKeys(s, n));

    // Keys the document writes itself, outside the main frame's table.
    const Section p(profile, section);
    // The emission index picks one of three currents (the "IE" commands, the
    // pressure factors): one outside 0..2 would make every recipe unusable
    // for the sensor, so it is read as the default.
    const auto emission = [&](const char* key, qint32 fallback) {
        const qint32 v = p.integer(key, fallback);
        return v >= 0 && v <= 2 ? v : fallback;
    };
    s.EmissionCurrentKDW = emission("EmissionCurrentKDW", 1);
    s.EmissionCurrentTDW = emission("EmissionCurrentTDW", 0);
    s.EmissionCurrentOTH = emission("EmissionCurrentOTH", 0);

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

    GeneralSettings& gen = ps.general;
    readKeys(profile, "General", generalProfileKeys(gen));
    readKeys(profile, "General", recipeListProfileKeys(gen));
    gen.Splash = profile.getInt("General", "Splash", 1);

    PrintSettings& print = ps.print;
    readKeys(profile, "Print", printProfileKeys(print));
    // The printer set-up's own keys, written by the application at exit.
    const Section pr(profile, "Print");
    print.Orient = pr.integer("Orient", 1, 1, 2);
    print.PaperSize = pr.integer("PaperSize", 9);

    ps.colors = defaultColorTable();
    readKeys(profile, "Color", colorProfileKeys(ps.colors));

    for (int n = 1; n <= kTrendColorSlots; ++n)
        ps.trendColors.color[size_t(n)] = defaultChannelColor((n - 1) % 20 + 1);
    readKeys(profile, "Color_forScan_TrendGraph", trendSlotColorKeys(ps.trendColors));
    readKeys(profile, "Bold_Color_forScan_TrendGraph", trendSlotBoldKeys(ps.trendColors));

    for (int n = 1; n <= kSensors; ++n)
        ps.sensor[size_t(n)] = readSensorSettings(profile, n, program);
    return ps;
}

} // namespace ztx
