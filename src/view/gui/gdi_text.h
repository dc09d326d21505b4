// Drawing with the raster rules the pictures were made for: lines and
// polylines leave their end point out, fills leave out their right and
// bottom edge, texts are written at the top-left of their cell, opaque in
// the background colour or transparent.
#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRect>

class QPainter;

namespace ztx {

struct GdiText
{
    QColor background;
    QColor color;
    bool opaque = true;

    void out(QPainter& p, int x, int y, QByteArrayView text) const;
    int width(QPainter& p, QByteArrayView text) const;
};

void gdiLine(QPainter& p, const QPen& pen, QPoint from, QPoint to);
void gdiPolyline(QPainter& p, const QPen& pen, const QPoint* points, int count);
void gdiFill(QPainter& p, const QRect& rect, const QColor& color);
void gdiSunkenEdge(QPainter& p, const QRect& rect);

} // namespace ztx
