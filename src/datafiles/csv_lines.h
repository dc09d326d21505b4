// The lines of the CSV files of scan, trend (and He leak test) and analog
// documents: the header block with every alternative, the column head line
// and the rows, byte for byte. Each append function adds whole lines, each
// ending in CR LF, to the output; the files are written from these lines by
// the writers of csv_file.h.
#pragma once

#include "datafiles/csv_format.h"
#include "datafiles/data_file_document.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ztx {

// What the CSV lines take from the application and from the document besides
// the fields the data files carry.
struct CsvContext
{
    // Application settings of the sensor.
    qint32 plcFlag = 0;
    qint32 ccLinkFlag = 0;
    qint32 autoStartFlag = 0;
    qint32 autoMesFlag = 0;
    qint32 ana1PRange = 8;   // the application's current range of analog input 1 (Ana1PRange)
    qint32 pressAddress = 0; // PressAddress of the sensor's PLC address map; 0 for none
    // Document values.
    qint32 headFamily = 0; // 1 PDW, 2 MDW, 3 KDW, 4 TDW2-201F, 5 other TDW, 0 none
    qint32 semOn = 0;      // the SEM on switch

    bool plcLinkConfigured() const { return plcFlag != 0 || ccLinkFlag != 0; }
    // The host total-pressure columns.
    bool tpFromHost() const { return plcLinkConfigured() && pressAddress != 0; }
    // The two-line form of "Convert Analog1->Prs." with the gauge pressures.
    bool longAnalog1Form() const { return autoMesFlag != 0 && (plcFlag == 0 || autoStartFlag == 0); }
};

// The header values that depend on the file being written.
struct CsvHeaderFields
{
    QByteArray dataFileName; // "Data File Name"
    qint64 startTime = 0;    // "Start Time"
    qint64 endTime = 0;      // "End   Time"
    bool twin = false;       // a folder-tree twin: the emission unit is "uA" for every family
};

// Which writer a row is for; they differ in the blanks around the commas of
// the host-information cells.
enum class CsvRowForm
{
    SaveAsText, // the whole file of Save As Text
    RunAppend,  // the row added to the whole-run file
    Twin,       // the row of a folder-tree twin
};

// The label field of the End Time line, which the appenders look for.
QByteArray csvEndTimeLabelField();
// The End Time line for a time, CR LF included.
QByteArray csvEndTimeLine(qint64 time);

// The start of a scan or trend row: its count, the elapsed time and the time
// stamp, the only cells that differ between the files one record goes to.
void appendCsvRowStart(QByteArray& out, qint32 count, double elapsed, const CsvStampBase& stamp);

// The part every scan and trend row shares: count, times, host cells and the
// A1, A2 and T.P columns.
class CsvRecordFormat
{
public:
    bool hostInfo() const { return hostInfo_; }

protected:
    CsvRecordFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo, bool trend);

    // What follows the row's start: the host cells and the A1, A2 and T.P
    // columns, written at p, which has room for kFixedRestRoom bytes.
    static constexpr qsizetype kFixedRestRoom = 6 * 2 + CZTXData::SubstrateBytes + CZTXData::LotIdBytes + 24
                                                + 2 * kCsvNumberRoom + kCsvExpRoom + 1;
    char* putFixedRest(char* p, const CZTXData& rec, CsvRowForm form) const;
    char* putValueAt(char* p, const CZTXData& rec, int index) const;
    // ", " and the value: one cell of a row.
    char* putValueCellAt(char* p, const CZTXData& rec, int index) const;
    char* putHostValues(char* p, const CZTXData& rec) const;

    const DataFileDocument& doc_;
    const CsvContext& ctx_;
    bool hostInfo_ = false;
    bool trend_ = false;
    int extraBase_ = 0; // index of the first extra value of a record
    AcquisitionSwitches switches_;
    bool ratio1_ = false; // A1 written as Ratio1 ("%.7f")
    bool ratio2_ = false;

private:
    char* putAnalogText(char* p, const CZTXData& rec, bool present, int index, bool ratio, qint32 dataType) const;
};

class CsvScanFormat : public CsvRecordFormat
{
public:
    // hostInfo: the substrate, lot and step columns (a scan file shows them
    // whenever the PLC link is configured; a twin always).
    CsvScanFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo);

    void appendHeader(QByteArray& out, const CsvHeaderFields& fields) const;
    void appendHeadLine(QByteArray& out) const;
    void appendRow(QByteArray& out, const CZTXData& rec, qint32 count, double elapsed, const CsvStampBase& stamp,
                   CsvRowForm form) const;
    // The row after its start (`appendCsvRowStart`), CR LF included: the
    // same for every file the record goes to, so the twins of one frame
    // format it once.
    void appendRowRest(QByteArray& out, const CZTXData& rec, CsvRowForm form) const;

private:
    int firstMass_ = 0;
    int massCount_ = 0;
    std::vector<int> calcEntries_; // positions of the defined calculated channels
};

class CsvTrendFormat : public CsvRecordFormat
{
public:
    // hostInfo: the second chamber line, the wider mass line and the
    // substrate, lot and step columns.
    CsvTrendFormat(const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo);

    void appendHeader(QByteArray& out, const CsvHeaderFields& fields) const;
    void appendHeadLine(QByteArray& out) const;
    void appendRow(QByteArray& out, const CZTXData& rec, qint32 count, double elapsed, const CsvStampBase& stamp,
                   CsvRowForm form) const;
    // The row after its start (`appendCsvRowStart`), CR LF included: the
    // same for every file the record goes to, so the twins of one frame
    // format it once.
    void appendRowRest(QByteArray& out, const CZTXData& rec, CsvRowForm form) const;

private:
    std::array<bool, DataFileDocument::TrendChannels> on_{};
    std::array<qint16, DataFileDocument::TrendChannels> mass_{};
};

class CsvAnalogFormat
{
public:
    explicit CsvAnalogFormat(const DataFileDocument& doc);

    void appendHeader(QByteArray& out, const CsvHeaderFields& fields) const;
    void appendHeadLine(QByteArray& out) const;

    // The DAC steps written, first to last inclusive; empty when first > last.
    struct StepRange
    {
        int first = 0;
        int last = -1;
    };
    StepRange steps() const;
    // The mass number (AMU) of a DAC step by the calibration DAC table.
    float massOfStep(int step) const;
    void appendRow(QByteArray& out, int step) const;

private:
    qint32 dac(int mass) const { return doc_.calibration[size_t(mass)].dac; }

    const DataFileDocument& doc_;
};

} // namespace ztx
