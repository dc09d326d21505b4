#include "measure/link_commands.h"

#include "measure/pendrix_doc.h"
#include "sensorlink/document_command.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"

namespace ztx {

LinkCommands::LinkCommands(SensorLink& link, CPendrixZTXDoc& doc, SensorWindow* window, PlcLink* plc)
    : link_(link), doc_(doc), window_(window), plc_(plc)
{
}

int LinkCommands::SendCommand(const QByteArray& text, const QString& label)
{
    SensorCommandContext ctx;
    ctx.sensor = doc_.sensorNo;
    ctx.hostReportsSensor = doc_.app().HostCOMFlag && doc_.measureMode == MeasureTrend && doc_.Measuring;
    if (plc_)
        ctx.setSensorStatus = [this](int sensor, int a, int b, int c) { plc_->SetSensorStatus(sensor, a, b, c); };
    if (window_)
        ctx.showError = [this](const QString& text, const QString& caption) {
            window_->MessageBox(text, caption, BoxOk | BoxIconError | BoxTaskModal);
        };
    const int ok = sendSensorCommand(link_, ctx, text, label);
    doc_.LinkFault = ok ? 0 : 1;
    return ok;
}

int LinkCommands::SendCommandLen(const QByteArray& text, int length, QByteArray& reply)
{
    const int got = link_.SendSensorCommandLen(doc_.sensorNo, text, length, reply);
    doc_.LinkFault = got ? 0 : 1;
    return got;
}

bool LinkCommands::RequestReadData()
{
    return link_.workers().readData(doc_.sensorNo);
}

bool LinkCommands::RequestDegasStatus(const QByteArray& command)
{
    return link_.workers().readDegas(doc_.sensorNo, command);
}

bool LinkCommands::RequestGauge()
{
    return link_.workers().readGauge(doc_.sensorNo);
}

void LinkCommands::SetRequestPending(bool pending)
{
    if (SensorLinkState* st = link_.state(doc_.sensorNo))
        st->requestPending = pending ? 1 : 0;
}

} // namespace ztx
