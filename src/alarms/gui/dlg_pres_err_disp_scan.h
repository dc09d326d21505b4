// `CDlgPresErrDispScan`: the lamp window of a sensor window running a Scan
// recipe: a page of 50 consecutive masses, four lamps each, four page
// buttons with drawn arrows, and Stop Output of the scan outputs.
#pragma once

#include "alarms/gui/lamp_window.h"

#include <array>

namespace ztx {

class CColorStatic;

class CDlgPresErrDispScan : public LampWindow
{
    Q_OBJECT
public:
    CDlgPresErrDispScan(QWidget* parent, AppState& app);

    // The mass of the top row; the page covers it and the next 49.
    int firstMass() const { return firstMass_; }
    // A page button (1031..1034), as if pressed.
    void page(int buttonId);

    void UpdateLabels() override;
    void UpdateLamps() override;

    CColorStatic* label(int row) const { return labels_[size_t(row)]; }
    QLabel* lamp(int row, int level) const { return lamps_[size_t(row)][size_t(level)]; }
    QPushButton* pageButton(int buttonId) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resetOutputs(CPendrixZTXDoc& doc, int type) override;

private:
    std::array<CColorStatic*, kScanLampRows> labels_{};
    std::array<std::array<QLabel*, 4>, kScanLampRows> lamps_{};
    std::array<QPushButton*, 4> pages_{};
    int firstMass_ = 1;
    bool opened_ = false;
};

} // namespace ztx
