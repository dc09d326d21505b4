// Data files opened as documents of their own: named on the command line,
// handed over by a later start, picked with File Open; and what the operator
// is told when a file cannot be opened.
#include "app/gui/pendrix_ztx_app.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "common/temp_home.h"
#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QEvent>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ztx;

namespace {

class AppOpenDocumentTest : public ::testing::Test
{
protected:
    AppOpenDocumentTest() : messages_(recorder_)
    {
        AppProfile::instance().setFilePath(home_.file("profile.ini"));
        home_.write("profile.ini", "[General]\r\nSplash=0\r\n");
        qunsetenv("ZTX_AUTOSTART");
        app_ = std::make_unique<CPendrixZTXApp>();
        app_->hooks.ctrlHeld = [] { return false; };
        app_->hooks.runModal = [this](QDialog& dialog) {
            dialogs_.push_back(dialog.windowTitle().toStdString());
            return dialogAnswer_ ? dialogAnswer_(dialog) : int(QDialog::Rejected);
        };
    }
    ~AppOpenDocumentTest() override
    {
        app_.reset();
        AppProfile::instance().setFilePath(QString());
    }

    // A trend file of sensor 3 with `records` records of channel 1 at m/z 28.
    QString writeTrendFile(const QString& name, int records)
    {
        AppState state;
        std::snprintf(state.sensorTypes.rows[0].name, sizeof(state.sensorTypes.rows[0].name), "MDW101");
        state.sensorTypes.rows[0].maximumMass = 100;
        state.sensorTypes.count = 1;
        RecipeRecord r = neutralRecipeRecord();
        r.setName("trend");
        r.mode = MeasureTrend;
        r.channelMass[0] = 28;
        r.channelOn[0] = 1;
        state.recipes[1] = r;
        CPendrixZTXDoc doc(state);
        doc.AttachSensor(3, 0);
        doc.recipeNo = 1;
        EXPECT_EQ(doc.SetRecipe(), 1);
        for (int i = 0; i < records; ++i) {
            EXPECT_TRUE(doc.AllocRecord(i, doc.TrendValueCount()));
            doc.records[size_t(i)].time = 1767568500 + i;
            doc.records[size_t(i)].values[0] = 1e-9f * float(i + 1);
            ++doc.recordCount;
        }
        const QString path = home_.file(name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    std::vector<RecordingMessageService::Call> boxes() const { return recorder_.calls(); }

    TempHome home_;
    RecordingMessageService recorder_;
    MessageServiceOverride messages_;
    std::unique_ptr<CPendrixZTXApp> app_;
    std::vector<std::string> dialogs_;
    std::function<int(QDialog&)> dialogAnswer_;
};

} // namespace

TEST_F(AppOpenDocumentTest, ADataFileOnTheCommandLineOpensAtStartInsteadOfTheSensorSetting)
{
    const QString path = writeTrendFile("S3_260105_081500.ztt", 4);
    ASSERT_TRUE(app_->InitInstance({path}));
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(boxes().empty());
    const std::vector<CPendrixZTXDoc*> docs = app_->fileDocuments();
    ASSERT_EQ(docs.size(), 1u);
    CPendrixZTXDoc& doc = *docs[0];
    EXPECT_TRUE(doc.fromFile);
    EXPECT_EQ(doc.SensorNo(), 3);
    EXPECT_EQ(doc.RecordCount(), 4u);
    EXPECT_EQ(doc.records[3].values[0], 4e-9f);
    EXPECT_EQ(app_->FileOpenedRedraw, 1);
    // A file document is none of the sensor's live documents.
    EXPECT_EQ(app_->SensorDocument[3], nullptr);
    QWidget* window = app_->fileDocumentWindow(&doc);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("S3_260105_081500"));
    EXPECT_EQ(doc.neighbours().window, dynamic_cast<SensorWindow*>(window));
    // A sensor window of the main frame with FIL and MES off, in no
    // sensor's place.
    auto* frame = qobject_cast<CChildFrame*>(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(app_->cMainFrame()->mdiArea()->subWindowList().contains(frame));
    frame->OnUpdateFilMesButtons();
    EXPECT_FALSE(frame->controlBar()->filButton()->isEnabled());
    EXPECT_FALSE(frame->controlBar()->mesButton()->isEnabled());
    EXPECT_EQ(app_->SensorFrame[3], nullptr);
    EXPECT_EQ(app_->cMainFrame()->sensorWindow(3), nullptr);
    // "Reading" was shown while the file was read and is gone again.
    EXPECT_EQ(app_->cMainFrame()->mainMessageBox(), nullptr);
    app_->ExitInstance();
    EXPECT_TRUE(app_->fileDocuments().empty());
}

TEST_F(AppOpenDocumentTest, AFileThatCannotBeOpenedIsReportedAndLeavesNoDocument)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString text;
        QString caption;
    };
    const QString foreign = home_.file("foreign.ztt");
    const std::vector<Case> cases = {
        {"no data file", QByteArray("\x05") + "HELLO", foreign + QStringLiteral(" is not a data file of Vorna ZTX."),
         QStringLiteral("File type error")},
        {"cut short", QByteArray("\x13") + "MIROK PendrixZTX 23" + QByteArray(40, '\0'),
         QStringLiteral("Unexpected file format."), QString()},
    };
    ASSERT_TRUE(app_->InitInstance({}));
    dialogs_.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder_.clear();
        home_.write("foreign.ztt", c.bytes);
        EXPECT_FALSE(app_->OnCommandLineFromLaterStart(foreign));
        EXPECT_TRUE(app_->fileDocuments().empty());
        const std::vector<RecordingMessageService::Call> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(app_->cMainFrame()->mainMessageBox(), nullptr);
    }
}

TEST_F(AppOpenDocumentTest, ALaterStartHandsOverAQuotedPathThatOpensAsADocument)
{
    const QString path = writeTrendFile("run with blanks.ztt", 2);
    ASSERT_TRUE(app_->InitInstance({}));
    ASSERT_TRUE(app_->OnCommandLineFromLaterStart(QStringLiteral("\"") + path + QStringLiteral("\" ")));
    ASSERT_EQ(app_->fileDocuments().size(), 1u);
    EXPECT_EQ(app_->fileDocuments()[0]->PathName, path);
    EXPECT_EQ(app_->fileDocumentWindow(app_->fileDocuments()[0])->windowTitle(), QStringLiteral("run with blanks"));
}

TEST_F(AppOpenDocumentTest, FileOpenOpensEveryPickedFileAndClosingItsWindowClosesTheDocument)
{
    const QString first = writeTrendFile("first.ztt", 1);
    const QString second = writeTrendFile("second.ztt", 2);
    ASSERT_TRUE(app_->InitInstance({}));
    dialogAnswer_ = [&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
        files->setDirectory(home_.path());
        files->selectFile(QStringLiteral("\"first.ztt\" \"second.ztt\""));
        return int(QDialog::Accepted);
    };
    app_->commandRouter().execute(ID_FILE_OPEN);
    std::vector<CPendrixZTXDoc*> docs = app_->fileDocuments();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]->PathName, first);
    EXPECT_EQ(docs[1]->PathName, second);

    app_->fileDocumentWindow(docs[0])->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    docs = app_->fileDocuments();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->PathName, second);

    // The settings lock disables File Open.
    EXPECT_TRUE(app_->commandRouter().query(ID_FILE_OPEN).enabled);
    app_->SettingsLocked = 1;
    EXPECT_FALSE(app_->commandRouter().query(ID_FILE_OPEN).enabled);
}

// Later starts keep coming while a box is up (each would open its own box).
// They wait their turn, a bounded number of them, and are served one at a
// time once the box is answered: never a box inside a box.
TEST_F(AppOpenDocumentTest, LaterStartsWhileABoxIsUpAreServedOneAtATime)
{
    ASSERT_TRUE(app_->InitInstance({}));
    QtMessageService desktop;
    MessageServiceOverride useDesktop(desktop);
    std::vector<QString> served;
    app_->hooks.openDocumentFile = [&](const QString& path) {
        served.push_back(path);
        ztx::MessageBox(QStringLiteral("Cannot open ") + path);
        return false;
    };
    const auto boxesUp = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox*>(w) && w->isVisible();
        return n;
    };
    int mostBoxes = 0;
    QElapsedTimer since;
    since.start();
    QTimer operatorAtTheScreen;
    QObject::connect(&operatorAtTheScreen, &QTimer::timeout, [&] {
        mostBoxes = std::max(mostBoxes, boxesUp());
        // The first box stays up until every later start has arrived.
        if (since.elapsed() < 300)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    operatorAtTheScreen.start(5);
    // Each later start arrives as an event of its own, as its socket does.
    constexpr int kStarts = 200;
    for (int i = 0; i < kStarts; ++i)
        QTimer::singleShot(20, [this, i] { app_->receiveLaterStart(QStringLiteral("/no/such/%1.ztt").arg(i)); });
    ztx::MessageBox(QStringLiteral("A box is up."));
    while (since.elapsed() < 10000 && (boxesUp() > 0 || served.size() < size_t(CPendrixZTXApp::kWaitingHandOvers)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    operatorAtTheScreen.stop();
    EXPECT_EQ(mostBoxes, 1);
    ASSERT_EQ(served.size(), size_t(CPendrixZTXApp::kWaitingHandOvers));
    EXPECT_EQ(served.front(), QStringLiteral("/no/such/0.ztt"));
    EXPECT_EQ(served.back(), QStringLiteral("/no/such/%1.ztt").arg(CPendrixZTXApp::kWaitingHandOvers - 1));
}

namespace {

// The colours of the view's picture: one colour is an empty window.
int coloursOf(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (seen.insert(image.pixel(x, y)).second && seen.size() > 8)
                return int(seen.size());
    return int(seen.size());
}

} // namespace

// Every way a data file opens ends in a window that draws its records.
TEST_F(AppOpenDocumentTest, AnOpenedDataFileDrawsItsRecordsWhicheverWayItWasOpened)
{
    const QString path = writeTrendFile("S3_260105_081500.ztt", 30);
    struct Way
    {
        const char* what;
        std::function<void()> open;
    };
    const std::vector<Way> ways = {
        {"a later start", [&] { EXPECT_TRUE(app_->OnCommandLineFromLaterStart(path)); }},
        {"the recent-file list", [&] { EXPECT_TRUE(app_->OpenRecentFile(path)); }},
        {"File Open",
         [&] {
             dialogAnswer_ = [&](QDialog& dialog) {
                 auto* files = qobject_cast<QFileDialog*>(&dialog);
                 if (!files)
                     return int(QDialog::Rejected);
                 files->setDirectory(home_.path());
                 files->selectFile(QStringLiteral("S3_260105_081500.ztt"));
                 return int(QDialog::Accepted);
             };
             app_->commandRouter().execute(ID_FILE_OPEN);
         }},
    };
    ASSERT_TRUE(app_->InitInstance({path}));
    const auto drawn = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(app_->fileDocuments().empty());
        CPendrixZTXDoc& doc = *app_->fileDocuments().back();
        EXPECT_EQ(doc.DisplayReady, 1);
        auto* frame = qobject_cast<CChildFrame*>(app_->fileDocumentWindow(&doc));
        ASSERT_NE(frame, nullptr);
        frame->resize(800, 500);
        QCoreApplication::processEvents();
        frame->view()->OnDraw();
        EXPECT_GT(coloursOf(frame->view()->surface()), 3);
    };
    drawn("the command line");
    for (const Way& way : ways) {
        way.open();
        drawn(way.what);
    }
    EXPECT_EQ(app_->fileDocuments().size(), 1u + ways.size());
    app_->ExitInstance();
}

// A start whose command line names a file that cannot be shown: the box of
// the open, and the program goes on without a window for it.
TEST_F(AppOpenDocumentTest, ACommandLineFileThatCannotBeOpenedLeavesTheProgramRunningWithoutAWindow)
{
    home_.write("other.txt", QByteArray("a text, no data file\r\n").repeated(10));
    QDir(home_.path()).mkpath(QStringLiteral("folder.ztt"));
    struct Case
    {
        const char* what;
        QString path;
        QString text;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"missing", home_.file("none.ztt"),
         QStringLiteral("An unexpected error occurred while accessing %1.").arg(home_.file("none.ztt")), QString()},
        {"a folder", home_.file("folder.ztt"),
         QStringLiteral("An unexpected error occurred while accessing %1.").arg(home_.file("folder.ztt")), QString()},
        {"another kind", home_.file("other.txt"),
         home_.file("other.txt") + QStringLiteral(" is not a data file of Vorna ZTX."),
         QStringLiteral("File type error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder_.clear();
        app_ = std::make_unique<CPendrixZTXApp>();
        app_->hooks.ctrlHeld = [] { return false; };
        app_->hooks.runModal = [this](QDialog& dialog) {
            dialogs_.push_back(dialog.windowTitle().toStdString());
            return int(QDialog::Rejected);
        };
        EXPECT_TRUE(app_->InitInstance({c.path}));
        EXPECT_EQ(app_->StartupCompleted, 1);
        EXPECT_TRUE(app_->fileDocuments().empty());
        EXPECT_TRUE(app_->cMainFrame()->mdiArea()->subWindowList().isEmpty());
        const std::vector<RecordingMessageService::Call> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].caption, c.caption);
        app_->ExitInstance();
    }
}

// "-p FILE" and "/P FILE": the file's window prints one page without a
// dialog and the program ends; a page that cannot be written is told in a
// box and makes the exit status 1.
TEST_F(AppOpenDocumentTest, ThePrintSwitchPrintsOnePageAndEndsWithItsStatus)
{
    struct Case
    {
        const char* sw;
        bool writable;
        int exitCode;
    };
    for (const Case& k : {Case{"-p", true, 0}, Case{"/P", true, 0}, Case{"-p", false, 1}}) {
        SCOPED_TRACE(k.sw);
        const QString path = writeTrendFile("S3_260105_081500.ztt", 4);
        const QString pdf = k.writable ? home_.file("page.pdf") : QStringLiteral("/proc/no-such-folder/page.pdf");
        QFile::remove(pdf);
        qputenv("ZTX_PRINT_PDF", pdf.toLocal8Bit());
        recorder_.clear();
        app_ = std::make_unique<CPendrixZTXApp>();
        app_->hooks.ctrlHeld = [] { return false; };
        app_->hooks.runModal = [](QDialog&) { return int(QDialog::Rejected); };
        EXPECT_FALSE(app_->InitInstance({QString::fromLatin1(k.sw), path}));
        EXPECT_EQ(app_->ExitInstance(), k.exitCode);
        qunsetenv("ZTX_PRINT_PDF");
        EXPECT_EQ(QFileInfo(pdf).size() > 0, k.writable);
        const std::vector<RecordingMessageService::Call> calls = boxes();
        if (k.writable) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, QStringLiteral("Printing failed: ") + pdf);
        }
    }
}

// A later start's "-p FILE" prints the file in the running program, which
// goes on running.
TEST_F(AppOpenDocumentTest, ALaterStartWithThePrintSwitchPrintsInTheRunningProgram)
{
    ASSERT_TRUE(app_->InitInstance({}));
    const QString path = writeTrendFile("S3_260105_081500.ztt", 4);
    const QString pdf = home_.file("later.pdf");
    qputenv("ZTX_PRINT_PDF", pdf.toLocal8Bit());
    EXPECT_TRUE(app_->OnCommandLineFromLaterStart(QStringLiteral("-p ") + path));
    qunsetenv("ZTX_PRINT_PDF");
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(app_->fileDocuments().size(), 1u);
    EXPECT_EQ(app_->ExitInstance(), 0);
}

// The real program as a process: "PendrixZTX -p FILE" and "PendrixZTX /P
// FILE" write a one-page PDF and end with status 0.
TEST_F(AppOpenDocumentTest, TheProgramPrintsADataFileFromTheCommandLineAndEnds)
{
    const QString path = writeTrendFile("S3_260105_081500.ztt", 4);
    for (const char* sw : {"-p", "/P"}) {
        SCOPED_TRACE(sw);
        QTemporaryDir programHome;
        const QString pdf = programHome.filePath(QStringLiteral("out.pdf"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZTX_HOME"), programHome.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZTX_PRINT_PDF"), pdf);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZTX_BIN_DIR "/PendrixZTX"), {QString::fromLatin1(sw), path});
        ASSERT_TRUE(program.waitForFinished(30000)) << program.readAllStandardError().constData();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
        QFile page(pdf);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray bytes = page.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
            << "one page";
    }
}

// Print direct has no update rule: a Calibration window prints its empty
// page without a dialog.
TEST_F(AppOpenDocumentTest, PrintDirectOfACalibrationWindowPrintsAnEmptyPage)
{
    const QString path = writeTrendFile("S3_260105_081500.ztt", 2);
    ASSERT_TRUE(app_->InitInstance({path}));
    CPendrixZTXDoc& doc = *app_->fileDocuments().at(0);
    auto* frame = qobject_cast<CChildFrame*>(app_->fileDocumentWindow(&doc));
    ASSERT_NE(frame, nullptr);
    doc.measureMode = MeasureCalibration;
    const QString pdf = home_.file("calibration.pdf");
    qputenv("ZTX_PRINT_PDF", pdf.toLocal8Bit());
    EXPECT_TRUE(frame->RunCommand(ID_FILE_PRINT_DIRECT));
    qunsetenv("ZTX_PRINT_PDF");
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(boxes().empty());
    app_->ExitInstance();
}
