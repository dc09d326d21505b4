// The scripted operator: a tour is a list of steps that run on the GUI
// thread while the program's own event loop runs, or whichever modal loop
// (a box, a dialog) is open at the moment. A runner timer polls the current
// step; a step that opens a modal dialog posts its action, so the runner goes
// on ticking inside the dialog's loop and a later step answers the dialog as
// a user would.
//
// Nothing of the program is replaced: the tour reaches it only through its
// windows (buttons by object name, commands as their menu items send them,
// boxes answered by their buttons) and reads what a user sees and keeps.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTimer;
class QWidget;

namespace tour {

class Tour : public QObject
{
    Q_OBJECT
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;
    using Message = std::function<QString()>;

    // `name` names the verdict and the picture folder; the whole tour must
    // be done within `deadlineMs`, the exit included.
    Tour(QString name, int deadlineMs);
    ~Tour() override;

    // ---- steps, in the order they are added
    // Carries out `action` from a posted call: a box or dialog it opens runs
    // its loop while the next steps are polled.
    void act(const QString& name, Action action);
    // Carries out `action` right in the runner's tick (reading, recording).
    void now(const QString& name, Action action);
    // Waits until `condition` holds; after `timeoutMs` the tour fails with
    // the step's name and `why` (what was seen instead) and goes to the
    // closing steps.
    void waitFor(const QString& name, Condition condition, int timeoutMs, Message why = {});
    // Waits like waitFor, but a timeout only fails this check and the tour
    // goes on with its next step.
    void expect(const QString& name, Condition condition, int timeoutMs, Message why = {});
    // Waits `ms` while the program runs (the length of a run, not a guess at
    // how long something takes).
    void pause(const QString& name, int ms);
    // Records a check: passed when `condition` holds, else failed with `why`.
    void check(const QString& name, Condition condition, Message why);
    // Waits for a message box whose text contains `textPart` and presses
    // `button` in it.
    void answerBox(const QString& name, const QString& textPart, QMessageBox::StandardButton button,
                   int timeoutMs = 30000);
    // Steps from here on run even after a failed wait: stopping runs,
    // leaving the program.
    void closing();
    // The last step: File > Exit through the main frame, then the program
    // ends by its own road.
    void exitProgram();

    // Boxes that may come at any time, answered without a failure.
    void allowBox(const QString& textPart, QMessageBox::StandardButton button);
    // Boxes the tour keeps open on purpose (what happens under a box) until
    // an answerBox step answers them.
    void leaveBoxOpen(const QString& textPart) { leftOpen_ << textPart; }

    // ---- what steps use
    // Records one check result now (also printed to the test log).
    void record(bool passed, const QString& name, const QString& message = {});
    // Saves a grab of `widget` as <pictures>/<tour>/<file>.png; the path.
    QString savePicture(QWidget* widget, const QString& file);
    // The texts of every message box seen so far, in order.
    const QStringList& boxesSeen() const { return boxesSeen_; }
    bool failed() const { return failures_ > 0; }
    // Where the tour writes files for a person (pictures, tables).
    QString outputFolder() const;

    // Starts ticking (once the application object exists).
    void start();
    // Writes the verdict file; called once, when the application ends.
    void writeVerdict();

private:
    struct Step
    {
        enum Kind { Act, Now, Wait, Check, Box } kind;
        QString name;
        Action action;
        Condition condition;
        Message why;
        int timeoutMs = 0;
        QString boxText;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        bool closing = false;
        bool soft = false;
    };
    void tick();
    bool runStep(Step& step);
    void answerStrayBox();
    void add(Step step);

    QString name_;
    int deadlineMs_;
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    bool inClosing_ = false;
    bool skipping_ = false;
    bool busy_ = false;
    bool verdictWritten_ = false;
    bool deadlinePassed_ = false;
    QElapsedTimer stepClock_;
    QElapsedTimer tourClock_;
    QTimer* timer_ = nullptr;
    std::vector<std::pair<QString, QMessageBox::StandardButton>> allowed_;
    QStringList lines_;
    QStringList boxesSeen_;
    QStringList leftOpen_;
    int failures_ = 0;
    int checks_ = 0;
};

// ---- reading the program as a user sees it

// Whether the picture holds more than one colour inside `area` (the whole
// picture when empty).
bool holdsMoreThanOneColour(const QImage& picture, const QRect& area = {});
// The current modal window, or null.
QWidget* modalWindow();
// Whether no widget of type T (or derived from it) is left, shown or
// hidden. A modal dialog is hidden before its loop returns: a tick may come
// in between, when the window under it is already the modal one yet the
// code that ran the dialog has not taken its answer (an edit stored, a file
// written). That code ends with the dialog object, so a check of what it did
// waits for the dialog to be gone, not merely hidden. (A cast, not the
// meta-object: for a class without Q_OBJECT that would be any QDialog.)
template <class T> bool gone()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        if (dynamic_cast<T*>(w) != nullptr)
            return false;
    return true;
}
// "caption: text" of a message box (its window title and text).
QString boxText(const QMessageBox& box);

// The tours of this program by name; each fills a tour with its steps.
using TourBuilder = std::function<void(Tour&)>;
struct TourEntry
{
    const char* name;
    TourBuilder build;
    int deadlineMs;
};
const std::vector<TourEntry>& tours();

} // namespace tour
