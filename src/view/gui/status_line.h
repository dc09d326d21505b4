// The graph-only status line every picture of a graph-only window writes at
// its top-left corner: the sensor's chamber name and serial-number text with
// its state (device alarm, measuring, connected), over the picture.
#pragma once

#include <QFont>
#include <QRect>

class CPendrixZTXDoc;

namespace ztx {

class GdiPainter;
struct AppState;

void drawGraphOnlyStatusLine(GdiPainter& mem, const CPendrixZTXDoc& doc, const AppState& app, const QFont& font,
                             const QRect& picture);

} // namespace ztx
