// `OnCommLogSetting`, the main-menu command 32860 "Set of communication &log
// file...": the log dialog of the links that run (`CDlgLogCondition3` with
// EdpmsFlag, `CDlgLogCondition2` with HostCOMFlag, else `CDlgLogCondition`),
// filled from the settings and the free space of the program's file system,
// and after OK the settings and the links' own logs changed at once.
#pragma once

#include "settings/app_helpers.h"

#include <functional>

class QDialog;
class QWidget;

namespace ztx {

struct AppState;
class CEdpmsTcp;
class CRemoteCom;
class SensorCommLog;

struct LogSettingTargets
{
    AppState& app;
    SensorCommLog* sensorLog = nullptr; // the sensor link's, when it is there
    CRemoteCom* host = nullptr;
    CEdpmsTcp* edpms = nullptr;
    // The free-space query of a folder (QueryDiskSpace unless set).
    std::function<DiskSpace(const QString&)> diskSpace;
    std::function<int(QDialog&)> runModal;
    QWidget* parent = nullptr;
};

void OnCommLogSetting(const LogSettingTargets& targets);

} // namespace ztx
