// What the recipe editor hands to its threshold dialogs and takes back on
// OK. Rows keep the recipe's own numbers (row 0 passes through untouched):
// rows 1..20 are Ch1..Ch20, 21 and 22 Ratio1 and Ratio2; the Scan table's
// rows are mass numbers 1..302.
#pragma once

#include "recipes/recipe_record.h"

#include <QString>

#include <array>

namespace ztx {

// `CDlgPresErrSet`: table 1 of a recipe of any mode but Scan.
struct ChannelThresholdHandover
{
    ThresholdTable table{};               // in and out
    std::array<qint32, kRecipeChannels + 1> mass{};     // [1..20], in
    std::array<qint32, kThresholdRows> rowOn{};         // [1..22], in
    int valueSet = 0;                     // 0 A, 1 pressure, 2 ppm; in
    int mode = 0;                         // the editor's mode index; in
    bool readOnly = false;                // in
    qint32 keepOutput = 0;                // in and out
    qint32 judgmentCount = 0;             // in and out
    qint32 dvCloseOnly = 1;               // "Only  DV-CLOSE"; in and out
    qint32 hostGateOn = 0;                // in and out
    float hostGateThreshold = 0;          // in and out
};

// `CDlgPresErrSetScan`: the Scan table.
inline constexpr int kScanSweepEntries = 301; // mass numbers 0..300
struct ScanThresholdHandover
{
    ScanThresholdTable table{};                         // in and out
    std::array<qint32, kScanSweepEntries> massLabel{};  // in
    std::array<qint32, kScanSweepEntries> inSweep{};    // 1 for first <= m <= last; in
    int firstMass = 0;                                  // in
    int lastMass = 0;                                   // in
    int maxMass = 0;                                    // the sensor type's; in
    int valueSet = 0;                                   // in
    bool readOnly = false;                              // in
    qint32 keepOutput = 0;                              // in and out
    qint32 judgmentCount = 0;                           // in and out
    qint32 hostGateOn = 0;                              // in and out
    float hostGateThreshold = 0;                        // in and out
};

// `CPropertySheetPresErrSet`: tables 2 to 6 of a Trend recipe with the
// multi-alarm flag, one page each in this order.
struct ThresholdSheetHandover
{
    QString caption = QStringLiteral("Error & Warning Output Setting");
    int valueSet = 0;
    std::array<qint32, kThresholdRows> rowOn{};
    std::array<qint32, kRecipeChannels + 1> mass{};
    bool readOnly = false;
    ThresholdTable realTimeIdle{};          // page 1, table 2
    ThresholdTable realTimeProcess{};       // page 2, table 3
    EndOfStepThresholdTable endOfStepMax{}; // page 3, table 4
    EndOfStepThresholdTable endOfStepMin{}; // page 4, table 5
    EndOfStepThresholdTable endOfStepAve{}; // page 5, table 6
    std::array<qint32, 5> judgmentCount{};  // per page
    std::array<qint32, 5> keepOutput{};
};

} // namespace ztx
