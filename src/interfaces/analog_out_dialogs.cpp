#include "interfaces/analog_out_dialogs.h"

#include "interfaces/analog_boards.h"
#include "interfaces/analog_out_files.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

namespace ztx {

namespace {

constexpr const char* kChannelCaption = "Improper setting of output channel";
constexpr const char* kRangeCaption = "Improper setting of range";
constexpr const char* kConditionsCaption = "Improper setting of output conditions";
constexpr const char* kTooManyText = "The maximum number of channels that permits analog output is 4. \n"
                                     "Decrease the number of times by which the output can be turned on to within 4.";
constexpr const char* kSameChannelText =
    "Multiple sensors are so set as to output to the same channel. Change the setting.";

constexpr int kSensorCount = 32;

const CPendrixZTXDoc* connectedDocument(const AppState& app, int n)
{
    if (n < 1 || n > kSensorCount || !app.SensorConnected[size_t(n)])
        return nullptr;
    return app.SensorDocument[size_t(n)];
}

RecipeChannels channelsOf(const CPendrixZTXDoc& doc)
{
    RecipeChannels c;
    for (int i = 0; i < kRecipeChannels; ++i) {
        c.mass[size_t(i)] = doc.Recipe.channelMass[i];
        c.on[size_t(i)] = doc.Recipe.channelOn[i];
    }
    return c;
}

} // namespace

MassList buildMassList(const RecipeChannels& channels, bool background, int storedMass, bool usable)
{
    MassList list;
    if (!usable)
        return list;
    list.enabled = true;
    const int last = background ? kRecipeChannels - 1 : kRecipeChannels;
    for (int i = 0; i < last; ++i) {
        if (!channels.on[size_t(i)])
            continue;
        list.masses.push_back(channels.mass[size_t(i)]);
        if (channels.mass[size_t(i)] == storedMass)
            list.selected = int(list.masses.size()) - 1;
    }
    if (list.selected < 0 && !list.masses.empty())
        list.selected = 0;
    return list;
}

bool backgroundFlag(const CPendrixZTXDoc* doc, int backgroundMass)
{
    return doc && doc->BackgroundChannelFlag != 0 && backgroundMass != 0;
}

int lastChannelOfMass(const RecipeChannels& channels, int mass)
{
    for (int i = kRecipeChannels - 1; i >= 0; --i)
        if (channels.mass[size_t(i)] == mass)
            return i;
    return -1;
}

// ---------------------------------------------------------------- CDlgAnaloOut1

QString analogOutRangeText(int pressureUnit)
{
    switch (pressureUnit) {
    case 1: return QStringLiteral("Pressure(Torr) range :  -2 to -13 range");
    case 2: return QStringLiteral("Pressure(mbar) range :  -1 to -12 range");
    default: return QStringLiteral("Pressure(Pa) range :  1 to -10 range");
    }
}

AnalogOut1Values openAnalogOut1(const AppState& app, int windowSensor, bool background)
{
    AnalogOut1Values v;
    v.rangeText = analogOutRangeText(app.PressureUnit);
    v.background = background;
    v.windowSensor = windowSensor;
    for (int n = 1; n <= kSensorCount; ++n) {
        v.OutMassNo[size_t(n)] = app.analogOut.sensors[size_t(n)].OutMassNo;
        const CPendrixZTXDoc* doc = connectedDocument(app, n);
        v.connected[size_t(n)] = doc ? 1 : 0;
        if (doc)
            v.recipe[size_t(n)] = channelsOf(*doc);
    }
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        const AnalogOutSensorSetting& o = app.analogOut.sensors[size_t(n)];
        v.OutFlag[size_t(n)] = o.OutFlag;
        v.OutCHNo[size_t(n)] = o.OutCHNo;
        v.OutRange[size_t(n)] = o.OutRange;
    }
    return v;
}

bool analogOut1GroupEnabled(const AnalogOut1Values& v, int sensor)
{
    return v.windowSensor == 0 || v.windowSensor == sensor;
}

MassList analogOut1MassList(const AnalogOut1Values& v, int n)
{
    if (n < 1 || n > kSensorCount)
        return {};
    MassList list =
        buildMassList(v.recipe[size_t(n)], v.background, v.OutMassNo[size_t(n)], v.connected[size_t(n)] != 0);
    if (!analogOut1GroupEnabled(v, n))
        list.enabled = false;
    return list;
}

std::optional<DialogRefusal> checkAnalogOut1(const AnalogOut1Values& v)
{
    using Field = DialogRefusal::Field;
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        const int ch = v.OutCHNo[size_t(n)];
        if (ch < 1 || ch > kAnalogOutChannels)
            return DialogRefusal{QStringLiteral("Set the output channel of sensor %1 to 1 to 4.").arg(n),
                                 QString::fromLatin1(kChannelCaption), n, Field::Channel};
    }
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        const int range = v.OutRange[size_t(n)];
        if (range < -14 || range > 1)
            return DialogRefusal{QStringLiteral("Set the range of sensor %1 to 1 to - 14.").arg(n),
                                 QString::fromLatin1(kRangeCaption), n, Field::Range};
    }
    int on = 0;
    std::array<int, kAnalogOutChannels + 1> perChannel{};
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        if (v.OutFlag[size_t(n)] == 1) {
            ++on;
            ++perChannel[size_t(v.OutCHNo[size_t(n)])];
        }
    }
    if (on > kAnalogOutChannels)
        return DialogRefusal{QString::fromLatin1(kTooManyText), QString::fromLatin1(kConditionsCaption), 0,
                             Field::None};
    for (int ch = 1; ch <= kAnalogOutChannels; ++ch)
        if (perChannel[size_t(ch)] >= 2)
            return DialogRefusal{QString::fromLatin1(kSameChannelText), QString::fromLatin1(kConditionsCaption), 0,
                                 Field::None};
    return std::nullopt;
}

void takeAnalogOut1Masses(AnalogOut1Values& v, const std::array<int, kAnalogOut1Groups + 1>& selected)
{
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        if (!v.connected[size_t(n)])
            continue;
        const MassList list = buildMassList(v.recipe[size_t(n)], v.background, v.OutMassNo[size_t(n)], true);
        const int s = selected[size_t(n)];
        if (s >= 0 && s < int(list.masses.size()))
            v.OutMassNo[size_t(n)] = list.masses[size_t(s)];
    }
}

bool storeAnalogOut1FromWindow(AppState& app, AnalogOutputBoards& boards, CPendrixZTXDoc* doc,
                               const AnalogOut1Values& v, const QString& path, QString* error)
{
    const int n = v.windowSensor;
    if (n < 1 || n > kSensorCount)
        return true;
    AnalogOutSensorSetting& o = app.analogOut.sensors[size_t(n)];
    if (n <= kAnalogOut1Groups) {
        o.OutFlag = v.OutFlag[size_t(n)];
        o.OutCHNo = v.OutCHNo[size_t(n)];
        o.OutRange = v.OutRange[size_t(n)];
    }
    if (v.connected[size_t(n)]) {
        const int i = lastChannelOfMass(v.recipe[size_t(n)], v.OutMassNo[size_t(n)]);
        if (doc && i >= 0)
            doc->AnalogOutChannelIndex = i;
        o.OutMassNo = v.OutMassNo[size_t(n)];
    }
    if (o.OutFlag)
        boards.board1().SetRange(o.OutRange, o.OutCHNo);
    else
        boards.board1().OutputVolt(0.0f, o.OutCHNo);
    return saveAnalogOutFile(app.analogOut, n, path, error);
}

bool storeAnalogOut1FromMainWindow(AppState& app, AnalogOutputBoards& boards, const AnalogOut1Values& v,
                                   const QString& path, QString* error)
{
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        AnalogOutSensorSetting& o = app.analogOut.sensors[size_t(n)];
        o.OutFlag = v.OutFlag[size_t(n)];
        o.OutCHNo = v.OutCHNo[size_t(n)];
        o.OutRange = v.OutRange[size_t(n)];
    }
    for (int n = 1; n <= kSensorCount; ++n)
        if (v.connected[size_t(n)])
            app.analogOut.sensors[size_t(n)].OutMassNo = v.OutMassNo[size_t(n)];
    boards.ApplyRanges();
    return saveAnalogOutFile(app.analogOut, 0, path, error);
}

// ---------------------------------------------------------------- CDlgAnaloOut2

AnalogOut2Values openAnalogOut2(const AppState& app, int windowSensor, bool background)
{
    AnalogOut2Values v;
    v.background = background;
    v.windowSensor = windowSensor;
    v.polarity = app.analogOut.polarity;
    const CPendrixZTXDoc* doc = connectedDocument(app, 1);
    v.sensor1Connected = doc != nullptr;
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        v.OutFlag[size_t(k)] = app.analogOut.channels[size_t(k)].OutFlag;
        v.OutMassNo[size_t(k)] = app.analogOut.channels[size_t(k)].OutMassNo;
        if (doc) {
            v.recipe[size_t(k)] = channelsOf(*doc);
            // List k is in use while sensor 1's recipe channel k is on.
            v.inUse[size_t(k)] = doc->Recipe.channelOn[k] != 0;
        }
    }
    return v;
}

MassList analogOut2MassList(const AnalogOut2Values& v, int k)
{
    if (k < 0 || k >= kAnalogOut2Channels)
        return {};
    MassList list = buildMassList(v.recipe[size_t(k)], v.background, v.OutMassNo[size_t(k)], v.inUse[size_t(k)]);
    if (!analogOut2Enabling(v.windowSensor).outputs)
        list.enabled = false;
    return list;
}

AnalogOut2Enabling analogOut2Enabling(int windowSensor)
{
    AnalogOut2Enabling e;
    if (windowSensor == 1) {
        e.inputPolarity = false;
    } else if (windowSensor > 1) {
        e.outputs = false;
        e.inputPolarity = false;
        e.outputPolarity = false;
    }
    return e;
}

void takeAnalogOut2Masses(AnalogOut2Values& v, const std::array<int, kAnalogOut2Channels>& selected)
{
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        if (!v.inUse[size_t(k)])
            continue;
        const MassList list = buildMassList(v.recipe[size_t(k)], v.background, v.OutMassNo[size_t(k)], true);
        const int s = selected[size_t(k)];
        if (s >= 0 && s < int(list.masses.size()))
            v.OutMassNo[size_t(k)] = list.masses[size_t(s)];
    }
}

namespace {

void storeAnalogOut2Values(AppState& app, const AnalogOut2Values& v)
{
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        AnalogOut2ChannelSetting& c = app.analogOut.channels[size_t(k)];
        if (v.sensor1Connected)
            c.OutMassNo = v.OutMassNo[size_t(k)];
        c.OutFlag = v.OutFlag[size_t(k)];
    }
    app.analogOut.polarity = v.polarity;
}

} // namespace

bool storeAnalogOut2FromWindow(AppState& app, AnalogOutputBoards& boards, CPendrixZTXDoc* doc,
                               const AnalogOut2Values& v, const QString& path, QString* error)
{
    const DigitalSignalPolarity before = app.analogOut.polarity;
    storeAnalogOut2Values(app, v);
    if (v.sensor1Connected && doc) {
        for (int k = 0; k < kAnalogOut2Channels; ++k) {
            const int i = lastChannelOfMass(v.recipe[size_t(k)], app.analogOut.channels[size_t(k)].OutMassNo);
            if (i >= 0)
                doc->AnalogOut2ChannelIndex[size_t(k)] = i;
        }
    }
    // The outputs follow the confirmed settings whether or not the file can be written.
    boards.Version2SettingsConfirmed(before, doc);
    return saveAnalogOut2File(app.analogOut, path, error);
}

bool storeAnalogOut2FromMainWindow(AppState& app, AnalogOutputBoards& boards, const AnalogOut2Values& v,
                                   const QString& path, QString* error)
{
    storeAnalogOut2Values(app, v);
    const bool saved = saveAnalogOut2File(app.analogOut, path, error);
    boards.Version2SettingsConfirmedInMainWindow();
    return saved;
}

} // namespace ztx
