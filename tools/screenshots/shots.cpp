// The screenshot program's shared helpers: grabbing with a caption, the
// catcher of modal dialogs, and the check that no two pictures are alike.
#include "shots.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextStream>
#include <QTimer>

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <typeinfo>

namespace shots {

namespace {

// The title bar a window manager would draw: the window's caption and the
// buttons its flags ask for, in the application's style.
QImage withTitleBar(const QWidget& window, const QPixmap& body)
{
    QStyle* style = window.style();
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.text = window.windowTitle();
    bar.icon = window.windowIcon();
    const Qt::WindowFlags flags = window.windowFlags();
    bar.titleBarFlags = flags;
    bar.titleBarState = Qt::WindowActive;
    bar.state = QStyle::State_Active | QStyle::State_Enabled;
    bar.subControls = QStyle::SC_TitleBarLabel;
    if (flags & Qt::WindowSystemMenuHint)
        bar.subControls |= QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
    if (flags & Qt::WindowMinimizeButtonHint)
        bar.subControls |= QStyle::SC_TitleBarMinButton;
    if (flags & Qt::WindowMaximizeButtonHint)
        bar.subControls |= QStyle::SC_TitleBarMaxButton;
    if (flags & Qt::WindowContextHelpButtonHint)
        bar.subControls |= QStyle::SC_TitleBarContextHelpButton;
    constexpr int border = 1;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, nullptr) + 4;
    const QSize size = body.size() / body.devicePixelRatio();
    bar.rect = QRect(border, border, size.width(), height);

    QImage image(size.width() + 2 * border, height + size.height() + 2 * border, QImage::Format_RGB32);
    image.fill(window.palette().color(QPalette::Dark));
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, nullptr);
    painter.drawPixmap(QPoint(border, border + height), body);
    return image;
}

struct Pending
{
    std::function<void(QDialog&)> act;
    QElapsedTimer since;
};

std::deque<Pending> pending;
QList<QPointer<QDialog>> handling;
QString unexpectedFolder;
int unexpectedCount = 0;
bool polling = false;
QStringList written;
constexpr int kPollMs = 20;
constexpr int kModalWaitMs = 5000;

QDialog* freshModal()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return nullptr;
    for (const QPointer<QDialog>& d : handling)
        if (d == dialog)
            return nullptr;
    return dialog;
}

void handle(QDialog& dialog, const std::function<void(QDialog&)>& act)
{
    QPointer<QDialog> guard(&dialog);
    handling.push_back(guard);
    act(dialog);
    handling.removeAll(guard);
    if (guard && guard->isVisible())
        guard->reject();
}

// One poll, which arms the next before anything runs: a dialog's own modal
// loop, entered from here, keeps the polls going.
void poll()
{
    QTimer::singleShot(kPollMs, poll);
    QDialog* dialog = freshModal();
    if (!pending.empty()) {
        if (dialog) {
            const Pending p = pending.front();
            pending.pop_front();
            handle(*dialog, p.act);
        } else if (pending.front().since.elapsed() > kModalWaitMs) {
            QTextStream(stdout) << "FAILED no dialog opened where one was awaited\n";
            ++unexpectedCount;
            pending.pop_front();
        }
        return;
    }
    if (dialog && !unexpectedFolder.isEmpty()) {
        const QString name = QStringLiteral("unexpected_%1").arg(++unexpectedCount);
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            text = box->text();
        QTextStream(stdout) << "FAILED unexpected dialog \"" << dialog->windowTitle() << "\" " << text << '\n';
        handle(*dialog, [&](QDialog& d) { save(d, unexpectedFolder, name); });
    }
}

void startPolling()
{
    if (polling)
        return;
    polling = true;
    QTimer::singleShot(kPollMs, poll);
}

} // namespace

bool save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QPixmap body = window.grab();
    const bool drawsOwnCaption = !window.isWindow() || qobject_cast<QMdiSubWindow*>(&window);
    const bool ok = drawsOwnCaption ? body.save(path) : withTitleBar(window, body).save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    written << path;
    return ok;
}

void save(Context& context, QWidget& window, const QString& name)
{
    context.ok = save(window, context.folder, name) && context.ok;
}

void onNextModal(std::function<void(QDialog&)> act)
{
    Pending p{std::move(act), {}};
    p.since.start();
    pending.push_back(std::move(p));
    startPolling();
}

void watchUnexpectedModals(const QString& folder)
{
    unexpectedFolder = folder;
    startPolling();
}

int unexpectedModals()
{
    return unexpectedCount + int(pending.size());
}

QString snakeName(const QWidget& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (name.size() > 1 && name[0] == QLatin1Char('C') && name[1].isUpper())
        name.remove(0, 1);
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isUpper() && i > 0 && (name[i - 1].isLower() || name[i - 1].isDigit()))
            out += QLatin1Char('_');
        out += c.toLower();
    }
    return out;
}

bool noTwoAlike()
{
    QHash<QByteArray, QString> seen;
    QStringList paths;
    bool ok = true;
    for (const QString& path : written) {
        if (paths.contains(path)) {
            // A second window under one name hides the first.
            QTextStream(stdout) << "FAILED " << path << " written twice\n";
            ok = false;
            continue;
        }
        paths << path;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        if (seen.contains(hash)) {
            QTextStream(stdout) << "FAILED " << path << " is the same picture as " << seen.value(hash) << '\n';
            ok = false;
        } else {
            seen.insert(hash, path);
        }
    }
    return ok;
}

std::vector<Area>& areas()
{
    static std::vector<Area> list;
    return list;
}

} // namespace shots
