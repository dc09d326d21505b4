// The one way the workstation asks the operator something in a box.
//
// Every prompt of the system goes through ztx::MessageBox with the Windows
// type flags and gets a Windows button id back, so the callers keep their
// original shape ("if (MessageBox(...) == IDYES)"). Which box really appears
// is decided by the installed MessageService: the Qt one on the desktop, a
// recording one in tests.
#pragma once

#include <QString>

class QObject;
class QWidget;

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace ztx {

// Button sets (low nibble of the type).
inline constexpr unsigned MB_OK = 0x00000000u;
inline constexpr unsigned MB_OKCANCEL = 0x00000001u;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002u;
inline constexpr unsigned MB_YESNOCANCEL = 0x00000003u;
inline constexpr unsigned MB_YESNO = 0x00000004u;
inline constexpr unsigned MB_RETRYCANCEL = 0x00000005u;
inline constexpr unsigned MB_TYPEMASK = 0x0000000Fu;

// Icons.
inline constexpr unsigned MB_ICONHAND = 0x00000010u;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020u;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030u;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040u;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0x000000F0u;

// Default button (the one Enter presses).
inline constexpr unsigned MB_DEFBUTTON1 = 0x00000000u;
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100u;
inline constexpr unsigned MB_DEFBUTTON3 = 0x00000200u;
inline constexpr unsigned MB_DEFMASK = 0x00000F00u;

// Modality. Every box of ours blocks the whole program, so the three modes
// behave alike; system-modal and top-most boxes also stay on top.
inline constexpr unsigned MB_APPLMODAL = 0x00000000u;
inline constexpr unsigned MB_SYSTEMMODAL = 0x00001000u;
inline constexpr unsigned MB_TASKMODAL = 0x00002000u;
inline constexpr unsigned MB_MODEMASK = 0x00003000u;
inline constexpr unsigned MB_SETFOREGROUND = 0x00010000u;
inline constexpr unsigned MB_TOPMOST = 0x00040000u;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons a box of this type shows, in their order on the box. An unknown
// button set shows OK alone.
std::vector<int> messageBoxButtons(unsigned type);
// The button Enter presses: the one MB_DEFBUTTONn names, or the first when the
// box has fewer buttons.
int messageBoxDefaultButton(unsigned type);
// The answer of a box that closes without a button pressed (closed from code,
// or gone with its window): Cancel when the box has it, else No, else its
// first button. An operator can leave a Yes/No box only by a button, so such
// a close must never read as the Yes the operator did not give.
int messageBoxClosedAnswer(unsigned type);

class MessageService
{
public:
    virtual ~MessageService() = default;
    // Shows the box modally and returns the id of the button pressed.
    virtual int show(const QString& text, unsigned type, const QString& caption) = 0;
};

// The desktop box (QMessageBox). An empty caption shows the program name.
// Calls from a worker thread are carried to the GUI thread and wait there.
class QtMessageService : public MessageService
{
public:
    int show(const QString& text, unsigned type, const QString& caption) override;
};

// For tests: keeps every call and answers from a script, in order. With the
// script used up it presses the first button of the box. Safe to call from
// any thread.
class RecordingMessageService : public MessageService
{
public:
    struct Call
    {
        QString text;
        unsigned type = 0;
        QString caption;
    };

    int show(const QString& text, unsigned type, const QString& caption) override;

    // Queues answers for the next boxes.
    void script(std::initializer_list<int> answers);
    std::vector<Call> calls() const;
    std::size_t unusedAnswers() const;
    // Scripted answers that the box could not have given (IDYES to an OK box):
    // a fault of the test, counted so a test can check it is zero.
    int impossibleAnswers() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::deque<int> answers_;
    int impossible_ = 0;
};

// The window the desktop boxes belong to: the program's main window, set
// once it exists (null again when it goes). A box never belongs to the
// window that happens to be active, which may be a splash, another box or a
// window on its way out that would take the box down with it.
void setMessageBoxOwner(QWidget* owner);

// The service ztx::MessageBox uses now.
MessageService& messageService();

// Installs a service for the life of this object and puts the previous one
// back afterwards.
class MessageServiceOverride
{
public:
    explicit MessageServiceOverride(MessageService& service);
    ~MessageServiceOverride();
    MessageServiceOverride(const MessageServiceOverride&) = delete;
    MessageServiceOverride& operator=(const MessageServiceOverride&) = delete;

private:
    MessageService* previous_;
};

// The stand-in for AfxMessageBox and CWnd::MessageBox. Callers convert stored
// code-page-932 texts to QString before calling.
int MessageBox(const QString& text, unsigned type = MB_OK, const QString& caption = {});

// ---- boxes and what may happen under them
//
// A box runs its own event loop: timers, worker messages and queued calls
// are served while it waits, and whatever they free is freed under the
// caller that waits on the box. The program's own closes and automatic
// starts therefore wait for the boxes.

// The boxes of ztx::MessageBox open now, on any service.
int openMessageBoxes();
// A box or any other modal window (a dialog's exec) is open.
bool anyBoxOpen();
// Runs `fn` from the event loop once no box is open: at once (queued) when
// none is, else as soon as the last one has been answered. Dropped when
// `context` goes first.
void whenNoBoxOpen(QObject* context, std::function<void()> fn);

// Counts the boxes an owner (a sensor window) has open, for the life of the
// object; `count` is the owner's counter.
class OpenBoxScope
{
public:
    explicit OpenBoxScope(int& count) : count_(count) { ++count_; }
    ~OpenBoxScope() { --count_; }
    OpenBoxScope(const OpenBoxScope&) = delete;
    OpenBoxScope& operator=(const OpenBoxScope&) = delete;

private:
    int& count_;
};

} // namespace ztx
