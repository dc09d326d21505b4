// The acknowledged command of the sensor document (CPendrixZTXDoc::SendCommand):
// one command text sent with the usual tries; a missing or refused
// acknowledgement is reported to the PLC status, to the operator and to the
// communication log by the command itself.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace ztx {

class SensorLink;

// What the document lends the command for its report.
struct SensorCommandContext
{
    int sensor = 0;
    // [REMOTECOM] "HostCOMFlag" is on and the document measures in Trend:
    // the host link reports the sensor, so neither status nor box change.
    bool hostReportsSensor = false;
    // CPLCinterface::SetSensorStatus (sensor, a, b, c).
    std::function<void(int sensor, int a, int b, int c)> setSensorStatus;
    // The task-modal error box over the active sensor window.
    std::function<void(const QString& text, const QString& caption)> showError;
    // The 10 ms pause after the exchange; tests may shorten it.
    std::function<void(int ms)> sleep;
};

// 1 when the reply came with a right checksum and byte 3 is ACK, else 0.
// "IN1a" is sent as "IN1" and fails quietly.
int sendSensorCommand(SensorLink& link, const SensorCommandContext& context, QByteArrayView text, const QString& label);

// The operator's text of a failed command: "Sensor%d\nThe communication error occurred by %s".
QString commandErrorText(int sensor, const QString& label);

} // namespace ztx
