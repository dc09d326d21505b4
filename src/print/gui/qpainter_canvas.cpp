#include "print/gui/qpainter_canvas.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>

#include <cmath>

namespace ztx {

namespace {

QColor colorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint64 keyOf(const PrintFont& f)
{
    return (quint64(quint32(f.height)) << 32) | (quint64(quint16(f.weight)) << 16) | quint16(f.escapement);
}

} // namespace

QPainterPrintCanvas::QPainterPrintCanvas(QPainter& painter, double dpiX, double dpiY)
    : p_(painter), kx_(dpiX / 254.0), ky_(dpiY / 254.0)
{
    p_.setBackgroundMode(Qt::TransparentMode);
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setBrush(colorOf(brush_.color));
}

QPainterPrintCanvas::~QPainterPrintCanvas()
{
    flush();
}

QFont QPainterPrintCanvas::printerFont(const PrintFont& f, double dpiY, const QPaintDevice* device)
{
    QFont font(QStringLiteral("Luchida Console"));
    font.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    const double want = std::max(1.0, f.height * dpiY / 254.0);
    font.setPixelSize(std::max(1, int(std::lround(want))));
    // The cell height of the device's metrics is what the printouts measure
    // by: scale the pixel size until the two agree.
    for (int i = 0; i < 3; ++i) {
        const double got = QFontMetricsF(font, device).height();
        if (got <= 0.0 || std::abs(got - want) < 0.5)
            break;
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * want / got))));
    }
    return font;
}

const QFont& QPainterPrintCanvas::fontOf(const PrintFont& f)
{
    const quint64 key = keyOf(f);
    auto it = fonts_.find(key);
    if (it == fonts_.end())
        it = fonts_.insert(key, printerFont(f, ky_ * 254.0, p_.device()));
    return *it;
}

QPen QPainterPrintCanvas::qpen() const
{
    const double w = pen_.width * kx_;
    QPen pen(colorOf(pen_.color));
    if (pen_.width <= 0 || w <= 1.0) {
        pen.setWidth(0); // one device pixel
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(w);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

void QPainterPrintCanvas::endColumn()
{
    if (columnPoints_ == 0)
        return;
    const auto add = [this](const QPointF& p) {
        if (line_.back() != p)
            line_.push_back(p);
    };
    add(lowFirst_ ? columnLow_ : columnHigh_);
    add(lowFirst_ ? columnHigh_ : columnLow_);
    add(columnLast_);
    columnPoints_ = 0;
}

void QPainterPrintCanvas::flush()
{
    endColumn();
    if (!segments_.isEmpty() || line_.size() >= 2)
        p_.setPen(qpen());
    if (!segments_.isEmpty()) {
        p_.drawLines(segments_.constData(), int(segments_.size()));
        segments_.clear();
    }
    if (line_.size() >= 2)
        p_.drawPolyline(line_.constData(), int(line_.size()));
    line_.clear();
}

void QPainterPrintCanvas::endLine()
{
    endColumn();
    // A line of one segment waits for the others of its pen; a longer one
    // is drawn now, after the segments before it.
    if (line_.size() == 2)
        segments_.push_back(QLineF(line_[0], line_[1]));
    else if (line_.size() > 2)
        flush();
    line_.clear();
}

PrintPen QPainterPrintCanvas::SelectPen(const PrintPen& pen)
{
    const PrintPen old = pen_;
    if (!(pen == pen_)) {
        flush();
        pen_ = pen;
    }
    return old;
}

PrintBrush QPainterPrintCanvas::SelectBrush(const PrintBrush& brush)
{
    const PrintBrush old = brush_;
    brush_ = brush;
    return old;
}

PrintFont QPainterPrintCanvas::SelectFont(const PrintFont& font)
{
    const PrintFont old = font_;
    font_ = font;
    return old;
}

void QPainterPrintCanvas::MoveTo(int x, int y)
{
    endLine();
    current_ = map(x, y);
}

void QPainterPrintCanvas::LineTo(int x, int y)
{
    if (line_.isEmpty())
        line_.push_back(current_);
    current_ = map(x, y);
    if (thinColumns_ && current_.x() == line_.back().x()) {
        // Device y grows downwards: the lowest value is the largest y.
        if (columnPoints_ == 0) {
            columnLow_ = columnHigh_ = current_;
            lowFirst_ = true;
        } else if (current_.y() > columnLow_.y()) {
            columnLow_ = current_;
            lowFirst_ = false;
        } else if (current_.y() < columnHigh_.y()) {
            columnHigh_ = current_;
            lowFirst_ = true;
        }
        columnLast_ = current_;
        ++columnPoints_;
        return;
    }
    endColumn();
    line_.push_back(current_);
}

void QPainterPrintCanvas::Rectangle(int left, int top, int right, int bottom)
{
    flush();
    p_.setPen(qpen());
    p_.setBrush(colorOf(brush_.color));
    p_.drawRect(QRectF(map(left, top), map(right, bottom)).normalized());
}

void QPainterPrintCanvas::FillRect(int left, int top, int right, int bottom, const PrintBrush& brush)
{
    flush();
    p_.fillRect(QRectF(map(left, top), map(right, bottom)).normalized(), colorOf(brush.color));
}

void QPainterPrintCanvas::TextOut(int x, int y, const QString& text)
{
    flush();
    if (text.isEmpty())
        return;
    const QFont& font = fontOf(font_);
    const QFontMetricsF fm(font, p_.device());
    p_.setFont(font);
    p_.setPen(QColor(Qt::black));
    const QPointF at = map(x, y);
    if (font_.escapement == 0) {
        p_.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
        return;
    }
    // A turned font: the text runs from the point at the escapement's angle.
    p_.save();
    p_.translate(at);
    p_.rotate(font_.escapement / 10.0); // -900: bottom to top
    p_.drawText(QPointF(0, fm.ascent()), text);
    p_.restore();
}

PrintTextSize QPainterPrintCanvas::GetTextExtent(const QString& text)
{
    const QFontMetricsF fm(fontOf(font_), p_.device());
    return {int(std::lround(fm.horizontalAdvance(text) / kx_)), int(std::lround(fm.height() / ky_))};
}

} // namespace ztx
