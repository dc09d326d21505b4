// The "Sensor Control" bar of a sensor window (template 103): the push-like
// FIL (1010) and MES (1022) buttons and nine 11 x 11 lamps, each a square
// face with its letter in a darker shade. `LampState` 0 Off, 1 On, 2 Error,
// 3 Inactive; the last five lamps have no Error picture.
#pragma once

#include "measure/measure_codes.h"

#include <QImage>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace ztx {

inline constexpr int IDC_FIL_BUTTON = 1010;
inline constexpr int IDC_MES_BUTTON = 1022;
inline constexpr int IDC_LAMP_FILAMENT = 1016;
inline constexpr int IDC_LAMP_MEASURE = 1017;
inline constexpr int IDC_LAMP_PP_ERROR = 1018;
inline constexpr int IDC_LAMP_RF = 1019;
inline constexpr int IDC_LAMP_SEM = 1020;
inline constexpr int IDC_LAMP_PP_WARNING = 1021;
inline constexpr int IDC_LAMP_TP_INTERLOCK = 1023;
inline constexpr int IDC_LAMP_TP_SETPOINT = 1024;
inline constexpr int IDC_LAMP_EXT_INTERLOCK = 1025;

// The picture of lamp `id` in `state`; a null image where the lamp has none.
QImage lampPicture(int id, int state);
// The face colour of that picture (its centre), for tests and legends.
QColor lampFaceColor(int id, int state);

class SensorControlBar : public QWidget
{
public:
    explicit SensorControlBar(QWidget* parent = nullptr);

    QPushButton* filButton() const { return fil_; }
    QPushButton* mesButton() const { return mes_; }
    // Sets lamp `id` to the picture of `state`; a state without a picture
    // leaves the lamp as it is. False then.
    bool setLamp(int id, int state);
    int lampState(int id) const;
    QLabel* lamp(int id) const;

private:
    struct Lamp
    {
        int id = 0;
        QLabel* label = nullptr;
        int state = -1;
    };
    Lamp* find(int id);
    const Lamp* find(int id) const;

    QPushButton* fil_;
    QPushButton* mes_;
    std::array<Lamp, 9> lamps_{};
};

} // namespace ztx
