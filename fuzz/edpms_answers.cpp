// Random bytes as one receive from the EDPMS host: the split into messages,
// their classification and the check of a clock setting. The input buffer is
// exactly as long as the data, so a read past its end is caught by the
// address sanitizer.
#include "interfaces/edpms_answers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArrayView received(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const auto messages = ztx::splitEdpmsReceive(received);
    if (messages.size() > size_t(ztx::kEdpmsMessagesPerReceive))
        __builtin_trap();
    for (QByteArrayView message : messages) {
        const ztx::EdpmsAnswer answer = ztx::classifyEdpmsMessage(message);
        if (answer.unit < 0)
            __builtin_trap();
        if (const auto time = ztx::parseEdpmsTimeSet(message)) {
            if (time->month < 1 || time->month > 12 || time->day < 1 || time->day > 31 || time->hour > 23
                || time->minute > 59 || time->second > 59)
                __builtin_trap();
            ztx::edpmsTimeSetReply(true, *time);
        }
    }
    // The whole input as one message too, however long.
    ztx::classifyEdpmsMessage(received);
    ztx::parseEdpmsTimeSet(received);
    return 0;
}
