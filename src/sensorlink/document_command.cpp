#include "sensorlink/document_command.h"

#include "sensorlink/sensor_link.h"

#include <thread>

namespace ztx {

namespace {
void pause(const SensorCommandContext& context, int ms)
{
    if (context.sleep)
        context.sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

QString commandErrorText(int sensor, const QString& label)
{
    return QStringLiteral("Sensor%1\nThe communication error occurred by %2").arg(sensor).arg(label);
}

int sendSensorCommand(SensorLink& link, const SensorCommandContext& context, QByteArrayView text, const QString& label)
{
    const int n = context.sensor;
    // The mass-table initialisation of the inspection retries by itself and
    // must not alarm the operator for each of its tries.
    const bool quietInit = text == QByteArrayView("IN1a");
    const QByteArrayView sent = quietInit ? QByteArrayView("IN1") : text;
    const bool reportStatus = !context.hostReportsSensor;

    if (link.SendSensorCommandAck(n, sent)) {
        pause(context, 10);
        if (reportStatus && context.setSensorStatus)
            context.setSensorStatus(n, 0, 0, 0);
        return 1;
    }
    if (reportStatus && !quietInit) {
        if (context.setSensorStatus)
            context.setSensorStatus(n, 0, 1, 0);
        const QString message = commandErrorText(n, label);
        if (context.showError)
            context.showError(message, QStringLiteral("Communication error"));
        link.commLog().appendCommError(n, message.toLocal8Bit());
    }
    pause(context, 10);
    return 0;
}

} // namespace ztx
