#include "platform/gui/gdi_rules.h"

#include "platform/gui/gdi_line_walk.h"
#include "platform/gui/glyph_texts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ztx {

QPen gdiRules(QPen pen)
{
    pen.setCosmetic(pen.widthF() <= 1.0);
    if (pen.widthF() <= 1.0) {
        pen.setWidth(0);
        // A flat end leaves the second point of a line unpainted.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Wide pens have round ends, as wide pens of the original had.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QPen gdiPen(const QColor& colour, int width)
{
    QPen pen(colour);
    pen.setWidth(width <= 1 ? 0 : width);
    return gdiRules(pen);
}

QPen gdiDotPen(const QColor& colour)
{
    QPen pen = gdiPen(colour, 1);
    pen.setDashPattern({1.0, 1.0});
    return pen;
}

GdiPainter::GdiPainter(QPaintDevice* device) : p_(device), damage_(GdiDamageRecord::activeFor(device))
{
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, false);
    setPen(gdiPen(Qt::black));
    p_.setBrush(Qt::NoBrush);
    font_ = p_.font();
}

GdiPainter::~GdiPainter() = default;

void GdiPainter::setPen(const QPen& pen)
{
    pen_ = gdiRules(pen);
    p_.setPen(pen_);
}

void GdiPainter::setFont(const QFont& font)
{
    font_ = font;
    p_.setFont(font);
}

void GdiPainter::setXorMode(bool on)
{
    p_.setCompositionMode(on ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
}

void gdiLinePixels(QPoint from, QPoint to, bool dotted, std::vector<QPoint>& out)
{
    out.clear();
    walkGdiLine(from, to, [&](int x, int y, int i) {
        if (!dotted || (i % 2) == 0)
            out.push_back(QPoint(x, y));
    });
}

std::vector<QPoint> gdiLinePixels(QPoint from, QPoint to)
{
    std::vector<QPoint> pixels;
    gdiLinePixels(from, to, false, pixels);
    return pixels;
}

void drawGdiLine(QPainter& painter, QPoint from, QPoint to)
{
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = painter.pen().color();
    for (const QPoint& p : gdiLinePixels(from, to))
        painter.fillRect(p.x(), p.y(), 1, 1, colour);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

QImage* GdiPainter::directImage(const QColor& colour)
{
    // A plain 32-bit image, painted opaquely without clipping or a
    // transform: a pixel written into it is what drawPoints would paint.
    // Anything that changes how a pixel is painted (XOR, clipping, a
    // transform, a translucent colour) takes the painter's way.
    auto* image = dynamic_cast<QImage*>(p_.device());
    if (!image || colour.alpha() != 255 || p_.hasClipping() || !p_.transform().isIdentity()
        || p_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    return image;
}

bool GdiPainter::writeDirect(const std::vector<QPoint>& points, const QColor& colour)
{
    // The pixels of a run straight into the image, without drawPoints'
    // per-point work.
    QImage* image = directImage(colour);
    if (!image)
        return false;
    const QRgb value = colour.rgba();
    const int w = image->width(), h = image->height();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QPoint& pt : points)
        if (pt.x() >= 0 && pt.y() >= 0 && pt.x() < w && pt.y() < h)
            reinterpret_cast<QRgb*>(bits + pt.y() * stride)[pt.x()] = value;
    return true;
}

void GdiPainter::damaged(const QRect& r)
{
    if (damage_ && !r.isEmpty())
        damage_->add(p_.transform().isIdentity() ? r : p_.transform().mapRect(r));
}

namespace {
// The pixels a pen may paint around the points of a line or curve.
int penReach(const QPen& pen)
{
    return pen.isCosmetic() ? 0 : int(std::ceil(pen.widthF() / 2.0)) + 1;
}
} // namespace

void GdiPainter::lineTo(int x, int y)
{
    const QPoint to(x, y);
    if (damage_ && to != cur_ && pen_.style() != Qt::NoPen) {
        const int m = penReach(pen_);
        damaged(QRect(QPoint(std::min(cur_.x(), to.x()), std::min(cur_.y(), to.y())),
                      QPoint(std::max(cur_.x(), to.x()), std::max(cur_.y(), to.y())))
                    .adjusted(-m, -m, m, m));
    }
    if (to != cur_ && pen_.style() != Qt::NoPen) {
        if (!pen_.isCosmetic()) {
            p_.drawLine(cur_, to);
        } else if (pen_.style() == Qt::SolidLine && (to.x() == cur_.x() || to.y() == cur_.y())) {
            // Straight solid lines as the run of pixels they cover.
            const int l = std::min(cur_.x(), to.x()), r = std::max(cur_.x(), to.x());
            const int t = std::min(cur_.y(), to.y()), b = std::max(cur_.y(), to.y());
            QRect run(l, t, r - l + 1, b - t + 1);
            if (to.x() > cur_.x())
                run.setRight(run.right() - 1);
            else if (to.x() < cur_.x())
                run.setLeft(run.left() + 1);
            else if (to.y() > cur_.y())
                run.setBottom(run.bottom() - 1);
            else
                run.setTop(run.top() + 1);
            p_.fillRect(run, pen_.color());
        } else {
            // Every pixel of the run from the first point, the second left
            // out; a dotted pen paints every other one.
            const bool dotted = pen_.style() != Qt::SolidLine;
            gdiLinePixels(cur_, to, dotted, points_);
            if (!writeDirect(points_, pen_.color())) {
                QPen dot(pen_.color());
                dot.setWidth(0);
                dot.setCosmetic(true);
                p_.setPen(dot);
                p_.drawPoints(points_.data(), int(points_.size()));
                p_.setPen(pen_);
            }
        }
    }
    cur_ = to;
}

void GdiPainter::polyline(const QPoint* points, int count)
{
    if (count <= 0)
        return;
    if (count == 1) {
        cur_ = points[0];
        return;
    }
    if (damage_ && pen_.style() != Qt::NoPen) {
        int l = points[0].x(), r = l, t = points[0].y(), b = t;
        for (int i = 1; i < count; ++i) {
            l = std::min(l, points[i].x());
            r = std::max(r, points[i].x());
            t = std::min(t, points[i].y());
            b = std::max(b, points[i].y());
        }
        const int m = penReach(pen_);
        damaged(QRect(QPoint(l, t), QPoint(r, b)).adjusted(-m, -m, m, m));
    }
    if (pen_.isCosmetic() && pen_.style() == Qt::SolidLine) {
        if (QImage* image = directImage(pen_.color())) {
            // The long curves of the pictures: every segment's walk written
            // straight into the image, the pixels lineTo paints one segment
            // at a time (a straight run covers the walk's pixels too).
            const QRgb value = pen_.color().rgba();
            const int w = image->width(), h = image->height();
            uchar* bits = image->bits();
            const qsizetype stride = image->bytesPerLine();
            const auto inside = [w, h](QPoint p) {
                return unsigned(p.x()) < unsigned(w) && unsigned(p.y()) < unsigned(h);
            };
            for (int i = 1; i < count; ++i) {
                const QPoint from = points[i - 1], to = points[i];
                if (inside(from) && inside(to)) {
                    // The walk never leaves the rectangle of its two ends.
                    writeGdiLine(reinterpret_cast<quint32*>(bits), stride / 4, from, to, value);
                    continue;
                }
                walkGdiLine(from, to, [&](int x, int y, int) {
                    if (x >= 0 && y >= 0 && x < w && y < h)
                        reinterpret_cast<QRgb*>(bits + y * stride)[x] = value;
                });
            }
            cur_ = points[count - 1];
            return;
        }
    }
    if (pen_.isCosmetic()) {
        // Segment by segment: each leaves its end to the next one.
        moveTo(points[0].x(), points[0].y());
        for (int i = 1; i < count; ++i)
            lineTo(points[i].x(), points[i].y());
        return;
    }
    p_.drawPolyline(points, count);
    cur_ = points[count - 1];
}

void GdiPainter::fillRect(const QRect& r, const QColor& c)
{
    if (r.width() > 0 && r.height() > 0) {
        p_.fillRect(r, c);
        damaged(r);
    }
}

void GdiPainter::rectangle(const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    damaged(r);
    const QBrush& brush = p_.brush();
    const bool solidFill = brush.style() == Qt::SolidPattern;
    if (r.width() >= 3 && r.height() >= 3 && pen_.isCosmetic() && pen_.style() == Qt::SolidLine
        && (solidFill || brush.style() == Qt::NoBrush)) {
        QImage* image = directImage(pen_.color());
        if (image && (!solidFill || directImage(brush.color()))) {
            // The bars of the spectra: the outline and the fill written row
            // by row into the image, the pixels the painter's fills give
            // (a rectangle of some inside; thinner ones take the fills).
            const QRect area = r.intersected(image->rect());
            const QRgb edge = pen_.color().rgba();
            const QRgb inner = solidFill ? brush.color().rgba() : edge;
            const int l = r.left(), t = r.top(), rr = r.left() + r.width() - 1, b = r.top() + r.height() - 1;
            uchar* bits = image->bits();
            const qsizetype stride = image->bytesPerLine();
            for (int y = area.top(); y <= area.bottom(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
                if (y == t || y == b) {
                    std::fill(row + area.left(), row + area.right() + 1, edge);
                    continue;
                }
                if (solidFill) {
                    const int from = std::max(l + 1, area.left()), to = std::min(rr - 1, area.right());
                    if (from <= to)
                        std::fill(row + from, row + to + 1, inner);
                }
                if (l >= area.left())
                    row[l] = edge;
                if (rr <= area.right())
                    row[rr] = edge;
            }
            return;
        }
    }
    if (p_.brush().style() != Qt::NoBrush)
        p_.fillRect(r.adjusted(1, 1, -1, -1), p_.brush());
    if (pen_.style() != Qt::NoPen) {
        const int l = r.left(), t = r.top(), rr = r.left() + r.width() - 1, b = r.top() + r.height() - 1;
        if (pen_.isCosmetic() && pen_.style() == Qt::SolidLine) {
            const QColor c = pen_.color();
            p_.fillRect(QRect(l, t, r.width(), 1), c);
            p_.fillRect(QRect(l, b, r.width(), 1), c);
            p_.fillRect(QRect(l, t, 1, r.height()), c);
            p_.fillRect(QRect(rr, t, 1, r.height()), c);
        } else {
            QBrush keep = p_.brush();
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRect(l, t, r.width() - 1, r.height() - 1));
            p_.setBrush(keep);
        }
    }
}

void GdiPainter::polygon(const QPolygon& points)
{
    p_.drawPolygon(points);
    const int m = penReach(pen_) + 1;
    damaged(points.boundingRect().adjusted(-m, -m, m, m));
}

void GdiPainter::sunkenEdge(const QRect& r)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    damaged(r);
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // Outer ring: shadow above and left, highlight below and right.
    p_.fillRect(QRect(l, t, w - 1, 1), syscolor::buttonShadow());
    p_.fillRect(QRect(l, t, 1, h - 1), syscolor::buttonShadow());
    p_.fillRect(QRect(l, t + h - 1, w, 1), syscolor::buttonHighlight());
    p_.fillRect(QRect(l + w - 1, t, 1, h), syscolor::buttonHighlight());
    if (w < 4 || h < 4)
        return;
    // Inner ring: dark shadow above and left, light below and right.
    p_.fillRect(QRect(l + 1, t + 1, w - 3, 1), syscolor::darkShadow());
    p_.fillRect(QRect(l + 1, t + 1, 1, h - 3), syscolor::darkShadow());
    p_.fillRect(QRect(l + 1, t + h - 2, w - 2, 1), syscolor::light());
    p_.fillRect(QRect(l + w - 2, t + 1, 1, h - 2), syscolor::light());
}

void GdiPainter::setPixel(int x, int y, const QColor& c)
{
    p_.fillRect(QRect(x, y, 1, 1), c);
    damaged(QRect(x, y, 1, 1));
}

void GdiPainter::drawImage(QPoint at, const QImage& source, const QRect& from)
{
    p_.drawImage(at, source, from);
    damaged(QRect(at, from.size()));
}

int GdiPainter::textWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

int GdiPainter::textHeight() const
{
    return QFontMetrics(font_).height();
}

namespace {
GdiTextRecord* activeRecord = nullptr;
} // namespace

GdiTextRecord::GdiTextRecord() : previous_(activeRecord)
{
    activeRecord = this;
}

GdiTextRecord::~GdiTextRecord()
{
    activeRecord = previous_;
}

GdiTextRecord* GdiTextRecord::active()
{
    return activeRecord;
}

namespace {
thread_local GdiDamageRecord* activeDamage = nullptr;
} // namespace

GdiDamageRecord::GdiDamageRecord(const QPaintDevice* device) : device_(device), previous_(activeDamage)
{
    activeDamage = this;
}

GdiDamageRecord::~GdiDamageRecord()
{
    activeDamage = previous_;
    // A record inside another of the same image: what it saw is the outer one's too.
    for (GdiDamageRecord* r = previous_; r; r = r->previous_)
        if (r->device_ == device_) {
            for (const QRect& rect : rects_)
                r->add(rect);
            break;
        }
}

GdiDamageRecord* GdiDamageRecord::activeFor(const QPaintDevice* device)
{
    for (GdiDamageRecord* r = activeDamage; r; r = r->previous_)
        if (r->device_ == device)
            return r;
    return nullptr;
}

void GdiDamageRecord::note(const QPaintDevice* device, const QRect& r)
{
    if (GdiDamageRecord* record = activeFor(device))
        record->add(r);
}

void GdiDamageRecord::add(const QRect& r)
{
    if (r.isEmpty())
        return;
    // A painter noting the same place again (a row's text, then its line).
    if (!rects_.empty() && rects_.back().contains(r))
        return;
    rects_.push_back(r);
}

namespace {
qint64 area(const QRect& r)
{
    return qint64(r.width()) * r.height();
}
// Two rectangles whose bounding rectangle covers little more than they do:
// the rows of a panel, the strips of a curve. A text and the picture beside
// it stay apart, so what lies between them (a control) is not painted.
bool closeKin(const QRect& a, const QRect& b)
{
    return area(a | b) * 4 <= (area(a) + area(b)) * 5 + 64;
}
} // namespace

std::vector<QRect> GdiDamageRecord::merged(int gap, const QRect& bounds) const
{
    std::vector<QRect> out;
    out.reserve(rects_.size());
    for (const QRect& r : rects_)
        if (const QRect inside = r & bounds; !inside.isEmpty())
            out.push_back(inside);
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size();) {
                if (out[i].adjusted(-gap, -gap, gap, gap).intersects(out[j]) && closeKin(out[i], out[j])) {
                    out[i] |= out[j];
                    out.erase(out.begin() + qsizetype(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
    return out;
}

QString GdiTextRecord::textAt(int x, int y) const
{
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (it->at == QPoint(x, y))
            return it->text;
    return {};
}

QStringList GdiTextRecord::texts() const
{
    QStringList all;
    for (const GdiTextCell& c : cells_)
        all << c.text;
    return all;
}

namespace {

// The layout the texts written on the GUI thread are shaped in, kept so
// that a text whose width is needed (an opaque cell, a right-aligned place)
// is shaped once for its width and its glyphs, in memory the layout keeps.
// It lives as long as the program.
QTextLayout* guiThreadLayout()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    static QTextLayout* const layout = [] {
        auto* l = new QTextLayout;
        l->setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        l->setTextOption(option);
        return l;
    }();
    return layout;
}

// What the layout writes exactly as drawText does: one line of
// left-to-right text without control characters, in a font sized in pixels
// (the same on every device).
bool layoutWritesLikeDrawText(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    if (font.pixelSize() <= 0 || direction == Qt::RightToLeft)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDF:
        case QChar::DirPDI: return false;
        default: break;
        }
    }
    return true;
}

} // namespace

void GdiPainter::textOut(int x, int y, const QString& text)
{
    // The width is only needed for the opaque cell.
    writeText(x, y, text, backMode_ == TextBackground::Opaque, false);
}

void GdiPainter::textOutRight(int right, int y, const QString& text)
{
    writeText(right, y, text, true, true);
}

void GdiPainter::writeText(int x, int y, const QString& text, bool measured, bool rightAligned)
{
    const QFontMetrics fm(font_);
    const bool plain = layoutWritesLikeDrawText(text, font_, p_.layoutDirection());
    QTextLayout* layout = plain ? guiThreadLayout() : nullptr;
    // A text of plain characters is set from glyphs shaped once; the rest is
    // shaped here, once for its width and its glyphs where the width counts.
    QGlyphRun* run = nullptr;
    int advance64 = 0;
    GlyphTexts* glyphs = layout && p_.transform().isIdentity() ? glyphTextsFor(font_) : nullptr;
    if (glyphs && !glyphs->compose(text, *layout, run, advance64))
        run = nullptr;
    if (!run && !measured)
        layout = nullptr;
    QTextLine line;
    int advance = 0;
    if (run) {
        advance = qRound(advance64 / 64.0);
    } else if (layout) {
        layout->setFont(font_);
        layout->setText(text);
        layout->beginLayout();
        line = layout->createLine();
        layout->endLayout();
        advance = qRound(line.horizontalAdvance());
    } else if (measured) {
        advance = fm.horizontalAdvance(text);
    }
    if (rightAligned)
        x -= advance;
    if (damage_) {
        // Glyphs may reach a little beyond their cell.
        const int width = measured ? advance : fm.horizontalAdvance(text);
        damaged(QRect(x - 2, y - 1, width + 4, fm.height() + 2));
    }
    if (GdiTextRecord* record = GdiTextRecord::active())
        record->keep({QPoint(x, y), text, textColor_, backColor_, backMode_ == TextBackground::Opaque, false});
    if (backMode_ == TextBackground::Opaque)
        p_.fillRect(QRect(x, y, advance, fm.height()), backColor_);
    const QPen keep = p_.pen();
    p_.setPen(textColor_);
    // The baseline where drawText puts it, whatever fallback faces the
    // line holds.
    if (run)
        p_.drawGlyphRun(QPointF(x, y + fm.ascent()), *run);
    else if (layout)
        line.draw(&p_, QPointF(x, y + fm.ascent() - line.ascent()));
    else
        p_.drawText(QPoint(x, y + fm.ascent()), text);
    p_.setPen(keep);
}

void GdiPainter::textOutUpwards(int x, int y, const QString& text)
{
    if (GdiTextRecord* record = GdiTextRecord::active())
        record->keep({QPoint(x, y), text, textColor_, backColor_, backMode_ == TextBackground::Opaque, true});
    const QFontMetrics fm(font_);
    p_.save();
    p_.translate(x, y);
    p_.rotate(-90.0);
    if (damage_)
        damage_->add(p_.transform().mapRect(QRect(-2, -1, fm.horizontalAdvance(text) + 4, fm.height() + 2)));
    if (backMode_ == TextBackground::Opaque)
        p_.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), backColor_);
    p_.setPen(textColor_);
    p_.drawText(QPoint(0, fm.ascent()), text);
    p_.restore();
}

namespace syscolor {
// The standard desktop scheme; the program draws with these whatever the
// Qt style is, so pictures and tests stay the same everywhere.
namespace {
const QColor kStandardFace(240, 240, 240);
const QColor kStandardText(0, 0, 0);
QColor g_face = kStandardFace;
QColor g_text = kStandardText;
} // namespace
QColor buttonFace()
{
    return g_face;
}
QColor windowText()
{
    return g_text;
}
void takeFromPalette(const QPalette& palette)
{
    g_face = palette.color(QPalette::Active, QPalette::Button);
    g_text = palette.color(QPalette::Active, QPalette::WindowText);
}
void reset()
{
    g_face = kStandardFace;
    g_text = kStandardText;
}
QColor buttonShadow()
{
    return QColor(160, 160, 160);
}
QColor buttonHighlight()
{
    return QColor(255, 255, 255);
}
QColor darkShadow()
{
    return QColor(105, 105, 105);
}
QColor light()
{
    return QColor(227, 227, 227);
}
} // namespace syscolor

} // namespace ztx
