#include "interfaces/gui/analog_input_command.h"

#include "interfaces/analog_input_model.h"
#include "interfaces/gui/dlg_analog_set.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"

#include <QLoggingCategory>

namespace ztx {

namespace {

Q_LOGGING_CATEGORY(lcAnalogInput, "ztx.analoginput")

// Every sensor's analog-input keys in one load and one save of the profile;
// a failed save keeps the old file and is shown once per run.
void writeAllAnalogInputKeys(const AppState& app, bool automatic)
{
    AppProfile& profile = AppProfile::instance();
    PrivateProfileFile file = profile.load();
    for (int n = 1; n <= 32; ++n)
        writeAnalogInputKeys(file, n, app.sensorSettings[size_t(n)], automatic);
    QString error;
    if (profile.save(file, &error))
        return;
    qCWarning(lcAnalogInput).noquote() << error;
    static bool shown = false;
    if (!shown) {
        shown = true;
        MessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    }
}

QString shownPressure(float pascals, int unit)
{
    return pressureEditText(pascalsToUnit(pascals, unit));
}

} // namespace

AnalogAutoFields autoFieldsOf(const AnalogInputAutoSetting& a, int unit)
{
    AnalogAutoFields f;
    f.igStart = shownPressure(a.RemotePress, unit);
    f.igEnd = shownPressure(a.RemotePressEnd, unit);
    for (size_t i = 0; i < 4; ++i) {
        f.vkdrStart[i] = shownPressure(a.RemotePressVKDR[i], unit);
        f.vkdrEnd[i] = shownPressure(a.RemotePressVKDREnd[i], unit);
    }
    f.pgStart = listIndexOf(a.RemotePressPG);
    f.pgEnd = listIndexOf(a.RemotePressPGEnd);
    f.jt1Start = listIndexOf(a.RemotePressJT1);
    f.jt1End = listIndexOf(a.RemotePressJT1End);
    f.interlock = a.InterLockCond;
    f.delay = a.MesDelayTime;
    return f;
}

void storeAutoFields(const AnalogAutoFields& f, const AnalogAutoFields& shown, int unit, AnalogInputAutoSetting& a)
{
    a.RemotePress = pascalsOfEdit(f.igStart, shown.igStart, a.RemotePress, unit);
    a.RemotePressEnd = pascalsOfEdit(f.igEnd, shown.igEnd, a.RemotePressEnd, unit);
    for (size_t i = 0; i < 4; ++i) {
        a.RemotePressVKDR[i] = pascalsOfEdit(f.vkdrStart[i], shown.vkdrStart[i], a.RemotePressVKDR[i], unit);
        a.RemotePressVKDREnd[i] = pascalsOfEdit(f.vkdrEnd[i], shown.vkdrEnd[i], a.RemotePressVKDREnd[i], unit);
    }
    a.RemotePressPG = listPressureStored(f.pgStart);
    a.RemotePressPGEnd = listPressureStored(f.pgEnd);
    a.RemotePressJT1 = listPressureStored(f.jt1Start);
    a.RemotePressJT1End = listPressureStored(f.jt1End);
    a.InterLockCond = f.interlock;
    a.MesDelayTime = f.delay;
}

void EditAnalogInputAuto(AppState& app, const DialogRunner& dialogs)
{
    CDlgAnalogSetRem dlg(dialogs.parent);
    dlg.m_Unit = app.PressureUnit;
    std::array<AnalogAutoFields, 32> shown;
    for (int n = 1; n <= 32; ++n) {
        const SensorSettings& s = app.sensorSettings[size_t(n)];
        dlg.m_Setting[size_t(n - 1)] = s.analogInput;
        shown[size_t(n - 1)] = autoFieldsOf(s.analogInputAuto, dlg.m_Unit);
    }
    dlg.m_Auto = shown;
    dlg.OnInitDialog();
    if (dialogs.run(dlg) != QDialog::Accepted)
        return;
    for (int n = 1; n <= 32; ++n) {
        SensorSettings& s = app.sensorSettings[size_t(n)];
        s.analogInput = dlg.m_Setting[size_t(n - 1)];
        storeAutoFields(dlg.m_Auto[size_t(n - 1)], shown[size_t(n - 1)], dlg.m_Unit, s.analogInputAuto);
    }
    writeAllAnalogInputKeys(app, true);
}

void OnAnalogInputSetting(AppState& app, const DialogRunner& dialogs)
{
    if (app.PlcFlag == 0 && app.AutoStartFlag == 0 && app.AutoMesFlag != 0) {
        EditAnalogInputAuto(app, dialogs);
        return;
    }
    CDlgAnalogSet dlg(dialogs.parent);
    for (int n = 1; n <= 32; ++n)
        dlg.m_Setting[size_t(n - 1)] = app.sensorSettings[size_t(n)].analogInput;
    dlg.OnInitDialog();
    if (dialogs.run(dlg) != QDialog::Accepted)
        return;
    for (int n = 1; n <= 32; ++n)
        app.sensorSettings[size_t(n)].analogInput = dlg.m_Setting[size_t(n - 1)];
    writeAllAnalogInputKeys(app, false);
}

} // namespace ztx
