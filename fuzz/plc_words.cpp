// Words from the PLC and texts of PLCIF.INI are untrusted: random words
// through every decoder, random PLCIF.INI texts through the address map, and
// random addresses through the image index rule. Nothing may crash, read
// outside its words or give an address outside the image.
#include "interfaces/plc_address_map.h"
#include "interfaces/plc_codings.h"
#include "platform/private_profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::vector<quint16> words;
    for (size_t i = 0; i + 1 < size && words.size() < 64; i += 2)
        words.push_back(quint16(bytes[i] << 8 | bytes[i + 1]));
    for (quint16 w : words) {
        const double v = ztx::DecodePlcFloat(w);
        (void)ztx::EncodePlcFloat(float(v));
        (void)ztx::plcChamberPressure(w, (w & 1) != 0);
        ztx::ChamberValves cv;
        cv.H2B = w;
        cv.S3A = quint16(w >> 1);
        cv.S3B = quint16(w >> 2);
        cv.STA = quint16(w >> 3);
        const int state = ztx::doorValveState(w % 7, (w >> 4) % 40, cv);
        if (state != 0 && state != 1)
            std::abort();
        const std::array<qint32, 4> latched = {w & 1, (w >> 1) & 1, (w >> 2) & 1, (w >> 3) & 1};
        if (ztx::channelAlarmWord(latched, (w >> 4) & 1, (w >> 5) % 4) > 0xF)
            std::abort();
        const int base = int(w % 5000), address = int((w * 7919u) % 70000) - 100;
        const int index = ztx::plcImageIndex(base, address);
        if (index < -1 || index >= ztx::kPlcImageWords)
            std::abort();
    }
    if (ztx::plcSensorText(words).size() > 16 || ztx::plcBlockText(words).size() > 20)
        std::abort();
    const ztx::PrivateProfileFile ini =
        ztx::PrivateProfileFile::fromBytes(QByteArrayView(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    const ztx::PlcAddressMap map = ztx::ReadAddressMap(ini, size > 0 && (bytes[0] & 1), size > 0 && (bytes[0] & 2));
    for (int n = 1; n <= ztx::kSensors; ++n)
        if (map.at(n).BaseAddress < 0 || map.at(n).PressAddress < 0)
            std::abort();
    return 0;
}
