// Texts of plain characters set glyph by glyph. Shaping a text (finding
// its glyphs and their places) costs far more than drawing it, and the
// pictures write the same few characters again and again: digits, signs,
// the exponent, units and times. A font's glyph for each character and the
// place of each pair of them (kerning included) are shaped once; a text of
// such characters is then set from them and drawn as a glyph run, which
// paints exactly what drawing the text paints.
//
// A font is set glyph by glyph only where that holds: every character a
// single glyph of the font's own face, every pair of them the two glyphs at
// their advance and kerning (no ligature, no mark), and a few sample texts
// drawn both ways the same, pixel for pixel, when the font is first used.
// Any other text, or any other font, is shaped as before.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <vector>

class QPainter;
class QTextLayout;

namespace ztx {

class GlyphTexts
{
public:
    explicit GlyphTexts(const QFont& font);

    const QFont& font() const { return font_; }
    // The glyph run of `text` and its advance in 64ths of a pixel, or false
    // when the text is not set glyph by glyph. The run points into this
    // object and holds until the next call. `layout` shapes what is not
    // known yet.
    bool compose(const QString& text, QTextLayout& layout, QGlyphRun*& run, int& advance64);

private:
    static constexpr char16_t kFirst = 0x20, kLast = 0x7E;
    static constexpr int kCount = kLast - kFirst + 1;
    static constexpr int kUnknown = 0x7FFFFFFF, kRefused = 0x7FFFFFFE;

    struct Glyph
    {
        quint32 index = 0;
        int advance = kUnknown; // 64ths of a pixel; kRefused: not set alone
    };

    bool setFromGlyphs(const QString& text, QTextLayout& layout, int& advance64);
    const Glyph* glyph(char16_t c, QTextLayout& layout);
    // The kerning of a pair in 64ths of a pixel, or kRefused.
    int pair(char16_t a, char16_t b, QTextLayout& layout);
    bool samplesDrawAlike(QTextLayout& layout);

    QFont font_;
    QRawFont raw_;
    qreal baseline_ = 0.0; // the glyphs' y in a shaped line
    bool baselineKnown_ = false;
    int checked_ = 0; // 1: the samples drew alike; -1: they did not
    std::array<Glyph, kCount> glyphs_{};
    std::vector<int> pairs_;
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
    QGlyphRun run_;
};

// The glyph texts of `font`, kept for the program's life; null off the GUI
// thread.
GlyphTexts* glyphTextsFor(const QFont& font);

} // namespace ztx
