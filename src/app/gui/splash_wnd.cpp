#include "app/gui/splash_wnd.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

bool CSplashWnd::enabled_ = true;
QPointer<CSplashWnd> CSplashWnd::current_;

void CSplashWnd::EnableSplashScreen(bool enable)
{
    enabled_ = enable;
}

bool CSplashWnd::splashEnabled()
{
    return enabled_;
}

CSplashWnd* CSplashWnd::current()
{
    return current_.data();
}

CSplashWnd::CSplashWnd(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("splash"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("PendrixZTX"), this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 3);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Residual gas analyser workstation"), this);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    resize(420, 180);
    QTimer::singleShot(kShowMs, this, &QWidget::close);
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!enabled_ || current_)
        return;
    auto* splash = new CSplashWnd(parent);
    if (parent) {
        const QRect area = parent->geometry();
        splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    }
    current_ = splash;
    splash->show();
}

void CSplashWnd::mousePressEvent(QMouseEvent*)
{
    close();
}

void CSplashWnd::keyPressEvent(QKeyEvent*)
{
    close();
}
