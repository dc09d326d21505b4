// A canvas that keeps every order with its coordinates instead of drawing:
// what the tests read and the fuzz target runs the printouts on. Its text
// extent is a fixed model: every character is 3/5 of the font height wide,
// every text one font height high (along the text for a turned font too).
#pragma once

#include "print/print_canvas.h"

#include <vector>

namespace ztx {

struct PrintOrder
{
    enum Kind
    {
        Line,      // (x0, y0) to (x1, y1) with pen
        Rect,      // Rectangle: outline pen, fill brush
        Fill,      // FillRect with brush
        Text,      // text at (x0, y0) in font
    };
    Kind kind = Line;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PrintPen pen;
    PrintBrush brush;
    PrintFont font;
    QString text;
};

class RecordingCanvas : public PrintCanvas
{
public:
    PrintPen SelectPen(const PrintPen& pen) override;
    PrintBrush SelectBrush(const PrintBrush& brush) override;
    PrintFont SelectFont(const PrintFont& font) override;
    void SetBkModeTransparent() override { transparent = true; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void FillRect(int left, int top, int right, int bottom, const PrintBrush& brush) override;
    void TextOut(int x, int y, const QString& text) override;
    PrintTextSize GetTextExtent(const QString& text) override;

    static PrintTextSize extentOf(const PrintFont& font, const QString& text);

    std::vector<PrintOrder> orders;
    PrintPen pen;
    PrintBrush brush;
    PrintFont font;
    bool transparent = false;
    int curX = 0, curY = 0;

    // The texts drawn, in order; the first order with that text.
    const PrintOrder* findText(const QString& text) const;
    std::vector<const PrintOrder*> ofKind(PrintOrder::Kind kind) const;
};

} // namespace ztx
