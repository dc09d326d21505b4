#include "platform/gui/glyph_texts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <cmath>
#include <memory>

namespace ztx {

namespace {

// One line of `text` in the layout.
QTextLine shapeLine(QTextLayout& layout, const QFont& font, const QString& text)
{
    layout.setFont(font);
    layout.setText(text);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// A length of the layout in 64ths of a pixel, where it is one exactly.
bool in64ths(qreal v, int& out)
{
    const qreal scaled = v * 64.0;
    if (!(std::abs(scaled) < 1e8) || scaled != std::round(scaled))
        return false;
    out = int(std::lround(scaled));
    return true;
}

} // namespace

GlyphTexts::GlyphTexts(const QFont& font) : font_(font), pairs_(size_t(kCount) * kCount, kUnknown) {}

const GlyphTexts::Glyph* GlyphTexts::glyph(char16_t c, QTextLayout& layout)
{
    if (c < kFirst || c > kLast)
        return nullptr;
    Glyph& g = glyphs_[size_t(c - kFirst)];
    if (g.advance == kUnknown) {
        g.advance = kRefused;
        const QTextLine line = shapeLine(layout, font_, QString(QChar(c)));
        const QList<QGlyphRun> runs = layout.glyphRuns();
        int advance = 0;
        if (line.isValid() && runs.size() == 1 && runs[0].glyphIndexes().size() == 1
            && runs[0].positions().size() == 1 && runs[0].positions()[0].x() == 0.0
            && in64ths(line.horizontalAdvance(), advance)) {
            const QRawFont raw = runs[0].rawFont();
            const qreal y = runs[0].positions()[0].y();
            // Every glyph comes from one face on one baseline.
            if (!raw_.isValid()) {
                raw_ = raw;
                baseline_ = y;
                baselineKnown_ = true;
            }
            if (raw == raw_ && baselineKnown_ && y == baseline_) {
                g.index = runs[0].glyphIndexes()[0];
                g.advance = advance;
            }
        }
    }
    return g.advance == kRefused ? nullptr : &g;
}

int GlyphTexts::pair(char16_t a, char16_t b, QTextLayout& layout)
{
    int& kern = pairs_[size_t(a - kFirst) * kCount + size_t(b - kFirst)];
    if (kern != kUnknown)
        return kern;
    kern = kRefused;
    const Glyph* ga = glyph(a, layout);
    const Glyph* gb = glyph(b, layout);
    if (!ga || !gb)
        return kern;
    const QTextLine line = shapeLine(layout, font_, QString(QChar(a)) + QChar(b));
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!line.isValid() || runs.size() != 1 || !(runs[0].rawFont() == raw_))
        return kern;
    const QList<quint32> indexes = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    if (indexes.size() != 2 || at.size() != 2 || indexes[0] != ga->index || indexes[1] != gb->index
        || at[0] != QPointF(0.0, baseline_) || at[1].y() != baseline_)
        return kern;
    // The second glyph stands at the first one's advance and the pair's
    // kerning, and the pair's advance adds up to the same.
    int second = 0, advance = 0;
    if (!in64ths(at[1].x(), second) || !in64ths(line.horizontalAdvance(), advance)
        || advance != second + gb->advance)
        return kern;
    kern = second - ga->advance;
    return kern;
}

bool GlyphTexts::setFromGlyphs(const QString& text, QTextLayout& layout, int& advance64)
{
    const qsizetype n = text.size();
    if (n == 0)
        return false;
    indexes_.resize(size_t(n));
    positions_.resize(size_t(n));
    int x = 0;
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const Glyph* g = glyph(chars[i], layout);
        if (!g)
            return false;
        if (i > 0) {
            const int kern = pair(chars[i - 1], chars[i], layout);
            if (kern == kRefused)
                return false;
            x += kern;
        }
        indexes_[size_t(i)] = g->index;
        positions_[size_t(i)] = QPointF(x / 64.0, 0.0);
        x += g->advance;
    }
    advance64 = x;
    run_.setRawFont(raw_);
    run_.setRawData(indexes_.data(), positions_.data(), int(n));
    return true;
}

bool GlyphTexts::samplesDrawAlike(QTextLayout& layout)
{
    // Texts of the kinds the pictures write, drawn as text and as glyph runs
    // on the same background: every pixel alike, or the font is shaped as
    // before.
    static const char* const samples[] = {" 1.23e-05A ", ": 9.87e+02Torr ", "2026.12.28 23:59:07", "  12:05:59  ",
                                          ": - - - - - - - -", "100 %  Pa mbar ppm deg", "-0.5 /+7,4 [m/z]"};
    const QFontMetrics fm(font_);
    for (const char* sample : samples) {
        const QString text = QString::fromLatin1(sample);
        int advance = 0;
        if (!setFromGlyphs(text, layout, advance))
            continue;
        const QSize size(qRound(advance / 64.0) + 2 * fm.height() + 8, fm.height() + 8);
        const QPoint at(fm.height() + 3, 3);
        std::array<QImage, 2> images{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
        for (int way = 0; way < 2; ++way) {
            images[size_t(way)].fill(QColor(240, 240, 240));
            QPainter p(&images[size_t(way)]);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(font_);
            p.setPen(Qt::black);
            if (way == 0)
                p.drawText(QPoint(at.x(), at.y() + fm.ascent()), text);
            else
                p.drawGlyphRun(QPointF(at.x(), at.y() + fm.ascent()), run_);
        }
        if (images[0] != images[1] || qRound(advance / 64.0) != fm.horizontalAdvance(text))
            return false;
    }
    return true;
}

bool GlyphTexts::compose(const QString& text, QTextLayout& layout, QGlyphRun*& run, int& advance64)
{
    if (checked_ == 0)
        checked_ = samplesDrawAlike(layout) ? 1 : -1;
    if (checked_ < 0 || !setFromGlyphs(text, layout, advance64))
        return false;
    run = &run_;
    return true;
}

GlyphTexts* glyphTextsFor(const QFont& font)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    // The program writes in a handful of fonts; past that, a font is shaped
    // text by text.
    static std::vector<std::unique_ptr<GlyphTexts>> fonts;
    for (const auto& f : fonts)
        if (f->font() == font)
            return f.get();
    if (fonts.size() >= 16)
        return nullptr;
    fonts.push_back(std::make_unique<GlyphTexts>(font));
    return fonts.back().get();
}

} // namespace ztx
