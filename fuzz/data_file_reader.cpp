// Any bytes opened as a data file: the reader must answer with a status, never
// read outside the bytes, crash or take memory the bytes do not justify.
#include "datafiles/data_file.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ztx::DataFileContext ctx;
    ctx.maxSweeps = 64;
    ctx.maxRecords = 100000;
    ctx.gaugeTypeOfSensor = [](qint32 sensorNo) { return sensorNo & 1; };
    for (bool multiAlarm : {false, true}) {
        ctx.multiAlarm = multiAlarm;
        auto doc = std::make_unique<ztx::DataFileDocument>();
        ztx::loadDataFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), *doc, ctx,
                          QStringLiteral("fuzz.zts"));
    }
    return 0;
}
