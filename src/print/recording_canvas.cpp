#include "print/recording_canvas.h"

namespace ztx {

PrintPen RecordingCanvas::SelectPen(const PrintPen& p)
{
    const PrintPen old = pen;
    pen = p;
    return old;
}

PrintBrush RecordingCanvas::SelectBrush(const PrintBrush& b)
{
    const PrintBrush old = brush;
    brush = b;
    return old;
}

PrintFont RecordingCanvas::SelectFont(const PrintFont& f)
{
    const PrintFont old = font;
    font = f;
    return old;
}

void RecordingCanvas::MoveTo(int x, int y)
{
    curX = x;
    curY = y;
}

void RecordingCanvas::LineTo(int x, int y)
{
    PrintOrder o;
    o.kind = PrintOrder::Line;
    o.x0 = curX;
    o.y0 = curY;
    o.x1 = x;
    o.y1 = y;
    o.pen = pen;
    orders.push_back(o);
    curX = x;
    curY = y;
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    PrintOrder o;
    o.kind = PrintOrder::Rect;
    o.x0 = left;
    o.y0 = top;
    o.x1 = right;
    o.y1 = bottom;
    o.pen = pen;
    o.brush = brush;
    orders.push_back(o);
}

void RecordingCanvas::FillRect(int left, int top, int right, int bottom, const PrintBrush& b)
{
    PrintOrder o;
    o.kind = PrintOrder::Fill;
    o.x0 = left;
    o.y0 = top;
    o.x1 = right;
    o.y1 = bottom;
    o.brush = b;
    orders.push_back(o);
}

void RecordingCanvas::TextOut(int x, int y, const QString& text)
{
    PrintOrder o;
    o.kind = PrintOrder::Text;
    o.x0 = x;
    o.y0 = y;
    o.font = font;
    o.text = text;
    orders.push_back(o);
}

PrintTextSize RecordingCanvas::extentOf(const PrintFont& f, const QString& text)
{
    return {int(text.size()) * f.height * 3 / 5, f.height};
}

PrintTextSize RecordingCanvas::GetTextExtent(const QString& text)
{
    return extentOf(font, text);
}

const PrintOrder* RecordingCanvas::findText(const QString& text) const
{
    for (const PrintOrder& o : orders)
        if (o.kind == PrintOrder::Text && o.text == text)
            return &o;
    return nullptr;
}

std::vector<const PrintOrder*> RecordingCanvas::ofKind(PrintOrder::Kind kind) const
{
    std::vector<const PrintOrder*> out;
    for (const PrintOrder& o : orders)
        if (o.kind == kind)
            out.push_back(&o);
    return out;
}

} // namespace ztx
