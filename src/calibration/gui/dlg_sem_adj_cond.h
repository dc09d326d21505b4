// `CDlgSemAdjCond` (240): the conditions of the automatic He sensitivity
// calibration of one sensor: whether it runs ("No" / "Execution"), the
// initial and today's targeted current and the date the initial value was
// set (read only), six start hours, and "Calibrate now", which takes the
// entries like OK and asks for a pass at once. Its OK takes hours 0 to 23.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ztx {

class CDlgSemAdjCond : public QDialog
{
public:
    explicit CDlgSemAdjCond(QWidget* parent = nullptr);

    int m_autoCalib = 0; // 0 No, 1 Execution
    QString m_initialCurrentText;
    QString m_targetCurrentText;
    QString m_setDateText;
    std::array<int, 6> m_hours{};
    int m_measuring = 0;   // a Trend measurement runs
    int m_calibrating = 0; // a pass is underway
    int m_calibrateNow = 0;
    int m_sensorNo = 0;
    int m_calibratePermitted = 0; // A on the trend axis, a mass-4 channel, SEM on

    // The members into the controls and the enabling of the buttons.
    void OnInitDialog();
    void OnRadio();
    void OnCalibrateNow();
    void accept() override;

    QRadioButton* noButton() const { return no_; }
    QRadioButton* executionButton() const { return execution_; }
    QPushButton* calibrateNowButton() const { return now_; }
    QLineEdit* hourEdit(int k) const { return hours_[size_t(k)]; }
    QLabel* text(int id) const;

private:
    void enableButtons();

    QRadioButton* no_;
    QRadioButton* execution_;
    QLabel* setDate_;
    QLabel* initial_;
    QLabel* target_;
    std::array<QLineEdit*, 6> hours_{};
    QPushButton* now_;
};

} // namespace ztx
