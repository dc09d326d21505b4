#include "platform/gui/arrow_picture.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace ztx {

QPixmap trianglesPicture(const QColor& face, const QColor& ink, const std::vector<QPolygon>& triangles, bool outline)
{
    QPixmap picture(kArrowPictureWidth, kArrowPictureHeight);
    picture.fill(face);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (outline) {
        QPen pen(ink);
        pen.setWidth(0);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(ink);
    for (const QPolygon& triangle : triangles)
        painter.drawPolygon(triangle);
    return picture;
}

QPixmap arrowPicture(ArrowDirection direction, const QColor& colour)
{
    // The triangle spans the width and half the height, centred.
    const int w = kArrowPictureWidth;
    const int top = kArrowPictureHeight / 4;
    const int bottom = kArrowPictureHeight - top;
    QPolygon triangle;
    if (direction == ArrowDirection::Up)
        triangle << QPoint(w / 2, top) << QPoint(w - 1, bottom) << QPoint(0, bottom);
    else
        triangle << QPoint(0, top) << QPoint(w - 1, top) << QPoint(w / 2, bottom);
    return trianglesPicture(Qt::transparent, colour, {triangle}, false);
}

void setArrowPicture(QAbstractButton* button, ArrowDirection direction)
{
    const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
    button->setIcon(QIcon(arrowPicture(direction, colour)));
    button->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
    button->setText({});
}

} // namespace ztx
