#include "displaysettings/gui/colour_swatches.h"

#include "platform/gui/choose_color.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/gdi_rules.h"
#include "settings/gui/graph_pen_set.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace ztx {

std::vector<SwatchRect> swatchColumn(int left, int count, double firstTop)
{
    std::vector<SwatchRect> out;
    for (int i = 0; i < count; ++i) {
        const int top = int(firstTop + 29.5 * double(i));
        out.push_back({left, top, left + 30, top + 17});
    }
    return out;
}

void paintSwatches(QWidget* page, std::span<const SwatchRect> rects, std::span<const COLORREF> colours)
{
    GdiPainter p(page);
    for (size_t i = 0; i < rects.size() && i < colours.size(); ++i) {
        p.fillRect(rects[i].painted(), toQColor(colours[i]));
        p.sunkenEdge(rects[i].painted());
    }
}

int swatchAt(std::span<const SwatchRect> rects, QPoint p)
{
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(p))
            return int(i);
    return -1;
}

bool pickColour(QWidget* parent, COLORREF& colour, CustomColors& custom)
{
    CustomColours offered;
    for (size_t i = 0; i < custom.size(); ++i)
        offered[i] = toQColor(custom[i]);
    const std::optional<QColor> chosen = ChooseColor(parent, toQColor(colour), offered);
    if (!chosen)
        return false;
    colour = toColorRef(*chosen);
    for (size_t i = 0; i < custom.size(); ++i)
        custom[i] = toColorRef(offered[i]);
    return true;
}

ColourSwatchPage::ColourSwatchPage(std::vector<QString> labels, int labelX, int labelWidth, int swatchLeft)
    : PropertyPage(QStringLiteral("Color")),
      labels_(std::move(labels)),
      labelX_(labelX),
      labelWidth_(labelWidth),
      swatchLeft_(swatchLeft)
{
    setMinimumSize(dlu(210, 154));
}

void ColourSwatchPage::CreateControls()
{
    // The labels reach up to their swatches: the fallback font is wider
    // than the one the template was laid out for.
    for (size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label =
            placeControl(new QLabel(labels_[i]), this, QString(), labelX_, 11 + 18 * int(i), labelWidth_, 9);
        label->resize(std::max(label->width(), swatchLeft_ - 2 - label->x()), label->height());
    }
}

void ColourSwatchPage::OnInitDialog()
{
    rects_ = swatchColumn(swatchLeft_, int(labels_.size()));
    changed() = false;
}

void ColourSwatchPage::paintEvent(QPaintEvent* event)
{
    PropertyPage::paintEvent(event);
    paintSwatches(this, rects_, colours());
}

void ColourSwatchPage::mouseDoubleClickEvent(QMouseEvent* event)
{
    OnLButtonDblClk(event->position().toPoint());
    PropertyPage::mouseDoubleClickEvent(event);
}

void ColourSwatchPage::OnLButtonDblClk(QPoint p)
{
    const int i = swatchAt(rects_, p);
    if (i >= 0 && pickColour(this, colours()[size_t(i)], custom())) {
        changed() = true;
        SetModified(true);
    }
    repaint();
}

} // namespace ztx
