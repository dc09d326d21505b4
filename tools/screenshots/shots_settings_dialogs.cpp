// The settings dialogs of the addresses, the host port, the PLC base
// address, the communication logs and the analog inputs, each with the
// values a fresh start-up gives.
#include "interfaces/gui/analog_input_command.h"
#include "interfaces/gui/dlg_address_small.h"
#include "interfaces/gui/dlg_analog_set.h"
#include "interfaces/gui/dlg_com_select.h"
#include "interfaces/gui/dlg_log_condition.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTextStream>

namespace {

bool grabTo(QWidget& w, const QString& folder, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    w.hide();
    return ok;
}

void fillLogGroup(ztx::LogGroupFields& f, int save, qint64 bytes, const QString& range)
{
    f.save = save;
    f.size = QString::fromLatin1(ztx::FormatBytesAsMB(bytes));
    f.range = range;
}

void chooseGauge(QWidget& dlg, int entry)
{
    auto* gauge = dlg.findChild<QComboBox*>(QStringLiteral("ch1Gauge"));
    gauge->setCurrentIndex(entry);
    emit gauge->activated(entry);
}

} // namespace

// Called once from the screenshot program's main.
bool shootSettingsDialogs(ztx::AppState& app, const QString& folder)
{
    bool ok = true;
    for (int n = 1; n <= 32; ++n) {
        app.Address[size_t(n)].fixedAddress = ztx::defaultSensorAddress(n);
        app.Address[size_t(n)].variableAddress = ztx::defaultSensorAddress(n);
    }
    app.Address[2].addressType = 1;
    app.Address[2].variableAddress = (192u << 24) | (168u << 16) | (5u << 8) | 20u;
    {
        ztx::CDlgComSelect5 dlg;
        dlg.m_In = ztx::addressTablesOf(app);
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_com_select5")) && ok;
    }
    {
        ztx::CDlgComSelect6 dlg;
        dlg.m_In = ztx::addressTablesOf(app);
        dlg.m_Ports = {1, 2, 5};
        dlg.m_HostPort = 2;
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_com_select6")) && ok;
        dlg.OnPageNext();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_com_select6_page2")) && ok;
    }
    {
        ztx::CDlgOrigIpAddSet dlg;
        dlg.m_SensorNo = 3;
        dlg.m_Octet = {192, 168, 1, 13};
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_orig_ip_add_set")) && ok;
    }
    {
        ztx::CDlgPlcDm dlg;
        dlg.m_Base = 1200;
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_plc_dm")) && ok;
    }
    const QString range = QStringLiteral("( Range of setting : 0.001 - 52341.123 MB )");
    {
        ztx::CDlgLogCondition dlg;
        fillLogGroup(dlg.m_Sensor, 1, 4000000, range);
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_log_condition")) && ok;
    }
    {
        ztx::CDlgLogCondition2 dlg;
        fillLogGroup(dlg.m_Sensor, 1, 4000000, range);
        fillLogGroup(dlg.m_Second, 0, 12345678, range);
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_log_condition2")) && ok;
    }
    {
        ztx::CDlgLogCondition3 dlg;
        fillLogGroup(dlg.m_Sensor, 1, 4000000, range);
        fillLogGroup(dlg.m_Second, 1, 12000000, range);
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_log_condition3")) && ok;
    }
    {
        ztx::CDlgAnalogSet dlg;
        for (int n = 1; n <= 32; ++n)
            dlg.m_Setting[size_t(n - 1)] = app.sensorSettings[size_t(n)].analogInput;
        dlg.m_Setting[0].ch[1].Type = 1;
        dlg.OnInitDialog();
        ok = grabTo(dlg, folder, QStringLiteral("dlg_analog_set")) && ok;
    }
    // One picture for a ch1 gauge of each class.
    const std::pair<int, const char*> classes[] = {
        {2, "dlg_analog_set_rem"}, {4, "dlg_analog_set_rem_pg"}, {0, "dlg_analog_set_rem_jt1"},
        {9, "dlg_analog_set_rem_vkdr"}};
    for (const auto& [entry, name] : classes) {
        ztx::CDlgAnalogSetRem dlg;
        dlg.m_Unit = app.PressureUnit;
        for (int n = 1; n <= 32; ++n) {
            dlg.m_Setting[size_t(n - 1)] = app.sensorSettings[size_t(n)].analogInput;
            dlg.m_Auto[size_t(n - 1)] = ztx::autoFieldsOf(app.sensorSettings[size_t(n)].analogInputAuto, dlg.m_Unit);
        }
        dlg.OnInitDialog();
        chooseGauge(dlg, entry);
        ok = grabTo(dlg, folder, QString::fromLatin1(name)) && ok;
    }
    return ok;
}
