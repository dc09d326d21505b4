#include "common/event_pump.h"
#include "platform/gui/message_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace ztx;

TEST(MessageBoxButtons, SetsAndDefaultButtonFollowTheTypeFlags)
{
    struct Case
    {
        unsigned type;
        std::vector<int> buttons;
        int defaultButton;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OK | MB_DEFBUTTON2, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, IDOK},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL | MB_ICONSTOP, {IDRETRY, IDCANCEL}, IDRETRY},
        {0x0000000Fu, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(messageBoxButtons(c.type), c.buttons);
        EXPECT_EQ(messageBoxDefaultButton(c.type), c.defaultButton);
    }
}

TEST(RecordingMessageService, RecordsEveryCallAndAnswersFromTheScriptInOrder)
{
    RecordingMessageService recorder;
    MessageServiceOverride use(recorder);
    recorder.script({IDNO, IDCANCEL});

    EXPECT_EQ(MessageBox(QStringLiteral("Delete?"), MB_YESNO | MB_ICONQUESTION, QStringLiteral("Recipe")), IDNO);
    EXPECT_EQ(MessageBox(QStringLiteral("Save?"), MB_YESNOCANCEL), IDCANCEL);
    // Script used up: the first button of each box.
    EXPECT_EQ(MessageBox(QStringLiteral("Retry?"), MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(MessageBox(QStringLiteral("Done.")), IDOK);

    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, QStringLiteral("Delete?"));
    EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(calls[0].caption, QStringLiteral("Recipe"));
    EXPECT_EQ(calls[3].type, MB_OK);
    EXPECT_TRUE(calls[3].caption.isEmpty());
    EXPECT_EQ(recorder.unusedAnswers(), 0u);
    EXPECT_EQ(recorder.impossibleAnswers(), 0);
}

TEST(RecordingMessageService, CountsAnswersTheBoxCouldNotGive)
{
    RecordingMessageService recorder;
    MessageServiceOverride use(recorder);
    recorder.script({IDYES});
    EXPECT_EQ(MessageBox(QStringLiteral("Only OK here.")), IDYES);
    EXPECT_EQ(recorder.impossibleAnswers(), 1);
}

TEST(MessageServiceOverride, NestsAndPutsThePreviousServiceBack)
{
    MessageService* desktop = &messageService();
    RecordingMessageService outer;
    {
        MessageServiceOverride useOuter(outer);
        RecordingMessageService inner;
        {
            MessageServiceOverride useInner(inner);
            MessageBox(QStringLiteral("to inner"));
        }
        MessageBox(QStringLiteral("to outer"));
        ASSERT_EQ(inner.calls().size(), 1u);
        EXPECT_EQ(inner.calls()[0].text, QStringLiteral("to inner"));
    }
    ASSERT_EQ(outer.calls().size(), 1u);
    EXPECT_EQ(outer.calls()[0].text, QStringLiteral("to outer"));
    EXPECT_EQ(&messageService(), desktop);
}

TEST(RecordingMessageService, TakesCallsFromWorkerThreads)
{
    RecordingMessageService recorder;
    MessageServiceOverride use(recorder);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([] {
            for (int k = 0; k < 50; ++k)
                MessageBox(QStringLiteral("worker"), MB_OKCANCEL);
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(recorder.calls().size(), 200u);
}

namespace {

// What the operator does to the box once it is up.
struct Operator
{
    std::function<void(QMessageBox&)> act;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    bool sawBox = false;
};

// Polls for the modal box and lets the operator act on it; the box is then
// inspected as it was on screen.
void watchForBox(Operator& op)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &op] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        op.sawBox = true;
        op.title = box->windowTitle();
        op.text = box->text();
        op.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            op.buttonTexts << b->text();
        op.act(*box);
    });
    timer->start();
}

void pressKey(QMessageBox& box, int key)
{
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void clickButton(QMessageBox& box, QMessageBox::StandardButton which)
{
    if (QAbstractButton* b = box.button(which))
        b->click();
}

} // namespace

TEST(QtMessageService, ShowsTheBoxAndReturnsTheWindowsId)
{
    struct Case
    {
        const char* name;
        unsigned type;
        std::function<void(QMessageBox&)> act;
        int expected;
    };
    const Case cases[] = {
        {"enter presses the second default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
         [](QMessageBox& b) { pressKey(b, Qt::Key_Return); }, IDNO},
        {"enter presses the first by default", MB_YESNO, [](QMessageBox& b) { pressKey(b, Qt::Key_Return); }, IDYES},
        {"escape cancels", MB_OKCANCEL, [](QMessageBox& b) { pressKey(b, Qt::Key_Escape); }, IDCANCEL},
        {"escape on an OK box is OK", MB_OK | MB_ICONEXCLAMATION, [](QMessageBox& b) { pressKey(b, Qt::Key_Escape); },
         IDOK},
        {"escape and close do nothing on yes/no", MB_YESNO,
         [](QMessageBox& b) {
             pressKey(b, Qt::Key_Escape);
             b.close();
             if (b.isVisible())
                 clickButton(b, QMessageBox::Yes);
         },
         IDYES},
        {"no of three", MB_YESNOCANCEL, [](QMessageBox& b) { clickButton(b, QMessageBox::No); }, IDNO},
        {"ignore", MB_ABORTRETRYIGNORE | MB_ICONSTOP, [](QMessageBox& b) { clickButton(b, QMessageBox::Ignore); },
         IDIGNORE},
        {"retry", MB_RETRYCANCEL, [](QMessageBox& b) { clickButton(b, QMessageBox::Retry); }, IDRETRY},
    };
    QtMessageService desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Operator op;
        op.act = c.act;
        watchForBox(op);
        EXPECT_EQ(desktop.show(QStringLiteral("Line one\nLine <b>two</b>"), c.type, QStringLiteral("Caption")),
                  c.expected);
        EXPECT_TRUE(op.sawBox);
        EXPECT_EQ(op.title, QStringLiteral("Caption"));
        EXPECT_EQ(op.buttonTexts.size(), qsizetype(messageBoxButtons(c.type).size()));
    }
}

// No operator can leave a Yes/No box but by a button; a box the program
// closes itself (a harness's reject, its window going) must read as the
// cautious answer, never as a Yes nobody gave.
TEST(QtMessageService, ABoxClosedFromCodeAnswersTheSafeWay)
{
    struct Case
    {
        unsigned type;
        int expected;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNO | MB_DEFBUTTON1, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_OK, IDOK},
    };
    const std::pair<const char*, std::function<void(QMessageBox&)>> closes[] = {
        {"reject", [](QMessageBox& b) { b.reject(); }},
        {"done", [](QMessageBox& b) { b.done(0); }},
    };
    QtMessageService desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(messageBoxClosedAnswer(c.type), c.expected);
        for (const auto& [how, close] : closes) {
            SCOPED_TRACE(how);
            Operator op;
            op.act = close;
            watchForBox(op);
            EXPECT_EQ(desktop.show(QStringLiteral("Start the adjustment?"), c.type, {}), c.expected);
            EXPECT_TRUE(op.sawBox);
        }
        // The box goes with the window it belongs to.
        auto* owner = new QWidget;
        owner->show();
        setMessageBoxOwner(owner);
        Operator op;
        op.act = [owner](QMessageBox&) { QTimer::singleShot(0, [owner] { delete owner; }); };
        watchForBox(op);
        EXPECT_EQ(desktop.show(QStringLiteral("Start the adjustment?"), c.type, {}), c.expected);
        setMessageBoxOwner(nullptr);
        EXPECT_TRUE(op.sawBox);
    }
}

TEST(QtMessageService, IconFollowsTheFlagsAndAnEmptyCaptionShowsTheProgramName)
{
    struct Case
    {
        unsigned type;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::NoIcon},
        {MB_ICONSTOP, QMessageBox::Critical},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONWARNING, QMessageBox::Warning},
        {MB_ICONINFORMATION, QMessageBox::Information},
    };
    QtMessageService desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Operator op;
        op.act = [](QMessageBox& b) { pressKey(b, Qt::Key_Return); };
        watchForBox(op);
        desktop.show(QStringLiteral("a < b & c"), c.type, {});
        EXPECT_EQ(op.icon, c.icon);
        EXPECT_EQ(op.title, QCoreApplication::applicationName());
        EXPECT_EQ(op.text, QStringLiteral("a < b & c"));
    }
}

TEST(QtMessageService, WorkerThreadBoxAppearsOnTheGuiThread)
{
    QtMessageService desktop;
    MessageServiceOverride use(desktop);
    Operator op;
    op.act = [](QMessageBox& b) { clickButton(b, QMessageBox::Cancel); };
    watchForBox(op);

    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = MessageBox(QStringLiteral("From the link thread"), MB_OKCANCEL);
        done = true;
    });
    pumpUntil([&] { return done.load(); }, 5000);
    worker.join();
    EXPECT_TRUE(op.sawBox);
    EXPECT_EQ(op.text, QStringLiteral("From the link thread"));
    EXPECT_EQ(answer, IDCANCEL);
}

// A box asked for while a transient window (here a splash that deletes
// itself on close) is the active one must neither belong to that window nor
// die with it: the transient closes while the box is up, and the box stays
// until the operator answers it.
TEST(QtMessageService, ABoxOutlivesTheTransientWindowThatWasActive)
{
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    owner.show();
    setMessageBoxOwner(&owner);
    QPointer<QWidget> splash = new QWidget(&owner, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->activateWindow();
    QApplication::setActiveWindow(splash);

    QTimer::singleShot(50, splash, &QWidget::close);
    Operator op;
    QPointer<QWidget> parentSeen;
    bool upAfterSplash = false;
    op.act = [&](QMessageBox& box) {
        parentSeen = box.parentWidget();
        // Answer only once the splash is gone and its deletion has run.
        QTimer::singleShot(300, &box, [&, b = &box] {
            upAfterSplash = b->isVisible() && splash.isNull();
            clickButton(*b, QMessageBox::Ok);
        });
    };
    watchForBox(op);
    EXPECT_EQ(QtMessageService().show(QStringLiteral("Cannot open the file."), MB_OK, {}), IDOK);
    setMessageBoxOwner(nullptr);
    EXPECT_TRUE(op.sawBox);
    EXPECT_TRUE(upAfterSplash);
    EXPECT_EQ(parentSeen.data(), &owner);
}
