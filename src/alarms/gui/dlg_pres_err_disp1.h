// `CDlgPresErrDisp1`: the Error & Warning window of a sensor window under the
// multi-alarm setting: for Ch1..Ch20, Ratio1 and Ratio2 the four lamps of
// each of the five judgements (Idle, Process and the end-of-step Max, Min
// and Ave), the reference value of each end-of-step row, Stop Output, and
// a Reset of each end-of-step judgement after a confirmation.
#pragma once

#include "alarms/gui/lamp_window.h"

#include <array>

namespace ztx {

class CColorStatic;

inline constexpr int kResetMaxButton = 2434;
inline constexpr int kResetMinButton = 2435;
inline constexpr int kResetAveButton = 2436;

class CDlgPresErrDisp1 : public LampWindow
{
    Q_OBJECT
public:
    CDlgPresErrDisp1(QWidget* parent, AppState& app);

    // While set, the Ch20 label is shown disabled; its lamps follow Ch20.
    int Ch20LabelOff = 0;

    void UpdateLabels() override;
    void UpdateLamps() override;

    // A Reset button (2434 Max, 2435 Min, 2436 Ave), as if pressed.
    void OnReset(int buttonId);

    CColorStatic* label(int channel) const { return labels_[size_t(channel)]; }
    // The lamp of judgement kind 1..5, row 1..22, level 0..3.
    QLabel* lamp(int kind, int row, int level) const { return lamps_[size_t(kind)][size_t(row)][size_t(level)]; }
    // The reference text of end-of-step kind 0 Max, 1 Min, 2 Ave, row 1..22.
    QLabel* reference(int kind, int row) const { return references_[size_t(kind)][size_t(row)]; }

private:
    std::array<CColorStatic*, 21> labels_{};
    std::array<std::array<std::array<QLabel*, 4>, 23>, 6> lamps_{};
    std::array<std::array<QLabel*, 23>, 3> references_{};
};

} // namespace ztx
