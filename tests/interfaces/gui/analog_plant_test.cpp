// The analog boards in the running program: the start-up of the boards
// through the application's hooks, the commands and main-menu items that
// stay or go with their boards, and the boards' end at the exit.
#include "interfaces/fake_board.h"

#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "frames/command_ids.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

bool inMainMenu(QMainWindow* window, int id)
{
    if (!window)
        return false;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                return true;
    return false;
}

class PlantBoards : public ::testing::Test
{
protected:
    explicit PlantBoards(FakeBoard::Variant variant = FakeBoard::Variant::WithoutReset) : fake(variant), boxes(recorder)
    {
        AppProfile::instance().setFilePath(fake.home.file("profile.ini"));
        qunsetenv("ZTX_AUTOSTART");
        fake.home.write("profile.ini", "[General]\r\nSplash=0\r\n");
    }
    ~PlantBoards() override { AppProfile::instance().setFilePath(QString()); }

    void run(const QByteArray& settings)
    {
        fake.home.write("PendrixZTX.INI", settings);
        app = std::make_unique<CPendrixZTXApp>();
        app->hooks.runModal = [](QDialog&) { return int(QDialog::Rejected); };
        app->hooks.ctrlHeld = [] { return false; };
        plant = std::make_unique<PlantLinksHost>(*app);
        ASSERT_TRUE(app->InitInstance({}));
    }
    void exit()
    {
        app->ExitInstance();
        exited = true;
    }
    void TearDown() override
    {
        if (app && !exited)
            app->ExitInstance();
        plant.reset();
        app.reset();
    }

    FakeBoard fake;
    RecordingMessageService recorder;
    MessageServiceOverride boxes;
    std::unique_ptr<CPendrixZTXApp> app;
    std::unique_ptr<PlantLinksHost> plant;
    bool exited = false;
};

} // namespace

TEST_F(PlantBoards, ABoardThatCannotBeUsedTakesItsCommandAndMenuItemAway)
{
    run("[AnalogOut]\r\nAnaOutFlag=1\r\n[AnalogOut2]\r\nAnaOut2Flag=1\r\n");
    EXPECT_TRUE(app->commands().hasCommand(ID_ANALOG_OUT));
    EXPECT_FALSE(app->commands().hasCommand(ID_ANALOG_OUT2));
    EXPECT_TRUE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT));
    EXPECT_FALSE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT2));
    QStringList texts;
    for (const auto& c : recorder.calls())
        texts << c.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("caio.dll call was not. Analog board cannot be used.")));
    EXPECT_TRUE(texts.filter(QStringLiteral("Analog output board can not be initialized.")).size() == 1);
    EXPECT_EQ(app->AnaOut2Ready, 0);

    fake.clear();
    exit();
    // Board 1 alone was opened: it alone is closed.
    EXPECT_EQ(fake.calls("AioExit"), QStringList{"AioExit 1"});
}

TEST_F(PlantBoards, OptionsOffLeaveNeitherCommandNorItem)
{
    run("[SensorType]\r\nNum=0\r\n");
    EXPECT_FALSE(app->commands().hasCommand(ID_ANALOG_OUT));
    EXPECT_FALSE(app->commands().hasCommand(ID_ANALOG_OUT2));
    EXPECT_FALSE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT));
    EXPECT_FALSE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT2));
    EXPECT_TRUE(fake.calls().isEmpty());
}

class PlantBoardsBoth : public PlantBoards
{
protected:
    PlantBoardsBoth() : PlantBoards(FakeBoard::Variant::Full) {}
};

TEST_F(PlantBoardsBoth, BothBoardsKeepTheirCommandsAndTheMainWindowsCommandOpensItsDialog)
{
    run("[AnalogOut]\r\nAnaOutFlag=1\r\n[AnalogOut2]\r\nAnaOut2Flag=1\r\n");
    EXPECT_TRUE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT));
    EXPECT_TRUE(inMainMenu(app->mainWindow(), ID_ANALOG_OUT2));
    EXPECT_EQ(app->AnaOut2Ready, 1);
    EXPECT_EQ(app->AutoMesFlag, 1);
    QStringList titles;
    app->hooks.runModal = [&](QDialog& d) {
        titles << d.windowTitle();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(app->commands().onCommand(ID_ANALOG_OUT));
    ASSERT_TRUE(app->commands().onCommand(ID_ANALOG_OUT2));
    EXPECT_EQ(titles, (QStringList{"Set analog output conditions", "AnalogOut2"}));
    fake.clear();
    exit();
    EXPECT_EQ(fake.calls("AioExit"), (QStringList{"AioExit 1", "AioExit 1"}));
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("AioSingleAo 1 4 32768")));
}
