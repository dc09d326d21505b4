// `GraphPenSet`: the one set of pens and brushes every graph, printout and
// dialog draws with. The application builds it at start before the first
// window draws; the main frame rebuilds it after a colour change. Views use
// the objects and never own them.
#pragma once

#include "settings/profile_settings.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <array>

namespace ztx {

QColor toQColor(COLORREF c);
COLORREF toColorRef(const QColor& c);

inline constexpr int kGraphChannels = 23; // Ch1..Ch20, Total, analog1, analog2

struct GraphPenSet
{
    QPen BlackPen;
    // Index 1..23.
    std::array<QPen, kGraphChannels + 1> ChannelPens;
    std::array<QBrush, kGraphChannels + 1> ChannelBrushes;
    std::array<QPen, kGraphChannels + 1> ChannelDimPens;
    std::array<QPen, kGraphChannels + 1> ChannelDimWidePens;
    QPen WindowTextPen;
    QPen WindowTextPenWide;
    QPen GridPen;
    QPen BarPen;
    QBrush BarBrush;
    QPen CursorPen;
    QBrush CursorBrush;
    QPen MeasurePen;
    QBrush MeasureBrush;
    QPen CalibratePen;
    QBrush CalibrateBrush;
    QPen MarkPen;
    QPen MarkDotPen;
    QPen CalibPointPen;
};

// The 23 channel colours in their order.
COLORREF graphChannelColor(const ColorTable& colors, int k);

// Everything from the colours and the 20 bold flags; width 0 is one pixel.
GraphPenSet buildGraphPens(const ColorTable& colors, const std::array<qint32, 20>& boldFlags, QColor windowText);
// What a colour change rebuilds (all but BlackPen and the window-text pens).
void rebuildColorPens(GraphPenSet& pens, const ColorTable& colors, const std::array<qint32, 20>& boldFlags);
// After a system colour change.
void rebuildWindowTextPens(GraphPenSet& pens, QColor windowText);

} // namespace ztx
