#include "view/gui/channel_list_delegate.h"

#include "settings/gui/graph_pen_set.h"

#include <QApplication>
#include <QPainter>

namespace ztx {

ChannelListDelegate::ChannelListDelegate(const TrendGraphColorSlots& colourSlots, QObject* parent)
    : QStyledItemDelegate(parent), slots_(colourSlots)
{
}

ChannelCellColours ChannelListDelegate::cellColours(const QModelIndex& index, bool selectedAndFocused) const
{
    const int slot = index.siblingAtColumn(0).data(kRowSlotRole).toInt();
    const bool known = slot >= 1 && slot <= kTrendColorSlots;
    const COLORREF colour = known ? slots_.color[size_t(slot)] : 0;
    const bool bold = known && slots_.bold[size_t(slot)] != 0;
    return channelCellColours(index.column(), colour, bold, selectedAndFocused);
}

void ChannelListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selectedAndFocused =
        (option.state & QStyle::State_Selected) && (option.state & QStyle::State_HasFocus);
    const ChannelCellColours c = cellColours(index, selectedAndFocused);
    const QColor background = toQColor(c.background);
    const QColor text = toQColor(c.text);
    // No system highlight: the row keeps the colours chosen here.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = background;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        opt.palette.setColor(g, QPalette::Text, text);
        opt.palette.setColor(g, QPalette::WindowText, text);
        opt.palette.setColor(g, QPalette::Base, background);
    }
    painter->fillRect(opt.rect, background);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

} // namespace ztx
