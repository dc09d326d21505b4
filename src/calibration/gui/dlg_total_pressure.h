// The total-pressure limits of one sensor: `CDlgTpSet` (template 208, the
// T.P. interlock or set point by its kind), `CDlgSEMInterlockSet` (259) and
// `CDlgTpCoef` (267). The pressures are texts in the document's unit; their
// range is checked by unit at OK whether "active" is ticked or not.
#pragma once

#include "calibration/control_panel_rules.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ztx {

// The two pressure dialogs share one form: check "active", the pressure
// edit and its unit label.
class PressureSettingDialog : public QDialog
{
public:
    PressureSettingDialog(PressureDialog kind, int templateId, int checkId, int editId, QWidget* parent);

    qint32 m_nSensor = 0;
    qint32 m_bActive = 0;
    QString m_strPressure;
    // The document's pressure unit (0 Pa, 1 Torr, 2 mbar).
    qint32 m_nUnit = 0;

    void OnInitDialog();
    // Check "active" clicked.
    void OnActive();
    void accept() override;

    QCheckBox* activeBox() const { return active_; }
    QLineEdit* pressureEdit() const { return edit_; }
    QLabel* unitLabel() const { return unit_; }
    PressureDialog kind() const { return kind_; }

protected:
    PressureDialog kind_;

private:
    QCheckBox* active_;
    QLineEdit* edit_;
    QLabel* unit_;
};

class CDlgTpSet : public PressureSettingDialog
{
public:
    explicit CDlgTpSet(int kind, QWidget* parent = nullptr);
    qint32 m_nKind = 0;
};

class CDlgSEMInterlockSet : public PressureSettingDialog
{
public:
    explicit CDlgSEMInterlockSet(QWidget* parent = nullptr);
};

class CDlgTpCoef : public QDialog
{
public:
    explicit CDlgTpCoef(QWidget* parent = nullptr);

    QString m_strCoefficient;

    void showValues();
    void accept() override;
    QLineEdit* coefficientEdit() const { return edit_; }

private:
    QLineEdit* edit_;
};

} // namespace ztx
