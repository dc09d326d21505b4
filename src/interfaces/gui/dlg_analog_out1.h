// `CDlgAnaloOut1` (template 336, "Set analog output conditions"): the board-1
// output of sensors 1..16, each in its group "Sensor n" with "Output OFF" /
// "Output ON", the output channel 1..4, the mass number of one of the
// sensor's measured recipe channels and the decade range -14..1.
//
// The dialog shows the values it is given and collects the operator's
// entries; what it offers and refuses is interfaces/analog_out_dialogs.h.
// The template gives its controls no ids; they are found by these names,
// with n the sensor number 1..16:
//   "Sensor<n>"              the group box
//   "Sensor<n>.OutputOff"    radio "Output OFF"
//   "Sensor<n>.OutputOn"     radio "Output ON"
//   "Sensor<n>.Channel"      edit "Output CH.", "Sensor<n>.ChannelSpin" its spin 1..4
//   "Sensor<n>.MassNumber"   drop-down list "Mass number"
//   "Sensor<n>.Range"        edit "Range", "Sensor<n>.RangeSpin" its spin -14..1
//   "RangeText"              the range text of the program's unit
//   "id_1" OK, "id_2" Cancel
#pragma once

#include "interfaces/analog_out_dialogs.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace ztx {

class SpinButton;

class CDlgAnaloOut1 : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAnaloOut1(AnalogOut1Values values, QWidget* parent = nullptr);

    // The values after OK.
    const AnalogOut1Values& values() const { return values_; }

    // The OK button: the exchange, the checks in their order, the masses.
    void accept() override;

private:
    struct Group
    {
        QGroupBox* box = nullptr;
        QRadioButton* off = nullptr;
        QRadioButton* on = nullptr;
        QLineEdit* channel = nullptr;
        SpinButton* channelSpin = nullptr;
        QComboBox* mass = nullptr;
        QLineEdit* range = nullptr;
        SpinButton* rangeSpin = nullptr;
    };
    void build();
    void OnInitDialog();
    bool exchange();

    AnalogOut1Values values_;
    std::array<Group, kAnalogOut1Groups + 1> groups_{};
};

} // namespace ztx
