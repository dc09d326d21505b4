#include "tour.h"

#include "tour_program.h"

#include "frames/gui/main_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace tour {

namespace {

constexpr int kTickMs = 50;

void print(const QString& line)
{
    std::fprintf(stderr, "tour: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString environment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

Tour::Tour(QString name, int deadlineMs) : name_(std::move(name)), deadlineMs_(deadlineMs) {}

Tour::~Tour() = default;

void Tour::add(Step step)
{
    step.closing = inClosing_;
    steps_.push_back(std::move(step));
}

void Tour::act(const QString& name, Action action)
{
    add({Step::Act, name, std::move(action), {}, {}, 0, {}, QMessageBox::NoButton});
}

void Tour::now(const QString& name, Action action)
{
    add({Step::Now, name, std::move(action), {}, {}, 0, {}, QMessageBox::NoButton});
}

void Tour::waitFor(const QString& name, Condition condition, int timeoutMs, Message why)
{
    add({Step::Wait, name, {}, std::move(condition), std::move(why), timeoutMs, {}, QMessageBox::NoButton});
}

void Tour::expect(const QString& name, Condition condition, int timeoutMs, Message why)
{
    waitFor(name, std::move(condition), timeoutMs, std::move(why));
    steps_.back().soft = true;
}

void Tour::pause(const QString& name, int ms)
{
    auto clock = std::make_shared<QElapsedTimer>();
    now(name, [clock] { clock->start(); });
    waitFor(name, [clock, ms] { return clock->elapsed() >= ms; }, ms + 60000);
}

void Tour::check(const QString& name, Condition condition, Message why)
{
    add({Step::Check, name, {}, std::move(condition), std::move(why), 0, {}, QMessageBox::NoButton});
}

void Tour::answerBox(const QString& name, const QString& textPart, QMessageBox::StandardButton button,
                     int timeoutMs)
{
    add({Step::Box, name, {}, {}, {}, timeoutMs, textPart, button});
}

void Tour::closing()
{
    inClosing_ = true;
}

void Tour::exitProgram()
{
    closing();
    act(QStringLiteral("File > Exit"), [this] {
        if (!sendCommand(ztx::ID_APP_EXIT))
            record(false, QStringLiteral("File > Exit"), QStringLiteral("the command is disabled"));
    });
}

void Tour::allowBox(const QString& textPart, QMessageBox::StandardButton button)
{
    allowed_.emplace_back(textPart, button);
}

void Tour::record(bool passed, const QString& name, const QString& message)
{
    ++checks_;
    if (!passed)
        ++failures_;
    const QString line = (passed ? QStringLiteral("PASS ") : QStringLiteral("FAIL ")) + name
                         + (message.isEmpty() ? QString() : QStringLiteral(": ") + message);
    lines_ << line;
    print(line);
}

QString Tour::outputFolder() const
{
    const QString folder = environment("ZTX_TOUR_OUT", QDir::currentPath() + QStringLiteral("/tour-output")) + '/'
                           + name_;
    QDir().mkpath(folder);
    return folder;
}

QString Tour::savePicture(QWidget* widget, const QString& file)
{
    if (widget == nullptr) {
        record(false, QStringLiteral("picture ") + file, QStringLiteral("no window to grab"));
        return {};
    }
    const QString path = outputFolder() + '/' + file + QStringLiteral(".png");
    if (!widget->grab().save(path))
        record(false, QStringLiteral("picture ") + file, QStringLiteral("cannot write ") + path);
    else
        print(QStringLiteral("picture %1").arg(path));
    return path;
}

void Tour::start()
{
    tourClock_.start();
    stepClock_.start();
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &Tour::tick);
    timer_->start(kTickMs);
    print(QStringLiteral("%1: %2 steps").arg(name_).arg(steps_.size()));
}

void Tour::answerStrayBox()
{
    auto* box = qobject_cast<QMessageBox*>(modalWindow());
    if (box == nullptr || !box->isVisible())
        return;
    const QString text = boxText(*box);
    // A box the current step waits for is that step's.
    if (current_ < steps_.size() && !skipping_) {
        const Step& step = steps_[current_];
        if (step.kind == Step::Box && text.contains(step.boxText))
            return;
    }
    for (const QString& part : leftOpen_)
        if (text.contains(part))
            return;
    for (const auto& [part, button] : allowed_) {
        if (text.contains(part) && box->button(button)) {
            boxesSeen_ << text;
            print(QStringLiteral("box answered: %1").arg(text));
            box->button(button)->click();
            return;
        }
    }
    boxesSeen_ << text;
    record(false, QStringLiteral("no unexpected box"), text);
    // Answer as a user who wants to go on: the box's escape button, else
    // its default, else its first.
    QAbstractButton* press = box->escapeButton();
    if (press == nullptr)
        press = box->defaultButton();
    if (press == nullptr && !box->buttons().isEmpty())
        press = box->buttons().first();
    if (press != nullptr)
        press->click();
    else
        box->reject();
}

void Tour::tick()
{
    if (busy_)
        return;
    busy_ = true;
    if (!deadlinePassed_ && tourClock_.elapsed() > deadlineMs_) {
        deadlinePassed_ = true;
        record(false, QStringLiteral("tour within its time"),
               QStringLiteral("%1 ms passed at step \"%2\"")
                   .arg(deadlineMs_)
                   .arg(current_ < steps_.size() ? steps_[current_].name : QStringLiteral("(end)")));
        writeVerdict();
        QCoreApplication::exit(3);
        // A program that does not come back from its loop still ends.
        QTimer::singleShot(30000, [] { ::_exit(3); });
    }
    answerStrayBox();
    while (current_ < steps_.size()) {
        Step& step = steps_[current_];
        if (skipping_ && !step.closing) {
            ++current_;
            continue;
        }
        if (!runStep(step))
            break;
        ++current_;
        stepClock_.restart();
    }
    busy_ = false;
}

bool Tour::runStep(Step& step)
{
    switch (step.kind) {
    case Step::Act:
        print(QStringLiteral("step %1").arg(step.name));
        QTimer::singleShot(0, this, step.action);
        return true;
    case Step::Now:
        step.action();
        return true;
    case Step::Check: {
        const bool ok = step.condition();
        record(ok, step.name, ok || !step.why ? QString() : step.why());
        return true;
    }
    case Step::Wait:
        if (step.condition())
            return true;
        if (stepClock_.elapsed() < step.timeoutMs)
            return false;
        record(false, step.name,
               QStringLiteral("not within %1 ms%2").arg(step.timeoutMs).arg(step.why ? QStringLiteral(": ") + step.why()
                                                                                   : QString()));
        skipping_ = skipping_ || !step.soft;
        return true;
    case Step::Box: {
        auto* box = qobject_cast<QMessageBox*>(modalWindow());
        if (box != nullptr && box->isVisible() && boxText(*box).contains(step.boxText)) {
            const QString text = boxText(*box);
            boxesSeen_ << text;
            QAbstractButton* button = box->button(step.button);
            record(button != nullptr, step.name,
                   button != nullptr ? QString() : QStringLiteral("the box has no such button: ") + text);
            if (button != nullptr)
                button->click();
            else
                box->reject();
            return true;
        }
        if (stepClock_.elapsed() < step.timeoutMs)
            return false;
        record(false, step.name,
               QStringLiteral("no box with \"%1\" within %2 ms").arg(step.boxText).arg(step.timeoutMs));
        skipping_ = true;
        return true;
    }
    }
    return true;
}

void Tour::writeVerdict()
{
    if (verdictWritten_)
        return;
    verdictWritten_ = true;
    if (current_ < steps_.size())
        record(false, QStringLiteral("every step ran"),
               QStringLiteral("the program ended at step \"%1\"").arg(steps_[current_].name));
    if (checks_ == 0)
        record(false, QStringLiteral("the tour checked something"), QStringLiteral("no check ran"));
    const QString verdict = failures_ == 0 ? QStringLiteral("VERDICT PASS") : QStringLiteral("VERDICT FAIL %1 of %2")
                                                                                      .arg(failures_)
                                                                                      .arg(checks_);
    print(verdict);
    QFile file(outputFolder() + QStringLiteral("/verdict.txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write((lines_.join('\n') + '\n' + verdict + '\n').toUtf8());
    }
}

bool holdsMoreThanOneColour(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = (area.isEmpty() ? image.rect() : area).intersected(image.rect());
    if (r.isEmpty())
        return false;
    const QRgb first = image.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] != first)
                return true;
    }
    return false;
}

QWidget* modalWindow()
{
    return QApplication::activeModalWidget();
}

QString boxText(const QMessageBox& box)
{
    return box.windowTitle() + QStringLiteral(": ") + box.text();
}

} // namespace tour
