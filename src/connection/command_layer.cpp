#include "connection/command_layer.h"

#include "connection/dac_table_read.h"
#include "measure/pendrix_doc.h"
#include "protocol/command_sequences.h"
#include "sensorlink/document_command.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"

#include <thread>

namespace ztx {

namespace {
const QString kCommErrorCaption = QStringLiteral("Communication error");
}

LinkSensorCommands::LinkSensorCommands(SensorLink& link, CPendrixZTXDoc& doc) : link_(link), doc_(doc) {}

int LinkSensorCommands::sensor() const
{
    return doc_.SensorNo();
}

void LinkSensorCommands::showBox(const QString& text, const QString& caption)
{
    if (SensorWindow* window = doc_.neighbours().window)
        window->MessageBox(text, caption, BoxOk | BoxIconError | BoxTaskModal);
    else if (fallbackBox_)
        fallbackBox_(text, caption);
}

int LinkSensorCommands::SendCommand(const QByteArray& text, const QString& label)
{
    if (stopAfterFailure_ && failures_ > 0)
        return 0;
    SensorCommandContext context;
    context.sensor = sensor();
    // The host link reports a sensor that measures in Trend itself.
    context.hostReportsSensor = doc_.app().HostCOMFlag != 0 && doc_.Measuring != 0 && doc_.measureMode == MeasureTrend;
    context.setSensorStatus = [this](int, int, int on, int) { followCommunication(on != 0); };
    context.showError = [this](const QString& message, const QString& caption) { showBox(message, caption); };
    context.sleep = pause_;
    const int ok = sendSensorCommand(link_, context, text, label);
    doc_.LinkFault = ok ? 0 : 1;
    if (!ok)
        ++failures_;
    return ok;
}

int LinkSensorCommands::SendCommandLen(const QByteArray& text, int length, QByteArray& reply)
{
    if (stopAfterFailure_ && failures_ > 0)
        return 0;
    const int got = link_.SendSensorCommandLen(sensor(), text, length, reply);
    doc_.LinkFault = got ? 0 : 1;
    return got;
}

int LinkSensorCommands::SendCommandAck(const QByteArray& text)
{
    if (stopAfterFailure_ && failures_ > 0)
        return 0;
    const int ok = link_.SendSensorCommandAck(sensor(), text);
    doc_.LinkFault = ok ? 0 : 1;
    return ok;
}

int LinkSensorCommands::SendCommandTries(const QByteArray& text, QByteArray& reply)
{
    if (stopAfterFailure_ && failures_ > 0)
        return 0;
    const int ok = link_.SendSensorCommandTries(sensor(), text, reply);
    doc_.LinkFault = ok ? 0 : 1;
    return ok;
}

int LinkSensorCommands::SendCommandMulti(const QByteArray& text, QByteArray& reply, int capacity)
{
    if (stopAfterFailure_ && failures_ > 0)
        return 0;
    const int ok = link_.SendSensorCommandMulti(sensor(), text, reply, capacity);
    doc_.LinkFault = ok ? 0 : 1;
    return ok;
}

bool LinkSensorCommands::RequestReadData()
{
    return link_.workers().readData(sensor());
}

bool LinkSensorCommands::RequestDegasStatus(const QByteArray& command)
{
    return link_.workers().readDegas(sensor(), command);
}

bool LinkSensorCommands::RequestGauge()
{
    return link_.workers().readGauge(sensor());
}

bool LinkSensorCommands::RequestStatus()
{
    return link_.workers().readStatus(sensor());
}

void LinkSensorCommands::SetRequestPending(bool pending)
{
    if (SensorLinkState* state = link_.state(sensor()))
        state->requestPending.store(pending ? 1 : 0);
}

void LinkSensorCommands::pause(int ms)
{
    if (pause_)
        pause_(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void LinkSensorCommands::followCommunication(bool failed)
{
    // The document keeps which device alarms are raised: a failure raises
    // code 0 once, the next answer ends it once.
    doc_.FollowDeviceAlarms(failed ? kCommunicationDeviceAlarms : 0, kCommunicationDeviceAlarms);
}

void LinkSensorCommands::reportFailure(const QString& text)
{
    followCommunication(true);
    showBox(text, kCommErrorCaption);
    link_.commLog().appendCommError(sensor(), text.toLocal8Bit());
}

void LinkSensorCommands::LogFailure(const QString& text)
{
    link_.commLog().appendCommError(sensor(), text.toLocal8Bit());
}

void LinkSensorCommands::reportSuccess()
{
    followCommunication(false);
}

QString LinkSensorCommands::LatestCommandLogPath()
{
    SensorCommLog& log = link_.commLog();
    log.SelectLatestCmdLogFile(sensor());
    return log.path(sensor(), SensorCommLog::Kind::Command);
}

int ReadCalibrationValues(CPendrixZTXDoc& doc, LinkSensorCommands& commands)
{
    SensorWindow* window = doc.neighbours().window;
    if (window)
        window->ShowChildMessage(QStringLiteral("Reading the calibration value."));
    DacTable dac{};
    for (int m = 0; m < int(dac.size()); ++m)
        dac[size_t(m)] = doc.calibration[size_t(m)].dac;

    DacTableReadHooks hooks;
    hooks.read = [&commands](QByteArrayView command, int length) {
        QByteArray reply;
        return commands.SendCommandLen(command.toByteArray(), length, reply) ? reply : QByteArray();
    };
    hooks.readDone = [&commands, &doc](QByteArrayView, bool ok) {
        if (ok)
            commands.reportSuccess();
        else
            commands.reportFailure(dacReadErrorText(doc.SensorNo()));
    };
    hooks.pause = [&commands](int ms) { commands.pause(ms); };
    readDacTable(doc.SensorTypeCopy.replyFamily, doc.SensorTypeCopy.maximumMass, dac, hooks);
    for (int m = 0; m < int(dac.size()); ++m)
        doc.calibration[size_t(m)].dac = dac[size_t(m)];
    if (window)
        window->CloseChildMessage();
    return 1;
}

} // namespace ztx
