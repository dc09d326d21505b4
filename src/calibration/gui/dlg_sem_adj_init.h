// `CDlgSemAdjInit` (239): the initial value of the He sensitivity
// calibration of one sensor: the date it was set and the current as a
// mantissa and a number of decades. The edits take what is typed; OK takes
// dates from 1980 to 2100 that exist in the calendar and currents from
// 1.00E-12 to 1.00E-5 A (exponent 5 to 12), and refuses anything else with
// its box and the focus on the field to mend.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace ztx {

class SpinButton;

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

    // The title and the members into the edits; the edits back on a good OK.
    void showValues();
    void accept() override;

    QLineEdit* yearEdit() const { return year_; }
    QLineEdit* monthEdit() const { return month_; }
    QLineEdit* dayEdit() const { return day_; }
    QLineEdit* mantissaEdit() const { return mantissa_; }
    QLineEdit* exponentEdit() const { return exponent_; }

private:
    QLineEdit* year_;
    QLineEdit* month_;
    QLineEdit* day_;
    QLineEdit* mantissa_;
    QLineEdit* exponent_;
    SpinButton* yearSpin_;
    SpinButton* monthSpin_;
    SpinButton* daySpin_;
    SpinButton* exponentSpin_;
};

} // namespace ztx
