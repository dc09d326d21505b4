// `CDlgANYMass` (template 261): the mass number of the [ANY] button of a
// sensor's control unit, within the sensor's first and maximum mass;
// `CDlgArCoef` (280): the argon isotope ratio of the argon correction, 0..500.
#pragma once

#include <QDialog>

class QLineEdit;

namespace ztx {

class SpinButton;

class CDlgANYMass : public QDialog
{
public:
    explicit CDlgANYMass(QWidget* parent = nullptr);

    qint32 m_nMass = 0;
    qint32 m_nUpper = 0;
    qint32 m_nLower = 0;

    void OnInitDialog();
    void accept() override;
    QLineEdit* massEdit() const { return edit_; }
    SpinButton* spin() const { return spin_; }

private:
    QLineEdit* edit_;
    SpinButton* spin_;
};

class CDlgArCoef : public QDialog
{
public:
    explicit CDlgArCoef(QWidget* parent = nullptr);

    qint32 m_nCoefficient = 0;

    void showValues();
    void accept() override;
    QLineEdit* coefficientEdit() const { return edit_; }

private:
    QLineEdit* edit_;
};

} // namespace ztx
