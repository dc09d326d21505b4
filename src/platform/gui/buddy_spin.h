// The up-down control of a dialog: a small control of its own beside its
// edit (its "buddy") that steps the number in the edit and keeps it within
// its range. The number lives in the edit's text, never in the control, so
// that the dialog's exchange sees exactly what the operator typed.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ztx {

class BuddySpin : public QWidget
{
    Q_OBJECT
public:
    explicit BuddySpin(QLineEdit* buddy, QWidget* parent = nullptr);

    // Like the Windows control, `low` may be above `high`: the up arrow then counts down.
    void setRange(int low, int high);
    int low() const { return low_; }
    int high() const { return high_; }
    // The position: the edit's number within the range (the low end when the
    // edit holds no number).
    int position() const;
    // One step up (+1) or down (-1) from the edit's number, written back into the edit.
    void step(int direction);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    QPointer<QLineEdit> buddy_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int low_ = 0;
    int high_ = 100;
};

} // namespace ztx
