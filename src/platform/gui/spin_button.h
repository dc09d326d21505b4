// `CSpinButtonCtrl` with the auto-buddy style: two small arrows beside an
// edit that write the spin's position into the edit as an integer. The
// number lives in the edit's text, as the dialog's exchange reads it; the
// spin keeps only its range and position. A click takes the edit's number
// as the position first, steps it and holds it inside the range.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ztx {

class SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    explicit SpinButton(QLineEdit* buddy, QWidget* parent = nullptr) : SpinButton(parent) { setBuddy(buddy); }

    void setBuddy(QLineEdit* edit);
    QLineEdit* buddy() const { return buddy_; }
    // The range as SetRange gives it; a position outside is held inside.
    // As with the Windows control, `low` may be above `high`: the up arrow
    // then counts down.
    void setRange(int low, int high);
    int minimum() const { return low_; }
    int maximum() const { return high_; }
    // Sets the position and writes it into the buddy.
    void setPosition(int position);
    int position() const { return position_; }
    // One arrow click, as the operator gives it: +1 up, -1 down.
    void step(int delta);
    // The arrow-key style: the Up and Down keys in the buddy step as the
    // arrows do. Off unless asked for.
    void setArrowKeys(bool on) { arrowKeys_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // After a click changed the position (the dialog's WM_VSCROLL).
    void scrolled();

private:
    void writeBuddy();

    QPointer<QLineEdit> buddy_;
    QObject* filtered_ = nullptr; // the buddy as the key filter compares it
    QToolButton* up_;
    QToolButton* down_;
    int low_ = 0;
    int high_ = 100;
    bool reversed_ = false;
    bool arrowKeys_ = false;
    int position_ = 0;
};

} // namespace ztx
