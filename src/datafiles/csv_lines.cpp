#include "datafiles/csv_lines.h"

#include "datafiles/data_file_io.h"
#include "datafiles/measure_math.h"
#include "datafiles/recipe_image.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

constexpr char kNewline[] = "\r\n";
// A value cell of a row where the record has no value.
constexpr char kMissingValueCell[] = ", 1.00E-99";

// Calculated channels of the recipe record: the Active switch and 100
// entries of 104 bytes (int32 defined, char[32] formula, char[32] description, ...).
constexpr int kCalcActive = 27632;
constexpr int kCalcEntries = 27644;
constexpr int kCalcEntryBytes = 104;
constexpr int kCalcDescription = 36;
constexpr int kCalcDescriptionBytes = 32;

// Numbers of the sensor-type line that the header uses.
constexpr int kTypeHasSem = 5;
constexpr int kTypeSemX1 = 6;
constexpr int kTypeSemY1 = 7;
constexpr int kTypeSemX2 = 8;
constexpr int kTypeSemY2 = 9;
constexpr int kTypeSweepBlocks = 12;
constexpr int kTypeHasTotalPressure = 13;

constexpr int kSensorTypeNameWidth = 20;
constexpr int kDacStepsPerBlock = 20;

// One header line: the label field, then value fields each behind a comma.
class HeaderLine
{
public:
    HeaderLine(QByteArray& out, const char* label, int width = 24) : out_(out) { appendLabelField(out, label, width); }

    HeaderLine& text(QByteArrayView v)
    {
        out_.append(",\"", 2);
        out_.append(v);
        out_.append('"');
        return *this;
    }
    HeaderLine& number(qint64 v, int leftWidth = 0)
    {
        out_.append(',');
        appendInt(out_, v, leftWidth, true);
        return *this;
    }
    HeaderLine& bare(QByteArrayView v)
    {
        out_.append(',');
        out_.append(v);
        return *this;
    }
    HeaderLine& exp(float v)
    {
        out_.append(',');
        appendExp(out_, v);
        return *this;
    }
    HeaderLine& fixed(double v, int precision, int width = 0)
    {
        out_.append(',');
        appendFixed(out_, v, precision, width);
        return *this;
    }
    // Ends the line; emptyLines further newlines leave that many empty lines.
    void end(int emptyLines = 0)
    {
        for (int i = 0; i <= emptyLines; ++i)
            out_.append(kNewline, 2);
    }

private:
    QByteArray& out_;
};

qint32 typeNumber(const DataFileDocument& doc, int k)
{
    return doc.sensorType.number[size_t(k)];
}

QByteArray sensorTypeName20(const DataFileDocument& doc)
{
    QByteArray name = fieldText(doc.sensorType.name.data(), DataFileSensorType::NameBytes).toByteArray();
    name.truncate(kSensorTypeNameWidth);
    name.append(kSensorTypeNameWidth - name.size(), ' ');
    return name;
}

QByteArrayView recipeName(const DataFileDocument& doc)
{
    return fieldText(doc.recipe.data() + rcp::Name, rcp::NameBytes);
}

template <class T>
T recipeAt(const DataFileDocument& doc, int offset)
{
    return recipeGet<T>(doc.recipe, offset);
}

// The SEM voltage of the document's SEM setting by the sensor type's two
// SEM points (CPendrixZTXDoc::GetSemGain on the file's copy of the type).
int semVoltage(const DataFileDocument& doc)
{
    return semVoltageAt(typeNumber(doc, kTypeSemX1), typeNumber(doc, kTypeSemY1), typeNumber(doc, kTypeSemX2),
                        typeNumber(doc, kTypeSemY2), doc.semHv);
}

const char* dataTypeText(int type)
{
    switch (type) {
    case 0: return "Ion Current";
    case 1: return "Pressure";
    default: return "Concentration";
    }
}

const char* referenceText(int reference)
{
    switch (reference) {
    case 0: return "Calibration Pressure";
    case 1: return "Total Press";
    case 2: return "Analog1";
    case 3: return "Analog2";
    default: return "TP from Host";
    }
}

const char* unitText(int unit)
{
    switch (unit) {
    case 0: return "[Pa]";
    case 1: return "[Torr]";
    default: return "[mbar]";
    }
}

// An analog input's data type; a type out of the list reads as linear, as
// its values are then written.
const char* analogTypeText(int type)
{
    switch (type) {
    case 0: return "Pressure";
    case 1: return "Temperature";
    default: return "Linear";
    }
}

// Lines 1 to 8.
void appendIdentityLines(QByteArray& out, const DataFileDocument& doc, const CsvHeaderFields& fields,
                         const char* modeText)
{
    HeaderLine(out, "Data File Name").text(fields.dataFileName).end();
    HeaderLine(out, "Chamber Name").text(doc.chamberName).end();
    HeaderLine(out, "Equipment Name").text(doc.equipmentName).end();
    HeaderLine(out, "Sensor Type").text(sensorTypeName20(doc)).end();
    HeaderLine(out, "Sensor No").number(doc.sensorNo).end();
    HeaderLine(out, "Recipe No").number(doc.recipeNo).end();
    HeaderLine(out, "Recipe Name").text(recipeName(doc)).end();
    HeaderLine(out, "Mode").text(modeText).end();
}

void appendMassRangeLines(QByteArray& out, int first, int last)
{
    HeaderLine(out, "First Mass").number(first).end();
    HeaderLine(out, "Last  Mass").number(last).end();
}

// "Speed" to "Range Value"; intervalMs < 0 writes the analog sweep's fixed
// interval.
void appendRunLines(QByteArray& out, const DataFileDocument& doc, int intervalMs)
{
    HeaderLine(out, "Speed").number(dwellMsOfSpeed(recipeAt<qint8>(doc, rcp::Speed)), 6).text("msec").end();
    HeaderLine(out, "Movement Average Num.").number(1).text("Count").end();
    if (intervalMs < 0)
        HeaderLine(out, "Interval").number(500).text("msec").end();
    else
        HeaderLine(out, "Interval").number(intervalMs, 6).text("msec").end();
    HeaderLine(out, "Save Interval").number(1).text("Count").end();
    HeaderLine(out, "Start Valve Status").text("All Close").end();
    HeaderLine(out, "End   Valve Status").text("Continue").end();
    HeaderLine(out, "Ionization Voltage").number(recipeAt<quint8>(doc, rcp::IonVoltage), 6).text("eV").end();
    HeaderLine(out, "Range Value").text("Auto Range").end();
}

void appendCollectorLines(QByteArray& out, const DataFileDocument& doc)
{
    QByteArray fil("FIL");
    appendInt(fil, qint64(doc.filament) + 1, 1);
    HeaderLine(out, "Select FIL").text(fil).end();
    HeaderLine(out, "Select SEM / FC").text(doc.collector == 0 ? "SEM" : "FC").end();
    HeaderLine(out, "SEM Voltage").fixed(-double(semVoltage(doc)) / 1000.0, 3, 5).text("kV").end();
}

void appendTimeLines(QByteArray& out, const CsvHeaderFields& fields, int emptyLinesAfterEnd)
{
    HeaderLine(out, "Start Time").bare(csvHeaderTime(fields.startTime)).end();
    HeaderLine(out, "End   Time").bare(csvHeaderTime(fields.endTime)).end(emptyLinesAfterEnd);
}

// The gauge of the automatic measurement start as the header names it.
struct GaugeLine
{
    const char* name; // the part in brackets of the gauge text
    GaugePair pair;
    bool exponent;  // exponent form, else fixed decimals by unit
    bool dashValue; // "-" in place of the conversion value
};

GaugeLine gaugeLine(qint32 kind, qint32 ana1PRange)
{
    switch (kind) {
    case 0:
    case 4: return {"IG", GaugeIg, true, false};
    case 1: return {"PG JR1", GaugePgJr1, false, false};
    case 3: return {"IG_JN2", GaugeIg, true, true};
    case 5:
        switch (ana1PRange) {
        case 1: return {"VKDR1D", GaugeVkdr1, false, false};
        case 10: return {"VKDR10D", GaugeVkdr10, false, false};
        case 100: return {"VKDR100D", GaugeVkdr100, false, false};
        case 1000: return {"VKDR1000D", GaugeVkdr1000, false, false};
        default:
            // A capacitance gauge with a range of none of its models keeps
            // the two lines (so the header keeps its shape) with the default
            // gauge's pressures.
            break;
        }
        break;
    default: break;
    }
    return {"PG JT1", GaugePgJt1, false, false};
}

void appendAnalog1Lines(QByteArray& out, const DataFileDocument& doc, const CsvContext& ctx)
{
    if (!ctx.longAnalog1Form()) {
        HeaderLine(out, "Convert Analog1->Prs.").text("Cnv. Value").number(doc.analog1.conversion).end();
        return;
    }
    const GaugeLine g = gaugeLine(doc.gaugeType, ctx.ana1PRange);
    const PressurePair& p = doc.gaugePressure[size_t(g.pair)];
    for (int end = 0; end < 2; ++end) {
        HeaderLine line(out, "Convert Analog1->Prs.");
        line.text("Cnv. Value");
        if (g.dashValue)
            line.text("-");
        else
            line.number(doc.analog1.conversion);
        QByteArray gaugeText(end ? "Prs. value of auto-measurement-end(" : "Prs. value of auto-measurement-start(");
        gaugeText.append(g.name).append(')');
        line.text(gaugeText);
        const float pressure = pressureInUnit(end ? p.end : p.start, doc.pressureUnit);
        if (g.exponent)
            line.exp(pressure);
        else
            line.fixed(pressure, doc.pressureUnit == 1 ? 4 : doc.pressureUnit == 2 ? 3 : 1);
        line.end();
    }
}

void appendTemperatureLine(QByteArray& out, const char* label, const AnalogInputSettings& a)
{
    HeaderLine(out, label).text("Max Tmp.").number(a.highestTemp, 8).text("Min Tmp.").number(a.lowestTemp, 8).end();
}

void appendEmissionLine(QByteArray& out, const DataFileDocument& doc, const CsvContext& ctx, bool twin)
{
    HeaderLine line(out, "Emission current");
    const qint32 e = doc.emission;
    switch (ctx.headFamily) {
    case 1: line.number(e != 0 ? 400 : 100, 6).text("uA"); break;
    case 3: line.number(e == 0 ? 50 : e == 1 ? 500 : 1000, 6).text("uA"); break;
    case 4:
        // The micro sign of code page 932.
        line.number(e != 0 ? 500 : 50, 6)
            .text(twin ? "uA"
                       : "\x83\xCA"
                         "A");
        break;
    case 5: line.number(10, 6).text("uA"); break;
    default: line.text("Nothing"); break;
    }
    line.end();
}

void appendSemInterlockLine(QByteArray& out, const DataFileDocument& doc, const CsvContext& ctx, int emptyLines)
{
    HeaderLine line(out, "SEM interlock");
    if (typeNumber(doc, kTypeHasSem) == 0 || typeNumber(doc, kTypeHasTotalPressure) == 0) {
        line.text("Nothing").end(emptyLines);
        return;
    }
    if (doc.collector == 0 && ctx.semOn != 0 && doc.semInterlock != 0)
        line.text("executive state").text("Active");
    else if (doc.semInterlock != 0)
        line.text("invalid state").text("Active");
    else
        line.text("invalid state").text("Nonactive");
    line.exp(pressureInUnit(doc.semInterlockPressure, doc.pressureUnit)).end(emptyLines);
}

// "Data Type" to "SEM interlock" of the scan and trend headers.
void appendConditionLines(QByteArray& out, const DataFileDocument& doc, const CsvContext& ctx,
                          const CsvHeaderFields& fields, int semInterlockEmptyLines)
{
    const bool trendRecipe = recipeAt<qint8>(doc, rcp::Mode) == 2;
    HeaderLine(out, "Data Type")
        .text(dataTypeText(recipeAt<qint8>(doc, trendRecipe ? rcp::TrendDataType : rcp::ScanDataType)))
        .end();
    HeaderLine(out, "Partial Press Reference")
        .text(referenceText(recipeAt<qint8>(doc, trendRecipe ? rcp::TrendReference : rcp::ScanReference)))
        .end();
    HeaderLine(out, "Pressure Unit").text(unitText(doc.pressureUnit)).end();
    HeaderLine(out, "Analog CH.1 Data Type").text(analogTypeText(doc.analog1.dataType)).end();
    HeaderLine(out, "Analog CH.2 Data Type").text(analogTypeText(doc.analog2.dataType)).end();
    appendCollectorLines(out, doc);
    const SensitivityPair& pair = doc.collector == 0 ? doc.semSensitivity : doc.fcSensitivity;
    HeaderLine(out, "Convert Amp.->Prs.")
        .text("Pressure  ")
        .exp(pair.pressure)
        .text("Ion Electric Current")
        .exp(pair.current)
        .end();
    appendAnalog1Lines(out, doc, ctx);
    appendTemperatureLine(out, "Convert Analog1->Temp.", doc.analog1);
    HeaderLine(out, "Convert Analog2->Prs.").text("Cnv. Value").number(doc.analog2.conversion).end();
    appendTemperatureLine(out, "Convert Analog2->Temp.", doc.analog2);
    appendTimeLines(out, fields, 0);
    appendEmissionLine(out, doc, ctx, fields.twin);
    appendSemInterlockLine(out, doc, ctx, semInterlockEmptyLines);
}

// One head cell: the quoted text and the blanks after it.
void appendCell(QByteArray& out, const char* text, int blanks, bool first = false)
{
    if (!first)
        out.append(',');
    out.append('"');
    out.append(text);
    out.append('"');
    out.append(blanks, ' ');
}

void appendNumberHeads(QByteArray& out, int from, int to)
{
    for (int m = from; m <= to; ++m) {
        out.append(',');
        appendInt(out, m, 6);
        out.append("   ", 3);
    }
}

// The blanks around the commas between the cells of a row's fixed part:
// after the time, substrate, lot, step, A1 and A2 texts.
struct RowSeparators
{
    const char* s[6];
};
constexpr RowSeparators kPlainSeparators = {{" ,", " ,", " ,", " ,", " ,", " ,"}}; // no host cells: 2 to 4 unused
constexpr RowSeparators kScanHostSeparators = {{", ", " ,", ", ", " ,", " ,", " ,"}};
constexpr RowSeparators kTrendHostSeparators = {{" ,", " ,", " ,", ", ", ", ", " ,"}};
constexpr RowSeparators kTrendAppendSeparators = {{" ,", " ,", " ,", " ,", " ,", " ,"}};
constexpr RowSeparators kScanTwinSeparators = {{", ", ", ", " ,", ", ", " ,", " ,"}};

char* putSeparator(char* p, const char* s)
{
    p[0] = s[0];
    p[1] = s[1];
    return p + 2;
}

// printf "%-<width>s" of a text at p: the text followed by blanks up to width.
char* putLeft(char* p, QByteArrayView text, int width)
{
    std::memcpy(p, text.data(), size_t(text.size()));
    p += text.size();
    if (text.size() < width) {
        std::memset(p, ' ', size_t(width - text.size()));
        p += width - text.size();
    }
    return p;
}

// ", " and the exponent form of a value: one cell of a row.
char* putExpCell(char* p, float value)
{
    *p++ = ',';
    *p++ = ' ';
    return putExp(p, value);
}

// The room a row's value cells and its end take at most.
constexpr qsizetype kCellRoom = 2 + kCsvExpRoom;

// A row's rest is put together in place at the end of the output, in room
// reserved for the longest it can be; what it does not use is given back.
// The whole-file exports and the twins write millions of rows of many short
// cells, and one resize each way costs less than an append per cell.
class RowRoom
{
public:
    RowRoom(QByteArray& out, qsizetype room) : out_(out), at_(out.size()) { out_.resize(at_ + room); }
    RowRoom(const RowRoom&) = delete;
    RowRoom& operator=(const RowRoom&) = delete;
    char* begin() { return out_.data() + at_; }
    void end(const char* p) { out_.resize(p - out_.constData()); }

private:
    QByteArray& out_;
    qsizetype at_;
};

} // namespace

QByteArray csvEndTimeLabelField()
{
    QByteArray out;
    appendLabelField(out, "End   Time");
    return out;
}

QByteArray csvEndTimeLine(qint64 time)
{
    QByteArray out;
    HeaderLine(out, "End   Time").bare(csvHeaderTime(time)).end();
    return out;
}

// ---------------------------------------------------------------------------

CsvRecordFormat::CsvRecordFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo, bool trend)
    : doc_(doc), ctx_(ctx), hostInfo_(hostInfo), trend_(trend), switches_(trend ? doc.trendSwitches : doc.scanSwitches)
{
    if (trend && doc.measureMode == 2) {
        ratio1_ = recipeAt<qint32>(doc, rcp::Ratio1On) != 0;
        ratio2_ = recipeAt<qint32>(doc, rcp::Ratio2On) != 0;
    }
}

char* CsvRecordFormat::putValueAt(char* p, const CZTXData& rec, int index) const
{
    if (index >= 0 && size_t(index) < rec.values.size())
        return putExp(p, rec.values[size_t(index)]);
    std::memcpy(p, kCsvMissingValue, 8);
    return p + 8;
}

char* CsvRecordFormat::putValueCellAt(char* p, const CZTXData& rec, int index) const
{
    *p++ = ',';
    *p++ = ' ';
    return putValueAt(p, rec, index);
}

char* CsvRecordFormat::putAnalogText(char* p, const CZTXData& rec, bool present, int index, bool ratio,
                                     qint32 dataType) const
{
    if (!present || index < 0 || size_t(index) >= rec.values.size()) {
        std::memcpy(p, kCsvMissingValue, 8);
        return p + 8;
    }
    const double v = rec.values[size_t(index)];
    if (ratio)
        return putFixed(p, v, 7);
    if (dataType == 0)
        return putExp(p, float(v));
    if (dataType == 1)
        return putFixed(p, v, 1, 7);
    return putFixed(p, v, 6);
}

void appendCsvRowStart(QByteArray& out, qint32 count, double elapsed, const CsvStampBase& stamp)
{
    // Put together on the stack and appended in one piece: a run writes a
    // row start for every twin of every record.
    char buf[24 + 3 + kCsvElapsedRoom + 1 + kCsvStampRoom];
    char* p = putInt(buf, count, 8);
    std::memcpy(p, "  ,", 3);
    p = putElapsed(p + 3, elapsed);
    *p++ = ',';
    p = stamp.put(p, elapsed);
    out.append(buf, p - buf);
}

char* CsvRecordFormat::putFixedRest(char* p, const CZTXData& rec, CsvRowForm form) const
{
    const RowSeparators* sep = &kPlainSeparators;
    if (hostInfo_) {
        if (!trend_)
            sep = form == CsvRowForm::Twin ? &kScanTwinSeparators : &kScanHostSeparators;
        else
            sep = form == CsvRowForm::RunAppend ? &kTrendAppendSeparators : &kTrendHostSeparators;
    }
    p = putSeparator(p, sep->s[0]);
    if (hostInfo_) {
        p = putLeft(p, fieldText(rec.substrate.data(), CZTXData::SubstrateBytes), 14);
        p = putSeparator(p, sep->s[1]);
        p = putLeft(p, fieldText(rec.lotId.data(), CZTXData::LotIdBytes), 30);
        p = putSeparator(p, sep->s[2]);
        p = putInt(p, rec.stepId, 8, true);
        p = putSeparator(p, sep->s[3]);
    }
    int next = extraBase_ + (switches_.tp != 0);
    p = putAnalogText(p, rec, switches_.analog1 != 0, next, ratio1_, doc_.analog1.dataType);
    p = putSeparator(p, sep->s[4]);
    next += switches_.analog1 != 0;
    p = putAnalogText(p, rec, switches_.analog2 != 0, next, ratio2_, doc_.analog2.dataType);
    p = putSeparator(p, sep->s[5]);
    if (switches_.tp != 0) {
        p = putValueAt(p, rec, extraBase_);
    } else {
        std::memcpy(p, kCsvMissingValue, 8);
        p += 8;
    }
    *p++ = ' ';
    return p;
}

char* CsvRecordFormat::putHostValues(char* p, const CZTXData& rec) const
{
    if (!ctx_.tpFromHost())
        return p;
    p = putExpCell(p, rec.hostTotalPressure);
    return putExpCell(p, rec.convCoefficient);
}

// ---------------------------------------------------------------------------

CsvScanFormat::CsvScanFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo)
    : CsvRecordFormat(doc, ctx, hostInfo, false)
{
    firstMass_ = recipeAt<qint16>(doc, rcp::ScanFirstMass);
    massCount_ = std::max(0, recipeAt<qint16>(doc, rcp::ScanLastMass) - firstMass_ + 1);
    extraBase_ = massCount_;
    if (recipeAt<qint32>(doc, kCalcActive) != 0) {
        for (int i = 0; i < CZTXData::CalcChannels; ++i) {
            if (recipeAt<qint32>(doc, kCalcEntries + kCalcEntryBytes * i) != 0)
                calcEntries_.push_back(i);
        }
    }
}

void CsvScanFormat::appendHeader(QByteArray& out, const CsvHeaderFields& fields) const
{
    appendIdentityLines(out, doc_, fields, "Scan Mode");
    appendMassRangeLines(out, firstMass_, recipeAt<qint16>(doc_, rcp::ScanLastMass));
    appendRunLines(out, doc_, doc_.scanIntervalMs);
    appendConditionLines(out, doc_, ctx_, fields, 2);
}

void CsvScanFormat::appendHeadLine(QByteArray& out) const
{
    appendCell(out, "Count   ", 0, true);
    appendCell(out, "ElapsedTime", 3);
    appendCell(out, "Time    ", 3);
    if (hostInfo_) {
        appendCell(out, "Substrate No", 0);
        appendCell(out, "Lot ID                        ", 0);
        appendCell(out, "Step ID ", 0);
    }
    appendCell(out, "A1    ", 1);
    appendCell(out, "A2    ", 1);
    appendCell(out, "T.P ", 3);
    appendNumberHeads(out, firstMass_, firstMass_ + massCount_ - 1);
    if (ctx_.tpFromHost()) {
        appendCell(out, "TP From Host", 0);
        appendCell(out, "CovertCoefficient(A to Pa)", 0);
    }
    for (int i : calcEntries_) {
        out.append(", ", 2);
        out.append(fieldText(doc_.recipe.data() + kCalcEntries + kCalcEntryBytes * i + kCalcDescription,
                             kCalcDescriptionBytes));
    }
    out.append(kNewline, 2);
}

void CsvScanFormat::appendRow(QByteArray& out, const CZTXData& rec, qint32 count, double elapsed,
                              const CsvStampBase& stamp, CsvRowForm form) const
{
    appendCsvRowStart(out, count, elapsed, stamp);
    appendRowRest(out, rec, form);
}

void CsvScanFormat::appendRowRest(QByteArray& out, const CZTXData& rec, CsvRowForm form) const
{
    const size_t stored = std::min(rec.values.size(), size_t(massCount_));
    RowRoom room(out, kFixedRestRoom + kCellRoom * (qsizetype(massCount_) + 2 + qsizetype(calcEntries_.size())) + 2);
    char* p = putFixedRest(room.begin(), rec, form);
    for (size_t i = 0; i < stored; ++i)
        p = putExpCell(p, rec.values[i]);
    for (size_t i = stored; i < size_t(massCount_); ++i) {
        std::memcpy(p, kMissingValueCell, sizeof kMissingValueCell - 1);
        p += sizeof kMissingValueCell - 1;
    }
    p = putHostValues(p, rec);
    for (int i : calcEntries_) {
        if (size_t(i) < rec.calcValues.size()) {
            p = putExpCell(p, rec.calcValues[size_t(i)]);
        } else {
            std::memcpy(p, kMissingValueCell, sizeof kMissingValueCell - 1);
            p += sizeof kMissingValueCell - 1;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
    room.end(p);
}

// ---------------------------------------------------------------------------

CsvTrendFormat::CsvTrendFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo)
    : CsvRecordFormat(doc, ctx, hostInfo, true)
{
    for (int c = 0; c < DataFileDocument::TrendChannels; ++c) {
        on_[size_t(c)] = recipeAt<qint32>(doc, rcp::ChannelOn + 4 * c) != 0;
        mass_[size_t(c)] = recipeAt<qint16>(doc, rcp::ChannelMass + 2 * c);
        extraBase_ += on_[size_t(c)];
    }
}

void CsvTrendFormat::appendHeader(QByteArray& out, const CsvHeaderFields& fields) const
{
    appendIdentityLines(out, doc_, fields, doc_.measureMode == 6 ? "He Leak Test Mode" : "Trend Mode");
    {
        HeaderLine line(out, "Measurement Mass");
        for (int c = 0; c < DataFileDocument::TrendChannels; ++c) {
            if (on_[size_t(c)])
                line.number(mass_[size_t(c)], 2);
            else
                line.bare("--");
        }
        line.end();
    }
    appendRunLines(out, doc_, doc_.trendIntervalMs);
    appendConditionLines(out, doc_, ctx_, fields, 0);
    HeaderLine(out, "Ar Display").text(doc_.arActive != 0 ? "Active" : "Nonactive").number(doc_.arCoefficient).end(2);
    if (hostInfo_)
        HeaderLine(out, "Chamber Name", 28).text(doc_.chamberName).end(1);
    out.append(hostInfo_ ? ",,,,,,,," : ",,,,,");
    for (int c = 0; c < DataFileDocument::TrendChannels; ++c) {
        out.append(',');
        if (on_[size_t(c)])
            appendInt(out, mass_[size_t(c)]);
        else
            out.append("--", 2);
    }
    out.append(kNewline, 2);
}

void CsvTrendFormat::appendHeadLine(QByteArray& out) const
{
    const char* a1 = recipeAt<qint32>(doc_, rcp::Ratio1On) != 0 ? "Ratio1" : "Analog1";
    const char* a2 = recipeAt<qint32>(doc_, rcp::Ratio2On) != 0 ? "Ratio2" : "Analog2";
    appendCell(out, "Count   ", 0, true);
    appendCell(out, "ElaspsedTime", 3);
    appendCell(out, hostInfo_ ? "Time     " : "Time    ", 3);
    if (hostInfo_) {
        appendCell(out, "Substrate No", 0);
        appendCell(out, "Lot ID                        ", 0);
        appendCell(out, "Step ID ", 0);
    }
    appendCell(out, a1, 1);
    appendCell(out, a2, 1);
    appendCell(out, "T.P ", 3);
    appendNumberHeads(out, 1, DataFileDocument::TrendChannels);
    if (ctx_.tpFromHost()) {
        appendCell(out, "TP From Host", 0);
        appendCell(out, "CovertCoefficient(A to Pa)", 0);
    }
    out.append(kNewline, 2);
}

void CsvTrendFormat::appendRow(QByteArray& out, const CZTXData& rec, qint32 count, double elapsed,
                               const CsvStampBase& stamp, CsvRowForm form) const
{
    appendCsvRowStart(out, count, elapsed, stamp);
    appendRowRest(out, rec, form);
}

void CsvTrendFormat::appendRowRest(QByteArray& out, const CZTXData& rec, CsvRowForm form) const
{
    RowRoom room(out, kFixedRestRoom + kCellRoom * (DataFileDocument::TrendChannels + 2) + 2);
    char* p = putFixedRest(room.begin(), rec, form);
    int next = 0;
    for (int c = 0; c < DataFileDocument::TrendChannels; ++c) {
        if (on_[size_t(c)]) {
            p = putValueCellAt(p, rec, next++);
        } else {
            std::memcpy(p, kMissingValueCell, sizeof kMissingValueCell - 1);
            p += sizeof kMissingValueCell - 1;
        }
    }
    p = putHostValues(p, rec);
    *p++ = '\r';
    *p++ = '\n';
    room.end(p);
}

// ---------------------------------------------------------------------------

CsvAnalogFormat::CsvAnalogFormat(const DataFileDocument& doc) : doc_(doc) {}

void CsvAnalogFormat::appendHeader(QByteArray& out, const CsvHeaderFields& fields) const
{
    appendIdentityLines(out, doc_, fields, "Analog mode");
    appendMassRangeLines(out, recipeAt<qint16>(doc_, rcp::AnalogFirstMass),
                         recipeAt<qint16>(doc_, rcp::AnalogLastMass));
    appendRunLines(out, doc_, -1);
    HeaderLine(out, "Data Type").text("Ion Current").end();
    appendCollectorLines(out, doc_);
    appendTimeLines(out, fields, 2);
}

void CsvAnalogFormat::appendHeadLine(QByteArray& out) const
{
    out.append("\"DAC Ch\",\"  AMU \"");
    for (size_t s = 1; s <= doc_.sweepList.size(); ++s) {
        out.append(',');
        appendInt(out, qint64(s));
    }
    out.append(kNewline, 2);
}

CsvAnalogFormat::StepRange CsvAnalogFormat::steps() const
{
    const int first = recipeAt<qint16>(doc_, rcp::AnalogFirstMass);
    const int last = recipeAt<qint16>(doc_, rcp::AnalogLastMass);
    // Masses outside the DAC table have no step; nothing is written for them.
    if (first < 0 || first >= DataFileDocument::Masses || last < 0 || last >= DataFileDocument::Masses)
        return {};
    const int blocks = typeNumber(doc_, kTypeSweepBlocks);
    const int b1 = std::min(dac(first) / kDacStepsPerBlock + 1, blocks);
    const int b2 = std::min(dac(last) / kDacStepsPerBlock + 1, blocks);
    // A sweep holds STRUCT_Data_Analog::Points values; steps beyond them
    // (from a broken DAC table) are not written.
    StepRange r;
    r.first = std::max(0, kDacStepsPerBlock * (b1 - 1));
    r.last = std::min(STRUCT_Data_Analog::Points - 1, kDacStepsPerBlock * b2 - 1);
    return r;
}

float CsvAnalogFormat::massOfStep(int j) const
{
    // Differences in 64 bits: a broken table may hold any 32-bit values.
    const auto t = [this](int m) { return qint64(dac(m)); };
    float amu = 0.0f;
    if (j < t(2)) {
        amu = t(2) == t(1) ? 2.0f : float(1.0 + double(j - t(1)) / double(t(2) - t(1)));
    } else if (j > t(399)) {
        amu = t(400) == t(399) ? 399.0f : float(400.0 - double(t(400) - j) / double(t(400) - t(399)));
    } else {
        int k = 1;
        while (k < 400 && !(j < t(k)))
            ++k;
        const int p = k - 1;
        amu = t(k) == t(p) ? float(k) : float(j - t(p)) / float(t(k) - t(p)) + float(p);
    }
    return amu < 0.0f ? 0.0f : amu;
}

void CsvAnalogFormat::appendRow(QByteArray& out, int step) const
{
    out.append(' ');
    appendInt(out, step, 6);
    out.append(" ,", 2);
    appendFixed(out, double(massOfStep(step)), 2, 7);
    for (const STRUCT_Data_Analog& sweep : doc_.sweepList) {
        out.append(',');
        if (step >= 0 && step < STRUCT_Data_Analog::Points)
            appendExp(out, sweep.point[size_t(step)]);
        else
            out.append(kCsvMissingValue);
    }
    out.append(kNewline, 2);
}

} // namespace ztx
