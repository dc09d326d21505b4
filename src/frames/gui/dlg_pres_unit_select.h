// `CDlgPresUnitSelect` (template 256 "Select press. unit"): the pressure unit
// of the whole program, Pa, Torr or mbar. The caller sets the current unit,
// runs the dialog and, on OK, takes the chosen one.
#pragma once

#include <QDialog>

class QRadioButton;

namespace ztx {

class CDlgPresUnitSelect : public QDialog
{
public:
    explicit CDlgPresUnitSelect(QWidget* parent = nullptr);

    int m_unit = -1; // 0 Pa, 1 Torr, 2 mbar

    void showValues();
    void takeValues();

private:
    QRadioButton* radios_[3] = {};
};

} // namespace ztx
