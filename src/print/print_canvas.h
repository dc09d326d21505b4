// The drawing orders a printout gives, in the printer's logical units of
// 0.1 mm with y pointing up and the origin at the top-left of the printable
// area (so everything on the page has y <= 0). The printouts speak only this
// interface: the program's canvas paints on a QPrinter (src/print/gui), the
// recording canvas keeps every order for the tests and the fuzz target.
#pragma once

#include "settings/profile_settings.h"

#include <QString>

namespace ztx {

// A solid pen; width in logical units, 0 one device pixel.
struct PrintPen
{
    int width = 0;
    COLORREF color = 0;
    friend bool operator==(const PrintPen&, const PrintPen&) = default;
};

// A solid brush.
struct PrintBrush
{
    COLORREF color = 0xFFFFFF;
    friend bool operator==(const PrintBrush&, const PrintBrush&) = default;
};
inline constexpr PrintBrush kWhiteBrush{0xFFFFFF};

// A printer font of the face every printout asks for: a positive cell
// height in logical units, a weight (0 normal, 700 bold) and an escapement
// in tenths of a degree (-900: the text reads from bottom to top, starting at
// the given point).
struct PrintFont
{
    int height = 0;
    int weight = 0;
    int escapement = 0;
    friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

struct PrintTextSize
{
    int cx = 0; // along the text
    int cy = 0; // the cell height
};

class PrintCanvas
{
public:
    virtual ~PrintCanvas() = default;

    // Each select gives back what it replaced.
    virtual PrintPen SelectPen(const PrintPen& pen) = 0;
    virtual PrintBrush SelectBrush(const PrintBrush& brush) = 0;
    virtual PrintFont SelectFont(const PrintFont& font) = 0;
    // Texts leave the background as it is.
    virtual void SetBkModeTransparent() = 0;

    virtual void MoveTo(int x, int y) = 0;
    // From the current point to (x, y), which becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen, inside with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // Filled with the brush, no outline.
    virtual void FillRect(int left, int top, int right, int bottom, const PrintBrush& brush) = 0;
    // The text with its cell's top-left at (x, y), in the selected font.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual PrintTextSize GetTextExtent(const QString& text) = 0;
};

} // namespace ztx
