// The document's command layer on the real sensor link: acknowledged
// commands with their failure report, replies of a given length and the
// worker requests of the measurement cycle.
#pragma once

#include "measure/document_neighbours.h"

class CPendrixZTXDoc;

namespace ztx {

class SensorLink;

class LinkCommands : public SensorCommands
{
public:
    // The document, its window and the PLC link outlive this object; the
    // window and the PLC link may be missing.
    LinkCommands(SensorLink& link, CPendrixZTXDoc& doc, SensorWindow* window = nullptr, PlcLink* plc = nullptr);

    int SendCommand(const QByteArray& text, const QString& label) override;
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override;
    bool RequestReadData() override;
    bool RequestDegasStatus(const QByteArray& command) override;
    bool RequestGauge() override;
    void SetRequestPending(bool pending) override;

private:
    SensorLink& link_;
    CPendrixZTXDoc& doc_;
    SensorWindow* window_;
    PlcLink* plc_;
};

} // namespace ztx
