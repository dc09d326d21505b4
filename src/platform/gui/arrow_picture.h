// The triangle pictures of the page and step buttons: an arrow of 15 x 20
// pixels in the button-text colour, drawn when the dialog opens so that it
// follows the colour scheme.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QAbstractButton;

namespace ztx {

enum class ArrowDirection
{
    Up,
    Down
};

inline constexpr int kArrowPictureWidth = 15;
inline constexpr int kArrowPictureHeight = 20;

// A filled triangle pointing that way on a transparent picture.
QPixmap arrowPicture(ArrowDirection direction, const QColor& colour);
// Puts the picture on the button, in the button's own text colour.
void setArrowPicture(QAbstractButton* button, ArrowDirection direction);

} // namespace ztx
