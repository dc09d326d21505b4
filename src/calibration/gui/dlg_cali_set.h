// The two dialogs of a calibration point at the Analog cursor:
// `CDlgCaliSet` (172) asks the mass number of a new point, `CDlgCaliReset`
// (173) offers to delete the point the cursor stands on.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace ztx {

class CDlgCaliSet : public QDialog
{
public:
    explicit CDlgCaliSet(QWidget* parent = nullptr);

    qint32 m_massNo = 0;
    QString m_amuText; // "AMU = %6.2f"
    QString m_dacText; // "DAC = %4d"

    void showValues();
    // Takes the mass number 1..400; anything else is refused with the
    // framework's range message and the dialog stays open.
    void accept() override;

    QLineEdit* massEdit() const { return mass_; }

private:
    QLineEdit* mass_;
    QLabel* amu_;
    QLabel* dac_;
};

class CDlgCaliReset : public QDialog
{
public:
    explicit CDlgCaliReset(QWidget* parent = nullptr);

    QString m_massText; // "m/z = %3d"

    void showValues();

private:
    QLabel* mass_;
};

} // namespace ztx
