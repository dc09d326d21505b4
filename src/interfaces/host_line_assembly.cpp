#include "interfaces/host_line_assembly.h"

namespace ztx {

bool HostLineAssembler::append(QByteArrayView bytes)
{
    bool beganDropping = false;
    for (const char c : bytes) {
        if (dropping_) {
            if (c == '\n' && droppedCr_) {
                // A cut line keeps none of its bytes; it is only refused. Cut
                // lines in a row while the text is full are refused once.
                partial_.clear();
                const bool full = heldBytes() + kCutLineBytes > kHeldBytes;
                if (!(full && !lines_.empty() && lines_.back().cut)) {
                    linesBytes_ += kCutLineBytes;
                    lines_.push_back({QByteArray(), true});
                }
                dropping_ = false;
                droppedCr_ = false;
                continue;
            }
            droppedCr_ = c == '\r';
            continue;
        }
        if (c == '\n' && partial_.endsWith('\r')) {
            partial_.chop(1);
            linesBytes_ += partial_.size();
            lines_.push_back({partial_, false});
            partial_.clear();
            continue;
        }
        if (heldBytes() >= kHeldBytes) {
            dropping_ = true;
            droppedCr_ = c == '\r';
            beganDropping = true;
            continue;
        }
        partial_.append(c);
    }
    return beganDropping;
}

std::optional<HostRequestLine> HostLineAssembler::takeLine()
{
    if (lines_.empty())
        return std::nullopt;
    HostRequestLine line = std::move(lines_.front());
    lines_.pop_front();
    linesBytes_ -= line.cut ? kCutLineBytes : line.text.size();
    return line;
}

std::optional<HostRequestLine> HostLineAssembler::takeNewestLine(qsizetype* dropped)
{
    qsizetype skipped = 0;
    while (lines_.size() > 1) {
        takeLine();
        ++skipped;
    }
    if (dropped)
        *dropped = skipped;
    return takeLine();
}

} // namespace ztx
