// `CDlgSemAdjStat` (241): the state of a He sensitivity calibration pass of
// one sensor window, shown while the pass runs and refreshed every second by
// the window's timer 13: the local date and time, the targeted current, the
// calibration mass, the SEM voltage of the setting in force and, while the
// sensor measures, the He current of its newest record. It has no buttons;
// it frees itself when it is closed.
#pragma once

#include <QDialog>

class CPendrixZTXDoc;
class QLabel;

namespace ztx {

class CDlgSemAdjStat : public QDialog
{
public:
    CDlgSemAdjStat(const CPendrixZTXDoc& doc, QWidget* parent);

    // The five texts from the document and the clock.
    void UpdateState();
    QLabel* text(int id) const;

    void reject() override;

private:
    const CPendrixZTXDoc& doc_;
    QLabel* now_;
    QLabel* target_;
    QLabel* mass_;
    QLabel* voltage_;
    QLabel* measured_;
};

} // namespace ztx
