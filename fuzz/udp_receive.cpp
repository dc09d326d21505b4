// Arbitrary datagrams on the UDP receive path of a sensor channel: a peer on
// loopback answers each try with the input's pieces, some of them from a
// port that is not the sensor's. The receiver must take only the sensor's
// own datagrams (the tests hold that), and the reply assembly (number of pieces, their order and
// sizes, the expected length, the buffer capacity) must hand on a reply
// only when it is whole and within its capacity.
// Input: byte 0: pieces the exchange waits for (1..4); byte 1: expected
// length (0 any, else 1..255); byte 2: capacity selector; then pieces, each
// a length byte, a flag byte (bit 0: sent from another port) and the bytes.
#include "fuzz_check.h"
#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"

#include <QLoggingCategory>

#include <arpa/inet.h>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr quint32 kLoopback = 0x7F000001;

int boundSocket(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(kLoopback);
    local.sin_port = htons(static_cast<quint16>(port));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Piece
{
    QByteArray bytes;
    bool fromOtherPort = false;
};

// Sensor 1 on loopback and a stranger beside it, both answering what the
// current input says.
class Rig
{
public:
    Rig()
    {
        // A failed exchange is the common case here; its log line is noise.
        QLoggingCategory::setFilterRules(QStringLiteral("ztx.*=false"));
        // Port bases apart per process, so parallel fuzz jobs do not meet.
        for (int attempt = 0; attempt < 200 && peer_ < 0; ++attempt) {
            localBase_ = 20000 + int((::getpid() * 7 + attempt * 131) % 19000);
            const int probe = boundSocket(localBase_ + 1);
            if (probe < 0)
                continue;
            ::close(probe);
            peer_ = boundSocket(localBase_ + 40 + 1);
        }
        stranger_ = boundSocket(0);
        if (peer_ < 0 || stranger_ < 0)
            std::abort();
        ztx::SensorLinkSettings settings;
        settings.localPortBase = localBase_;
        settings.remotePortBase = localBase_ + 40;
        settings.replyTimeoutMs = 2;
        settings.retryCount = 1;
        settings.exchangeSlots = 1;
        settings.qLogFlag = false;
        link_ = std::make_unique<ztx::SensorLink>(settings);
        if (!link_->openChannel(1, kLoopback))
            std::abort();
        thread_ = std::thread([this] { answer(); });
    }

    void setPieces(std::vector<Piece> pieces)
    {
        std::lock_guard lock(mutex_);
        pieces_ = std::move(pieces);
    }

    ztx::SensorLink& link() { return *link_; }

private:
    void answer()
    {
        char buffer[2048];
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(kLoopback);
        to.sin_port = htons(static_cast<quint16>(localBase_ + 1));
        for (;;) {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1)
                continue;
            if (::recv(peer_, buffer, sizeof buffer, 0) <= 0)
                continue;
            std::lock_guard lock(mutex_);
            for (const Piece& piece : pieces_)
                ::sendto(piece.fromOtherPort ? stranger_ : peer_, piece.bytes.constData(), size_t(piece.bytes.size()),
                         0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }

    int localBase_ = 0;
    int peer_ = -1;
    int stranger_ = -1;
    std::mutex mutex_;
    std::vector<Piece> pieces_;
    std::unique_ptr<ztx::SensorLink> link_;
    std::thread thread_; // runs for the life of the process
};

Rig& rig()
{
    static Rig* r = new Rig;
    return *r;
}


} // namespace

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int expectedPieces = 1 + data[0] % 4;
    const int expectedLength = data[1];
    static const int capacities[] = {65536, 16, 146, 300, 1024};
    const int capacity = capacities[data[2] % 5];
    std::vector<Piece> pieces;
    size_t at = 3;
    while (at + 2 <= size && pieces.size() < 8) {
        const size_t length = std::min<size_t>(data[at], size - at - 2);
        Piece piece;
        piece.fromOtherPort = (data[at + 1] & 1) != 0;
        piece.bytes = QByteArray(reinterpret_cast<const char*>(data + at + 2), qsizetype(length));
        // A reply of the right frame lets the assembly go past the frame check.
        if (data[at + 1] & 2)
            piece.bytes = ztx::buildFrame(1, piece.bytes);
        pieces.push_back(std::move(piece));
        at += 2 + length;
    }
    rig().setPieces(pieces);

    ztx::SensorLink::Exchange request;
    request.sensor = 1;
    request.text = "RD";
    request.pieces = expectedPieces;
    request.expectedLength = expectedLength;
    request.capacity = capacity;
    request.fromWorker = true;
    const ztx::ExchangeResult result = rig().link().exchange(request);
    if (result.ok) {
        check(result.reply.size() < capacity);
        check(expectedLength == 0 || result.reply.size() == expectedLength);
        check(result.reply.startsWith('#'));
    }
    return 0;
}
