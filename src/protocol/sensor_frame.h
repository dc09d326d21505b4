// Framing of the texts exchanged with a sensor over its UDP channel.
//
// Both directions use one frame:  "#" nn BODY CS4 CR LF
//   nn   the sensor number, two decimal digits;
//   CS4  the sum of every byte from "#" to the last byte of BODY, modulo
//        65536, as four upper-case hexadecimal digits.
// A reply whose body is the single byte ACK (0x06) acknowledges a command,
// NAK (0x15) refuses it; both are 10-byte frames.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

namespace ztx {

inline constexpr char kFrameStart = '#';
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;
inline constexpr qsizetype kFrameHeadLength = 3; // "#nn"
inline constexpr qsizetype kChecksumLength = 4;
inline constexpr qsizetype kFrameTailLength = 6;  // CS4 CR LF
inline constexpr qsizetype kEmptyFrameLength = 9; // "#nn" CS4 CR LF
inline constexpr qsizetype kAckFrameLength = 10;

// Sum of the bytes of [data, data + length) modulo 65536.
quint16 frameChecksum(const char* data, qsizetype length);

// Writes the four upper-case hexadecimal digits of `sum` to out[0..3].
void writeChecksumText(quint16 sum, char* out);

// Reads four upper-case hexadecimal digits; lower case, blanks or anything
// else make it fail, because the comparison with the computed sum is exact.
bool readChecksumText(const char* data, qsizetype length, qsizetype at, quint16* sum);

enum class FrameStatus
{
    Ok,
    TooShort,        // shorter than "#nn" CS4 CR LF
    NoStartMark,     // the first byte is not "#"
    BadSensorNumber, // bytes 1 and 2 are not two digits
    WrongSensor,     // a number other than the expected one
    NoLineEnd,       // the frame does not end with CR LF
    BadChecksum,     // the checksum text is malformed or does not match
    WrongLength,     // a good frame of another length than the expected one
};

const char* frameStatusName(FrameStatus status);

// The frame around `body` for sensor number `sensorNo` (0 to 99); an empty
// array when the number cannot be written in two digits.
QByteArray buildFrame(int sensorNo, QByteArrayView body);

// Checks the frame in [data, data + length). `expectedSensorNo` > 0 requires
// that number, `expectedLength` > 0 that exact length.
FrameStatus checkFrame(const char* data, qsizetype length, int expectedSensorNo = 0, qsizetype expectedLength = 0);

// How many datagrams carry the reply to `command`: a five-character command
// "DP2xx" has its reply cut into 6 pieces, "DP3xx" into 3, any other comes
// whole.
int replyDatagramCount(QByteArrayView command);

// Cuts a reply frame into `pieces` consecutive datagrams (joined again by the
// receiver in order). Fewer pieces come back when the frame is shorter.
QList<QByteArray> splitIntoDatagrams(const QByteArray& frame, int pieces);

} // namespace ztx

// A checked frame: the sensor number and the body between head and checksum.
class SensorFrameText
{
public:
    int sensorNo() const { return sensorNo_; }
    const QByteArray& body() const { return body_; }

protected:
    static ztx::FrameStatus parseInto(const char* data, qsizetype length, int expectedSensorNo, SensorFrameText* out);

    int sensorNo_ = 0;
    QByteArray body_;
};

// A command from the workstation to a sensor: "#" nn command-text CS4 CR LF.
class SensorCommandFrame : public SensorFrameText
{
public:
    static QByteArray build(int sensorNo, QByteArrayView text) { return ztx::buildFrame(sensorNo, text); }

    // Checks and takes apart one received command datagram.
    static ztx::FrameStatus parse(const char* data, qsizetype length, SensorCommandFrame* out);

    const QByteArray& text() const { return body_; }
};

// A reply from a sensor: "#" nn reply-body CS4 CR LF.
class SensorReplyFrame : public SensorFrameText
{
public:
    static QByteArray build(int sensorNo, QByteArrayView body) { return ztx::buildFrame(sensorNo, body); }
    static QByteArray ack(int sensorNo);
    static QByteArray nak(int sensorNo);

    // Frame check of a whole reply; see ztx::checkFrame.
    static ztx::FrameStatus check(const char* data, qsizetype length, int expectedSensorNo = 0,
                                  qsizetype expectedLength = 0)
    {
        return ztx::checkFrame(data, length, expectedSensorNo, expectedLength);
    }

    // A good frame whose byte 3 is ACK, respectively NAK.
    static bool isAck(const char* data, qsizetype length, int expectedSensorNo = 0);
    static bool isNak(const char* data, qsizetype length, int expectedSensorNo = 0);

    static ztx::FrameStatus parse(const char* data, qsizetype length, SensorReplyFrame* out, int expectedSensorNo = 0);
};
