// `CDlgAnaloOut2` (template 288, "AnalogOut2"): the four version-2 outputs of
// sensor 1 (group "Analog Out" with "CH1".."CH4", each "Output OFF" /
// "Output ON" and its "Mass number" list) and the polarities of the four
// digital lines (group "Digital" with "Digital Input" and "Digital Output",
// each line "Low" / "High").
//
// Its controls, by name (k 1..4, line SignalFilRf, SignalMes, SignalStatic
// or SignalError):
//   "CH<k>" the group, "CH<k>.OutputOff", "CH<k>.OutputOn", "CH<k>.MassNumber"
//   "<line>.Low", "<line>.High"
//   "id_1" OK, "id_2" "CANCEL"
#pragma once

#include "interfaces/analog_out_dialogs.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace ztx {

class CDlgAnaloOut2 : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAnaloOut2(AnalogOut2Values values, QWidget* parent = nullptr);

    const AnalogOut2Values& values() const { return values_; }
    void accept() override;

private:
    struct Channel
    {
        QGroupBox* box = nullptr;
        QRadioButton* off = nullptr;
        QRadioButton* on = nullptr;
        QComboBox* mass = nullptr;
    };
    struct Line
    {
        QRadioButton* low = nullptr;
        QRadioButton* high = nullptr;
        qint32* value = nullptr;
    };
    void build();
    void OnInitDialog();

    AnalogOut2Values values_;
    std::array<Channel, kAnalogOut2Channels> channels_{};
    std::array<Line, 4> lines_{};
};

} // namespace ztx
