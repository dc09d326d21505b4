// `CPendrixZTXApp`: the application object. It exists before start-up, owns
// all global state for the whole run (AppState), runs the start-up in
// InitInstance and the shut-down in ExitInstance, and handles the
// application's commands.
//
// The steps of the start-up and the shut-down are fixed here in their order.
// What later parts of the program bring (the sensor link, the document
// templates, the main frame, the alarm and PLC logs, the plant links and the
// boards) plugs in through the hooks, each called at its named place; until a
// part exists its hook does nothing or stands in for it.
#pragma once

#include "frames/gui/main_frame_host.h"
#include "frames/gui/main_frame_services.h"
#include "measure/document_neighbours.h"
#include "settings/gui/disk_check_error.h"
#include "settings/gui/graph_pen_set.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"

#include "platform/gui/command_table.h"
#include "recipes/gui/recipe_editor_sub_dialogs.h"
#include "recipes/gui/recipe_openers.h"
#include "recipes/gui/threshold_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CLog;
class CPendrixZTXDoc;
namespace ztx {
class DisplaySheets;
}
class QDialog;
class QMainWindow;
class QPrinter;
class QWidget;

namespace ztx {
class CEqpMapDlg;
class CMainFrame;
class FileDocumentWindow;
} // namespace ztx

class CPendrixZTXApp : public QObject, public ztx::AppState, public ztx::MainFrameHost
{
    Q_OBJECT
public:
    CPendrixZTXApp();
    ~CPendrixZTXApp() override;
    CPendrixZTXApp(const CPendrixZTXApp&) = delete;
    CPendrixZTXApp& operator=(const CPendrixZTXApp&) = delete;

    // The one application object (null outside its lifetime).
    static CPendrixZTXApp* instance();

    // Where later parts plug in. Every hook may be left empty.
    struct Hooks
    {
        // Start-up.
        std::function<void()> registerTemplates;
        std::function<ztx::MainFrameServices*()> createMainFrame;  // default: CMainFrame
        std::function<void()> initSensorLocks;                     // the 32 SensorLocks and the request-queue lock
        std::function<void()> startPlcLink;                        // CPLCinterface::InitThreadProc on its thread
        std::function<void()> createAlarmLog;                      // the one CLog, kind 2
        std::function<void()> createPlcLog;                        // the one CPlcLog, kind 2
        std::function<void()> initBoardsAndLinks;                  // analog boards, EDPMS window, host link
        std::function<bool(const QString& path)> openDocumentFile; // default: OpenDocumentFile
        std::function<QStringList()> chooseCombineFiles;          // default: the combine dialog's open dialog
        std::function<void()> printDirect;                         // command 57608 to the main window
        std::function<void(int sensor)> connectSensor;
        std::function<void(int sensor)> closeSensorWindow;
        // The main frame's destruction: the link's workers joined, its locks freed.
        std::function<void()> shutDownSensorLink;
        // Shut-down.
        std::function<void()> stopPlcLink; // PLC run flag 0
        std::function<void()> deletePlcLog;
        std::function<void()> closeCompanionPrograms;
        std::function<void()> closeHostLink; // CRemoteCom::ClosePort
        std::function<void()> closeEdpmsClient; // first of "main-frame-destroy": the EDPMS worker ends
        std::function<void()> resetBoards;   // outputs to 0 V, digital outputs inactive
        std::function<void()> deleteAlarmLog;
        // Windows and the keyboard.
        std::function<int(QDialog& dialog)> runModal; // default: exec()
        std::function<bool()> ctrlHeld;               // default: keyboard modifiers or ZTX_AUTOSTART=1
        std::function<std::vector<ztx::WatchedVolume>(const QStringList& folders)> volumesOf;
        // Told the name of every start-up and shut-down step as it begins.
        std::function<void(const char* step)> observer;
    };
    Hooks hooks;

    // The start-up with the program's arguments (without the program name).
    // False when the program is to end at once (the print switch).
    bool InitInstance(const QStringList& arguments);
    // The shut-down; returns the program's exit code.
    int ExitInstance();

    // Ctrl held at start, or ZTX_AUTOSTART=1 where no keyboard is there.
    static bool defaultCtrlHeld();

    // The main window once created.
    QMainWindow* mainWindow() const;
    ztx::MainFrameServices* mainFrame() const { return mainFrame_; }
    // The main frame the application made itself (none when a hook made another).
    ztx::CMainFrame* cMainFrame() const;
    // The one alarm log of the run, from the "alarm-log" step to "alarm-log-delete".
    CLog* alarmLog() const { return alarmLog_; }
    void setAlarmLog(CLog* log) { alarmLog_ = log; }
    ztx::GraphPenSet& graphPens() override { return graphPens_; }
    ztx::CommandRouter& commandRouter() override { return router_; }
    ztx::CommandTable& commands() { return commands_; }

    // ---- what the main frame asks of the application
    ztx::AppState& appState() override { return *this; }
    ztx::CommandTarget* applicationCommands() override { return &commands_; }
    void CloseSensorWindow(int n) override;
    void ShutDownSensorLink() override;
    bool OpenRecentFile(const QString& path) override;
    QString profilePath() const { return profilePath_; }
    // The printer every printout uses, set up from "Print" at first use.
    QPrinter& printer();
    // A data file named on the command line.
    QString commandLineFile() const { return commandLineFile_; }

    // `CheckDriveFreeSpace`: the file systems of the data folders and the
    // program folder, at start and on main-frame timer 15.
    void CheckDriveFreeSpace() override;
    // `SaveRecipeFile` and `SaveGasNameFile`; a failure is shown to the operator.
    bool SaveRecipeFile();
    bool SaveGasNameFile() override;
    // The command line a later start handed over: ignored while the
    // "Sensor Setting" dialog is open, else opened as a document.
    bool OnCommandLineFromLaterStart(const QString& text);
    // How many later starts wait while one is served or a box is up; more
    // are refused (and logged): each later start has had its receipt.
    static constexpr int kWaitingHandOvers = 16;
    // A later start's command line as it arrives: served at once when no box
    // or dialog is up and none is being served, else in its turn.
    void receiveLaterStart(const QString& text);

    // Opens a data file as a document of its own, in file mode, with its
    // window; nullptr when it cannot be opened (the operator has been told
    // why). The application keeps the document until its window closes.
    CPendrixZTXDoc* OpenDocumentFile(const QString& path);
    // Command 32921's joining: the files in list order as one document of
    // its own with its window; nullptr when one cannot be read or joined.
    CPendrixZTXDoc* OpenCombinedFiles(const QStringList& paths);
    // The documents opened from files, in the order they were opened.
    std::vector<CPendrixZTXDoc*> fileDocuments() const;
    QWidget* fileDocumentWindow(const CPendrixZTXDoc* doc) const;
    void CloseFileDocument(const CPendrixZTXDoc* doc);
    // The main window as the documents reach it (a do-nothing one before the
    // main frame exists).
    ztx::MainFrame& documentMainFrame();

    // Command handlers.
    // File Open (57601): the data files the operator picks open as documents.
    void OnFileOpen();
    // "Open Data File(Combine)" (32921): the combine dialog, then its files
    // joined into one document.
    void OnFileOpenCombine();
    void OnAppAbout();
    void OnPassword();
    void OnSensorButton(int id);
    void OnEqpMap();
    void OnPageSetup();
    void OnFilePrintSetup();
    // The printer and paper of a print or printer dialog become the
    // application's; the stored margins stay.
    void adoptPrinter(const QPrinter& chosen);
    // Print direct (57608) on the window of a document opened from a file.
    bool printOpenedFile(const CPendrixZTXDoc* doc);
    // Command 32861: the pressure unit of the whole program.
    void OnSetPressureUnit();
    // 32877: the Ar coefficient of the argon correction (0..500).
    void OnSetArCoef();
    // The start-up dialog; true when it ended with OK.
    bool RunStartUpDialog();
    // "Sensor &Setting..." (32771): the start-up dialog again; on OK its
    // choices are kept and the checked sensors without a window connect.
    void OnSensorSetting();

    // "Edit &Recipe..." (32808): the recipe table without a sensor.
    void OnEditRecipe();
    // "Set gas &name..." (32865): the gas names on a copy; on OK GasName.fil.
    void OnSetGasName();
    // What the recipe dialogs' openers need of the application; the editor
    // behind them is replaceable (tests script it).
    ztx::RecipeDialogHost& recipeDialogs();
    void setRecipeEditor(std::unique_ptr<ztx::RecipeEditorRunner> editor);
    // The display-setting sheets every sensor window's Display command
    // opens (installed as the views' default at construction).
    ztx::DisplaySheets& displaySheets() { return *displaySheets_; }
    // "Setting Gas Definitions" (32947): the 32 gas definitions edited, and
    // on OK kept and written to Peak_Alarm.INI; a failed write is shown.
    void OnSetGasDefinitions();

    // The equipment map window's opener (the window belongs to the window layer).
    std::function<void(const QString& iniPath)> showEqpMap;
    // The default opener: creates the window once, shows it again later.
    void ShowEqpMapWindow(const QString& iniPath);
    ztx::CEqpMapDlg* eqpMapWindow() const;

private:
    static constexpr int kHandOverRetryMs = 100;
    void serveWaitingHandOvers();
    bool startUpDialogShowing() const;
    std::deque<QString> waitingHandOvers_;
    bool servingHandOver_ = false;
    bool handOverRetryArmed_ = false;

    void step(const char* name);
    void registerCommands();
    void showNotices();
    void parseCommandLine(const QStringList& arguments);
    void startSensors();
    void saveSettingsAtExit();
    int runModal(QDialog& dialog);

    CPendrixZTXDoc* openFileDocument(const std::function<bool(CPendrixZTXDoc&)>& open, const QString& what);
    struct FileDocument
    {
        std::unique_ptr<CPendrixZTXDoc> doc;
        // A sensor window in the main frame, or the stand-in without one.
        QPointer<QWidget> window;
    };
    void closeFileDocuments();

    std::unique_ptr<ztx::ThresholdDialogs> thresholdDialogs_;
    std::unique_ptr<ztx::RecipeEditorSubDialogs> recipeSubDialogs_;
    std::unique_ptr<ztx::RecipeEditorRunner> recipeEditor_;
    std::unique_ptr<ztx::DisplaySheets> displaySheets_;
    std::unique_ptr<ztx::RecipeDialogHost> recipeHost_;
    ztx::MainFrameServices* mainFrame_ = nullptr;
    CLog* alarmLog_ = nullptr;
    QPointer<ztx::CEqpMapDlg> eqpMap_;
    ztx::MainFrame noMainFrame_;
    std::vector<FileDocument> fileDocuments_;
    std::unique_ptr<QObject> ownedMainFrame_;
    ztx::GraphPenSet graphPens_;
    std::unique_ptr<QPrinter> printer_;
    ztx::CommandRouter router_;
    ztx::CommandTable commands_;
    QString profilePath_;
    QString commandLineFile_;
    bool printSwitch_ = false;
    int exitCode_ = 0;
    const CPendrixZTXDoc* lastOpenedFile_ = nullptr;
    bool initialised_ = false;

    static CPendrixZTXApp* instance_;
};

using ztx::ShowDiskCheckError;

// The application object.
inline CPendrixZTXApp* ztxApp()
{
    return CPendrixZTXApp::instance();
}
