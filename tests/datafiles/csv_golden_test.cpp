// Golden CSV files of scan, trend and analog documents, compared byte for
// byte: header blocks, head lines and rows as the files have always been
// written, CR LF line ends and code page 932 bytes kept.
#include "csv_test_documents.h"

#include "datafiles/csv_lines.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

const QByteArray kScanPlain = QByteArrayLiteral(
    "\"Data File Name          : \",\"/data/S3_260105_081500.zts\"\r\n"
    "\"Chamber Name            : \",\"Chamber-A\"\r\n"
    "\"Equipment Name          : \",\"EQ1\"\r\n"
    "\"Sensor Type             : \",\"PDW051              \"\r\n"
    "\"Sensor No               : \",3\r\n"
    "\"Recipe No               : \",12\r\n"
    "\"Recipe Name             : \",\"ScanRcp\"\r\n"
    "\"Mode                    : \",\"Scan Mode\"\r\n"
    "\"First Mass              : \",1\r\n"
    "\"Last  Mass              : \",3\r\n"
    "\"Speed                   : \",100   ,\"msec\"\r\n"
    "\"Movement Average Num.   : \",1,\"Count\"\r\n"
    "\"Interval                : \",5000  ,\"msec\"\r\n"
    "\"Save Interval           : \",1,\"Count\"\r\n"
    "\"Start Valve Status      : \",\"All Close\"\r\n"
    "\"End   Valve Status      : \",\"Continue\"\r\n"
    "\"Ionization Voltage      : \",70    ,\"eV\"\r\n"
    "\"Range Value             : \",\"Auto Range\"\r\n"
    "\"Data Type               : \",\"Pressure\"\r\n"
    "\"Partial Press Reference : \",\"Analog2\"\r\n"
    "\"Pressure Unit           : \",\"[Pa]\"\r\n"
    "\"Analog CH.1 Data Type   : \",\"Pressure\"\r\n"
    "\"Analog CH.2 Data Type   : \",\"Temperature\"\r\n"
    "\"Select FIL              : \",\"FIL1\"\r\n"
    "\"Select SEM / FC         : \",\"SEM\"\r\n"
    "\"SEM Voltage             : \",-1.400,\"kV\"\r\n"
    "\"Convert Amp.->Prs.      : \",\"Pressure  \",1.00E-03,\"Ion Electric Current\",2.00E-05\r\n"
    "\"Convert Analog1->Prs.   : \",\"Cnv. Value\",100\r\n"
    "\"Convert Analog1->Temp.  : \",\"Max Tmp.\",1000    ,\"Min Tmp.\",0       \r\n"
    "\"Convert Analog2->Prs.   : \",\"Cnv. Value\",200\r\n"
    "\"Convert Analog2->Temp.  : \",\"Max Tmp.\",500     ,\"Min Tmp.\",10      \r\n"
    "\"Start Time              : \",2026/01/05 08:15:00\r\n"
    "\"End   Time              : \",2026/01/05 08:16:02\r\n"
    "\"Emission current        : \",400   ,\"uA\"\r\n"
    "\"SEM interlock           : \",\"executive state\",\"Active\",1.00E-02\r\n"
    "\r\n"
    "\r\n"
    "\"Count   \",\"ElapsedTime\"   ,\"Time    \"   ,\"A1    \" ,\"A2    \" ,\"T.P \"   ,     1   ,     2   ,     3   "
    "\r\n"
    "       1  ,000:00:00.000,2026/1/5  8:15:0:0 ,1.00E-99 ,1.00E-99 ,1.00E-99 , 1.23E-05, -4.00E+02, 0.00E+00\r\n"
    "       2  ,000:00:05.000,2026/1/5  8:15:5:0 ,1.00E-99 ,1.00E-99 ,1.00E-99 , 2.50E-07, 1.00E+00, 3.14E+02\r\n"
    "       3  ,000:01:02.250,2026/1/5  8:16:2:250 ,1.00E-99 ,1.00E-99 ,1.00E-99 , 1.00E-10, 6.02E+23, -1.50E-03\r\n");

const QByteArray kScanHostHeadRows = QByteArrayLiteral(
    "\"Count   \",\"ElapsedTime\"   ,\"Time    \"   ,\"Substrate No\",\"Lot ID                        \",\"Step ID "
    "\",\"A1    \" ,\"A2    \" ,\"T.P \"   ,     1   ,     2   ,     3   ,\"TP From Host\",\"CovertCoefficient(A to "
    "Pa)\", Ratio A, Sum,B\r\n"
    "       1  ,000:00:00.000,2026/1/5  8:15:0:0,   12           ,LOT-001                       , 4        ,2.50E-03 , "
    " 456.7 ,1.00E-06 , 1.23E-05, -4.00E+02, 0.00E+00, 1.50E-04, 2.00E+03, 5.00E-01, -2.00E+00\r\n"
    "       2  ,000:00:05.000,2026/1/5  8:15:5:0,   12           ,LOT-001                       , 5        ,0.00E+00 , "
    " -12.3 ,2.00E-06 , 2.50E-07, 1.00E+00, 3.14E+02, 1.50E-04, 2.00E+03, 5.00E-01, -2.00E+00\r\n");

const QByteArray kTrendHost = QByteArrayLiteral(
    "\"Data File Name          : \",\"/data/S7_260105_081500.ztt\"\r\n"
    "\"Chamber Name            : \",\"\x83\x60\x83\x83\x83\x93\x83\x6F-1\"\r\n"
    "\"Equipment Name          : \",\"EQ-7\"\r\n"
    "\"Sensor Type             : \",\"TDW2-201F-LONGMODELN\"\r\n"
    "\"Sensor No               : \",7\r\n"
    "\"Recipe No               : \",34\r\n"
    "\"Recipe Name             : \",\"TrendRcp\"\r\n"
    "\"Mode                    : \",\"Trend Mode\"\r\n"
    "\"Measurement Mass        : \",2 ,4 ,--,28,--,--,40,--,--,--,--,--,--,--,--,--,--,--,--,44\r\n"
    "\"Speed                   : \",2000  ,\"msec\"\r\n"
    "\"Movement Average Num.   : \",1,\"Count\"\r\n"
    "\"Interval                : \",500   ,\"msec\"\r\n"
    "\"Save Interval           : \",1,\"Count\"\r\n"
    "\"Start Valve Status      : \",\"All Close\"\r\n"
    "\"End   Valve Status      : \",\"Continue\"\r\n"
    "\"Ionization Voltage      : \",200   ,\"eV\"\r\n"
    "\"Range Value             : \",\"Auto Range\"\r\n"
    "\"Data Type               : \",\"Concentration\"\r\n"
    "\"Partial Press Reference : \",\"TP from Host\"\r\n"
    "\"Pressure Unit           : \",\"[Torr]\"\r\n"
    "\"Analog CH.1 Data Type   : \",\"Linear\"\r\n"
    "\"Analog CH.2 Data Type   : \",\"Linear\"\r\n"
    "\"Select FIL              : \",\"FIL2\"\r\n"
    "\"Select SEM / FC         : \",\"FC\"\r\n"
    "\"SEM Voltage             : \",-1.400,\"kV\"\r\n"
    "\"Convert Amp.->Prs.      : \",\"Pressure  \",5.00E-04,\"Ion Electric Current\",6.00E-06\r\n"
    "\"Convert Analog1->Prs.   : \",\"Cnv. Value\",100,\"Prs. value of auto-measurement-start(PG JR1)\",0.7500\r\n"
    "\"Convert Analog1->Prs.   : \",\"Cnv. Value\",100,\"Prs. value of auto-measurement-end(PG JR1)\",0.0150\r\n"
    "\"Convert Analog1->Temp.  : \",\"Max Tmp.\",1000    ,\"Min Tmp.\",0       \r\n"
    "\"Convert Analog2->Prs.   : \",\"Cnv. Value\",200\r\n"
    "\"Convert Analog2->Temp.  : \",\"Max Tmp.\",500     ,\"Min Tmp.\",10      \r\n"
    "\"Start Time              : \",2026/01/05 08:15:00\r\n"
    "\"End   Time              : \",2026/01/05 09:17:05\r\n"
    "\"Emission current        : \",50    ,\"\x83\xCA"
    "A\"\r\n"
    "\"SEM interlock           : \",\"invalid state\",\"Active\",1.50E-04\r\n"
    "\"Ar Display              : \",\"Active\",7\r\n"
    "\r\n"
    "\r\n"
    "\"Chamber Name                : \",\"\x83\x60\x83\x83\x83\x93\x83\x6F-1\"\r\n"
    "\r\n"
    ",,,,,,,,,2,4,--,28,--,--,40,--,--,--,--,--,--,--,--,--,--,--,--,44\r\n"
    "\"Count   \",\"ElaspsedTime\"   ,\"Time     \"   ,\"Substrate No\",\"Lot ID                        \",\"Step ID "
    "\",\"Ratio1\" ,\"Analog2\" ,\"T.P \"   ,     1   ,     2   ,     3   ,     4   ,     5   ,     6   ,     7   ,    "
    " 8   ,     9   ,    10   ,    11   ,    12   ,    13   ,    14   ,    15   ,    16   ,    17   ,    18   ,    19  "
    " ,    20   \r\n"
    "       1  ,000:00:00.000,2026/1/5  8:15:0:0 ,G-01           ,LOT-XYZ                        ,2       , 0.1234567, "
    "3.500000 ,1.00E-05 , 1.00E-09, 2.00E-09, 1.00E-99, 3.00E-09, 1.00E-99, 1.00E-99, 4.00E-09, 1.00E-99, 1.00E-99, "
    "1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 5.00E-09\r\n"
    "       2  ,001:02:05.500,2026/1/5  9:17:5:500 ,G-01           ,LOT-XYZ                        ,2       , "
    "12.0000000, -0.250000 ,2.00E-05 , 1.50E-09, 2.50E-09, 1.00E-99, 3.50E-09, 1.00E-99, 1.00E-99, 4.50E-09, 1.00E-99, "
    "1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
    "5.50E-09\r\n");

const QByteArray kAnalog = QByteArrayLiteral("\"Data File Name          : \",\"/data/S3_260105_081500.zta\"\r\n"
                                             "\"Chamber Name            : \",\"Chamber-A\"\r\n"
                                             "\"Equipment Name          : \",\"EQ1\"\r\n"
                                             "\"Sensor Type             : \",\"PDW051              \"\r\n"
                                             "\"Sensor No               : \",3\r\n"
                                             "\"Recipe No               : \",12\r\n"
                                             "\"Recipe Name             : \",\"AnaRcp\"\r\n"
                                             "\"Mode                    : \",\"Analog mode\"\r\n"
                                             "\"First Mass              : \",0\r\n"
                                             "\"Last  Mass              : \",1\r\n"
                                             "\"Speed                   : \",200   ,\"msec\"\r\n"
                                             "\"Movement Average Num.   : \",1,\"Count\"\r\n"
                                             "\"Interval                : \",500,\"msec\"\r\n"
                                             "\"Save Interval           : \",1,\"Count\"\r\n"
                                             "\"Start Valve Status      : \",\"All Close\"\r\n"
                                             "\"End   Valve Status      : \",\"Continue\"\r\n"
                                             "\"Ionization Voltage      : \",70    ,\"eV\"\r\n"
                                             "\"Range Value             : \",\"Auto Range\"\r\n"
                                             "\"Data Type               : \",\"Ion Current\"\r\n"
                                             "\"Select FIL              : \",\"FIL1\"\r\n"
                                             "\"Select SEM / FC         : \",\"SEM\"\r\n"
                                             "\"SEM Voltage             : \",-1.400,\"kV\"\r\n"
                                             "\"Start Time              : \",2026/01/05 08:15:00\r\n"
                                             "\"End   Time              : \",2026/01/05 08:25:00\r\n"
                                             "\r\n"
                                             "\r\n"
                                             "\"DAC Ch\",\"  AMU \",1,2\r\n"
                                             "      0 ,   0.00,1.00E-09,2.00E-09\r\n"
                                             "      1 ,   0.00,2.00E-09,4.00E-09\r\n"
                                             "      2 ,   0.00,3.00E-09,6.00E-09\r\n"
                                             "      3 ,   0.00,4.00E-09,8.00E-09\r\n"
                                             "      4 ,   0.00,5.00E-09,1.00E-08\r\n"
                                             "      5 ,   0.00,6.00E-09,1.20E-08\r\n"
                                             "      6 ,   0.05,7.00E-09,1.40E-08\r\n"
                                             "      7 ,   0.10,8.00E-09,1.60E-08\r\n"
                                             "      8 ,   0.15,9.00E-09,1.80E-08\r\n"
                                             "      9 ,   0.20,1.00E-08,2.00E-08\r\n"
                                             "     10 ,   0.25,1.10E-08,2.20E-08\r\n"
                                             "     11 ,   0.30,1.20E-08,2.40E-08\r\n"
                                             "     12 ,   0.35,1.30E-08,2.60E-08\r\n"
                                             "     13 ,   0.40,1.40E-08,2.80E-08\r\n"
                                             "     14 ,   0.45,1.50E-08,3.00E-08\r\n"
                                             "     15 ,   0.50,1.60E-08,3.20E-08\r\n"
                                             "     16 ,   0.55,1.70E-08,3.40E-08\r\n"
                                             "     17 ,   0.60,1.80E-08,3.60E-08\r\n"
                                             "     18 ,   0.65,1.90E-08,3.80E-08\r\n"
                                             "     19 ,   0.70,2.00E-08,4.00E-08\r\n"
                                             "     20 ,   0.75,2.10E-08,4.20E-08\r\n"
                                             "     21 ,   0.80,2.20E-08,4.40E-08\r\n"
                                             "     22 ,   0.85,2.30E-08,4.60E-08\r\n"
                                             "     23 ,   0.90,2.40E-08,4.80E-08\r\n"
                                             "     24 ,   0.95,2.50E-08,5.00E-08\r\n"
                                             "     25 ,   1.00,2.60E-08,5.20E-08\r\n"
                                             "     26 ,   1.05,2.70E-08,5.40E-08\r\n"
                                             "     27 ,   1.10,2.80E-08,5.60E-08\r\n"
                                             "     28 ,   1.15,2.90E-08,5.80E-08\r\n"
                                             "     29 ,   1.20,3.00E-08,6.00E-08\r\n"
                                             "     30 ,   1.25,3.10E-08,6.20E-08\r\n"
                                             "     31 ,   1.30,3.20E-08,6.40E-08\r\n"
                                             "     32 ,   1.35,3.30E-08,6.60E-08\r\n"
                                             "     33 ,   1.40,3.40E-08,6.80E-08\r\n"
                                             "     34 ,   1.45,3.50E-08,7.00E-08\r\n"
                                             "     35 ,   1.50,3.60E-08,7.20E-08\r\n"
                                             "     36 ,   1.55,3.70E-08,7.40E-08\r\n"
                                             "     37 ,   1.60,3.80E-08,7.60E-08\r\n"
                                             "     38 ,   1.65,3.90E-08,7.80E-08\r\n"
                                             "     39 ,   1.70,4.00E-08,8.00E-08\r\n");

// The text of a whole file of the records, as Save As Text writes it.
template <class Format>
QByteArray wholeFile(const DataFileDocument& doc, const Format& format, const CsvHeaderFields& fields)
{
    QByteArray out;
    format.appendHeader(out, fields);
    format.appendHeadLine(out);
    const CsvStampBase stamp(doc.records[0].time);
    for (int i = 0; i < doc.recordCount; ++i)
        format.appendRow(out, doc.records[size_t(i)], i + 1, doc.records[size_t(i)].elapsed[0], stamp,
                         CsvRowForm::SaveAsText);
    return out;
}

CsvHeaderFields fieldsOf(const DataFileDocument& doc, const char* name)
{
    CsvHeaderFields f;
    f.dataFileName = name;
    f.startTime = doc.records.front().time;
    f.endTime = doc.records.back().time;
    return f;
}

} // namespace

TEST(CsvGolden, ScanFileWithoutHostInformation)
{
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    EXPECT_EQ(wholeFile(*doc, CsvScanFormat(*doc, ctx, false), fieldsOf(*doc, "/data/S3_260105_081500.zts")),
              kScanPlain);
}

TEST(CsvGolden, ScanHeadAndRowsWithHostInformationTpFromHostAndCalculatedChannels)
{
    const auto doc = csvdoc::scanHostDocument();
    const CsvContext ctx = csvdoc::scanHostContext();
    const QByteArray file =
        wholeFile(*doc, CsvScanFormat(*doc, ctx, true), fieldsOf(*doc, "/data/S3_260105_081500.zts"));
    const qsizetype head = file.indexOf("\"Count   \"");
    ASSERT_GT(head, 0);
    EXPECT_EQ(file.mid(head), kScanHostHeadRows);
    // The header itself does not depend on the host information.
    const QByteArray plainHeader = kScanPlain.left(kScanPlain.indexOf("\"Count   \""));
    EXPECT_EQ(file.left(head), QByteArray(plainHeader).replace("08:16:02", "08:15:05"));
}

TEST(CsvGolden, TrendFileWithHostInformationAndTheLongAnalog1Form)
{
    const auto doc = csvdoc::trendDocument();
    const CsvContext ctx = csvdoc::trendContext();
    EXPECT_EQ(wholeFile(*doc, CsvTrendFormat(*doc, ctx, true), fieldsOf(*doc, "/data/S7_260105_081500.ztt")),
              kTrendHost);
}

TEST(CsvGolden, AnalogFileOfTwoSweeps)
{
    const auto doc = csvdoc::analogDocument();
    const CsvAnalogFormat format(*doc);
    CsvHeaderFields f;
    f.dataFileName = "/data/S3_260105_081500.zta";
    f.startTime = doc->analogStartTime;
    f.endTime = doc->analogEndTime;
    QByteArray out;
    format.appendHeader(out, f);
    format.appendHeadLine(out);
    const CsvAnalogFormat::StepRange steps = format.steps();
    for (int j = steps.first; j <= steps.last; ++j)
        format.appendRow(out, j);
    EXPECT_EQ(out, kAnalog);
}
