// The drawing rules: which pixels a line, a rectangle, a fill, a polyline,
// the dotted pen, the XOR mode and the sunken edge paint.
#include "platform/gui/gdi_line_walk.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/glyph_texts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ztx;

namespace {
QImage blank(int w = 12, int h = 12)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
bool dark(const QImage& img, int x, int y)
{
    return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}
std::string row(const QImage& img, int y)
{
    std::string s;
    for (int x = 0; x < img.width(); ++x)
        s += dark(img, x, y) ? '#' : '.';
    return s;
}
std::string column(const QImage& img, int x)
{
    std::string s;
    for (int y = 0; y < img.height(); ++y)
        s += dark(img, x, y) ? '#' : '.';
    return s;
}
} // namespace

TEST(GdiRules, LinesLeaveTheirSecondPointUnpainted)
{
    struct Case
    {
        int x0, y0, x1, y1;
        const char* rowOrColumn;
        bool horizontal;
        int at;
    };
    const Case cases[] = {
        {2, 3, 7, 3, "..#####.....", true, 3},   // rightwards
        {7, 4, 2, 4, "...#####....", true, 4},   // leftwards: the first point is painted
        {5, 1, 5, 6, ".#####......", false, 5},  // downwards
        {6, 9, 6, 4, ".....#####..", false, 6},  // upwards
    };
    for (const Case& c : cases) {
        QImage img = blank();
        {
            GdiPainter gdi(&img);
            gdi.setPen(gdiPen(Qt::black));
            gdi.line(c.x0, c.y0, c.x1, c.y1);
        }
        EXPECT_EQ(c.horizontal ? row(img, c.at) : column(img, c.at), c.rowOrColumn) << c.x0 << "," << c.y0;
    }
    QImage img = blank();
    {
        GdiPainter gdi(&img);
        gdi.setPen(gdiPen(Qt::black));
        gdi.line(1, 1, 5, 5);
    }
    EXPECT_TRUE(dark(img, 1, 1));
    EXPECT_TRUE(dark(img, 4, 4));
    EXPECT_FALSE(dark(img, 5, 5));
}

TEST(GdiRules, PolylineLeavesOnlyItsLastPoint)
{
    QImage img = blank();
    {
        GdiPainter gdi(&img);
        gdi.setPen(gdiPen(Qt::black));
        gdi.polyline({QPoint(1, 2), QPoint(5, 2), QPoint(5, 6)});
    }
    EXPECT_EQ(row(img, 2), ".#####......");
    EXPECT_EQ(column(img, 5), "..####......");
}

// A long curve written straight into the image paints the pixels the
// painter's own segments paint: the same curve drawn under a clip covering
// the whole image (which takes the painter's way) gives the same image, in
// every 32-bit format, with points on and beyond the edges.
TEST(GdiRules, ACurveWrittenIntoTheImageIsTheCurveThePainterDraws)
{
    std::vector<QPoint> curve;
    unsigned seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(range));
    };
    for (int k = 0; k < 400; ++k)
        curve.emplace_back(next(70) - 5, next(50) - 5);
    curve.emplace_back(curve.back()); // a segment of no length
    curve.emplace_back(curve.back().x(), 20);
    curve.emplace_back(63, 20);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage direct(60, 40, format), painted(60, 40, format);
        direct.fill(Qt::white);
        painted.fill(Qt::white);
        {
            GdiPainter gdi(&direct);
            gdi.setPen(gdiPen(QColor(10, 120, 200)));
            gdi.polyline(curve);
        }
        {
            GdiPainter gdi(&painted);
            gdi.painter().setClipRect(painted.rect());
            gdi.setPen(gdiPen(QColor(10, 120, 200)));
            gdi.polyline(curve);
        }
        EXPECT_EQ(direct, painted) << format;
    }
}

// Outlined and filled rectangles written into the image paint what the
// painter's fills paint, from one pixel wide to beyond the image's edges.
TEST(GdiRules, ARectangleWrittenIntoTheImageIsTheOneThePainterDraws)
{
    std::vector<QRect> rects;
    for (int w = 1; w <= 6; ++w)
        for (int h = 1; h <= 5; ++h)
            rects.emplace_back(w * 7 - 6, h * 7 - 6, w, h);
    rects.emplace_back(-3, 10, 8, 9);   // over the left edge
    rects.emplace_back(55, -2, 9, 30);  // over the top and right edges
    rects.emplace_back(20, 35, 12, 10); // over the bottom edge
    rects.emplace_back(-10, -10, 80, 60); // around the whole image
    for (const bool filled : {true, false})
        for (const QRect& r : rects) {
            QImage direct(60, 40, QImage::Format_RGB32), painted(60, 40, QImage::Format_RGB32);
            direct.fill(Qt::white);
            painted.fill(Qt::white);
            for (QImage* img : {&direct, &painted}) {
                GdiPainter gdi(img);
                if (img == &painted)
                    gdi.painter().setClipRect(painted.rect());
                gdi.setPen(gdiPen(QColor(90, 20, 20)));
                gdi.setBrush(filled ? QBrush(QColor(200, 60, 60)) : QBrush(Qt::NoBrush));
                gdi.rectangle(r);
            }
            EXPECT_EQ(direct, painted) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                                       << (filled ? " filled" : "");
        }
}

TEST(GdiRules, FillsAndRectanglesExcludeRightAndBottom)
{
    QImage img = blank();
    {
        GdiPainter gdi(&img);
        gdi.fillRect(gdiRect(2, 2, 6, 5), Qt::black);
    }
    EXPECT_EQ(row(img, 2), "..####......");
    EXPECT_EQ(column(img, 2), "..###.......");
    QImage box = blank();
    {
        GdiPainter gdi(&box);
        gdi.setPen(gdiPen(Qt::black));
        gdi.setBrush(QColor(Qt::white));
        gdi.rectangle(gdiRect(1, 1, 6, 6));
    }
    EXPECT_EQ(row(box, 1), ".#####......");
    EXPECT_EQ(row(box, 3), ".#...#......");
    EXPECT_EQ(row(box, 5), ".#####......");
    EXPECT_EQ(row(box, 6), "............");
}

TEST(GdiRules, DottedPenPaintsEveryOtherPixel)
{
    QImage img = blank();
    {
        GdiPainter gdi(&img);
        gdi.setPen(gdiDotPen(Qt::black));
        gdi.line(0, 0, 10, 0);
    }
    EXPECT_EQ(row(img, 0), "#.#.#.#.#...");
}

TEST(GdiRules, XorTwiceRestores)
{
    QImage img = blank();
    img.setPixel(3, 3, qRgb(10, 20, 30));
    const QImage before = img;
    for (int pass = 0; pass < 2; ++pass) {
        GdiPainter gdi(&img);
        gdi.setXorMode(true);
        gdi.fillRect(gdiRect(1, 1, 8, 8), QColor(0x55, 0xAA, 0x0F));
    }
    EXPECT_EQ(img, before);
}

TEST(GdiRules, SunkenEdgeIsTwoRingsInsideTheRectangle)
{
    QImage img = blank(10, 10);
    {
        GdiPainter gdi(&img);
        gdi.sunkenEdge(gdiRect(0, 0, 10, 10));
    }
    EXPECT_EQ(QColor(img.pixel(0, 0)), syscolor::buttonShadow());
    EXPECT_EQ(QColor(img.pixel(9, 9)), syscolor::buttonHighlight());
    EXPECT_EQ(QColor(img.pixel(1, 1)), syscolor::darkShadow());
    EXPECT_EQ(QColor(img.pixel(8, 8)), syscolor::light());
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::white));
}

TEST(GdiRules, OpaqueTextFillsItsCellFromTheTopLeft)
{
    QImage img = blank(80, 30);
    QFont f;
    f.setPixelSize(14);
    int w = 0, h = 0;
    {
        GdiPainter gdi(&img);
        gdi.setFont(f);
        gdi.setBackgroundMode(TextBackground::Opaque);
        gdi.setBackgroundColor(QColor(0, 0, 255));
        gdi.setTextColor(Qt::black);
        gdi.textOut(5, 4, QStringLiteral("  "));
        w = gdi.textWidth(QStringLiteral("  "));
        h = gdi.textHeight();
    }
    ASSERT_GT(w, 0);
    EXPECT_EQ(QColor(img.pixel(5, 4)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(5 + w - 1, 4 + h - 1)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(4, 4)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(5 + w, 4)), QColor(Qt::white));
}

// A right-aligned text is the same cell and the same pixels as the text
// written at the right edge minus its width (kerned pairs included).
TEST(GdiRules, RightAlignedTextEndsItsCellAtTheEdge)
{
    QFont f;
    f.setPixelSize(14);
    f.setStyleStrategy(QFont::NoAntialias);
    for (const QString& text : {QStringLiteral("T.P. : 1.23e-04Pa "), QStringLiteral("   0:00:31  "), QStringLiteral("AV")}) {
        QImage right = blank(200, 30), left = blank(200, 30);
        for (QImage* img : {&right, &left}) {
            GdiPainter gdi(img);
            gdi.setFont(f);
            gdi.setBackgroundMode(TextBackground::Opaque);
            gdi.setBackgroundColor(QColor(0, 0, 255));
            if (img == &right)
                gdi.write({180, 4, text, true});
            else
                gdi.textOut(180 - gdi.textWidth(text), 4, text);
        }
        EXPECT_TRUE(right == left) << text.toStdString();
        EXPECT_EQ(QColor(right.pixel(179, 4)), QColor(0, 0, 255));
        EXPECT_EQ(QColor(right.pixel(180, 4)), QColor(Qt::white));
    }
}

// An opaque text is its advance-wide cell of the background colour with the
// text drawn on it from its baseline: pixel for pixel what a plain painter
// paints, in the narrowed pixel fonts of the pictures, with kerned pairs,
// fallback faces and a point-sized font alike.
TEST(GdiRules, OpaqueTextPaintsWhatAPlainPainterPaints)
{
    auto font = [](int pixels, int stretch) {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(pixels);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setStretch(stretch);
        return f;
    };
    QFont points;
    points.setPointSize(11);
    const QString texts[] = {QStringLiteral(": 1.23e-09A "), QStringLiteral("T.P. : 2.50e-04Torr "),
                             QStringLiteral("   0:10:00  "), QStringLiteral("11/15-07:23:20"),
                             QStringLiteral("AVATAR Wo. Ty, "), QString::fromUtf8("\xe3\x83\x81\xe3\x83\xa3\xe3\x83\xb3\xe3\x83\x90 1"),
                             QStringLiteral("tab\there")};
    for (const QFont& f : {font(14, 62), font(16, 62), font(36, 75), points})
        for (const QString& text : texts) {
            QImage ours = blank(400, 60), plain = blank(400, 60);
            {
                GdiPainter gdi(&ours);
                gdi.setFont(f);
                gdi.setBackgroundMode(TextBackground::Opaque);
                gdi.setBackgroundColor(QColor(240, 240, 240));
                gdi.setTextColor(QColor(0, 0, 128));
                gdi.textOut(7, 5, text);
            }
            {
                QPainter p(&plain);
                p.setFont(f);
                const QFontMetrics fm(f);
                p.fillRect(QRect(7, 5, fm.horizontalAdvance(text), fm.height()), QColor(240, 240, 240));
                p.setPen(QColor(0, 0, 128));
                p.drawText(QPoint(7, 5 + fm.ascent()), text);
            }
            EXPECT_TRUE(ours == plain) << text.toStdString() << " at " << f.pixelSize() << " px";
        }
}

// Texts of plain characters are set from glyphs shaped once per character
// and pair: whatever the characters, kerned pairs and ligatures among them,
// opaque or transparent, each paints exactly what a plain painter paints.
TEST(GdiRules, TextsSetFromGlyphsPaintWhatAPlainPainterPaints)
{
    auto font = [](int pixels, int stretch, bool aliased) {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(pixels);
        if (aliased)
            f.setStyleStrategy(QFont::NoAntialias);
        f.setStretch(stretch);
        return f;
    };
    std::vector<QString> texts = {QStringLiteral(": 1.23e-05A "), QStringLiteral(":-9.99e+99mbar "),
                                  QStringLiteral("2026.12.28 08:10:05"), QStringLiteral("     1:00:59  "),
                                  QStringLiteral("office flow fifty"), QStringLiteral("AVAT-T Wo. Ty, LT"),
                                  QStringLiteral("x"), QStringLiteral(" ")};
    // Texts over every printable character, so most pairs of them meet.
    quint32 seed = 12345;
    for (int i = 0; i < 300; ++i) {
        QString t;
        for (int n = 1 + int(seed % 24); n > 0; --n) {
            seed = seed * 1103515245u + 12345u;
            t += QChar(char16_t(0x20 + (seed >> 16) % 95));
        }
        texts.push_back(t);
    }
    for (const QFont& f : {font(14, 62, true), font(16, 62, true), font(20, 100, false)})
        for (const bool opaque : {true, false})
            for (const QString& text : texts) {
                QImage ours = blank(300, 40), plain = blank(300, 40);
                {
                    GdiPainter gdi(&ours);
                    gdi.setFont(f);
                    gdi.setBackgroundMode(opaque ? TextBackground::Opaque : TextBackground::Transparent);
                    gdi.setBackgroundColor(QColor(240, 240, 240));
                    gdi.setTextColor(QColor(0, 0, 128));
                    gdi.textOut(7, 5, text);
                }
                {
                    QPainter p(&plain);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setRenderHint(QPainter::TextAntialiasing, false);
                    p.setFont(f);
                    const QFontMetrics fm(f);
                    if (opaque)
                        p.fillRect(QRect(7, 5, fm.horizontalAdvance(text), fm.height()), QColor(240, 240, 240));
                    p.setPen(QColor(0, 0, 128));
                    p.drawText(QPoint(7, 5 + fm.ascent()), text);
                }
                ASSERT_TRUE(ours == plain) << '"' << text.toStdString() << "\" at " << f.pixelSize() << " px"
                                           << (opaque ? ", opaque" : "");
            }
}

// The texts the pictures rewrite on every sample (values, times) are set
// from glyphs in the fonts of the pictures, not shaped each time.
TEST(GdiRules, ValueAndTimeTextsAreSetFromGlyphs)
{
    QTextLayout layout;
    for (const int pixels : {14, 16}) {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(pixels);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setStretch(62);
        GlyphTexts* glyphs = glyphTextsFor(f);
        ASSERT_NE(glyphs, nullptr);
        for (const QString& text : {QStringLiteral(": 1.23e-05A "), QStringLiteral("2026.12.28 08:10:05"),
                                    QStringLiteral("   0:00:31  ")}) {
            QGlyphRun* run = nullptr;
            int advance = 0;
            EXPECT_TRUE(glyphs->compose(text, layout, run, advance)) << text.toStdString();
            EXPECT_EQ(qRound(advance / 64.0), QFontMetrics(f).horizontalAdvance(text)) << text.toStdString();
        }
    }
}

// A line written straight into an image paints the pixels of the walk, for
// every direction and slope.
TEST(GdiRules, ALineWrittenStraightPaintsThePixelsOfTheWalk)
{
    const QPoint from(20, 20);
    for (int x = 0; x <= 40; ++x)
        for (int y = 0; y <= 40; ++y) {
            QImage written = blank(41, 41), walked = blank(41, 41);
            writeGdiLine(reinterpret_cast<quint32*>(written.bits()), written.bytesPerLine() / 4, from, QPoint(x, y),
                         0xFF000000);
            walkGdiLine(from, QPoint(x, y), [&](int px, int py, int) { walked.setPixel(px, py, 0xFF000000); });
            ASSERT_TRUE(written == walked) << "to " << x << ", " << y;
        }
}

// Every pixel a painter changes on an image lies in what the damage record
// of that image noted, whatever the painter drew; painters on other images
// note nothing there.
TEST(GdiDamage, EveryChangedPixelLiesInANotedRectangle)
{
    QFont font;
    font.setPixelSize(14);
    struct Case
    {
        const char* name;
        void (*draw)(GdiPainter&);
    };
    const Case cases[] = {
        {"line", [](GdiPainter& g) { g.line(3, 40, 70, 5); }},
        {"wide line", [](GdiPainter& g) { g.setPen(gdiPen(Qt::red, 5)); g.line(10, 10, 60, 50); }},
        {"dotted line", [](GdiPainter& g) { g.setPen(gdiDotPen(Qt::blue)); g.line(5, 30, 90, 30); }},
        {"polyline", [](GdiPainter& g) {
             const QPoint p[] = {{2, 2}, {30, 50}, {31, 3}, {90, 40}};
             g.polyline(p, 4);
         }},
        {"fill", [](GdiPainter& g) { g.fillRect(QRect(20, 20, 30, 10), Qt::green); }},
        {"rectangle", [](GdiPainter& g) { g.setBrush(Qt::yellow); g.rectangle(QRect(10, 5, 40, 30)); }},
        {"polygon", [](GdiPainter& g) {
             g.setBrush(Qt::red);
             g.polygon(QPolygon({QPoint(50, 10), QPoint(60, 20), QPoint(50, 30)}));
         }},
        {"sunken edge", [](GdiPainter& g) { g.sunkenEdge(QRect(5, 5, 50, 40)); }},
        {"pixel", [](GdiPainter& g) { g.setPixel(77, 44, Qt::black); }},
        {"opaque text", [](GdiPainter& g) { g.textOut(8, 12, QStringLiteral("1.23E-10 Wjg")); }},
        {"transparent text", [](GdiPainter& g) {
             g.setBackgroundMode(TextBackground::Transparent);
             g.textOutRight(95, 30, QStringLiteral("Time"));
         }},
        {"upwards text", [](GdiPainter& g) { g.textOutUpwards(40, 58, QStringLiteral("Pressure")); }},
        {"image", [](GdiPainter& g) {
             QImage part(20, 10, QImage::Format_RGB32);
             part.fill(Qt::magenta);
             g.drawImage(QPoint(60, 40), part, QRect(2, 2, 15, 6));
         }},
    };
    for (const Case& c : cases) {
        QImage image = blank(100, 60);
        QImage other = blank(100, 60);
        const QImage before = image.copy();
        GdiDamageRecord damage(&image);
        {
            GdiPainter g(&image);
            g.setFont(font);
            g.setBackgroundColor(Qt::cyan);
            c.draw(g);
            GdiPainter elsewhere(&other);
            elsewhere.fillRect(QRect(0, 0, 100, 60), Qt::black);
        }
        QRegion noted;
        for (const QRect& r : damage.rects())
            noted += r;
        int changed = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(noted.contains(QPoint(x, y))) << c.name << " at " << x << "," << y;
                }
        EXPECT_GT(changed, 0) << c.name;
        EXPECT_FALSE(QRegion(image.rect()).subtracted(noted).isEmpty())
            << c.name << ": the other image's fill is not noted";
        if (HasFailure())
            return;
    }
}

TEST(GdiDamage, NearRectanglesJoinAndFarOnesStayApart)
{
    QImage image = blank(200, 100);
    GdiDamageRecord damage(&image);
    damage.add(QRect(0, 0, 10, 10));
    damage.add(QRect(12, 0, 10, 10));   // 2 apart: joined
    damage.add(QRect(100, 50, 5, 5));   // far away
    damage.add(QRect(190, 95, 30, 30)); // reaches out of the image
    GdiDamageRecord::note(&image, QRect(101, 51, 2, 2));
    damage.add(QRect(150, 0, 2, 90)); // near, but their bounding rectangle
    damage.add(QRect(154, 0, 30, 8)); // would cover much that neither does
    const std::vector<QRect> rects = damage.merged(4, image.rect());
    EXPECT_EQ(rects, (std::vector<QRect>{QRect(0, 0, 22, 10), QRect(100, 50, 5, 5), QRect(190, 95, 10, 5),
                                         QRect(150, 0, 2, 90), QRect(154, 0, 30, 8)}));
}

TEST(GdiDamage, ARecordInsideAnotherOfTheSameImageHandsItsRectanglesOut)
{
    QImage image = blank(100, 60);
    GdiDamageRecord outer(&image);
    {
        GdiDamageRecord inner(&image);
        GdiPainter(&image).fillRect(QRect(10, 10, 5, 5), Qt::black);
        EXPECT_EQ(inner.rects(), std::vector<QRect>{QRect(10, 10, 5, 5)});
    }
    EXPECT_EQ(outer.rects(), std::vector<QRect>{QRect(10, 10, 5, 5)});
}
