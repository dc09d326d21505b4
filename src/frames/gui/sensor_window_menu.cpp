#include "frames/gui/sensor_window_menu.h"

#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "interfaces/gui/analog_out_commands.h"
#include "platform/gui/command_table.h"
#include "recipes/gui/recipe_openers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace ztx {

namespace {

struct Item
{
    int id = 0; // 0: a separator
    const char* text = "";
    const char* shortcut = nullptr;
    bool checkable = false;
};

QMenu* menuOf(QWidget* owner, CommandRouter& r, const char* title, std::initializer_list<Item> items)
{
    auto* menu = new QMenu(QString::fromLatin1(title), owner);
    for (const Item& item : items) {
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        QAction* a = r.action(item.id, QString::fromLatin1(item.text));
        if (item.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        if (item.checkable)
            a->setCheckable(true);
        menu->addAction(a);
    }
    return menu;
}

} // namespace

QList<QMenu*> buildSensorWindowMenu(QWidget* owner, CommandRouter& r, const SensorMenuOptions& options)
{
    QList<QMenu*> menus;
    menus << menuOf(owner, r, "&File",
                    {{ID_FILE_OPEN, "&Open...\tCtrl+O"},
                     {ID_FILE_OPEN_COMBINE, "Open &Combine..."},
                     {ID_FILE_SAVE, "&Save\tCtrl+S", "Ctrl+S"},
                     {ID_FILE_SAVE_AS, "Save &As..."},
                     {ID_SAVE_CALIBRATION_DATA, "Save Cali&bration Data..."},
                     {ID_OPEN_CALIBRATION_DATA, "Open Calib&ration Data..."},
                     {0},
                     {ID_FILE_PRINT, "&Print...\tCtrl+P"},
                     {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
                     {ID_FILE_PAGE_SETUP, "Page Set&up..."},
                     {0},
                     {ID_APP_EXIT, "E&xit"}});
    menus << menuOf(owner, r, "&View",
                    {{ID_VIEW_MAIN_BAR, "&Main bar", nullptr, true},
                     {ID_VIEW_CONNECT_BAR, "&Connect Sensor bar", nullptr, true},
                     {ID_TOGGLE_DISPLAY_BAR, "&Display bar", nullptr, true},
                     {ID_TOGGLE_CONTROL_BAR, "&Control bar", nullptr, true},
                     {ID_TOGGLE_RECIPE_BAR, "Reci&pe bar", nullptr, true},
                     {ID_TOGGLE_TOOLS_BAR, "T&oolbar", nullptr, true},
                     {ID_TOGGLE_MODE_BAR, "M&easurement mode bar", nullptr, true},
                     {0},
                     {ID_DELETE_ALL_BAR, "Delete All bar"},
                     {ID_DISPLAY_ALL_BAR, "Display All bar"},
                     {0},
                     {ID_EQP_MAP, "&EQP Map"}});
    // The separator at position 11 stands before 32878, so that the two go
    // together when the EDPMS link is off.
    QMenu* sensor = menuOf(owner, r, "&Sensor",
                           {{ID_SENSOR_SETTING, "Sensor &Setting..."},
                            {ID_CONTROL_PANEL, "&Control Panel...\tCtrl+C", "Ctrl+C"},
                            {ID_RECIPE_SELECT, "&Recipe...\tCtrl+R", "Ctrl+R"},
                            {ID_FILAMENT_ON_OFF, "&Filament On/Off\tCtrl+F", "Ctrl+F", true},
                            {ID_MES_START_STOP, "&Mes. Start/Stop\tCtrl+M", "Ctrl+M", true},
                            {ID_TP_INTERLOCK, "T.P.&interlock Setting..."},
                            {ID_TP_SETPOINT, "T.P. set&point Setting..."},
                            {ID_SEM_INTERLOCK, "S&EM Interlock Setting..."},
                            {ID_TP_COEFFICIENT, "T.P. coefficie&nt Setting..."},
                            {ID_SENSOR_UNIT_MAINT, "Sensor &Unit Maintenance"},
                            {ID_OPTIONAL_IP, "Optional &IP Address Setting"}});
    if (options.edpms) {
        sensor->addSeparator();
        sensor->addAction(r.action(ID_EDPMS_SETTING, QStringLiteral("&EDPMS Setting...")));
    }
    // After the EDPMS pair, so the pruning still finds its separator at 11.
    sensor->addAction(r.action(ID_ANALYSER_PROTECTION, QStringLiteral("&Analyzer Protect function...")));
    menus << sensor;
    menus << menuOf(owner, r, "&Local Mode Setting",
                    {{ID_ANY_MASS, "&ANY mass number..."},
                     {ID_FC_SENSITIVITY, "&Sensitivity Factor..."},
                     {ID_AUTO_MASS_CALIBRATION, "Auto Calibration of Mass Number"},
                     {ID_SEND_CALIBRATION_DATA, "Send Calibration &Data"},
                     {0},
                     {ID_LOCAL_MODE, "&Local mode"},
                     {ID_REMOTE_MODE, "&Remote mode"},
                     {ID_MEASUREMENT_MODE, "Measurement &mode..."}});
    menus << menuOf(owner, r, "Se&tting",
                    {{ID_DISPLAY_SETTING, "&Display...\tCtrl+D", "Ctrl+D"},
                     {ID_SHOW_RECIPE, "Show the &Recipe"},
                     {ID_ERR_WARN_DISPLAY, "Error&&Warning &Display..."},
                     {ID_BASELINE_TREND, "BaseLine &Subtraction...", nullptr, true},
                     {ID_BASELINE_SCAN, "&BaseLine_SubtractionForScan...", nullptr, true},
                     {0},
                     {ID_ANALOG_OUT_WINDOW, kAnalogOutMenuText},
                     {ID_ANALOG_OUT2_WINDOW, kAnalogOut2MenuText},
                     {0},
                     {ID_GAS_NAME, "Set gas &name..."},
                     {ID_SET_AR_COEF, "Set Ar coefficient..."},
                     {ID_SET_PRESSURE_UNIT, "Setting Pressure Unit"},
                     {ID_PASSWORD, "Password(&P)..."}});
    // The cursor items are the view's commands; the arrow keys stay the
    // view's own accelerators, so the items carry no second shortcut.
    menus << menuOf(owner, r, "T&ools",
                    {{ID_BACKGROUND, "&Background", nullptr, true},
                     {ID_INTEGRATE, "Integrate", nullptr, true},
                     {ID_INPUT_COMMENT, "Input a &Comment..."},
                     {0},
                     {ID_CURSOR_LEFT, "Cursor &Left"},
                     {ID_CURSOR_RIGHT, "Cursor &Right"}});
    // Position 3 is the separator the He items go with.
    menus << menuOf(owner, r, "&Window",
                    {{ID_WINDOW_CASCADE, "&Cascade"},
                     {ID_WINDOW_TILE, "&Tile"},
                     {ID_ONLY_GRAPH_SET, "Only Grap&h Set"},
                     {0},
                     {ID_HE_CALIB_INITIAL, "&Initial value setting of He sensitivity calibration..."},
                     {ID_HE_CALIB_CONDITIONS, "Set &He sensitivity calibration conditions..."},
                     {ID_HE_CALIB_LOG, "Sensitivity calibration &log"},
                     {0},
                     {ID_ONLY_GRAPH, "Only Graph"},
                     {ID_ALARM_DISPLAY, "Alarm &Display", nullptr, true}});
    menus << menuOf(owner, r, "&Help", {{ID_APP_ABOUT, "&About PendrixZTX..."}});
    return menus;
}

} // namespace ztx
