// The printouts' canvas on a printer (or any paint device): it maps every
// logical point itself (0.1 mm, y up, to device pixels, y down) so text is
// never drawn through a flipped transform, draws text by its cell's top-left,
// sizes each font so that its height on the device is the cell height asked
// for, and measures text with the device's own metrics.
#pragma once

#include "print/print_canvas.h"

#include <QFont>
#include <QHash>
#include <QPen>
#include <QPointF>
#include <QVector>

class QPainter;
class QPaintDevice;

namespace ztx {

class QPainterPrintCanvas : public PrintCanvas
{
public:
    // `dpiX`, `dpiY`: the device's resolution.
    QPainterPrintCanvas(QPainter& painter, double dpiX, double dpiY);
    ~QPainterPrintCanvas() override;

    PrintPen SelectPen(const PrintPen& pen) override;
    PrintBrush SelectBrush(const PrintBrush& brush) override;
    PrintFont SelectFont(const PrintFont& font) override;
    void SetBkModeTransparent() override {}
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillRect(int left, int top, int right, int bottom, const PrintBrush& brush) override;
    void TextOut(int x, int y, const QString& text) override;
    PrintTextSize GetTextExtent(const QString& text) override;

    // The face every printout asks for; fontconfig's substitute stands in.
    static QFont printerFont(const PrintFont& font, double dpiY, const QPaintDevice* device);
    // Draws what is still held in the line buffer.
    void flush();
    // Points of one polyline that fall on one device column are drawn as the
    // column's first, lowest, highest and last point, which strokes the same
    // pixels (a trend of 300,000 records has hundreds per column). On by
    // default; the test that compares the rasterised pages turns it off.
    void setThinColumns(bool on) { thinColumns_ = on; }

private:
    QPointF map(int x, int y) const { return {x * kx_, -y * ky_}; }
    // Ends the polyline being gathered: a single segment joins the others of
    // its pen, a longer line is drawn.
    void endLine();
    // The gathered points of the column after the line's last point.
    void endColumn();
    const QFont& fontOf(const PrintFont& font);
    QPen qpen() const;

    QPainter& p_;
    double kx_, ky_;
    PrintPen pen_;
    PrintBrush brush_;
    PrintFont font_;
    QPointF current_;
    // Consecutive LineTo orders become one polyline.
    QVector<QPointF> line_;
    // Single segments of the current pen (a dashed grid line is hundreds of
    // them): drawn together at the next flush, in one call.
    QVector<QLineF> segments_;
    bool thinColumns_ = true;
    // The points after line_.back() on its column: how many, the lowest and
    // the highest (and which came first), the last.
    int columnPoints_ = 0;
    QPointF columnLow_, columnHigh_, columnLast_;
    bool lowFirst_ = true;
    QHash<quint64, QFont> fonts_;
};

} // namespace ztx
