#include "app/gui/pendrix_ztx_app.h"

#include "calibration/gui/dlg_any_mass.h"

#include "frames/gui/dlg_set_combine_file.h"
#include "frames/gui/eqp_map_dlg.h"
#include "alarms/alarm_log.h"

#include "frames/command_ids.h"
#include "interfaces/gui/address_commands.h"
#include "interfaces/gui/analog_input_command.h"
#include "recipes/gui/dlg_composition_list.h"
#include "app/gui/about_dlg.h"
#include "app/gui/app_printer.h"
#include "print/gui/print_job.h"
#include "app/gui/dlg_start_up.h"
#include "app/gui/file_document_window.h"
#include "app/gui/password_dlg.h"
#include "app/gui/splash_wnd.h"
#include "displaysettings/gui/display_sheets.h"
#include "view/gui/pendrix_ztx_view.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/dlg_pres_unit_select.h"
#include "frames/gui/main_frame.h"
#include "settings/app_helpers.h"

#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"
#include "platform/hand_over.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "platform/write_failures.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcApp, "ztx.app", QtInfoMsg)

using namespace ztx;

CPendrixZTXApp* CPendrixZTXApp::instance_ = nullptr;

CPendrixZTXApp::CPendrixZTXApp()
{
    instance_ = this;
    showEqpMap = [this](const QString& iniPath) { ShowEqpMapWindow(iniPath); };
    hooks.createMainFrame = [this]() -> MainFrameServices* {
        auto* frame = new CMainFrame(*this);
        ownedMainFrame_.reset(frame);
        frame->frameHooks.editGasNames = [this](GasNameTable& names) {
            return ztx::editGasNames(names, [this](QDialog& d) { return runModal(d); }, mainWindow());
        };
        frame->create(general.Zoomed != 0, CSplashWnd::splashEnabled());
        if (CSplashWnd::splashEnabled())
            CSplashWnd::ShowSplashScreen(frame);
        return frame;
    };
    hooks.openDocumentFile = [this](const QString& path) { return OpenDocumentFile(path) != nullptr; };
    hooks.printDirect = [this] { printOpenedFile(lastOpenedFile_); };
    setApplicationPrinting({[this]() -> QPrinter& { return printer(); },
                            [this](const QPrinter& chosen) { adoptPrinter(chosen); }});
    hooks.runModal = [](QDialog& dialog) { return dialog.exec(); };
    hooks.ctrlHeld = &CPendrixZTXApp::defaultCtrlHeld;
    hooks.volumesOf = [](const QStringList& folders) { return ztx::volumesOf(folders); };
    router_.setChainProvider([this] {
        CommandChain chain;
        chain.application = &commands_;
        return chain;
    });
    registerCommands();
    displaySheets_ = std::make_unique<DisplaySheets>(*this);
    CPendrixZTXView::setDefaultDisplaySheetRunner(displaySheets_.get());
}

CPendrixZTXApp::~CPendrixZTXApp()
{
    if (CPendrixZTXView::defaultDisplaySheetRunner() == displaySheets_.get())
        CPendrixZTXView::setDefaultDisplaySheetRunner(nullptr);
    setWriteFailureSink({});
    closeFileDocuments();
    mainFrame_ = nullptr;
    ownedMainFrame_.reset();
    if (instance_ == this)
        instance_ = nullptr;
}

CPendrixZTXApp* CPendrixZTXApp::instance()
{
    return instance_;
}

bool CPendrixZTXApp::defaultCtrlHeld()
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) || qgetenv("ZTX_AUTOSTART") == "1";
}

QMainWindow* CPendrixZTXApp::mainWindow() const
{
    return mainFrame_ ? mainFrame_->window() : nullptr;
}

CMainFrame* CPendrixZTXApp::cMainFrame() const
{
    return dynamic_cast<CMainFrame*>(ownedMainFrame_.get());
}

MainFrame& CPendrixZTXApp::documentMainFrame()
{
    MainFrame* frame = mainFrame_ ? mainFrame_->documentServices() : nullptr;
    return frame ? *frame : noMainFrame_;
}

void CPendrixZTXApp::CloseSensorWindow(int n)
{
    if (hooks.closeSensorWindow)
        hooks.closeSensorWindow(n);
}

bool CPendrixZTXApp::OpenRecentFile(const QString& path)
{
    return hooks.openDocumentFile ? hooks.openDocumentFile(path) : OpenDocumentFile(path) != nullptr;
}

void CPendrixZTXApp::ShutDownSensorLink()
{
    if (hooks.shutDownSensorLink)
        hooks.shutDownSensorLink();
}

void CPendrixZTXApp::step(const char* name)
{
    qCDebug(lcApp) << "step" << name;
    if (hooks.observer)
        hooks.observer(name);
}

int CPendrixZTXApp::runModal(QDialog& dialog)
{
    return hooks.runModal ? hooks.runModal(dialog) : dialog.exec();
}

bool CPendrixZTXApp::InitInstance(const QStringList& arguments)
{
    step("command-line");
    parseCommandLine(arguments);

    // The application profile takes the place of the maker's registry key.
    step("profile-key");
    profilePath_ = AppProfile::instance().filePath();

    step("templates");
    if (hooks.registerTemplates)
        hooks.registerTemplates();

    step("settings");
    loadStartupSettings(*this, StartupFiles::inProgramFolder(profilePath_), CTime::GetCurrentTime().date());
    CSplashWnd::EnableSplashScreen(general.Splash != 0);
    showNotices();

    step("graph-pens");
    graphPens_ = buildGraphPens(colorTable, TrendChannelBoldFlags, QApplication::palette().color(QPalette::WindowText));

    step("sensor-locks");
    if (hooks.initSensorLocks)
        hooks.initSensorLocks();

    step("plc-link");
    if ((PlcFlag || FabiseqFlag || CCLinkFlg || WPK_Flg) && !PlcStartDone) {
        if (hooks.startPlcLink)
            hooks.startPlcLink();
        PlcStartDone = 1;
    }

    step("main-frame");
    mainFrame_ = hooks.createMainFrame ? hooks.createMainFrame() : nullptr;
    // Boxes from here on belong to the main window, never to the splash.
    setMessageBoxOwner(mainWindow());
    // Background writes that failed (logs, a run's side files) show in the
    // status bar: never a box in the middle of a run. They may come from any
    // thread, the status bar lives on this one.
    setWriteFailureSink([window = QPointer<QMainWindow>(mainWindow())](const QString& text) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, text] {
                if (window)
                    window->statusBar()->showMessage(text);
            },
            Qt::QueuedConnection);
    });

    step("channel-captions");
    if (mainFrame_)
        mainFrame_->SetChannelButtonCaptions(chamberNames);

    step("alarm-log");
    if (hooks.createAlarmLog)
        hooks.createAlarmLog();
    step("plc-log");
    if (hooks.createPlcLog)
        hooks.createPlcLog();

    // Settings, logs and locks exist: from here on the settings may be written.
    step("settings-loaded");
    SettingsLoaded = 1;

    step("window-flags");
    for (int n = 1; n <= kSensors; ++n) {
        sensorState[size_t(n)].heLogOpen = 0;
        sensorState[size_t(n)].historyDoc = nullptr;
    }
    MenuPruned = 0;
    GraphOnly = 0;

    step("boards-and-links");
    if (hooks.initBoardsAndLinks)
        hooks.initBoardsAndLinks();

    step("disk-space");
    CheckDriveFreeSpace();

    step("shell-command");
    if (!RvltMode && !commandLineFile_.isEmpty()) {
        const bool opened = hooks.openDocumentFile && hooks.openDocumentFile(commandLineFile_);
        if (printSwitch_) {
            // A file that cannot be opened or printed ends the program with 1.
            const int failedBefore = printFailures();
            if (opened && hooks.printDirect)
                hooks.printDirect();
            if (!opened || printFailures() != failedBefore)
                exitCode_ = 1;
            initialised_ = true;
            return false;
        }
    }

    step("sensor-start");
    startSensors();

    step("startup-completed");
    StartupCompleted = 1;
    initialised_ = true;
    return true;
}

void CPendrixZTXApp::parseCommandLine(const QStringList& arguments)
{
    RvltMode = arguments.join(QLatin1Char(' ')).trimmed() == QLatin1String("RVLT") ? 1 : 0;
    commandLineFile_.clear();
    printSwitch_ = false;
    if (RvltMode)
        return;
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("-p"), Qt::CaseInsensitive) == 0)
            printSwitch_ = true;
        else if (commandLineFile_.isEmpty())
            commandLineFile_ = argument;
    }
}

void CPendrixZTXApp::showNotices()
{
    for (const StartupNotice& notice : notices) {
        unsigned icon = MB_ICONEXCLAMATION;
        if (notice.icon == StartupNotice::Information)
            icon = MB_ICONINFORMATION;
        else if (notice.icon == StartupNotice::Stop)
            icon = MB_ICONSTOP;
        ztx::MessageBox(notice.text, MB_OK | icon, notice.caption);
    }
    notices.clear();
}

void CPendrixZTXApp::startSensors()
{
    const auto connect = [this](int n) {
        if (hooks.connectSensor)
            hooks.connectSensor(n);
        else
            qCInfo(lcApp) << "sensor" << n << "would connect now";
    };
    if (hooks.ctrlHeld && hooks.ctrlHeld()) {
        for (int n = 1; n <= kSensors; ++n)
            if (sensorSettings[size_t(n)].Start)
                connect(n);
        return;
    }
    if (!commandLineFile_.isEmpty() || general.StartUpDialog == 0)
        return;
    if (!RunStartUpDialog())
        return;
    for (int n = 1; n <= kSensors; ++n)
        if (sensorSettings[size_t(n)].Check)
            connect(n);
}

void CPendrixZTXApp::OnSensorSetting()
{
    if (!RunStartUpDialog())
        return;
    // A sensor already connected keeps its window; the new choices reach it
    // at its next connection.
    for (int n = 1; n <= kSensors; ++n)
        if (sensorSettings[size_t(n)].Check && !SensorConnected[size_t(n)] && hooks.connectSensor)
            hooks.connectSensor(n);
}

bool CPendrixZTXApp::RunStartUpDialog()
{
    QStringList typeNames;
    for (int row = 0; row < sensorTypes.count; ++row)
        typeNames << fromCp932(sensorTypes.rows[size_t(row)].nameText());
    CDlgStartUp dialog(typeNames, mainWindow());
    for (int n = 1; n <= kSensors; ++n) {
        const SensorSettings& s = sensorSettings[size_t(n)];
        dialog.m_use[size_t(n)] = s.Check;
        dialog.m_type[size_t(n)] = s.Type;
        dialog.m_start[size_t(n)] = s.Start;
        dialog.m_folder[size_t(n)] = s.SaveFolder;
    }
    dialog.showValues();
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    AppProfile& profile = AppProfile::instance();
    for (int n = 1; n <= kSensors; ++n) {
        SensorSettings& s = sensorSettings[size_t(n)];
        s.Check = dialog.m_use[size_t(n)];
        s.Type = dialog.m_type[size_t(n)];
        s.Start = dialog.m_start[size_t(n)];
        s.SaveFolder = dialog.m_folder[size_t(n)];
        // The choices must outlive the run even for sensors that never connect.
        if (SettingsLoaded) {
            const QByteArray section = "Sensor" + QByteArray::number(n);
            profile.WriteProfileInt(section, "Type", s.Type);
            profile.WriteProfileInt(section, "Start", s.Start);
            profile.WriteProfileInt(section, "Check", s.Check);
            profile.WriteProfileString(section, "SaveFolder", toCp932(s.SaveFolder));
        }
    }
    return true;
}

void CPendrixZTXApp::CheckDriveFreeSpace()
{
    QStringList folders;
    for (int n = 1; n <= kSensors; ++n)
        folders << sensorSettings[size_t(n)].SaveFolder;
    folders << programFolder();
    const std::vector<WatchedVolume> volumes = hooks.volumesOf ? hooks.volumesOf(folders) : volumesOf(folders);
    const std::optional<QString> warning = freeSpaceWarning(volumes);
    if (!mainFrame_)
        return;
    if (warning)
        mainFrame_->ShowDiskErrorMessage(*warning);
    else
        mainFrame_->CloseDiskErrorMessage();
}

bool CPendrixZTXApp::SaveRecipeFile()
{
    QString error;
    if (recipes.saveFile(recipeFilePath(), &error))
        return true;
    ztx::MessageBox(error, MB_OK | MB_ICONSTOP);
    return false;
}

bool CPendrixZTXApp::SaveGasNameFile()
{
    QString error;
    if (saveGasNameFile(gasNames, gasNameFilePath(), &error))
        return true;
    ztx::MessageBox(error, MB_OK | MB_ICONSTOP);
    return false;
}

bool CPendrixZTXApp::OnCommandLineFromLaterStart(const QString& text)
{
    qCInfo(lcApp).noquote() << "command line from a later start:" << text;
    if (startUpDialogShowing())
        return false;
    // "-p FILE" or "/p FILE": the running program prints the file and goes on.
    QString line = text.trimmed();
    bool print = false;
    for (const QLatin1String sw : {QLatin1String("/p "), QLatin1String("-p ")})
        if (line.startsWith(sw, Qt::CaseInsensitive)) {
            line = line.mid(3);
            print = true;
        }
    const QString path = handedOverPath(line);
    if (path.isEmpty() || !hooks.openDocumentFile)
        return false;
    if (!hooks.openDocumentFile(path))
        return false;
    if (print && hooks.printDirect)
        hooks.printDirect();
    return true;
}

bool CPendrixZTXApp::printOpenedFile(const CPendrixZTXDoc* doc)
{
    auto* frame = qobject_cast<ztx::CChildFrame*>(fileDocumentWindow(doc));
    return frame && frame->RunCommand(ID_FILE_PRINT_DIRECT);
}

bool CPendrixZTXApp::startUpDialogShowing() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow() && widget->isVisible()
            && widget->windowTitle().left(1024) == QLatin1String(CDlgStartUp::kTitle))
            return true;
    }
    return false;
}

void CPendrixZTXApp::receiveLaterStart(const QString& text)
{
    // Ignored while the start-up dialog is open: no need to wait for it.
    if (startUpDialogShowing()) {
        OnCommandLineFromLaterStart(text);
        return;
    }
    // Served from inside a box, each hand-over would open its box over the
    // last one without end; they wait instead, a bounded number of them.
    if (int(waitingHandOvers_.size()) >= kWaitingHandOvers) {
        qCWarning(lcApp).noquote() << "refused a later start's command line, too many waiting:" << text;
        return;
    }
    waitingHandOvers_.push_back(text);
    serveWaitingHandOvers();
}

void CPendrixZTXApp::serveWaitingHandOvers()
{
    if (servingHandOver_ || waitingHandOvers_.empty())
        return;
    // A box or a dialog is up: look again shortly, from the loop that runs.
    if (QApplication::activeModalWidget()) {
        if (!handOverRetryArmed_) {
            handOverRetryArmed_ = true;
            QTimer::singleShot(kHandOverRetryMs, this, [this] {
                handOverRetryArmed_ = false;
                serveWaitingHandOvers();
            });
        }
        return;
    }
    servingHandOver_ = true;
    while (!waitingHandOvers_.empty() && !QApplication::activeModalWidget()) {
        const QString text = waitingHandOvers_.front();
        waitingHandOvers_.pop_front();
        OnCommandLineFromLaterStart(text);
    }
    servingHandOver_ = false;
    serveWaitingHandOvers();
}

CPendrixZTXDoc* CPendrixZTXApp::OpenDocumentFile(const QString& path)
{
    return openFileDocument([&path](CPendrixZTXDoc& doc) { return doc.OnOpenDocument(path); }, path);
}

CPendrixZTXDoc* CPendrixZTXApp::openFileDocument(const std::function<bool(CPendrixZTXDoc&)>& open,
                                                 const QString& what)
{
    DocumentNeighbours neighbours;
    neighbours.mainFrame = &documentMainFrame();
    auto doc = std::make_unique<CPendrixZTXDoc>(*this, neighbours);
    if (!open(*doc)) {
        qCInfo(lcApp).noquote() << "not opened:" << what;
        return nullptr;
    }
    CPendrixZTXDoc* opened = doc.get();
    lastOpenedFile_ = opened;
    QWidget* shown = nullptr;
    if (ztx::CMainFrame* main = cMainFrame()) {
        // A sensor window of its own, titled with the document's title;
        // FIL, MES and the run commands stay off for a file.
        ztx::CChildFrame::Links links;
        links.recipes = &recipeDialogs();
        links.close = [this, opened](int) { CloseFileDocument(opened); };
        auto* frame = new ztx::CChildFrame(*opened, *main, links);
        frame->SetTitle(opened->Title);
        neighbours.window = frame;
        neighbours.view = frame->view();
        main->mdiArea()->addSubWindow(frame);
        shown = frame;
    } else {
        auto* window = new FileDocumentWindow(*opened, mainWindow(), [this, opened] { CloseFileDocument(opened); });
        neighbours.window = window;
        shown = window;
    }
    opened->setNeighbours(neighbours);
    fileDocuments_.push_back({std::move(doc), shown});
    shown->show();
    return opened;
}

CPendrixZTXDoc* CPendrixZTXApp::OpenCombinedFiles(const QStringList& paths)
{
    return openFileDocument([&paths](CPendrixZTXDoc& doc) { return doc.OnOpenCombinedDocument(paths); },
                            paths.join(QLatin1Char(' ')));
}

void CPendrixZTXApp::OnFileOpenCombine()
{
    CDlgSetCombineFile dialog(mainWindow());
    if (hooks.chooseCombineFiles)
        dialog.chooseFiles = [this](QWidget*) { return hooks.chooseCombineFiles(); };
    if (runModal(dialog) != QDialog::Accepted || dialog.m_files.isEmpty())
        return;
    OpenCombinedFiles(dialog.m_files);
}

std::vector<CPendrixZTXDoc*> CPendrixZTXApp::fileDocuments() const
{
    std::vector<CPendrixZTXDoc*> out;
    for (const FileDocument& f : fileDocuments_)
        out.push_back(f.doc.get());
    return out;
}

QWidget* CPendrixZTXApp::fileDocumentWindow(const CPendrixZTXDoc* doc) const
{
    for (const FileDocument& f : fileDocuments_)
        if (f.doc.get() == doc)
            return f.window;
    return nullptr;
}

void CPendrixZTXApp::CloseFileDocument(const CPendrixZTXDoc* doc)
{
    if (lastOpenedFile_ == doc)
        lastOpenedFile_ = nullptr;
    const auto it = std::find_if(fileDocuments_.begin(), fileDocuments_.end(),
                                 [doc](const FileDocument& f) { return f.doc.get() == doc; });
    if (it == fileDocuments_.end())
        return;
    FileDocument closing = std::move(*it);
    fileDocuments_.erase(it);
    closing.doc->OnCloseDocument();
    // Called from the window's own close event too, so the window goes once
    // that event is over; a sensor window lets go of its document first.
    if (auto* frame = qobject_cast<ztx::CChildFrame*>(closing.window.data())) {
        frame->detach();
        if (ztx::CMainFrame* main = cMainFrame()) {
            main->mdiArea()->removeSubWindow(frame);
            frame->setParent(main);
        }
    }
    if (closing.window) {
        closing.window->hide();
        closing.window->deleteLater();
    }
}

void CPendrixZTXApp::closeFileDocuments()
{
    // At the end no event loop runs any more: the windows go at once.
    while (!fileDocuments_.empty()) {
        FileDocument closing = std::move(fileDocuments_.back());
        fileDocuments_.pop_back();
        closing.doc->OnCloseDocument();
        if (auto* frame = qobject_cast<ztx::CChildFrame*>(closing.window.data()))
            frame->detach();
        delete closing.window;
    }
}

void CPendrixZTXApp::OnFileOpen()
{
    QFileDialog dialog(mainWindow(), QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("FileOpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QStringLiteral("Data files (*.zts *.ztt *.zta)"), QStringLiteral("Scan data (*.zts)"),
                           QStringLiteral("Trend data (*.ztt)"), QStringLiteral("Analog data (*.zta)"),
                           QStringLiteral("All files (*)")});
    if (runModal(dialog) != QDialog::Accepted)
        return;
    for (const QString& path : dialog.selectedFiles())
        if (hooks.openDocumentFile)
            hooks.openDocumentFile(path);
}

void CPendrixZTXApp::registerCommands()
{
    commands_.on(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands_.onUpdate(ID_FILE_OPEN, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_EDIT_RECIPE, [this] { OnEditRecipe(); });
    commands_.onUpdate(ID_EDIT_RECIPE, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_SET_GAS_NAME, [this] { OnSetGasName(); });
    commands_.onUpdate(ID_SET_GAS_NAME, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_APP_ABOUT, [this] { OnAppAbout(); });
    commands_.on(ID_PASSWORD, [this] { OnPassword(); });
    commands_.on(ID_EQP_MAP, [this] { OnEqpMap(); });
    commands_.on(ID_FILE_OPEN_COMBINE, [this] { OnFileOpenCombine(); });
    commands_.onUpdate(ID_FILE_OPEN_COMBINE, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_FILE_PAGE_SETUP, [this] { OnPageSetup(); });
    commands_.on(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    commands_.on(ID_SET_PRESSURE_UNIT, [this] { OnSetPressureUnit(); });
    commands_.on(ID_SET_AR_COEF, [this] { OnSetArCoef(); });
    commands_.onUpdate(ID_SET_PRESSURE_UNIT, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_SET_GAS_DEFINITIONS, [this] { OnSetGasDefinitions(); });
    commands_.onUpdate(ID_SET_GAS_DEFINITIONS, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    commands_.on(ID_SENSOR_SETTING, [this] { OnSensorSetting(); });
    commands_.onUpdate(ID_SENSOR_SETTING, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked); });
    const auto dialogs = [this] { return DialogRunner{[this](QDialog& d) { return runModal(d); }, mainWindow()}; };
    commands_.on(ID_COM_IP_ADDRESS, [this, dialogs] { OnComIpAddress({*this, dialogs(), {}, {}, {}}); });
    commands_.on(ID_PLC_DM, [this, dialogs] { OnPlcDm(*this, dialogs()); });
    commands_.on(ID_ANALOG_INPUT, [this, dialogs] { OnAnalogInputSetting(*this, dialogs()); });
    for (int n = 1; n <= kSensors; ++n) {
        const int id = kSensorButtonIds[size_t(n)];
        commands_.on(id, [this, id] { OnSensorButton(id); });
    }
    commands_.onRange(kFirstChannelButtonId, kLastChannelButtonId, [this](int id) { OnSensorButton(id); });
    commands_.on(ID_CHANNEL_BAR, [this] {
        if (mainFrame_)
            mainFrame_->ShowChannelBar();
    });
    // The channel bar belongs to the PLC and CC-Link installations.
    commands_.onUpdate(ID_CHANNEL_BAR, [this](CCmdUI& ui) { ui.Enable(!SettingsLocked && (PlcFlag || CCLinkFlg)); });
    commands_.on(ID_ONLY_GRAPH_BUTTON, [this] {
        if (mainFrame_)
            mainFrame_->ToggleOnlyGraph();
    });
}

void CPendrixZTXApp::OnAppAbout()
{
    CAboutDlg dialog(mainWindow());
    runModal(dialog);
}

void CPendrixZTXApp::OnPassword()
{
    CPasswordDlg dialog(mainWindow());
    dialog.m_lock = SettingsLocked;
    dialog.m_storedHash = AppProfile::instance().GetProfileString("General", "PasswordHash");
    dialog.prepare();
    runModal(dialog);
    SettingsLocked = dialog.m_lock;
    if (!dialog.m_newHash.isEmpty()
        && !AppProfile::instance().WriteProfileString("General", "PasswordHash", dialog.m_newHash))
        ztx::MessageBox(QStringLiteral("The new password could not be stored."), MB_OK | MB_ICONSTOP);
}

void CPendrixZTXApp::OnSensorButton(int id)
{
    const int n = sensorOfButton(id);
    if (n < 1)
        return;
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        if (hooks.closeSensorWindow)
            hooks.closeSensorWindow(n);
        return;
    }
    if (hooks.connectSensor)
        hooks.connectSensor(n);
}

void CPendrixZTXApp::OnEqpMap()
{
    const QString iniPath = programFile(QStringLiteral("EQPMAP.INI"));
    if (!QFileInfo::exists(iniPath)) {
        ztx::MessageBox(QStringLiteral("[%1] is nothing. \nThis function is disabled.").arg(iniPath));
        return;
    }
    const QString picture =
        fromCp932(PrivateProfileFile::load(iniPath).getString("EQPMAP", "FILENAME", "", 1024)).trimmed();
    const QString picturePath = picture.isEmpty() ? QString() : QDir(programFolder()).absoluteFilePath(picture);
    if (picturePath.isEmpty() || !QFileInfo(picturePath).isFile()) {
        ztx::MessageBox(QStringLiteral("[%1] is nothing. \nThis function is disabled. \nCheck [%2]")
                            .arg(picturePath.isEmpty() ? picture : picturePath, iniPath));
        return;
    }
    if (showEqpMap)
        showEqpMap(iniPath);
}

void CPendrixZTXApp::ShowEqpMapWindow(const QString& iniPath)
{
    // The one window of the run, made on first use; it belongs to the main
    // window, goes with it and writes EQPMAP.INI as it goes. The guarded
    // pointer never reaches a window that has gone.
    if (!eqpMap_) {
        eqpMap_ = new CEqpMapDlg(
            *this, iniPath, [this](int n) { return alarmLog_ ? alarmLog_->SensorAlarmBits(n) : 0; }, mainWindow());
        eqpMap_->setWindowFlag(Qt::Window);
    }
    eqpMap_->show();
    eqpMap_->raise();
    eqpMap_->activateWindow();
}

CEqpMapDlg* CPendrixZTXApp::eqpMapWindow() const
{
    return eqpMap_;
}

QPrinter& CPendrixZTXApp::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        applyPrintSettings(*printer_, print);
    }
    return *printer_;
}

void CPendrixZTXApp::OnPageSetup()
{
    // The dialog works on a copy, so Cancel leaves the printer as it was.
    QPrinter copy(QPrinter::HighResolution);
    copy.setPrinterName(printer().printerName());
    copy.setPageLayout(printer().pageLayout());
    copy.setPageMargins(
        marginsInMillimetres({print.MarginLeft, print.MarginTop, print.MarginRight, print.MarginBottom}),
        QPageLayout::Millimeter);
    QPageSetupDialog dialog(&copy, mainWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return;
    printer().setPrinterName(copy.printerName());
    printer().setPageLayout(copy.pageLayout());
    takePrintSettings(printer(), print);
}

void CPendrixZTXApp::OnFilePrintSetup()
{
    QPrinter copy(QPrinter::HighResolution);
    copy.setPrinterName(printer().printerName());
    copy.setPageLayout(printer().pageLayout());
    QPrintDialog dialog(&copy, mainWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return;
    adoptPrinter(copy);
}

void CPendrixZTXApp::adoptPrinter(const QPrinter& copy)
{
    // The printer and its paper change; the page-setup margins stay.
    PrintSettings kept = print;
    printer().setOutputFormat(copy.outputFormat());
    if (copy.outputFormat() == QPrinter::PdfFormat)
        printer().setOutputFileName(copy.outputFileName());
    else
        printer().setPrinterName(copy.printerName());
    printer().setPageLayout(copy.pageLayout());
    printer().setPageMargins(
        marginsInMillimetres({kept.MarginLeft, kept.MarginTop, kept.MarginRight, kept.MarginBottom}),
        QPageLayout::Millimeter);
    takePrintSettings(printer(), print);
    print.MarginLeft = kept.MarginLeft;
    print.MarginTop = kept.MarginTop;
    print.MarginRight = kept.MarginRight;
    print.MarginBottom = kept.MarginBottom;
}

void CPendrixZTXApp::OnSetPressureUnit()
{
    CDlgPresUnitSelect dialog(mainWindow());
    dialog.m_unit = PressureUnit;
    dialog.showValues();
    if (runModal(dialog) != QDialog::Accepted)
        return;
    dialog.takeValues();
    if (dialog.m_unit < 0 || dialog.m_unit > 2)
        return;
    PressureUnit = dialog.m_unit;
    for (int n = 1; n <= kSensors; ++n)
        sensorState[size_t(n)].unitChanged = 1;
}

void CPendrixZTXApp::OnSetArCoef()
{
    CDlgArCoef dialog(mainWindow());
    dialog.m_nCoefficient = general.ArCoef;
    dialog.showValues();
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // Written to the profile with the general settings when the main
    // window goes; each sensor takes it at its next connection.
    general.ArCoef = dialog.m_nCoefficient;
}

int CPendrixZTXApp::ExitInstance()
{
    // The main window goes first, as its destruction ends the message loop.
    step("main-frame-destroy");
    if (hooks.closeEdpmsClient)
        hooks.closeEdpmsClient();
    closeFileDocuments();
    mainFrame_ = nullptr;
    ownedMainFrame_.reset();

    step("plc-stop");
    if (hooks.stopPlcLink)
        hooks.stopPlcLink();
    step("plc-log-delete");
    if (hooks.deletePlcLog)
        hooks.deletePlcLog();
    step("companions-close");
    if (hooks.closeCompanionPrograms)
        hooks.closeCompanionPrograms();
    step("host-link-close");
    if (HostCOMFlag && HostPortOpen && hooks.closeHostLink) {
        hooks.closeHostLink();
        HostPortOpen = 0;
    }
    step("boards-reset");
    if (hooks.resetBoards)
        hooks.resetBoards();
    step("alarm-log-delete");
    if (hooks.deleteAlarmLog)
        hooks.deleteAlarmLog();

    step("settings-save");
    if (SettingsLoaded)
        saveSettingsAtExit();
    return exitCode_;
}

void CPendrixZTXApp::saveSettingsAtExit()
{
    const QString iniPath = programSettingsPath();
    PrivateProfileFile ini = PrivateProfileFile::load(iniPath);
    writeProgramSettingsAtExit(*this, ini);
    QString error;
    if (!writeFileDurably(iniPath, ini.toBytes(), &error))
        ztx::MessageBox(error, MB_OK | MB_ICONSTOP);

    AppProfile& profile = AppProfile::instance();
    profile.WriteProfileInt("Print", "Orient", print.Orient);
    profile.WriteProfileInt("Print", "PaperSize", print.PaperSize);
}
