#include "platform/gui/arrow_picture.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPolygon>

namespace ztx {

QPixmap arrowPicture(ArrowDirection direction, const QColor& colour)
{
    QPixmap picture(kArrowPictureWidth, kArrowPictureHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The triangle spans the width and half the height, centred.
    const int w = kArrowPictureWidth;
    const int top = kArrowPictureHeight / 4;
    const int bottom = kArrowPictureHeight - top;
    QPolygon triangle;
    if (direction == ArrowDirection::Up)
        triangle << QPoint(w / 2, top) << QPoint(w - 1, bottom) << QPoint(0, bottom);
    else
        triangle << QPoint(0, top) << QPoint(w - 1, top) << QPoint(w / 2, bottom);
    painter.drawPolygon(triangle);
    return picture;
}

void setArrowPicture(QAbstractButton* button, ArrowDirection direction)
{
    const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
    button->setIcon(QIcon(arrowPicture(direction, colour)));
    button->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
    button->setText({});
}

} // namespace ztx
