// Random bytes into the reply-frame check and every reply layout parser.
// The input buffer is exactly as long as the data, so a read past its end is
// caught by the address sanitizer.
#include "protocol/measure_reply.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"
#include "protocol/status_replies.h"
#include "protocol/table_replies.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const char* data = reinterpret_cast<const char*>(bytes);
    const qsizetype length = static_cast<qsizetype>(size);

    SensorReplyFrame reply;
    SensorReplyFrame::parse(data, length, &reply);
    SensorCommandFrame command;
    SensorCommandFrame::parse(data, length, &command);
    SensorReplyFrame::isAck(data, length);
    SensorReplyFrame::isNak(data, length, 1);
    for (qsizetype expected : {ztx::kTrendReplyLength, ztx::kAnalogReplyLength, length})
        ztx::checkMeasureReply(data, length, 1, expected);

    ztx::TrendReply trend;
    ztx::parseTrendReply(data, length, &trend);
    ztx::ScanReply scan;
    ztx::parseScanReply(data, length, &scan);
    ztx::AnalogReply analog;
    ztx::parseAnalogReply(data, length, &analog);
    ztx::MeasureTail tail;
    ztx::decodeMeasureTail(data, length, length - ztx::kTailFromEnd, &tail);

    std::array<qint32, ztx::kDacHexValues> hex{};
    ztx::parseDacHexReply(data, length, &hex);
    std::array<qint32, 100> rows{};
    int rowCount = 0;
    ztx::parseDacRowsReply(data, length, &rows, &rowCount);
    std::array<int, ztx::kResolutionPerReply> resolution{};
    ztx::parseResolutionReply(data, length, &resolution);
    const int p = size > 0 ? bytes[0] : 84;
    for (int highestMass : {50, 100, 200, 300})
        for (int k = 0; k < 4; ++k)
            ztx::parameterReplyMaximum(data, length, p, k, highestMass);

    ztx::parseHourMeterReply(data, length);
    ztx::parseOffsetStatusReply(data, length);
    std::array<QByteArray, 4> readings;
    ztx::parseStatusBlockReply(data, length, &readings);
    ztx::parseDegasReply(data, length);
    ztx::parseGaugeReply(data, length);
    ztx::parseSensorStatusReply(data, length);
    ztx::parseVersionReply(data, length);
    ztx::parseSerialReply(data, length);
    ztx::parseAddressReply(data, length);
    ztx::tuningDue(data, length);
    ztx::fcFactorFromReadout(data, length);

    // The sensor side's readings of command texts.
    const QByteArrayView text(data, length);
    ztx::decodeSensitivityCommand(text);
    ztx::decodeCoefficientCommand(text);
    ztx::parameterFirstField(text);
    ztx::replyDatagramCount(text);
    for (qsizetype at : {qsizetype(0), qsizetype(2), qsizetype(3), length - 5})
        ztx::decodeIonCurrent(data, length, at);
    return 0;
}
