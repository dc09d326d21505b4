// The two windows of a sensor's faults, on template 192 (199 x 93, caption
// "Error Status Sensor%d" at run time): five lamps for the fault bits 16
// filament, 8 SEM, 4 RF, 2 T.P. interlock and 1 external interlock.
//
// `CDlgEsError`, the sensor error report: opened by the sensor window when
// a fault stops the sensor, it stays until the operator acknowledges it
// (OK, Enter, or Esc, which must not leave it hidden and unacknowledged);
// the sensor window's timer 23 then closes it.
// `CDlgEsErrorModeless`, the interlock status window: opened and updated by
// the sensor window for an interlock of a sensor in automatic Remote
// operation, closed again when the fault is gone. OK and Esc only hide it.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;

namespace ztx {

// The lamps of template 192 by bit: 16, 8, 4, 2, 1.
inline constexpr std::array<int, 5> kSensorErrorBits = {16, 8, 4, 2, 1};
inline constexpr std::array<int, 5> kSensorErrorLampIds = {1309, 1310, 1311, 1312, 1317};

// Template 192 with its lamps (all green) on `dialog`; the lamp labels in
// the order of kSensorErrorBits.
std::array<QLabel*, 5> buildSensorErrorTemplate(QDialog* dialog);

} // namespace ztx

class CDlgEsError : public QDialog
{
    Q_OBJECT
public:
    // Builds the dialog; `OnInitDialog` fills it once the creator has set
    // `ErrorBits` and `SensorNo`.
    explicit CDlgEsError(QWidget* owner = nullptr);

    qint32 ErrorBits = 0;
    qint32 SensorNo = 0;
    qint32 Acknowledged = 0;
    QPixmap ErrorLampBitmap;

    // Red lamps for the bits set; the caption with the sensor number.
    void OnInitDialog();
    // Button 1 and Enter: acknowledged; the window stays until its owner closes it.
    void OnOK();

    void accept() override { OnOK(); }
    void reject() override { OnOK(); }

private:
    std::array<QLabel*, 5> lamps_{};
};

class CDlgEsErrorModeless : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and places it: centred over the main window, then a
    // quarter of its size right and down, on top.
    explicit CDlgEsErrorModeless(QWidget* owner);

    qint32 ErrorBits = 0;
    qint32 SensorNo = 0;
    QPixmap ErrorLampBitmap;
    QPixmap NormalLampBitmap;

    void OnInitDialog();
    // Each lamp red or green by `ErrorBits`; the caption with `SensorNo`.
    void UpdateStatus();

private:
    std::array<QLabel*, 5> lamps_{};
};
