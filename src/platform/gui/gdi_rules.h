// The drawing rules every graph picture, axis and panel of the program draws
// by, in one place over QPainter:
// - a line runs from its first point towards the second and does not paint
//   the second; a polyline therefore does not paint its last point;
// - rectangles and fills cover [left, right) x [top, bottom): the right and
//   bottom edges are outside;
// - text is written with the top-left corner of its cell at the given point,
//   on an opaque cell of the background colour or on a transparent one;
// - the sunken edge of a frame, the dotted pen, the XOR raster operation and
//   text turned by 900 tenths of a degree (running upwards).
// Antialiasing is off: every pixel is either painted or not.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPalette;

namespace ztx {

// A cosmetic pen that follows the line rules above (width 0 or 1 is one pixel).
QPen gdiPen(const QColor& colour, int width = 1);
// The dotted pen of the grids: one pixel on, one off.
QPen gdiDotPen(const QColor& colour);
// A pen taken from elsewhere brought to the line rules (flat ends, miter joins).
QPen gdiRules(QPen pen);

// The rectangle [l, r) x [t, b).
inline QRect gdiRect(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

// The pixels of the line from `from` to `to`, `to` left out; a dotted line
// keeps every other one.
void gdiLinePixels(QPoint from, QPoint to, bool dotted, std::vector<QPoint>& out);
std::vector<QPoint> gdiLinePixels(QPoint from, QPoint to);
// The line on any painter, in its pen's colour, by the rules above.
void drawGdiLine(QPainter& painter, QPoint from, QPoint to);

enum class TextBackground
{
    Transparent,
    Opaque
};

// A text and its place: the cell's top-left corner at (x, y), or with
// `right` set the cell's right edge at x.
struct GdiText
{
    int x = 0, y = 0;
    QString text;
    bool right = false;

    bool operator==(const GdiText&) const = default;
};

class GdiDamageRecord;

class GdiPainter
{
public:
    explicit GdiPainter(QPaintDevice* device);
    ~GdiPainter();
    GdiPainter(const GdiPainter&) = delete;
    GdiPainter& operator=(const GdiPainter&) = delete;

    QPainter& painter() { return p_; }

    // ---- state like a device context's
    void setPen(const QPen& pen);
    const QPen& pen() const { return pen_; }
    void setBrush(const QBrush& brush) { p_.setBrush(brush); }
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    void setTextColor(const QColor& c) { textColor_ = c; }
    void setBackgroundColor(const QColor& c) { backColor_ = c; }
    void setBackgroundMode(TextBackground mode) { backMode_ = mode; }
    // XOR with the destination (the drag rubber band): drawing twice restores.
    void setXorMode(bool on);

    // ---- lines
    void moveTo(int x, int y) { cur_ = QPoint(x, y); }
    void lineTo(int x, int y);
    void line(int x0, int y0, int x1, int y1)
    {
        moveTo(x0, y0);
        lineTo(x1, y1);
    }
    // Every point but the last.
    void polyline(const QPoint* points, int count);
    void polyline(const std::vector<QPoint>& points) { polyline(points.data(), int(points.size())); }

    // ---- areas
    void fillRect(const QRect& r, const QColor& c);
    // Outline in the pen inside r, inside filled with the brush.
    void rectangle(const QRect& r);
    // The closed polygon (outline in the pen, filled with the brush).
    void polygon(const QPolygon& points);
    // The two-pixel sunken edge drawn inside r.
    void sunkenEdge(const QRect& r);
    void setPixel(int x, int y, const QColor& c);

    // ---- text
    int textWidth(const QString& text) const;
    int textHeight() const;
    // The cell's top-left corner at (x, y).
    void textOut(int x, int y, const QString& text);
    // The cell's right edge at x = right: the text is measured once for its
    // place and its cell.
    void textOutRight(int right, int y, const QString& text);
    void write(const GdiText& t) { t.right ? textOutRight(t.x, t.y, t.text) : textOut(t.x, t.y, t.text); }
    // Text running upwards from (x, y): the cell's top-left corner in the
    // turned frame, as a font with escapement 900 writes it.
    void textOutUpwards(int x, int y, const QString& text);

    // ---- images
    // `source`'s part `from` with its top-left corner at `at`.
    void drawImage(QPoint at, const QImage& source, const QRect& from);

private:
    // A rectangle of the device this painter painted on, noted for the
    // damage record in force for the device.
    void damaged(const QRect& r);

    // Pixels written straight into the image the painter paints on, when
    // that paints exactly what the painter would; false otherwise.
    bool writeDirect(const std::vector<QPoint>& points, const QColor& colour);
    // The image pixels of `colour` may be written into straight, or null.
    QImage* directImage(const QColor& colour);
    // The text with its cell's top-left corner at (x, y), or its right edge
    // at x; `measured`: its width is needed.
    void writeText(int x, int y, const QString& text, bool measured, bool rightAligned);

    QPainter p_;
    QPen pen_;
    QFont font_;
    QColor textColor_{Qt::black};
    QColor backColor_{Qt::white};
    TextBackground backMode_ = TextBackground::Opaque;
    QPoint cur_;
    std::vector<QPoint> points_;
    GdiDamageRecord* damage_ = nullptr;
};

// What the painters changed on one image: while a `GdiDamageRecord` for an
// image is alive, every `GdiPainter` started on that image notes the
// rectangles it paints, so a window that shows the image brings just those
// to the screen. Pixels written into the image without a painter are noted
// with `note`. One record per image at a time, on the thread that paints.
class GdiDamageRecord
{
public:
    explicit GdiDamageRecord(const QPaintDevice* device);
    ~GdiDamageRecord();
    GdiDamageRecord(const GdiDamageRecord&) = delete;
    GdiDamageRecord& operator=(const GdiDamageRecord&) = delete;

    // The record in force for `device`, or nullptr.
    static GdiDamageRecord* activeFor(const QPaintDevice* device);
    // A change of `device` made without a painter.
    static void note(const QPaintDevice* device, const QRect& r);

    void add(const QRect& r);
    const std::vector<QRect>& rects() const { return rects_; }
    // The noted rectangles joined into a few plain ones that cover them:
    // two that overlap or lie at most `gap` pixels apart become their
    // bounding rectangle when it covers little more than they do; all
    // inside `bounds`.
    std::vector<QRect> merged(int gap, const QRect& bounds) const;

private:
    const QPaintDevice* device_;
    std::vector<QRect> rects_;
    GdiDamageRecord* previous_;
};

// What a test reads back of the texts the painters wrote: while a
// `GdiTextRecord` is alive every text written through `GdiPainter` is kept
// with its cell, so panels can be checked as strings instead of glyph
// pixels. Without one the painters keep nothing. One record at a time, on
// the thread that paints.
struct GdiTextCell
{
    QPoint at;       // the cell's top-left corner as given
    QString text;
    QColor color;
    QColor background;
    bool opaque = true;
    bool upwards = false;
};

class GdiTextRecord
{
public:
    GdiTextRecord();
    ~GdiTextRecord();
    GdiTextRecord(const GdiTextRecord&) = delete;
    GdiTextRecord& operator=(const GdiTextRecord&) = delete;

    const std::vector<GdiTextCell>& cells() const { return cells_; }
    void clear() { cells_.clear(); }
    // The text last written with its cell at (x, y), or an empty string.
    QString textAt(int x, int y) const;
    // Every text written, in order.
    QStringList texts() const;

    // The record in force, or nullptr.
    static GdiTextRecord* active();
    void keep(GdiTextCell cell) { cells_.push_back(std::move(cell)); }

private:
    std::vector<GdiTextCell> cells_;
    GdiTextRecord* previous_;
};

// The system colours the pictures take as face, text, shadow and highlight.
namespace syscolor {
QColor buttonFace();
QColor windowText();
// The desktop's colours changed (a new application palette): face and text
// come from it from then on; `reset` goes back to the standard scheme.
void takeFromPalette(const QPalette& palette);
void reset();
QColor buttonShadow();
QColor buttonHighlight();
QColor darkShadow();
QColor light();
} // namespace syscolor

} // namespace ztx
