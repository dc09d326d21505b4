#include "platform/gui/message_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <map>

namespace ztx {

std::vector<int> messageBoxButtons(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int messageBoxDefaultButton(unsigned type)
{
    const std::vector<int> buttons = messageBoxButtons(type);
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int messageBoxClosedAnswer(unsigned type)
{
    const std::vector<int> buttons = messageBoxButtons(type);
    for (int safe : {IDCANCEL, IDNO})
        if (std::find(buttons.begin(), buttons.end(), safe) != buttons.end())
            return safe;
    return buttons.front();
}

namespace {

QMessageBox::StandardButton standardButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon boxIcon(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A Yes/No or Abort/Retry/Ignore box has no way out but its buttons: Escape
// and the close button do nothing, so the operator's answer is always a
// deliberate one.
class ButtonsOnlyBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool buttonsOnly = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (buttonsOnly && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (buttonsOnly) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

QPointer<QWidget>& boxOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// The main window while it is up, else none: the box is application modal
// either way. The active window is never taken, as it may be the splash,
// another box or a closing window, whose end would delete the box under the
// caller.
QWidget* boxParent()
{
    QWidget* owner = boxOwner().data();
    return owner && owner->isVisible() ? owner : nullptr;
}

int showOnThisThread(const QString& text, unsigned type, const QString& caption)
{
    // On the heap and watched: should its window still go while the box is
    // up, the box goes with it once, and the call answers as if cancelled.
    QPointer<ButtonsOnlyBox> guard =
        new ButtonsOnlyBox(boxIcon(type), caption.isEmpty() ? QCoreApplication::applicationName() : caption, text,
                           QMessageBox::NoButton, boxParent());
    ButtonsOnlyBox& box = *guard;
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (type & (MB_SYSTEMMODAL | MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);

    const std::vector<int> ids = messageBoxButtons(type);
    std::map<QAbstractButton*, int> idOf;
    QPushButton* escape = nullptr;
    for (int id : ids) {
        QPushButton* button = box.addButton(standardButton(id));
        idOf[button] = id;
        if (id == IDCANCEL || (ids.size() == 1))
            escape = button;
        if (id == messageBoxDefaultButton(type))
            box.setDefaultButton(button);
    }
    if (escape)
        box.setEscapeButton(escape);
    else
        box.buttonsOnly = true;

    const int fallback = messageBoxClosedAnswer(type);
    box.exec();
    if (!guard)
        return fallback;
    const auto found = idOf.find(box.clickedButton());
    const int answer = found != idOf.end() ? found->second : fallback;
    delete guard.data();
    return answer;
}

QtMessageService& desktopService()
{
    static QtMessageService service;
    return service;
}

std::atomic<MessageService*> current{nullptr};

} // namespace

void setMessageBoxOwner(QWidget* owner)
{
    boxOwner() = owner;
}

int QtMessageService::show(const QString& text, unsigned type, const QString& caption)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        int answer = messageBoxClosedAnswer(type);
        QMetaObject::invokeMethod(
            app, [&] { answer = showOnThisThread(text, type, caption); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return showOnThisThread(text, type, caption);
}

int RecordingMessageService::show(const QString& text, unsigned type, const QString& caption)
{
    std::lock_guard lock(mutex_);
    calls_.push_back({text, type, caption});
    const std::vector<int> buttons = messageBoxButtons(type);
    if (answers_.empty())
        return buttons.front();
    const int answer = answers_.front();
    answers_.pop_front();
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
        ++impossible_;
    return answer;
}

void RecordingMessageService::script(std::initializer_list<int> answers)
{
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<RecordingMessageService::Call> RecordingMessageService::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t RecordingMessageService::unusedAnswers() const
{
    std::lock_guard lock(mutex_);
    return answers_.size();
}

int RecordingMessageService::impossibleAnswers() const
{
    std::lock_guard lock(mutex_);
    return impossible_;
}

void RecordingMessageService::clear()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
    answers_.clear();
    impossible_ = 0;
}

MessageService& messageService()
{
    MessageService* service = current.load();
    return service ? *service : desktopService();
}

MessageServiceOverride::MessageServiceOverride(MessageService& service) : previous_(current.exchange(&service)) {}

MessageServiceOverride::~MessageServiceOverride()
{
    current.store(previous_);
}

namespace {

std::atomic<int> gOpenBoxes{0};

// How often a waiting close looks again whether the boxes are answered.
constexpr int kBoxRecheckMs = 100;

void runOnceNoBoxOpen(QPointer<QObject> context, std::function<void()> fn)
{
    if (!context)
        return;
    if (anyBoxOpen()) {
        QTimer::singleShot(kBoxRecheckMs, context.data(),
                           [context, fn = std::move(fn)]() mutable { runOnceNoBoxOpen(context, std::move(fn)); });
        return;
    }
    fn();
}

} // namespace

int MessageBox(const QString& text, unsigned type, const QString& caption)
{
    struct Count
    {
        Count() { ++gOpenBoxes; }
        ~Count() { --gOpenBoxes; }
    } count;
    return messageService().show(text, type, caption);
}

int openMessageBoxes()
{
    return gOpenBoxes.load();
}

bool anyBoxOpen()
{
    return openMessageBoxes() > 0 || QApplication::activeModalWidget() != nullptr;
}

void whenNoBoxOpen(QObject* context, std::function<void()> fn)
{
    if (!context)
        return;
    QPointer<QObject> guard(context);
    QTimer::singleShot(0, context, [guard, fn = std::move(fn)]() mutable { runOnceNoBoxOpen(guard, std::move(fn)); });
}

} // namespace ztx
