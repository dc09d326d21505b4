// The colour swatches of the display sheets' colour pages: small filled
// rectangles painted at exact client pixels beside their labels (they are
// no controls), each with the sunken edge, and the double-click pick that
// opens the colour dialog on the swatch hit. One piece for the scan, analog
// and calibration colour pages and the trend sheet's colour page.
#pragma once

#include "platform/gui/property_sheet.h"
#include "settings/profile_settings.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <span>
#include <vector>

class QWidget;

namespace ztx {

using CustomColors = std::array<COLORREF, kUserColors>;

// One swatch: all four edges belong to it for the double click; the fill
// and the edge cover left..right-1 by top..bottom-1, as the fill rules have it.
struct SwatchRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(QPoint p) const { return left <= p.x() && p.x() <= right && top <= p.y() && p.y() <= bottom; }
    QRect painted() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const SwatchRect&) const = default;
};

// A column of `count` swatches 30 x 17 at x = left, row i at the top
// firstTop + 29.5 i (truncated): 16 on the colour pages, 14 on the trend
// page, whose rows start higher.
std::vector<SwatchRect> swatchColumn(int left, int count, double firstTop = 16.0);

// Each swatch filled with its colour, then its sunken edge; nothing else.
void paintSwatches(QWidget* page, std::span<const SwatchRect> rects, std::span<const COLORREF> colours);

// The first swatch (in row order) under p, or -1.
int swatchAt(std::span<const SwatchRect> rects, QPoint p);

// The colour dialog on `colour` with the 16 custom colours: true when the
// operator accepted a colour (the same one counts), `colour` and `custom`
// then as the dialog left them; a cancelled dialog changes neither.
bool pickColour(QWidget* parent, COLORREF& colour, CustomColors& custom);

// A colour page of the display sheets: labels at the template's places, the
// swatches beside them, the pick on a double click. The custom colours the
// dialog offers are `custom()`: the application's own table or the page's
// copy. The changed flag is set by an accepted colour and cleared only at
// construction and at OnInitDialog.
class ColourSwatchPage : public PropertyPage
{
    Q_OBJECT
public:
    // Labels at x `labelX` (dialog units) `labelWidth` wide, row i at
    // y = 11 + 18 i; swatches at x `swatchLeft` (pixels).
    ColourSwatchPage(std::vector<QString> labels, int labelX, int labelWidth, int swatchLeft);

    void CreateControls() override;
    void OnInitDialog() override;

    const std::vector<SwatchRect>& swatches() const { return rects_; }
    // The double click at p (client pixels): the pick of the swatch hit,
    // then the swatches repainted at once, hit or not.
    void OnLButtonDblClk(QPoint p);

protected:
    virtual std::span<COLORREF> colours() = 0;
    virtual CustomColors& custom() = 0;
    virtual bool& changed() = 0;

    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<QString> labels_;
    int labelX_, labelWidth_, swatchLeft_;
    std::vector<SwatchRect> rects_;
};

} // namespace ztx
