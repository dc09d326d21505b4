#include "view/display_launchers.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "settings/app_state.h"
#include "settings/trend_span_labels.h"
#include "view/analog_sweep.h"

#include <QDateTime>

#include <algorithm>

namespace ztx {

namespace {

int unitRow(int unit)
{
    return unit >= 0 && unit <= 2 ? unit : 0;
}

void fillUnits(SheetUnits& s, const CPendrixZTXDoc& doc, int unit)
{
    s.valueSet = unitRow(unit);
    s.pressureUnit = doc.pressureUnit;
    s.gaugeKind = doc.gaugeType;
}

AxisPageFields axisOf(const CPendrixZTXDoc& doc, int u, int g)
{
    AxisPageFields f;
    f.axis = doc.yAxis[size_t(4 * u + g)];
    f.logRadio = doc.logScale[size_t(g)] ? 0 : 1;
    return f;
}

void storeAxis(const AxisPageFields& f, CPendrixZTXDoc& doc, int u, int g)
{
    doc.yAxis[size_t(4 * u + g)] = f.axis;
    doc.logScale[size_t(g)] = f.logRadio ? 0 : 1;
}

template <typename Page>
Page extraPage(const CPendrixZTXDoc& doc, int g, int show)
{
    Page p;
    static_cast<AxisPageFields&>(p) = axisOf(doc, 0, g);
    p.kind = doc.measureMode;
    p.show = show;
    p.present = 1;
    return p;
}

int analogType(const AppState& app, int sensor, int ch)
{
    if (sensor < 0 || sensor >= int(app.sensorSettings.size()))
        return 0;
    return app.sensorSettings[size_t(sensor)].analogInput.ch[size_t(ch)].Type;
}

std::span<const CZTXData> recordsOf(const CPendrixZTXDoc& doc)
{
    const qsizetype n = std::min<qsizetype>(qsizetype(doc.RecordCount()), qsizetype(doc.records.size()));
    return {doc.records.data(), size_t(std::max<qsizetype>(0, n))};
}

DateTimePickers pickersAt(const CPendrixZTXDoc& doc, quint32 index, CTime now)
{
    DateTimePickers p;
    const auto records = recordsOf(doc);
    p.count = int(records.size());
    if (records.empty()) {
        p.first = p.last = p.date = p.time = now;
        return p;
    }
    const size_t at = std::min<size_t>(index, records.size() - 1);
    p.first = CTime(records.front().time);
    p.last = CTime(records.back().time);
    p.date = p.time = CTime(records[at].time);
    p.latest = at == records.size() - 1;
    return p;
}

// The record the pickers choose: the last one with "Latest", else the one
// at the picked time.
int pickedRecord(const DateTimePickers& p, std::span<const CZTXData> records)
{
    if (p.latest)
        return int(records.size()) - 1;
    return FindRecordAtTime(records, p.picked().GetTime());
}

QString massText(int mass)
{
    return QString::fromLatin1(formatText("%d", mass));
}

// The total-pressure and analog pages of a sheet that has them, in order.
void addExtraPages(SheetDescription& d, const ExtraGraphSheet& s)
{
    if (s.total)
        d.pages.push_back({QStringLiteral("CPPageTotal"), QStringLiteral("Total pressure")});
    if (s.analog1)
        d.pages.push_back({QStringLiteral("CPPageAnalog1"), s.analog1->title});
    if (s.analog2)
        d.pages.push_back({QStringLiteral("CPPageAnalog2"), s.analog2->title});
}

ExtraGraphSources extraGraphSources(const CPendrixZTXDoc& doc, const AppState& app, const AcquisitionSwitches& has)
{
    return {{has.tp != 0, has.analog1 != 0, has.analog2 != 0}, doc.gaugeType, analogType(app, doc.SensorNo(), 0)};
}

// The extra-graph pages of a window with the graphs `has` (or the pages the
// PP-Ratio channels ask for), with the window's shown flags.
void fillExtraPages(ExtraGraphSheet& s, const CPendrixZTXDoc& doc, const AppState& app, const AcquisitionSwitches& has,
                    const std::array<qint32, 3>& shown, bool ratio1, bool ratio2)
{
    const int sensor = doc.SensorNo();
    if (has.tp)
        s.total = extraPage<TotalPageFields>(doc, 1, shown[0]);
    if (has.analog1 || ratio1) {
        s.analog1 = extraPage<Analog1PageFields>(doc, 2, shown[1]);
        s.analog1->present = has.analog1 != 0;
        s.analog1->analogType = analogType(app, sensor, 0);
        s.analog1->title = ratio1 ? QStringLiteral("PP-Ratio1") : QStringLiteral("Analog ch1");
    }
    if (has.analog2 || ratio2) {
        s.analog2 = extraPage<Analog2PageFields>(doc, 3, shown[2]);
        s.analog2->present = has.analog2 != 0;
        s.analog2->analogType = analogType(app, sensor, 1);
        s.analog2->title = ratio2 ? QStringLiteral("PP-Ratio2") : QStringLiteral("Analog ch2");
    }
}

// Which colour of the application's table each field of a colour page
// edits: written once for the fill and for the store.
template <typename Page>
struct ColourLink
{
    COLORREF Page::*page;
    COLORREF ColorTable::*table;
};

constexpr ColourLink<Color1PageFields> kColor1Links[] = {
    {&Color1PageFields::bar, &ColorTable::Bar},         {&Color1PageFields::cursor, &ColorTable::Cursor},
    {&Color1PageFields::back, &ColorTable::Back},       {&Color1PageFields::grid, &ColorTable::Grid},
    {&Color1PageFields::total, &ColorTable::Total},     {&Color1PageFields::analog1, &ColorTable::analog1},
    {&Color1PageFields::analog2, &ColorTable::analog2}, {&Color1PageFields::mark, &ColorTable::Mark},
};
constexpr ColourLink<Color2PageFields> kColor2Links[] = {
    {&Color2PageFields::bar, &ColorTable::Bar},         {&Color2PageFields::cursor, &ColorTable::Cursor},
    {&Color2PageFields::measure, &ColorTable::Measure}, {&Color2PageFields::calibrate, &ColorTable::Calibrate},
    {&Color2PageFields::back, &ColorTable::Back},       {&Color2PageFields::grid, &ColorTable::Grid},
};
constexpr ColourLink<Color3PageFields> kColor3Links[] = {
    {&Color3PageFields::calibP, &ColorTable::CalibP},
    {&Color3PageFields::back, &ColorTable::Back},
    {&Color3PageFields::grid, &ColorTable::Grid},
    {&Color3PageFields::mark, &ColorTable::Mark},
};
// The trend page's colours besides its 20 channels.
constexpr ColourLink<Trend2PageFields> kTrend2Links[] = {
    {&Trend2PageFields::total, &ColorTable::Total},     {&Trend2PageFields::analog1, &ColorTable::analog1},
    {&Trend2PageFields::analog2, &ColorTable::analog2}, {&Trend2PageFields::back, &ColorTable::Back},
    {&Trend2PageFields::grid, &ColorTable::Grid},       {&Trend2PageFields::mark, &ColorTable::Mark},
};

template <typename Page, size_t N>
void fillColours(Page& page, const ColorTable& c, const ColourLink<Page> (&links)[N])
{
    for (const ColourLink<Page>& l : links)
        page.*l.page = c.*l.table;
}

template <typename Page, size_t N>
void storeColours(const Page& page, ColorTable& c, const ColourLink<Page> (&links)[N])
{
    for (const ColourLink<Page>& l : links)
        c.*l.table = page.*l.page;
}

// The extra-graph pages a sheet has, in the order total pressure, analog
// ch1, analog ch2: each its shown flag (counted when shown) and its axis.
void storeExtraPages(const ExtraGraphSheet& s, CPendrixZTXDoc& doc, std::array<qint32, 3>& shown, qint32& count)
{
    count = 0;
    auto store = [&](const ExtraGraphPageFields* page, int g) {
        if (!page)
            return;
        shown[size_t(g - 1)] = page->show;
        count += page->show ? 1 : 0;
        storeAxis(*page, doc, 0, g);
    };
    store(s.total ? &*s.total : nullptr, 1);
    store(s.analog1 ? &*s.analog1 : nullptr, 2);
    store(s.analog2 ? &*s.analog2 : nullptr, 3);
}

} // namespace

CTime DateTimePickers::picked() const
{
    const QDate d = QDateTime::fromSecsSinceEpoch(date.GetTime()).date();
    const QTime t = QDateTime::fromSecsSinceEpoch(time.GetTime()).time();
    return CTime(QDateTime(d, t).toSecsSinceEpoch());
}

int FindRecordAtTime(std::span<const CZTXData> records, qint64 t)
{
    // Records are in time order; the last not later than t.
    const auto after = std::upper_bound(records.begin(), records.end(), t,
                                        [](qint64 v, const CZTXData& r) { return v < r.time; });
    return after == records.begin() ? 0 : int(after - records.begin()) - 1;
}

int recordScrollPosition(int index, int n)
{
    if (n <= 1)
        return index != 0 ? 32767 : 0;
    return int(double(index) / double(n - 1) * 32767.0);
}

MassPair analogUnitsToMasses(int a, int b, std::span<const int> dac, int lastMass)
{
    lastMass = std::clamp(lastMass, 1, int(dac.size()) - 1);
    auto D = [&](int m) { return dac[size_t(m)]; };
    MassPair out{lastMass, lastMass};
    for (int m = 1; m <= lastMass; ++m)
        if (D(m) >= (a - 1) * 20) {
            out.first = m;
            break;
        }
    for (int m = out.first + 1; m <= lastMass; ++m)
        if (D(m) >= b * 20 - 1) {
            out.last = m - 1;
            break;
        }
    return out;
}

MassPair analogMassesToUnits(int firstMass, int lastMass, std::span<const int> dac, int analogMaximum)
{
    const int top = int(dac.size()) - 1;
    auto unit = [&](int m) {
        const int u = dac[size_t(std::clamp(m, 0, top))] / 20 + 1;
        return std::clamp(u, 1, std::max(1, analogMaximum));
    };
    return {unit(firstMass), unit(lastMass)};
}

// ---------------------------------------------------------------- scan

SheetDescription ScanDisplaySheet::description() const
{
    SheetDescription d{QStringLiteral("Scan display setting"), {}};
    d.pages.push_back({QStringLiteral("CPPagePeak"), QStringLiteral("X && Y axis")});
    addExtraPages(d, *this);
    d.pages.push_back({QStringLiteral("CPPageColor1"), QStringLiteral("Color")});
    d.pages.push_back({QStringLiteral("CPPageDateTime"), QStringLiteral("Date && Time")});
    d.pages.push_back({QStringLiteral("CPPageScanTrend"), QStringLiteral("Trend")});
    return d;
}

ScanDisplaySheet fillScanDisplay(const CPendrixZTXDoc& doc, const AppState& app, CTime now)
{
    ScanDisplaySheet s;
    fillUnits(s, doc, doc.Recipe.unitY);
    const int u = s.valueSet;
    static_cast<AxisPageFields&>(s.peak) = axisOf(doc, u, 0);
    s.peak.firstMass = doc.dispFirstMassScan;
    s.peak.lastMass = doc.dispLastMassScan;
    s.peak.highestMass = doc.SensorTypeCopy.highestMass;
    s.peak.lowestMass = doc.SensorTypeCopy.lowestMass;
    const AcquisitionSwitches& has = doc.scanSwitches;
    fillExtraPages(s, doc, app, has, doc.ScanSubAxisShown, false, false);
    fillColours(s.color, app.colorTable, kColor1Links);
    static_cast<DateTimePickers&>(s.dateTime) = pickersAt(doc, doc.ShownRecordIndex, now);
    s.scanTrend.show = doc.TrendInScan.show;
    s.scanTrend.width = doc.TrendInScan.ratio - 1;
    s.scanTrend.subData = doc.TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)];
    s.scanTrend.firstMeasured = doc.Recipe.scanFirstMass;
    s.scanTrend.lastMeasured = doc.Recipe.scanLastMass;
    static_cast<ExtraGraphSources&>(s.scanTrend) = extraGraphSources(doc, app, has);
    return s;
}

DisplayStoreResult storeScanDisplay(const ScanDisplaySheet& s, CPendrixZTXDoc& doc, AppState& app,
                                      DisplayStoreForm /*Apply and OK store alike*/)
{
    DisplayStoreResult out;
    // 1. The main axis and the displayed m/z range.
    storeAxis(s.peak, doc, s.valueSet, 0);
    doc.dispFirstMassScan = s.peak.firstMass;
    doc.dispLastMassScan = s.peak.lastMass;
    // 2. The extra graphs the window has, in their order.
    storeExtraPages(s, doc, doc.ScanSubAxisShown, doc.ScanSubAxisCount);
    // 3. The colours.
    if (s.color.changed) {
        storeColours(s.color, app.colorTable, kColor1Links);
        out.rebuildPens = true;
    }
    // 4. The shown record and its scan.
    const auto records = recordsOf(doc);
    if (!records.empty()) {
        const int index = pickedRecord(s.dateTime, records);
        doc.ShownRecordIndex = quint32(index);
        out.scrollPosition = recordScrollPosition(index, int(records.size()));
        doc.ShowScanOfRecord(quint32(index));
    }
    // 5. The trend inside the scan window.
    doc.TrendInScan.show = s.scanTrend.show;
    if (s.scanTrend.show) {
        doc.TrendInScan.ratio = s.scanTrend.width + 1;
        doc.TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)] = s.scanTrend.subData;
    }
    return out;
}

// ---------------------------------------------------------------- trend

SheetDescription TrendDisplaySheet::description() const
{
    SheetDescription d{QStringLiteral("Trend display setting"), {}};
    d.pages.push_back({QStringLiteral("CPPageTrend1"), QStringLiteral("X && Y axis")});
    addExtraPages(d, *this);
    d.pages.push_back({QStringLiteral("CPPageTrend2"), QStringLiteral("Color")});
    d.pages.push_back({QStringLiteral("CPPageTrendBar"), QStringLiteral("Bar")});
    return d;
}

TrendDisplaySheet fillTrendDisplay(const CPendrixZTXDoc& doc, const AppState& app, CTime now)
{
    TrendDisplaySheet s;
    const RecipeRecord& rcp = doc.Recipe;
    fillUnits(s, doc, rcp.mode == MeasureTrend ? rcp.trendUnitY : rcp.unitY);
    const int u = s.valueSet;
    static_cast<AxisPageFields&>(s.trend1) = axisOf(doc, u, 0);
    // A data file's index outside the span table reaches the combo as the
    // span the view draws; 14..17 stay as they are unless one is picked.
    s.trend1.span = validSpanIndex(doc.hScale);
    s.trend1.numeric = doc.dispTrendNum;
    s.trend1.time = pickersAt(doc, doc.TrendScrollIndex, now);
    const AcquisitionSwitches& has = doc.trendSwitches;
    s.ratio1 = rcp.run.ratio1On != 0 ? 1 : 0;
    s.ratio2 = rcp.run.ratio2On != 0 ? 1 : 0;
    fillExtraPages(s, doc, app, has, doc.subGraphShown, s.ratio1 != 0, s.ratio2 != 0);
    const ColorTable& c = app.colorTable;
    for (int k = 0; k < 20; ++k) {
        Trend2PageFields::Channel& ch = s.trend2.channel[size_t(k)];
        ch.shown = doc.TrendChannelShownFlags[size_t(k)];
        ch.setPointLines = doc.TrendThresholdMarkFlags[size_t(k)];
        ch.bold = app.TrendChannelBoldFlags[size_t(k)];
        ch.mass = massText(rcp.channelMass[k]);
        ch.on = rcp.channelOn[k];
        // Row 0 of the threshold table is unused: channel k + 1 is row k + 1.
        const auto& en = rcp.channelThresholds.enables[k + 1];
        ch.hasThresholds = rcp.PressureWarningActive != 0 && (en[0] || en[1] || en[2] || en[3]);
        s.trend2.ch[size_t(k)] = c.ch[size_t(k + 1)];
        s.bar.mass[size_t(k)] = ch.mass;
        s.bar.ch[size_t(k)] = doc.BarGraph.bar[size_t(k + 1)];
    }
    fillColours(s.trend2, c, kTrend2Links);
    s.trend2.custom = c.user;
    s.trend2.printLineWidth = app.print.PrintLineWidth;
    s.bar.width = doc.BarGraph.ratio - 2;
    s.bar.show = doc.BarGraph.bar[0];
    s.bar.total = doc.BarGraph.bar[21];
    s.bar.analog1 = doc.BarGraph.bar[22];
    s.bar.analog2 = doc.BarGraph.bar[23];
    s.bar.pressureWarning = doc.BarGraph.pressureWarning;
    static_cast<ExtraGraphSources&>(s.bar) = extraGraphSources(doc, app, has);
    return s;
}

DisplayStoreResult storeTrendDisplay(const TrendDisplaySheet& s, CPendrixZTXDoc& doc, AppState& app,
                                      DisplayStoreForm form)
{
    DisplayStoreResult out;
    // 1. The main axis, the span and the numeric panel.
    storeAxis(s.trend1, doc, s.valueSet, 0);
    doc.hScale = s.trend1.span;
    doc.dispTrendNum = s.trend1.numeric;
    // 2. The extra graphs; only an absent analog ch1 page clears its flag,
    // and only on OK.
    storeExtraPages(s, doc, doc.subGraphShown, doc.subGraphCount);
    if (!s.analog1 && form == DisplayStoreForm::Ok)
        doc.subGraphShown[1] = 0;
    // 3. The channels' lines and the colours.
    ColorTable& c = app.colorTable;
    for (int k = 0; k < 20; ++k) {
        const Trend2PageFields::Channel& ch = s.trend2.channel[size_t(k)];
        doc.TrendChannelShownFlags[size_t(k)] = ch.shown;
        doc.TrendThresholdMarkFlags[size_t(k)] = ch.setPointLines;
        app.TrendChannelBoldFlags[size_t(k)] = ch.bold;
        c.ch[size_t(k + 1)] = s.trend2.ch[size_t(k)];
    }
    app.print.PrintLineWidth = s.trend2.printLineWidth;
    storeColours(s.trend2, c, kTrend2Links);
    c.user = s.trend2.custom;
    // The bold flags set the channel pens' widths: a change of either
    // rebuilds the pens.
    out.rebuildPens = s.trend2.changed;
    // 4. The record at the right end, only when the operator chose one.
    const auto records = recordsOf(doc);
    if (s.trend1.timeChanged && !records.empty()) {
        const int index = pickedRecord(s.trend1.time, records);
        doc.TrendScrollIndex = quint32(index);
        out.scrollPosition = recordScrollPosition(index, int(records.size()));
    }
    // 5. The bar graph beside the trend.
    BarGraphSettings& b = doc.BarGraph;
    b.ratio = s.bar.width + 2;
    b.bar[0] = s.bar.show;
    for (int k = 0; k < 20; ++k)
        b.bar[size_t(k + 1)] = s.bar.ch[size_t(k)];
    b.bar[21] = s.bar.total;
    b.bar[22] = s.bar.analog1;
    b.bar[23] = s.bar.analog2;
    b.pressureWarning = s.bar.pressureWarning;
    return out;
}

// ---------------------------------------------------------------- analog

SheetDescription AnalogDisplaySheet::description() const
{
    return {QStringLiteral("Analog display setting"),
            {{QStringLiteral("CPPagePeak2"), QStringLiteral("X && Y axis")},
             {QStringLiteral("CPPageColor2"), QStringLiteral("Color")}}};
}

namespace {

std::array<int, DataFileDocument::Masses> dacTable(const CPendrixZTXDoc& doc)
{
    std::array<int, DataFileDocument::Masses> d{};
    for (size_t m = 0; m < d.size(); ++m)
        d[m] = doc.calibration[m].dac;
    return d;
}

int sensorLastMass(const CPendrixZTXDoc& doc)
{
    const int m = doc.SensorTypeCopy.highestMass;
    return m >= 1 && m < DataFileDocument::Masses ? m : DataFileDocument::Masses - 1;
}

int analogMaximumUnits(const CPendrixZTXDoc& doc)
{
    return ztx::analogMaximumUnits(doc.analogMassCount, doc.SensorTypeCopy.sweepBlocks);
}

} // namespace

AnalogDisplaySheet fillAnalogDisplay(const CPendrixZTXDoc& doc, const AppState& app)
{
    AnalogDisplaySheet s;
    fillUnits(s, doc, doc.Recipe.unitY);
    const int u = s.valueSet;
    static_cast<AxisPageFields&>(s.peak) = axisOf(doc, u, 0);
    const auto dac = dacTable(doc);
    const MassPair m = analogUnitsToMasses(doc.dispFirstMassAnalog, doc.dispLastMassAnalog, dac, sensorLastMass(doc));
    s.peak.firstMass = m.first;
    s.peak.lastMass = m.last;
    s.peak.lowestMass = 1;
    s.peak.highestMass = sensorLastMass(doc);
    fillColours(s.color, app.colorTable, kColor2Links);
    s.color.custom = app.colorTable.user;
    return s;
}

DisplayStoreResult storeAnalogDisplay(const AnalogDisplaySheet& s, CPendrixZTXDoc& doc, AppState& app,
                                      DisplayStoreForm form)
{
    DisplayStoreResult out;
    storeAxis(s.peak, doc, s.valueSet, 0);
    const auto dac = dacTable(doc);
    const MassPair units = analogMassesToUnits(s.peak.firstMass, s.peak.lastMass, dac, analogMaximumUnits(doc));
    doc.dispFirstMassAnalog = units.first;
    doc.dispLastMassAnalog = units.last;
    // OK hands back the custom colours always; Apply only with a changed
    // colour, together with the six slots.
    ColorTable& c = app.colorTable;
    if (form == DisplayStoreForm::Ok || s.color.changed)
        c.user = s.color.custom;
    if (s.color.changed) {
        storeColours(s.color, c, kColor2Links);
        out.rebuildPens = true;
    }
    return out;
}

// ---------------------------------------------------------------- calibration

SheetDescription CalibDisplaySheet::description() const
{
    return {QStringLiteral("Calibration display setting"),
            {{QStringLiteral("CPPageCalib"), QStringLiteral("Y axis")},
             {QStringLiteral("CPPageColor3"), QStringLiteral("Color")}}};
}

CalibDisplaySheet fillCalibDisplay(const CPendrixZTXDoc& doc, const AppState& app)
{
    CalibDisplaySheet s;
    fillUnits(s, doc, doc.Recipe.unitY);
    const int u = s.valueSet;
    static_cast<AxisPageFields&>(s.calib) = axisOf(doc, u, 0);
    fillColours(s.color, app.colorTable, kColor3Links);
    s.color.custom = app.colorTable.user;
    return s;
}

DisplayStoreResult storeCalibDisplay(const CalibDisplaySheet& s, CPendrixZTXDoc& doc, AppState& app,
                                      DisplayStoreForm /*Apply and OK store alike*/)
{
    DisplayStoreResult out;
    storeAxis(s.calib, doc, s.valueSet, 0);
    ColorTable& c = app.colorTable;
    c.user = s.color.custom;
    if (s.color.changed) {
        storeColours(s.color, c, kColor3Links);
        out.rebuildPens = true;
    }
    return out;
}

} // namespace ztx
