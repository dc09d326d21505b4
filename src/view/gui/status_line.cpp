#include "view/gui/status_line.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_rules.h"
#include "platform/number_text.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"

namespace ztx {

void drawGraphOnlyStatusLine(GdiPainter& mem, const CPendrixZTXDoc& doc, const AppState& app, const QFont& font,
                             const QRect& picture)
{
    const int n = doc.SensorNo();
    if (n < 1 || n >= kSensorSlots)
        return;
    const QByteArray chamber = app.chamberNames.ChamberName[size_t(n)];
    const QByteArray serial = app.sensorState[size_t(n)].serialNumberText;
    const int alarmBits = doc.neighbours().log ? doc.neighbours().log->SensorAlarmBits(n) : 0;
    QByteArray line;
    if (alarmBits != 0) {
        mem.fillRect(picture, toQColor(0x9696FA));
        mem.setTextColor(toQColor(0x000096));
        line = formatText("%s %s Error", chamber, serial);
    } else if (doc.Measuring) {
        mem.setTextColor(toQColor(0x329600));
        line = formatText("%s %s  Measuring", chamber, serial);
    } else if (app.SensorConnected[size_t(n)]) {
        mem.fillRect(picture, toQColor(0xC8C8C8));
        mem.setTextColor(toQColor(0x000000));
        line = formatText("%s %s Connecting", chamber, serial);
    } else {
        return;
    }
    mem.setFont(font);
    mem.setBackgroundMode(TextBackground::Transparent);
    mem.textOut(0, 0, fromCp932(line));
}

} // namespace ztx
