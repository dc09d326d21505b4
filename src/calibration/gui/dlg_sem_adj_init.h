// `CDlgSemAdjInit` (239): the initial value of the He sensitivity
// calibration of one sensor: the date it was set and the current as a
// mantissa and a number of decades. Its OK takes dates from 1980 to 2100
// and currents from 1.00E-12 to 1.00E-5 A (exponent 5 to 12).
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace ztx {

class CDlgSemAdjInit : public QDialog
{
public:
    explicit CDlgSemAdjInit(QWidget* parent = nullptr);

    int m_year = 2000;
    int m_month = 1;
    int m_day = 1;
    float m_mantissa = 1;
    int m_exponent = 9;
    int m_sensorNo = 0;

    // The members into the controls; the controls back on a good OK.
    void showValues();
    void accept() override;

    QSpinBox* yearBox() const { return year_; }
    QSpinBox* monthBox() const { return month_; }
    QSpinBox* dayBox() const { return day_; }
    QDoubleSpinBox* mantissaBox() const { return mantissa_; }
    QSpinBox* exponentBox() const { return exponent_; }

private:
    QSpinBox* year_;
    QSpinBox* month_;
    QSpinBox* day_;
    QDoubleSpinBox* mantissa_;
    QSpinBox* exponent_;
    QLabel* sensor_;
};

} // namespace ztx
