// The triangle pictures of the page and step buttons: an arrow of 15 x 20
// pixels in the button-text colour, drawn when the dialog opens so that it
// follows the colour scheme.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QPolygon>

#include <vector>

class QAbstractButton;

namespace ztx {

class GdiPainter;

enum class ArrowDirection
{
    Up,
    Down
};

inline constexpr int kArrowPictureWidth = 15;
inline constexpr int kArrowPictureHeight = 20;

// A 15 x 20 picture filled with `face`, then the triangles filled in `ink`;
// with `outline` their edges are drawn in `ink` too, as a filled polygon with
// a pen of that colour is. Without smoothing, so every pixel is exact.
QPixmap trianglesPicture(const QColor& face, const QColor& ink, const std::vector<QPolygon>& triangles,
                         bool outline = true);

// A filled triangle pointing that way on a transparent picture.
QPixmap arrowPicture(ArrowDirection direction, const QColor& colour);
// Puts the picture on the button, in the button's own text colour.
void setArrowPicture(QAbstractButton* button, ArrowDirection direction);

// The scroll pictures of the threshold dialogs and the scan lamp window: one
// or two filled triangles in the button-text colour on the button face, each
// with its apex at (7, a) and its base from (2, b) to (12, b).
enum class PageArrows
{
    TwoUp,  // (a, b) = (0, 8) and (11, 19)
    OneUp,  // (5, 13)
    OneDown, // (13, 5)
    TwoDown // (8, 0) and (19, 11)
};
QPixmap pageArrowPicture(PageArrows kind, const QColor& text, const QColor& face);
// Puts that picture on the button, in the button's own colours.
void setPageArrowPicture(QAbstractButton* button, PageArrows kind);

// The small arrow of a column heading, drawn with the painter's pen and its
// line rules (platform/gui/gdi_rules.h). With
// offset 0 (the lamp windows) a down arrow at x is the lines (x, 17)-(x, 28),
// (x - 3, 22)-(x, 27), (x + 3, 22)-(x, 27) and an up arrow (x, 27)-(x, 16),
// (x - 3, 22)-(x, 17), (x + 3, 22)-(x, 17); `yOffset` moves it down.
void drawHeadingArrow(GdiPainter& painter, int x, ArrowDirection direction, int yOffset);

} // namespace ztx
