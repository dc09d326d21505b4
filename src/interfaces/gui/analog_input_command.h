// `OnAnalogInputSetting`, the main-menu command 32816 "&Analog Input...":
// the extended dialog through `EditAnalogInputAuto` while the automatic
// measurement is the workstation's own (PlcFlag 0, AutoStartFlag 0,
// AutoMesFlag set), else `CDlgAnalogSet`; after OK the settings of the 32
// sensors and their keys in the application profile.
#pragma once

#include "interfaces/gui/address_commands.h"

namespace ztx {

struct AppState;
struct AnalogAutoFields;
struct AnalogInputAutoSetting;

void OnAnalogInputSetting(AppState& app, const DialogRunner& dialogs);
void EditAnalogInputAuto(AppState& app, const DialogRunner& dialogs);

// The extended dialog's fields of one sensor in the program unit, and back
// into the stored settings (a text left as it was shown keeps its Pa value).
AnalogAutoFields autoFieldsOf(const AnalogInputAutoSetting& stored, int pressureUnit);
void storeAutoFields(const AnalogAutoFields& fields, const AnalogAutoFields& shown, int pressureUnit,
                     AnalogInputAutoSetting& stored);

} // namespace ztx
