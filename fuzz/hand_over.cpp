// Arbitrary bytes as what a later start sends the running workstation, in
// pieces as a socket delivers them: the reader takes a message only when it
// is whole and within its size, never reads past what arrived, and the path
// it names is the text without its blanks and quotes.
#include "fuzz_check.h"
#include "platform/hand_over.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>


using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte cuts the rest into pieces of this many bytes.
    const size_t piece = 1 + data[0] % 64;
    QByteArray received;
    ztx::HandOverRead state = ztx::HandOverRead::Incomplete;
    QString text;
    for (size_t at = 1; at < size && state == ztx::HandOverRead::Incomplete; at += piece) {
        received.append(reinterpret_cast<const char*>(data + at), qsizetype(std::min(piece, size - at)));
        state = ztx::readHandOver(received, &text);
    }
    if (state == ztx::HandOverRead::Complete) {
        check(received.size() >= 4 && received.size() - 4 <= ztx::kHandOverMaxPayload);
        // What was read goes back out as the same message.
        const QByteArray again = ztx::handOverMessage(text);
        QString back;
        check(ztx::readHandOver(again, &back) == ztx::HandOverRead::Complete && back == text);
        const QString path = ztx::handedOverPath(text);
        check(path.size() <= text.size());
        check(text.contains(path));
    }
    // Any text a later start can send arrives as it was sent.
    const QString sent = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray message = ztx::handOverMessage(sent);
    if (!message.isEmpty()) {
        QString got;
        check(ztx::readHandOver(message, &got) == ztx::HandOverRead::Complete && got == sent);
    }
    return 0;
}
