// The alternatives of the CSV header lines, head lines and row forms, line by
// line: what selects each one and the exact bytes it gives.
#include "csv_test_documents.h"

#include "datafiles/csv_lines.h"
#include "datafiles/recipe_image.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

QByteArray labelField(const char* label)
{
    QByteArray out;
    appendLabelField(out, label);
    return out;
}

struct Header
{
    QList<QByteArray> lines;

    // The value part (after the label field) of every line with that label.
    QList<QByteArray> values(const char* label) const
    {
        const QByteArray field = labelField(label);
        QList<QByteArray> out;
        for (const QByteArray& l : lines) {
            if (l.startsWith(field))
                out.append(l.mid(field.size()));
        }
        return out;
    }
    QByteArray value(const char* label) const
    {
        const QList<QByteArray> v = values(label);
        return v.size() == 1 ? v.front() : QByteArray("<" + QByteArray::number(v.size()) + " lines>");
    }
    // 1-based number of the first line that begins with the label field.
    int lineNumber(const char* label) const
    {
        const QByteArray field = labelField(label);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(field))
                return i + 1;
        }
        return 0;
    }
};

Header split(const QByteArray& text)
{
    EXPECT_TRUE(text.endsWith("\r\n"));
    Header h;
    h.lines = text.split('\n');
    h.lines.removeLast();
    for (QByteArray& l : h.lines) {
        EXPECT_TRUE(l.endsWith('\r')) << l.constData();
        l.chop(1);
    }
    return h;
}

CsvHeaderFields someFields(bool twin = false)
{
    CsvHeaderFields f;
    f.dataFileName = "name";
    f.startTime = csvdoc::T0;
    f.endTime = csvdoc::T0 + 1;
    f.twin = twin;
    return f;
}

Header scanHeader(const DataFileDocument& doc, const CsvContext& ctx, bool twin = false)
{
    QByteArray out;
    CsvScanFormat(doc, ctx, false).appendHeader(out, someFields(twin));
    return split(out);
}

Header trendHeader(const DataFileDocument& doc, const CsvContext& ctx, bool host)
{
    QByteArray out;
    CsvTrendFormat(doc, ctx, host).appendHeader(out, someFields());
    return split(out);
}

} // namespace

TEST(CsvHeader, EmissionLineByHeadFamilyAndSetting)
{
    struct Case
    {
        int family;
        int setting;
        bool twin;
        QByteArray value;
    };
    const Case cases[] = {
        {1, 0, false, ",100   ,\"uA\""},
        {1, 2, false, ",400   ,\"uA\""},
        {3, 0, false, ",50    ,\"uA\""},
        {3, 1, false, ",500   ,\"uA\""},
        {3, 2, false, ",1000  ,\"uA\""},
        {4, 0, false,
         ",50    ,\"\x83\xCA"
         "A\""},
        {4, 1, false,
         ",500   ,\"\x83\xCA"
         "A\""},
        {4, 1, true, ",500   ,\"uA\""},
        {5, 0, false, ",10    ,\"uA\""},
        {2, 1, false, ",\"Nothing\""},
        {0, 0, false, ",\"Nothing\""},
    };
    auto doc = csvdoc::scanDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << "/" << c.setting << "/" << c.twin);
        CsvContext ctx = csvdoc::scanContext();
        ctx.headFamily = c.family;
        doc->emission = c.setting;
        EXPECT_EQ(scanHeader(*doc, ctx, c.twin).value("Emission current"), c.value);
    }
}

TEST(CsvHeader, SemInterlockLineByCapabilitiesCollectorAndSwitches)
{
    struct Case
    {
        int hasSem, hasTp, collector, semOn, active;
        int unit;
        QByteArray value;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 1, 0, ",\"executive state\",\"Active\",2.00E-02"},
        {1, 1, 1, 1, 1, 0, ",\"invalid state\",\"Active\",2.00E-02"},
        {1, 1, 0, 0, 1, 0, ",\"invalid state\",\"Active\",2.00E-02"},
        {1, 1, 0, 1, 0, 0, ",\"invalid state\",\"Nonactive\",2.00E-02"},
        {1, 1, 0, 1, 1, 1, ",\"executive state\",\"Active\",1.50E-04"},
        {1, 1, 0, 1, 1, 2, ",\"executive state\",\"Active\",2.00E-04"},
        {0, 1, 0, 1, 1, 0, ",\"Nothing\""},
        {1, 0, 0, 1, 1, 0, ",\"Nothing\""},
    };
    auto doc = csvdoc::scanDocument();
    doc->semInterlockPressure = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.constData());
        doc->sensorType.number[5] = c.hasSem;
        doc->sensorType.number[13] = c.hasTp;
        doc->collector = c.collector;
        doc->semInterlock = c.active;
        doc->pressureUnit = c.unit;
        CsvContext ctx = csvdoc::scanContext();
        ctx.semOn = c.semOn;
        EXPECT_EQ(scanHeader(*doc, ctx).value("SEM interlock"), c.value);
    }
}

TEST(CsvHeader, ShortOrLongAnalog1ConversionBySettings)
{
    struct Case
    {
        int autoMes, plc, autoStart;
        bool longForm;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {0, 1, 1, false}, {1, 0, 0, true}, {1, 1, 0, true}, {1, 0, 1, true}, {1, 1, 1, false},
    };
    const auto doc = csvdoc::scanDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoMes << c.plc << c.autoStart);
        CsvContext ctx = csvdoc::scanContext();
        ctx.autoMesFlag = c.autoMes;
        ctx.plcFlag = c.plc;
        ctx.autoStartFlag = c.autoStart;
        const Header h = scanHeader(*doc, ctx);
        const int first = h.lineNumber("Convert Analog1->Prs.");
        ASSERT_EQ(first, 28);
        const int lines = c.longForm ? 2 : 1;
        EXPECT_EQ(h.values("Convert Analog1->Prs.").size(), lines);
        // The next line is the temperature conversion, then the End Time line
        // moves by one with the long form.
        EXPECT_EQ(h.lineNumber("Convert Analog1->Temp."), first + lines);
        EXPECT_EQ(h.lineNumber("End   Time"), 33 + lines - 1);
        if (!c.longForm) {
            EXPECT_EQ(h.value("Convert Analog1->Prs."), QByteArray(",\"Cnv. Value\",100"));
        }
    }
}

TEST(CsvHeader, LongFormGaugeLinesByKindRangeAndUnit)
{
    struct Case
    {
        int kind;
        int range;
        int unit;
        QByteArray start;
        QByteArray end;
    };
    const Case cases[] = {
        {0, 8, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(IG)\",5.00E-03",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(IG)\",6.00E-03"},
        {4, 8, 1, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(IG)\",3.75E-05",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(IG)\",4.50E-05"},
        {3, 8, 0, ",\"Cnv. Value\",\"-\",\"Prs. value of auto-measurement-start(IG_JN2)\",5.00E-03",
         ",\"Cnv. Value\",\"-\",\"Prs. value of auto-measurement-end(IG_JN2)\",6.00E-03"},
        {1, 8, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JR1)\",1.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JR1)\",0.5"},
        {1, 8, 1, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JR1)\",0.0075",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JR1)\",0.0037"},
        {1, 8, 2, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JR1)\",0.010",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JR1)\",0.005"},
        {2, 8, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JT1)\",2.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JT1)\",3.0"},
        {9, 8, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JT1)\",2.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JT1)\",3.0"},
        {5, 1, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(VKDR1D)\",100.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(VKDR1D)\",11.0"},
        {5, 10, 2, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(VKDR10D)\",10.000",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(VKDR10D)\",0.120"},
        {5, 100, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(VKDR100D)\",10000.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(VKDR100D)\",13.0"},
        {5, 1000, 1, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(VKDR1000D)\",750.0000",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(VKDR1000D)\",0.1050"},
        // A range of none of the gauge models keeps the two lines of the default gauge.
        {5, 8, 0, ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JT1)\",2.0",
         ",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JT1)\",3.0"},
    };
    auto doc = csvdoc::scanDocument();
    doc->gaugePressure[GaugeIg] = {0.005f, 0.006f};
    doc->gaugePressure[GaugePgJr1] = {1.0f, 0.5f};
    doc->gaugePressure[GaugePgJt1] = {2.0f, 3.0f};
    doc->gaugePressure[GaugeVkdr1] = {100.0f, 11.0f};
    doc->gaugePressure[GaugeVkdr10] = {1000.0f, 12.0f};
    doc->gaugePressure[GaugeVkdr100] = {10000.0f, 13.0f};
    doc->gaugePressure[GaugeVkdr1000] = {100000.0f, 14.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.constData());
        doc->gaugeType = c.kind;
        doc->pressureUnit = c.unit;
        CsvContext ctx = csvdoc::scanContext();
        ctx.autoMesFlag = 1;
        ctx.ana1PRange = c.range;
        const QList<QByteArray> lines = scanHeader(*doc, ctx).values("Convert Analog1->Prs.");
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], c.start);
        EXPECT_EQ(lines[1], c.end);
    }
}

TEST(CsvHeader, DataTypeAndReferenceFollowTheRecipeModeAndTheUnitTheDocument)
{
    struct Case
    {
        int docMode;
        int recipeMode;
        const char* mode;
        const char* dataType;
        const char* reference;
    };
    // Scan settings: type 0, reference 3; trend settings: type 1, reference 4.
    const Case cases[] = {
        {2, 2, "Trend Mode", "Pressure", "TP from Host"},
        {6, 6, "He Leak Test Mode", "Ion Current", "Analog2"},
        {2, 1, "Trend Mode", "Ion Current", "Analog2"},
    };
    auto doc = csvdoc::trendDocument();
    recipeSet<qint8>(doc->recipe, rcp::ScanDataType, 0);
    recipeSet<qint8>(doc->recipe, rcp::ScanReference, 3);
    recipeSet<qint8>(doc->recipe, rcp::TrendDataType, 1);
    recipeSet<qint8>(doc->recipe, rcp::TrendReference, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc->measureMode = c.docMode;
        recipeSet<qint8>(doc->recipe, rcp::Mode, qint8(c.recipeMode));
        const Header h = trendHeader(*doc, csvdoc::trendContext(), false);
        EXPECT_EQ(h.value("Mode"), ",\"" + QByteArray(c.mode) + "\"");
        EXPECT_EQ(h.value("Data Type"), ",\"" + QByteArray(c.dataType) + "\"");
        EXPECT_EQ(h.value("Partial Press Reference"), ",\"" + QByteArray(c.reference) + "\"");
    }
}

TEST(CsvHeader, TextsOfTheCodedValues)
{
    auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    const char* references[] = {"Calibration Pressure", "Total Press", "Analog1", "Analog2", "TP from Host"};
    for (int r = 0; r < 5; ++r) {
        recipeSet<qint8>(doc->recipe, rcp::ScanReference, qint8(r));
        EXPECT_EQ(scanHeader(*doc, ctx).value("Partial Press Reference"), ",\"" + QByteArray(references[r]) + "\"");
    }
    const char* dataTypes[] = {"Ion Current", "Pressure", "Concentration"};
    for (int t = 0; t < 3; ++t) {
        recipeSet<qint8>(doc->recipe, rcp::ScanDataType, qint8(t));
        EXPECT_EQ(scanHeader(*doc, ctx).value("Data Type"), ",\"" + QByteArray(dataTypes[t]) + "\"");
    }
    const char* units[] = {"[Pa]", "[Torr]", "[mbar]"};
    for (int u = 0; u < 3; ++u) {
        doc->pressureUnit = u;
        EXPECT_EQ(scanHeader(*doc, ctx).value("Pressure Unit"), ",\"" + QByteArray(units[u]) + "\"");
    }
    const char* analogTypes[] = {"Pressure", "Temperature", "Linear"};
    for (int t = 0; t < 3; ++t) {
        doc->analog2.dataType = t;
        EXPECT_EQ(scanHeader(*doc, ctx).value("Analog CH.2 Data Type"), ",\"" + QByteArray(analogTypes[t]) + "\"");
    }
    const int speeds[] = {50, 100, 200, 500, 1000, 2000};
    for (int s = 0; s < 6; ++s) {
        recipeSet<qint8>(doc->recipe, rcp::Speed, qint8(s));
        QByteArray expected = "," + QByteArray::number(speeds[s]);
        expected.append(7 - expected.size(), ' ').append(",\"msec\"");
        EXPECT_EQ(scanHeader(*doc, ctx).value("Speed"), expected);
    }
    doc->filament = 1;
    doc->collector = 1;
    doc->semHv = 75; // 800 + 12 * 75 V
    const Header h = scanHeader(*doc, ctx);
    EXPECT_EQ(h.value("Select FIL"), QByteArray(",\"FIL2\""));
    EXPECT_EQ(h.value("Select SEM / FC"), QByteArray(",\"FC\""));
    EXPECT_EQ(h.value("SEM Voltage"), QByteArray(",-1.700,\"kV\""));
    // The pair of the selected collector.
    EXPECT_EQ(h.value("Convert Amp.->Prs."), QByteArray(",\"Pressure  \",5.00E-04,\"Ion Electric Current\",6.00E-06"));
}

TEST(CsvHeader, SensorTypeNameCutOrPaddedToTwenty)
{
    struct Case
    {
        const char* name;
        QByteArray value;
    };
    const Case cases[] = {
        {"PDW051", ",\"PDW051              \""},
        {"ABCDEFGHIJKLMNOPQRST", ",\"ABCDEFGHIJKLMNOPQRST\""},
        {"ABCDEFGHIJKLMNOPQRSTUV", ",\"ABCDEFGHIJKLMNOPQRST\""},
        {"", ",\"                    \""},
    };
    auto doc = csvdoc::scanDocument();
    for (const Case& c : cases) {
        csvdoc::setSensorTypeName(*doc, c.name);
        EXPECT_EQ(scanHeader(*doc, csvdoc::scanContext()).value("Sensor Type"), c.value);
    }
}

TEST(CsvHeader, ScanEndsWithTwoEmptyLinesAfterTheSemInterlockLine)
{
    const auto doc = csvdoc::scanDocument();
    const Header h = scanHeader(*doc, csvdoc::scanContext());
    ASSERT_EQ(h.lines.size(), 37);
    EXPECT_EQ(h.lineNumber("SEM interlock"), 35);
    EXPECT_EQ(h.lines[35], QByteArray());
    EXPECT_EQ(h.lines[36], QByteArray());
    EXPECT_EQ(h.lineNumber("Start Time"), 32);
    EXPECT_EQ(h.lineNumber("End   Time"), 33);
}

TEST(CsvHeader, TrendTailWithAndWithoutHostInformation)
{
    const auto doc = csvdoc::trendDocument();
    CsvContext ctx = csvdoc::trendContext();
    ctx.autoMesFlag = 0;
    const Header plain = trendHeader(*doc, ctx, false);
    EXPECT_EQ(plain.lineNumber("End   Time"), 32);
    EXPECT_EQ(plain.lineNumber("Ar Display"), 35);
    ASSERT_EQ(plain.lines.size(), 38);
    EXPECT_EQ(plain.lines[35], QByteArray());
    EXPECT_EQ(plain.lines[36], QByteArray());
    EXPECT_EQ(plain.lines[37], QByteArray(",,,,,,2,4,--,28,--,--,40,--,--,--,--,--,--,--,--,--,--,--,--,44"));

    const Header host = trendHeader(*doc, ctx, true);
    ASSERT_EQ(host.lines.size(), 40);
    EXPECT_TRUE(host.lines[37].startsWith("\"Chamber Name                : \",\""));
    EXPECT_EQ(host.lines[38], QByteArray());
    EXPECT_EQ(host.lines[39], QByteArray(",,,,,,,,,2,4,--,28,--,--,40,--,--,--,--,--,--,--,--,--,--,--,--,44"));

    auto off = csvdoc::trendDocument();
    off->arActive = 0;
    EXPECT_EQ(trendHeader(*off, ctx, false).value("Ar Display"), QByteArray(",\"Nonactive\",7"));
}

TEST(CsvHeadLine, TrendNamesTheRatiosAndWidensTheTimeCellWithHostInformation)
{
    auto doc = csvdoc::trendDocument();
    recipeSet<qint32>(doc->recipe, rcp::Ratio1On, 0);
    recipeSet<qint32>(doc->recipe, rcp::Ratio2On, 1);
    const CsvContext ctx = csvdoc::trendContext();
    QByteArray plain;
    CsvTrendFormat(*doc, ctx, false).appendHeadLine(plain);
    EXPECT_TRUE(plain.startsWith(
        "\"Count   \",\"ElaspsedTime\"   ,\"Time    \"   ,\"Analog1\" ,\"Ratio2\" ,\"T.P \"   ,     1   ,"));
    QByteArray host;
    CsvTrendFormat(*doc, ctx, true).appendHeadLine(host);
    EXPECT_TRUE(host.startsWith("\"Count   \",\"ElaspsedTime\"   ,\"Time     \"   ,\"Substrate No\","));
}

TEST(CsvHostColumns, OnlyWithThePlcLinkAndAPressAddress)
{
    struct Case
    {
        int plc, ccLink, pressAddress;
        bool columns;
    };
    const Case cases[] = {{1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 5, false}, {1, 0, 5, true}, {0, 1, 5, true}};
    auto scan = csvdoc::scanHostDocument();
    auto trend = csvdoc::trendDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plc << c.ccLink << c.pressAddress);
        CsvContext ctx = csvdoc::scanHostContext();
        ctx.plcFlag = c.plc;
        ctx.ccLinkFlag = c.ccLink;
        ctx.pressAddress = c.pressAddress;
        const CsvStampBase stamp(csvdoc::T0);
        QByteArray scanHead, scanRow, trendHead, trendRow;
        const CsvScanFormat s(*scan, ctx, true);
        s.appendHeadLine(scanHead);
        s.appendRow(scanRow, scan->records[0], 1, 0.0, stamp, CsvRowForm::SaveAsText);
        const CsvTrendFormat t(*trend, ctx, true);
        t.appendHeadLine(trendHead);
        t.appendRow(trendRow, trend->records[0], 1, 0.0, stamp, CsvRowForm::SaveAsText);
        EXPECT_EQ(scanHead.contains(",\"TP From Host\",\"CovertCoefficient(A to Pa)\""), c.columns);
        EXPECT_EQ(trendHead.endsWith(",\"TP From Host\",\"CovertCoefficient(A to Pa)\"\r\n"), c.columns);
        EXPECT_EQ(scanRow.contains(", 1.50E-04, 2.00E+03"), c.columns);
        EXPECT_EQ(trendRow.endsWith(", 5.00E-09, 0.00E+00, 0.00E+00\r\n"), c.columns);
    }
}

TEST(CsvRows, FixedPartOfEachWriterAndForm)
{
    struct Case
    {
        bool trend;
        bool host;
        CsvRowForm form;
        QByteArray fixed;
    };
    const QByteArray time = "000:00:00.000,2026/1/5  8:15:0:0";
    const QByteArray sub = "G-01          ";
    const QByteArray lot = "LOT-XYZ                       ";
    const Case cases[] = {
        {false, false, CsvRowForm::SaveAsText, "       1  ," + time + " ,2.50E-03 ,  456.7 ,1.00E-06 "},
        {false, false, CsvRowForm::RunAppend, "       1  ," + time + " ,2.50E-03 ,  456.7 ,1.00E-06 "},
        {false, true, CsvRowForm::SaveAsText,
         "       1  ," + time + ", " + sub + " ," + lot + ", 2        ,2.50E-03 ,  456.7 ,1.00E-06 "},
        {false, true, CsvRowForm::RunAppend,
         "       1  ," + time + ", " + sub + " ," + lot + ", 2        ,2.50E-03 ,  456.7 ,1.00E-06 "},
        {false, true, CsvRowForm::Twin,
         "       1  ," + time + ", " + sub + ", " + lot + " ,2       , 2.50E-03 ,  456.7 ,1.00E-06 "},
        {true, false, CsvRowForm::SaveAsText, "       1  ," + time + " ,0.1234567 ,3.500000 ,1.00E-05 "},
        {true, true, CsvRowForm::SaveAsText,
         "       1  ," + time + " ," + sub + " ," + lot + " ,2       , 0.1234567, 3.500000 ,1.00E-05 "},
        {true, true, CsvRowForm::Twin,
         "       1  ," + time + " ," + sub + " ," + lot + " ,2       , 0.1234567, 3.500000 ,1.00E-05 "},
        {true, true, CsvRowForm::RunAppend,
         "       1  ," + time + " ," + sub + " ," + lot + " ,2        ,0.1234567 ,3.500000 ,1.00E-05 "},
    };
    auto scan = csvdoc::scanHostDocument();
    for (CZTXData& rec : scan->records) {
        csvdoc::setText(rec.substrate.data(), CZTXData::SubstrateBytes, "G-01");
        csvdoc::setText(rec.lotId.data(), CZTXData::LotIdBytes, "LOT-XYZ");
        rec.stepId = 2;
    }
    const auto trend = csvdoc::trendDocument();
    const CsvContext ctx = csvdoc::scanContext();
    const CsvStampBase stamp(csvdoc::T0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed.constData());
        QByteArray row;
        if (c.trend)
            CsvTrendFormat(*trend, ctx, c.host).appendRow(row, trend->records[0], 1, 0.0, stamp, c.form);
        else
            CsvScanFormat(*scan, ctx, c.host).appendRow(row, scan->records[0], 1, 0.0, stamp, c.form);
        EXPECT_EQ(row.left(c.fixed.size()), c.fixed);
        EXPECT_EQ(row.mid(c.fixed.size(), 2), QByteArray(", "));
    }
}

TEST(CsvRows, AnalogColumnsByDataTypeAndRatioOnlyInTrendDocuments)
{
    struct Case
    {
        int docMode;
        int ratio1;
        int dataType;
        QByteArray a1;
    };
    const Case cases[] = {
        {2, 1, 0, "0.1234567"}, {6, 1, 0, "1.23E-01"}, // He leak test: no ratio
        {2, 0, 0, "1.23E-01"},  {2, 0, 1, "    0.1"},  {2, 0, 2, "0.123457"},
    };
    auto doc = csvdoc::trendDocument();
    const CsvStampBase stamp(csvdoc::T0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a1.constData());
        doc->measureMode = c.docMode;
        recipeSet<qint32>(doc->recipe, rcp::Ratio1On, c.ratio1);
        doc->analog1.dataType = c.dataType;
        QByteArray row;
        CsvTrendFormat(*doc, csvdoc::trendContext(), false)
            .appendRow(row, doc->records[0], 1, 0.0, stamp, CsvRowForm::SaveAsText);
        const QByteArray start = "       1  ,000:00:00.000,2026/1/5  8:15:0:0 ,";
        ASSERT_TRUE(row.startsWith(start));
        EXPECT_EQ(row.mid(start.size(), c.a1.size() + 2), c.a1 + " ,");
    }
}

TEST(CsvRows, MissingValuesWhereTheRecordCarriesNone)
{
    auto doc = csvdoc::trendDocument();
    doc->trendSwitches = {0, 0, 0};
    const CsvStampBase stamp(csvdoc::T0);
    QByteArray row;
    CsvTrendFormat(*doc, csvdoc::trendContext(), false)
        .appendRow(row, doc->records[0], 1, 0.0, stamp, CsvRowForm::SaveAsText);
    EXPECT_TRUE(row.startsWith("       1  ,000:00:00.000,2026/1/5  8:15:0:0 ,1.00E-99 ,1.00E-99 ,1.00E-99 , 1.00E-09, "
                               "2.00E-09, 1.00E-99, 3.00E-09,"))
        << row.constData();

    // A record shorter than its recipe (a torn or foreign record) gets the
    // missing-value text instead of values it does not have.
    CZTXData shortRecord = doc->records[0];
    shortRecord.values.resize(2);
    row.clear();
    CsvTrendFormat(*doc, csvdoc::trendContext(), false)
        .appendRow(row, shortRecord, 1, 0.0, stamp, CsvRowForm::SaveAsText);
    EXPECT_TRUE(
        row.endsWith(", 1.00E-09, 2.00E-09, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
                     "1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
                     "1.00E-99, 1.00E-99\r\n"))
        << row.constData();
}

TEST(CsvEndTimeLine, LabelFieldAndHeaderTime)
{
    EXPECT_EQ(csvEndTimeLabelField(), QByteArray("\"End   Time              : \""));
    EXPECT_EQ(csvEndTimeLine(csvdoc::T0), QByteArray("\"End   Time              : \",2026/01/05 08:15:00\r\n"));
}
