// The document's command layer on the sensor link: the acknowledged command
// (CPendrixZTXDoc::SendCommand) with its report, the fixed-length exchange,
// the worker requests of one sensor, and the two operations of the layer
// that download or read tables: the total-pressure settings and the DAC
// table read of the connection.
#pragma once

#include "measure/document_commands.h"
#include "measure/document_neighbours.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CPendrixZTXDoc;

namespace ztx {

class SensorLink;

class LinkSensorCommands : public SensorCommands
{
public:
    // The box of a failure: the sensor window's own while it has one, else
    // this function (the connection shows its boxes over the main frame).
    using BoxFn = std::function<void(const QString& text, const QString& caption)>;

    LinkSensorCommands(SensorLink& link, CPendrixZTXDoc& doc);

    int SendCommand(const QByteArray& text, const QString& label) override;
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override;
    int SendCommandAck(const QByteArray& text) override;
    int SendCommandTries(const QByteArray& text, QByteArray& reply) override;
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int capacity = 65536) override;
    void ReportFailure(const QString& text) override { reportFailure(text); }
    void ReportSuccess() override { reportSuccess(); }
    void LogFailure(const QString& text) override;
    void Pause(int ms) override { pause(ms); }
    QString LatestCommandLogPath() override;
    bool RequestReadData() override;
    bool RequestDegasStatus(const QByteArray& command) override;
    bool RequestGauge() override;
    bool RequestStatus() override;
    void SetRequestPending(bool pending) override;

    void setFallbackBox(BoxFn box) { fallbackBox_ = std::move(box); }
    // The pause after each command (10 ms); tests and benchmarks may shorten it.
    void setPause(std::function<void(int ms)> pause) { pause_ = std::move(pause); }
    // While on, a failed command makes every later one fail at once, without
    // sending and without a box: a sequence such as the connection stops at
    // its first failed step, whose box has said which step it was.
    void setStopAfterFailure(bool on) { stopAfterFailure_ = on; }
    int failures() const { return failures_; }
    void clearFailures() { failures_ = 0; }

    // A failure of the layer's own (a table read): the PLC status, the box
    // and the "<CommError> " entry, as a failed command reports it. It does
    // not count as a failed command: a table read has stand-in values.
    void reportFailure(const QString& text);
    // The sensor answered again: the PLC status is cleared.
    void reportSuccess();

    // The pause after a command or a table read.
    void pause(int ms);

    int sensor() const;
    SensorLink& link() { return link_; }

private:
    void showBox(const QString& text, const QString& caption);
    // Raises or ends the sensor's communication device alarm (code 0).
    void followCommunication(bool failed);

    SensorLink& link_;
    CPendrixZTXDoc& doc_;
    BoxFn fallbackBox_;
    std::function<void(int ms)> pause_;
    bool stopAfterFailure_ = false;
    int failures_ = 0;
};

// `CPendrixZTXDoc::ReadCalibrationValues`: the DAC table read of the head's
// reply family into the document's calibration table, the stand-in values
// for a failed read, each failure reported. Always 1.
int ReadCalibrationValues(CPendrixZTXDoc& doc, LinkSensorCommands& commands);

} // namespace ztx
