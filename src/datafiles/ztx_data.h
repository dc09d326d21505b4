// The plain records of the document's record store: one scan or trend sample
// (CZTXData) and one analog sweep (STRUCT_Data_Analog). The document, the
// data files and the CSV writers share them; nothing here needs a window.
#pragma once

#include "datafiles/record_values.h"

#include <QtGlobal>

#include <array>
#include <vector>

// One file type per kind of output file a record can be written to. A record
// keeps one elapsed time for each, because every automatic file counts its
// own time axis from its own start.
enum ZtxFileType : int
{
    ZtxFileMain = 0,
    ZtxFileLot = 1,
    ZtxFileGlass = 2,
    ZtxFileHour = 3,
    ZtxFileDate = 4,
};

struct CZTXData
{
    static constexpr int ElapsedKinds = 5;   // main, lot, glass, hour, date
    static constexpr int CalcChannels = 100; // scan records only
    static constexpr int SubstrateBytes = 17;
    static constexpr int LotIdBytes = 31;
    // The values a trend record holds in place: 20 channels, the total
    // pressure and two analog inputs. Spectra go to the heap.
    static constexpr int ValuesInPlace = 23;

    qint64 time = 0;                            // seconds since 1970 UTC
    std::array<double, ElapsedKinds> elapsed{}; // seconds, in file-type order
    ztx::SmallFloatVector<ValuesInPlace> values; // spectrum or channels, then TP, analog 1, analog 2
    std::array<char, SubstrateBytes> substrate{};
    std::array<char, LotIdBytes> lotId{};
    float hostTotalPressure = 0.0f;
    float convCoefficient = 0.0f; // ion current to pressure (A to Pa)
    qint32 stepId = 0;
    ztx::SmallFloatVector<2> calcValues; // CalcChannels values in scan records, empty otherwise

    // Fresh record with room for valueCount values (all 0) and, for a scan
    // record, the calculated-channel values; texts, host values and step id
    // cleared. False when the memory cannot be had.
    bool allocate(int valueCount, bool withCalcValues);

    // The elapsed time a file of that type carries; any other type is main.
    double elapsedOfFileType(int fileType) const;
};

struct STRUCT_Data_Analog
{
    static constexpr int Points = 8192; // DAC steps, 20 per mass unit
    std::array<float, Points> point{};
};
