// Random bytes as the replies the inspection procedures parse: every DP
// reply of the parameter readout (its maxima and its result lines) and the
// four resolution table replies DP41..DP44 read at random OU values. Each
// reply is also parsed from a buffer exactly as long as it, so a read past
// its end is caught by the address sanitizer.
#include "fuzz_check.h"

#include "inspection/parameter_readout.h"
#include "inspection/resolution_points.h"
#include "protocol/table_replies.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The input as a stream: a length (two bytes), then that many reply bytes.
class Replies
{
public:
    Replies(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    int byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::vector<char> next()
    {
        const size_t wanted = size_t(byte()) << 8 | size_t(byte());
        const size_t n = std::min(wanted, size_ - at_);
        std::vector<char> out(data_ + at_, data_ + at_ + n);
        at_ += n;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    Replies in(bytes, size);
    const int choice = in.byte();
    const int type = choice & 1 ? ztx::kLongParameterListType : 3;
    const int highestMasses[] = {50, 100, 200, 300, 0};
    const int highestMass = highestMasses[(choice >> 1) % 5];

    std::array<int, ztx::kReadoutMaxima> maxima{};
    QByteArray text;
    std::vector<int> exact;
    int k = 0;
    const bool done = ztx::readParameterList(
        type, highestMass,
        [&](const QByteArray& command, QByteArray& reply) {
            const std::vector<char> r = in.next();
            reply = QByteArray(r.data(), qsizetype(r.size()));
            // The same parse on a buffer of the reply's exact length.
            std::vector<char> own(r);
            exact.push_back(ztx::parameterReplyMaximum(own.empty() ? nullptr : own.data(), qsizetype(own.size()),
                                                       ztx::parameterFirstField(command), k++, highestMass));
            return true;
        },
        maxima, text);
    fuzz::check(done, "the readout ran to its end");
    const std::vector<QByteArray> commands = ztx::parameterCommands(type);
    fuzz::check(exact.size() == commands.size(), "one exchange per command");
    const std::vector<QByteArray> lines = ztx::parameterResultLines(type, maxima);
    fuzz::check(lines.size() == commands.size(), "one line per command");
    for (size_t i = 0; i < lines.size(); ++i) {
        fuzz::check(maxima[i] >= 0, "a maximum starts at 0");
        fuzz::check(maxima[i] == exact[i], "the readout reads the reply only");
        fuzz::check(lines[i].startsWith(commands[i] + " = "), "the line names its command");
        fuzz::check(lines[i].endsWith(maxima[i] < ztx::kParameterNgFrom ? " : OK" : " : NG"), "OK below 201");
        fuzz::check(text.contains(commands[i] + "\n\n"), "the heading names its command");
    }

    // The resolution table: four replies of 100 entries, read at OU values
    // the operator might type; an OU outside 1..400 never indexes it.
    std::array<int, 4 * ztx::kResolutionPerReply> table{};
    bool complete = true;
    for (int r = 0; r < 4; ++r) {
        const std::vector<char> reply = in.next();
        std::array<int, ztx::kResolutionPerReply> part{};
        if (!ztx::parseResolutionReply(reply.empty() ? nullptr : reply.data(), qsizetype(reply.size()), &part)) {
            complete = false;
            continue;
        }
        for (size_t i = 0; i < part.size(); ++i)
            table.at(size_t(r) * part.size() + i) = part[i];
    }
    if (!complete)
        return 0;
    // What the window's Read does with them: each point's value becomes the
    // table's at its OU; a point whose OU lies outside keeps its value.
    static_assert(std::tuple_size_v<decltype(table)> == ztx::kResolutionTableEntries);
    ztx::ResolutionPoints points;
    for (int point = 0; point < ztx::kResolutionPointCount; ++point) {
        points.ou[size_t(point)] = int(int16_t(uint16_t(in.byte() << 8 | in.byte())));
        points.od[size_t(point)] = -1 - point;
    }
    const ztx::ResolutionPoints before = points;
    ztx::applyResolutionTable(points, table);
    for (int point = 0; point < ztx::kResolutionPointCount; ++point) {
        const int ou = before.ou[size_t(point)];
        fuzz::check(points.ou[size_t(point)] == ou, "the positions stay");
        const bool inside = ou >= 1 && ou <= ztx::kResolutionTableEntries;
        fuzz::check(points.od[size_t(point)] == (inside ? table[size_t(ou - 1)] : before.od[size_t(point)]),
                    "each value is the table's at its position, or stays");
    }
    return 0;
}
