// "Analog Input Setting": `CDlgAnalogSet`, the conversion of both analog
// inputs of every sensor, and `CDlgAnalogSetRem`, which adds the automatic
// measurement's pressures, delay and gauge interlock of analog input 1.
// The controls carry role names ("sensorList", "ch1Pres", ...).
#pragma once

#include "settings/profile_settings.h"

#include <QDialog>
#include <QString>

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ztx {

class CDlgAnalogSet : public QDialog
{
public:
    explicit CDlgAnalogSet(QWidget* parent = nullptr) : CDlgAnalogSet(false, parent) {}

    // The settings of sensors 1..32 (index 0 is sensor 1) and the one shown.
    std::array<AnalogInputSetting, 32> m_Setting{};
    int m_Shown = 0;

    virtual bool OnInitDialog();
    void OnOK();
    void accept() override { OnOK(); }

protected:
    CDlgAnalogSet(bool automatic, QWidget* parent);
    // The shown values into the shown sensor's arrays; false after a refusal.
    virtual bool StoreShown();
    virtual void ShowSensor();
    // After every change of a radio, a gauge entry or a pressure list.
    virtual void Update();
    void applyTypeEnabling();

    struct Channel
    {
        QRadioButton* pres;
        QRadioButton* temp;
        QRadioButton* linear;
        QButtonGroup* types;
        QComboBox* gauge;
        QLineEdit* tmax;
        QLineEdit* tmin;
        QLineEdit* a;
        QLineEdit* b;
    };
    std::array<Channel, 2> ch_{};
    QComboBox* sensorList_;

private:
    void onSensorChosen(int index);
    void onTypeClicked(int channel, int type);
    void onGaugeChosen(int channel, int index);
    bool filling_ = false;
};

// What the extended dialog holds per sensor for the automatic measurement:
// the IG and VKDR pressures as texts in the program unit, the PG and JT1
// pressures as list indexes.
struct AnalogAutoFields
{
    QString igStart, igEnd;
    std::array<QString, 4> vkdrStart, vkdrEnd;
    int pgStart = 3, pgEnd = 6, jt1Start = 3, jt1End = 6;
    std::array<qint32, 6> interlock{};
    qint32 delay = 5;
};

class CDlgAnalogSetRem : public CDlgAnalogSet
{
public:
    explicit CDlgAnalogSetRem(QWidget* parent = nullptr);

    std::array<AnalogAutoFields, 32> m_Auto{};
    int m_Unit = 0; // the program's pressure unit

    bool OnInitDialog() override;
    // Steps 1-6: the shown values checked and stored; false (with its box)
    // when one is refused.
    bool ValidatePressures();

protected:
    bool StoreShown() override { return ValidatePressures(); }
    void ShowSensor() override;
    void Update() override;

private:
    QLineEdit* start_;
    QLineEdit* end_;
    std::array<QComboBox*, 4> lists_{}; // start PG, end PG, start JT1, end JT1
    QLabel* startRange_;
    QLabel* endRange_;
    QLabel* startLabel_;
    QLabel* endLabel_;
    QLabel* delayLabel_;
    QLineEdit* delay_;
    QRadioButton* high_;
    QRadioButton* low_;
};

} // namespace ztx
