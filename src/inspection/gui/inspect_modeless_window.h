// What the modeless windows of the inspection tool bar share: Enter does
// nothing, Esc and the close box go the way of Cancel, a wait inside a
// button serves events (and a test can replace it), and a close tells the
// owner once before the window ends.
#pragma once

#include <QDialog>

#include <functional>

namespace ztx {

class InspectModelessWindow : public QDialog
{
    Q_OBJECT
public:
    // The owner's procedure ends; called once, when the window closes.
    std::function<void()> onClosed;
    // A wait with events served; a test replaces it.
    std::function<void(int ms)> wait;

    void accept() override {}
    bool closed() const { return closed_; }

protected:
    explicit InspectModelessWindow(QWidget* parent);
    // False when the window went or closed during it.
    bool pause(int ms);
    // Hidden, the owner told, deleted from the event loop.
    void finishClose();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closed_ = false;
};

} // namespace ztx
