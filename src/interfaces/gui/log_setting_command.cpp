#include "interfaces/gui/log_setting_command.h"

#include "interfaces/edpms_client.h"
#include "interfaces/gui/dlg_log_condition.h"
#include "interfaces/log_settings.h"
#include "interfaces/remote_com.h"
#include "platform/gui/message_service.h"
#include "platform/program_folder.h"
#include "sensorlink/comm_log.h"
#include "settings/app_state.h"
#include "settings/gui/disk_check_error.h"

#include <QDir>
#include <QStorageInfo>

#include <memory>

namespace ztx {

namespace {

LogGroupFields groupOf(int flag, qint64 bytes)
{
    LogGroupFields f;
    f.save = flag != 0 ? 1 : 0;
    f.size = QString::fromLatin1(FormatBytesAsMB(bytes));
    f.opening = logSizeNumber(f.size);
    return f;
}

} // namespace

void OnCommLogSetting(const LogSettingTargets& t)
{
    AppState& app = t.app;
    // The host link runs only without EDPMS; its settings are the second log.
    const bool edpms = app.EdpmsFlag != 0 && t.edpms;
    const bool host = !edpms && app.HostCOMFlag != 0;
    std::unique_ptr<CDlgLogConditionBase> dlg;
    if (edpms)
        dlg = std::make_unique<CDlgLogCondition3>(t.parent);
    else if (host)
        dlg = std::make_unique<CDlgLogCondition2>(t.parent);
    else
        dlg = std::make_unique<CDlgLogCondition>(t.parent);
    dlg->m_Sensor = groupOf(app.QLogFlag, app.QLogDirSize);
    if (edpms)
        dlg->m_Second = groupOf(t.edpms->ELogFlag(), qint64(t.edpms->ELogDirSize()));
    else if (host)
        dlg->m_Second = groupOf(app.HLogFlag, app.HLogDirSize);

    const QString folder = programFolder();
    const DiskSpace space = t.diskSpace ? t.diskSpace(folder) : QueryDiskSpace(folder);
    const LogSpaceRange range = logSpaceRange(space);
    if (range.state == LogSpaceRange::QueryFailed) {
        QString root = QStorageInfo(folder).rootPath();
        ShowDiskCheckError(1, root.isEmpty() ? QDir::rootPath() : root);
        dlg->m_DiskCheckFailed = 1;
    } else if (range.state == LogSpaceRange::TooLittle) {
        MessageBox(QString::fromLatin1(kLogSpaceTooLittle), MB_OK, QString::fromLatin1(kLogSpaceTooLittleCaption));
        app.QLogFlag = 0;
        if (t.sensorLog)
            t.sensorLog->setEnabled(false);
        if (edpms) {
            t.edpms->SetELogFlag(0);
        } else if (host) {
            app.HLogFlag = 0;
            if (t.host)
                t.host->SetLogFlag(0);
        }
        return;
    }
    dlg->m_Sensor.range = dlg->m_Second.range = range.rangeText;
    dlg->m_Upper = range.upper;
    dlg->m_Lower = range.lower;
    dlg->OnInitDialog();
    const int answer = t.runModal ? t.runModal(*dlg) : dlg->exec();
    if (answer != QDialog::Accepted)
        return;

    const auto bytesOf = [](const LogGroupFields& f) { return ParseMegabytes(f.size.toLatin1()); };
    app.QLogFlag = dlg->m_Sensor.save == 1 ? 1 : 0;
    app.QLogDirSize = bytesOf(dlg->m_Sensor);
    if (t.sensorLog) {
        t.sensorLog->setEnabled(app.QLogFlag != 0);
        t.sensorLog->setFolderLimit(app.QLogDirSize);
    }
    if (edpms) {
        t.edpms->SetELogFlag(dlg->m_Second.save == 1 ? 1 : 0);
        t.edpms->SetELogDirSize(quint64(std::max<qint64>(0, bytesOf(dlg->m_Second))));
    } else if (host) {
        app.HLogFlag = dlg->m_Second.save == 1 ? 1 : 0;
        app.HLogDirSize = bytesOf(dlg->m_Second);
        if (t.host) {
            t.host->SetLogFlag(app.HLogFlag);
            t.host->SetLogDirSize(quint64(std::max<qint64>(0, app.HLogDirSize)));
        }
    }
}

} // namespace ztx
