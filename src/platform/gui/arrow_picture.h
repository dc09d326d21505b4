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

} // namespace ztx
