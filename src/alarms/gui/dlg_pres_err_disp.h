// `CDlgPresErrDisp`: the small window "Output of Error & Warning  Sensor n"
// of a sensor window whose recipe is not a Scan recipe, without the
// multi-alarm setting: four lamps (EL, WL, WH, EH) for each of Ch1..Ch20,
// Ratio1 and Ratio2, the painted column headings, and Stop Output.
#pragma once

#include "alarms/gui/lamp_window.h"

#include <array>
#include <vector>

namespace ztx {

class CColorStatic;

class CDlgPresErrDisp : public LampWindow
{
    Q_OBJECT
public:
    CDlgPresErrDisp(QWidget* parent, AppState& app);

    // While set, the Ch20 label is shown disabled (Ch20 carries the
    // background mass); its lamps still follow Ch20.
    int Ch20LabelOff = 0;

    void UpdateLabels() override;
    void UpdateLamps() override;

    // The headings painted now: staged names, or normal names with arrows.
    bool headingsStaged() const { return staged_; }
    const std::vector<LampHeading>& headings() const { return headings_; }

    CColorStatic* label(int channel) const { return labels_[size_t(channel)]; }
    QLabel* lamp(int row, int level) const { return lamps_[size_t(row)][size_t(level)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<CColorStatic*, 21> labels_{};
    std::array<std::array<QLabel*, 4>, 23> lamps_{};
    bool staged_ = false;
    std::vector<LampHeading> headings_;
};

} // namespace ztx
