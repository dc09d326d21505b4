// The He sensitivity calibration settings a connection gives its document:
// read from HeProof.INI when the He proof option is on, the defaults
// otherwise, with the day count since the initial set current and the day's
// targeted current.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace ztx {

class CTime;

struct HeProofSettings
{
    int semAdjFlag = 0; // 1 "Execution"
    std::array<int, 6> semAdjTime{0, 1, 2, 3, 4, 5};
    float initialCurrent = 1.00e-8f; // A ("InitialIon")
    QByteArray setDate;              // "%4d/%02d/%02d" ("SetDate")
    int elapsedDays = 1;
    float targetCurrent = 0; // A
    int lastStartHour = 0;
    bool readHistory = false; // the history file is read after these
};

struct HeProofNotice
{
    QString text;
    QString caption;
};

// Today's date as the settings write it: "%4d/%02d/%02d".
QByteArray heDateText(const CTime& time);

// The day count from the set date to the current date, both included
// (`GetElapsedDays`): a positive count, 0 when either text is not a date,
// -1 when the set date lies after the current date.
int heElapsedDays(QByteArrayView setDate, QByteArrayView currentDate);
// initial x 0.9997805 ^ days.
float heTargetCurrent(float initialCurrent, int elapsedDays);

// The settings of sensor n at its connection. `currentDate` is the sensor's
// current-date text of the application; `notices` receives the boxes owed to
// the operator for an unusable day count or target.
HeProofSettings heProofSettingsAtConnection(bool heProofFlag, const QString& heProofIni, int sensor,
                                            QByteArrayView currentDate, const CTime& now,
                                            std::vector<HeProofNotice>* notices);

} // namespace ztx
