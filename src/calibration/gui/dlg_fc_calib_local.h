// `CDlgFcCalibLocal` (262): the reference pressure and the ion current read
// at it for the FC sensitivity calibration of one sensor. OK takes an ion
// current of 1e-14 to 1e-5 A and any positive pressure, and refuses a pair
// whose sensitivity factor would not be below 1.00e+10.
#pragma once

#include "calibration/fc_calibration.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace ztx {

class CDlgFcCalibLocal : public QDialog
{
public:
    explicit CDlgFcCalibLocal(QWidget* parent = nullptr);

    float m_fIonCurrent = 0;
    float m_fPressure = 0;
    int m_pressureUnit = 0;

    // The unit label and the members into the edits.
    void OnInitDialog();
    void accept() override;

    QLineEdit* pressureEdit() const { return pressure_; }
    QLineEdit* currentEdit() const { return current_; }
    QLabel* unitLabel() const { return unit_; }

private:
    QLineEdit* pressure_;
    QLineEdit* current_;
    QLabel* unit_;
};

// The dialog as the exchange runs it, through the window's modal runner.
class FcCalibrationDialogBox : public FcCalibrationDialog
{
public:
    explicit FcCalibrationDialogBox(std::function<int(QDialog&)> runModal) : runModal_(std::move(runModal)) {}
    std::optional<FcCalibrationEntry> run(const FcCalibrationEntry& proposal, int pressureUnit) override;

private:
    std::function<int(QDialog&)> runModal_;
};

} // namespace ztx
