// The splash window: the program's name over the main window for a moment at
// start-up, unless the profile switches it off ("General" "Splash" = 0).
#pragma once

#include <QPointer>
#include <QWidget>

class QTimer;

class CSplashWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShowMs = 2000;

    static void EnableSplashScreen(bool enable);
    static bool splashEnabled();
    // Shows the splash over `parent` when enabled; it closes itself after
    // kShowMs or at the first click or key.
    static void ShowSplashScreen(QWidget* parent);
    // The splash now showing, if any.
    static CSplashWnd* current();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parent);

    static bool enabled_;
    static QPointer<CSplashWnd> current_;
};
