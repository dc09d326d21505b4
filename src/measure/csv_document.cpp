#include "measure/csv_document.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"

namespace ztx {

CsvContext csvContextOf(const CPendrixZTXDoc& doc, qint32 pressAddress)
{
    const AppState& app = doc.app();
    CsvContext ctx;
    ctx.plcFlag = app.PlcFlag;
    ctx.ccLinkFlag = app.CCLinkFlg;
    ctx.autoStartFlag = app.AutoStartFlag;
    ctx.autoMesFlag = app.AutoMesFlag;
    const int n = doc.SensorNo();
    if (n >= 1 && n < kSensorSlots)
        ctx.ana1PRange = app.sensorSettings[size_t(n)].analogInput.ch[0].PRange;
    ctx.pressAddress = pressAddress;
    ctx.headFamily = doc.HeadFamily;
    ctx.semOn = doc.SemPower != 0 ? 1 : 0;
    return ctx;
}

CsvSaveSource csvSaveSourceOf(const CPendrixZTXDoc& doc, const CsvContext& ctx, std::function<bool()> hostInfoShown)
{
    CsvSaveSource src(doc, ctx, doc.PathName, doc.BackgroundSubtracted != 0);
    const int n = doc.SensorNo();
    if (n >= 1 && n < kSensorSlots)
        src.dataFolder = doc.app().SaveFolder(n);
    src.csvFolder = fromCp932(doc.app().Auto_CSV_Save_Path);
    src.hostInfoShown = std::move(hostInfoShown);
    return src;
}

bool saveAsTextEnabled(const CPendrixZTXDoc& doc)
{
    if (doc.Measuring != 0)
        return false;
    switch (doc.measureMode) {
    case 1:
    case 2:
    case 6: return doc.recordCount != 0;
    case 3: return doc.analogStartTime != 0;
    default: return false;
    }
}

bool saveEnabled(const CPendrixZTXDoc& doc)
{
    if (doc.Modified == 0 || doc.Measuring != 0)
        return false;
    switch (doc.measureMode) {
    case 1:
    case 2:
    case 6: return doc.recordCount != 0 && doc.BackgroundSubtracted == 0;
    case 4:
    case 5: return false;
    default: return true;
    }
}

bool saveAsEnabled(const CPendrixZTXDoc& doc)
{
    if (doc.Measuring != 0)
        return false;
    switch (doc.measureMode) {
    case 3: return doc.analogStartTime != 0;
    case 4:
    case 5: return false;
    default: return doc.recordCount != 0;
    }
}

} // namespace ztx
