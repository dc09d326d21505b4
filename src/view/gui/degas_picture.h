// The degas panel's changing values, written straight onto the window
// surface (the degas kind has no graph picture) over the labels the degas
// layout wrote.
#pragma once

#include "view/degas_panel.h"

#include <QColor>
#include <QFont>

class QImage;

namespace ztx {

struct DegasPanelLook
{
    QFont normal;
    QFont large;
    QColor face;
    QColor text;
};

void drawDegasPanel(QImage& surface, const DegasPanelTexts& texts, const DegasPanelLook& look);

} // namespace ztx
