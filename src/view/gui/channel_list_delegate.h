// The painting of the channel lists' cells: column 1 in the colour of the
// row's trend slot (its "B" seen only for a bold line, in the inverse
// colour), the other columns black on white, and a selected row that has
// the focus on grey instead of the system highlight.
#pragma once

#include "view/channel_lists.h"

#include <QStyledItemDelegate>

namespace ztx {

struct TrendGraphColorSlots;

// Item data of column 0: the row's colour slot, its check flag and its m/z.
inline constexpr int kRowSlotRole = Qt::UserRole;
inline constexpr int kRowFlagRole = Qt::UserRole + 1;
inline constexpr int kRowMassRole = Qt::UserRole + 2;

class ChannelListDelegate : public QStyledItemDelegate
{
public:
    ChannelListDelegate(const TrendGraphColorSlots& colourSlots, QObject* parent);
    // The colours the cell of `index` is painted in.
    ChannelCellColours cellColours(const QModelIndex& index, bool selectedAndFocused) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const TrendGraphColorSlots& slots_;
};

} // namespace ztx
