// `CDlgInspectMach` (430): the RF unit setting window of one sensor window.
// Modeless and owned by the sensor window. Each of its six buttons (1029..
// 1034) switches the RF power on with its setting ("R1", then "RF2000" ..
// "RF6000") and, pressed again, switches the setting and the power off
// ("RF0", then "R0"); while one is on the other five and Close are locked,
// and its indicator (2643..2648) is cyan. Close (Cancel, Esc, the close
// box) tells the owner, whose RF unit setting then ends; it is refused while
// a setting is on. Enter does nothing.
#pragma once

#include "inspection/gui/inspect_modeless_window.h"

#include <QPointer>

#include <array>

class CPendrixZTXDoc;
class QLabel;
class QPushButton;

namespace ztx {

class CDlgInspectMach : public InspectModelessWindow
{
    Q_OBJECT
public:
    static constexpr int IDD = 430;
    static constexpr int IDC_FIRST_SETTING = 1029;
    static constexpr int IDC_FIRST_INDICATOR = 2643;
    static constexpr int IDC_CLOSE = 2;
    static constexpr int kSettings = 6;
    // The pause between the two commands of a toggle.
    static constexpr int kToggleWaitMs = 100;

    CDlgInspectMach(CPendrixZTXDoc& doc, QWidget* parent);

    int m_sensorNo = 0;
    // 1 while setting k (0..5) is on.
    std::array<int, kSettings> m_on{};

    // The setting command of button k (0..5): "RF2000" .. "RF6000".
    static const char* settingCommand(int k);

    void OnInitDialog();
    // Button k (0..5): on when off, off when on.
    void OnSetting(int k);
    void OnCancel();

    // Esc and the close box are Close.
    void reject() override { OnCancel(); }

    QPushButton* settingButton(int k) const { return buttons_[size_t(k)]; }
    QPushButton* closeButton() const { return close_; }
    QLabel* indicator(int k) const { return indicators_[size_t(k)]; }
    bool anyOn() const;
    // A toggle's two commands are under way.
    bool busy() const { return busy_; }

private:
    void paintIndicators();

    CPendrixZTXDoc& doc_;
    std::array<QPushButton*, kSettings> buttons_{};
    std::array<QLabel*, kSettings> indicators_{};
    QPushButton* close_ = nullptr;
    bool busy_ = false;
};

// The program's RF unit setting window opened last (one for the program).
QPointer<CDlgInspectMach>& lastInspectMachWindow();

} // namespace ztx
