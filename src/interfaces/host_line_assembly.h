// The received text of the host link, cut into request lines. Bytes are
// appended as they arrive; the first CR LF ends a line and what follows
// stays for the next one. Every byte but that pair is part of the line (NUL
// included), so it counts in the checksum.
//
// The text held is limited to 4096 bytes: a host that never sends CR LF
// cannot grow it. Bytes past the limit are dropped up to the next CR LF, and
// the line they belonged to is handed out marked as cut, to be refused.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <optional>

namespace ztx {

struct HostRequestLine
{
    QByteArray text;   // without its CR LF; empty when cut
    bool cut = false;  // bytes of it were dropped: it is refused
};

class HostLineAssembler
{
public:
    static constexpr qsizetype kHeldBytes = 4096;
    // What a cut line waiting for its answer counts in the held text.
    static constexpr qsizetype kCutLineBytes = 2;

    // Appends received bytes. True when this call began dropping the bytes of
    // a line that does not fit (once per such line).
    bool append(QByteArrayView bytes);
    // The oldest complete line, if any.
    std::optional<HostRequestLine> takeLine();
    // The newest complete line, if any; the older complete lines are dropped
    // and their number stored in `dropped`. A host that sent several requests
    // before it read a reply wants the newest state, and answering each in
    // turn would leave every later reply one request behind.
    std::optional<HostRequestLine> takeNewestLine(qsizetype* dropped);

    // Bytes held: complete lines waiting and the line being received.
    qsizetype heldBytes() const { return linesBytes_ + partial_.size(); }
    bool hasLine() const { return !lines_.empty(); }

private:
    std::deque<HostRequestLine> lines_;
    qsizetype linesBytes_ = 0;
    QByteArray partial_;
    bool dropping_ = false;
    bool droppedCr_ = false;
};

} // namespace ztx
