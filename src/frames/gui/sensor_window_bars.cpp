#include "frames/gui/sensor_window_bars.h"

#include "frames/command_ids.h"
#include "recipes/gui/recipe_openers.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace ztx {

namespace {

// The prompt texts are the system's own, trailing and double blanks included.
const std::vector<BarButton> kDisplay = {
    {ID_Y_LOG, "Change Y axis to log scale", "log", "log"},
    {ID_Y_LINEAR, "Change Y axis to linear scale", "linear", "lin"},
    {ID_DISPLAY_SETTING, "The display of the screen is set.", "Display setting", "D"},
    {ID_NUMERIC_DISPLAY, "Show or hide Numeric display", "Toggle Numeric display", "N"},
    {ID_GRAPH_RATIO, "Changes the display ratio of two graphs. (2 graphs)", "", "=2"},
    {ID_INPUT_COMMENT, "Input a comment ", "comment", "C"},
    {0},
    {ID_LEFT_SHIFT_WIDE, "The graph is moved to the left(wide)", "Left shift", "<<"},
    {ID_LEFT_SHIFT, "The graph is moved to the left", "Left shift", "<"},
    {ID_RIGHT_SHIFT, "The graph is moved to the right", "Right shift", ">"},
    {ID_RIGHT_SHIFT_WIDE, "The graph is moved to the right(wide)", "Right shift", ">>"},
    {0},
    {ID_EXPAND_X, "Expand X axis", "Expand", "<>"},
    {ID_SHRINK_X, "Shrink X axis", "Shrink", "><"},
    {ID_FITTING, "The width of the display is matched to the width of the measurement. ", "Fitting", "|<>|"},
    {ID_LATEST_DATA, "Display the latest data.", "Latest data", ">|"},
};

const std::vector<BarButton> kRecipe = {
    {ID_RECIPE_SCAN, "The recipe is changed to previous Scan mode.", "Scan", "S"},
    {ID_RECIPE_TREND, "The recipe is changed to previous Trend mode", "Trend ", "T"},
    {ID_RECIPE_ANALOG, "The recipe is changed to previous  Analog mode", "Analog", "A"},
    {ID_RECIPE_CALIB, "The recipe is changed to previous Calibration mode", "Calibration", "Ca"},
    {ID_RECIPE_DEGAS, "The recipe is changed to Degas mode immediately before.", "Degas", "Dg"},
    {ID_RECIPE_HE_LEAK, "The recipe is changed to previous He leak test mode", "He leak test ", "He"},
    {0},
    {32773, "Select the Recipe", "Recipe select", "R"},
    {ID_SHOW_RECIPE, "Show the setting Recipe.", "Show the Recipe", "R?"},
};

const std::vector<BarButton> kTools = {
    {ID_BACKGROUND, "The data specified from all data is subtracted.", "Background ", "B"},
    {ID_INTEGRATE, "Conducts integral calculation of a designated range.", "Integrate ", "I"},
};

const std::vector<BarButton> kMode = {
    {ID_LOCAL_MODE, "Local mode is selected", "Local mode", "L"},
    {ID_REMOTE_MODE, "Remote mode is selected", "Remote mode", "Rm"},
};

// The inspection tool bar (423): one button per inspection procedure, in
// command order. The layout is the system's own; the procedures plug in
// with the inspection commands.
const std::vector<BarButton> kInspection = {
    {32964, "Initializes all settings of the sensor for inspection.", "Initialize all", "IA"},
    {32965, "Adjusts the FC and SEM offsets (GC1, GC2).", "Offset FC/SEM", "G12"},
    {32966, "Sets the RF unit.", "RF unit setting", "RF"},
    {32967, "Measures the background of FC and SEM.", "Background", "BG"},
    {32968, "Degasses the sensor for inspection.", "Degas", "DG"},
    {32969, "Runs the leak test.", "Leak test", "LK"},
    {32970, "Corrects the total pressure.", "T.P. correction", "TP"},
    {32971, "Checks the sensitivity.", "Sensitivity", "SE"},
    {32972, "Checks the linearity.", "Linearity", "LN"},
    {32973, "Inspects the residual gas.", "Residual gas", "RG"},
    {32974, "Checks the resolution.", "Resolution check", "RC"},
    {32975, "Adjusts the FC offset (GC1).", "Offset FC", "G1"},
    {32979, "Sends the ZB command.", "ZB command", "ZB"},
    {32981, "Reads the parameters of the sensor.", "Parameter", "PA"},
    {32982, "Runs the local check.", "Local check", "LC"},
    {32985, "Measures the resolution.", "Resolution", "RS"},
    {32987, "Calibrates the mass numbers.", "Mass calibration", "MC"},
};

// A small triangle pointing left or right with its tip at x.
void drawArrow(QPainter& p, int x, bool right)
{
    const int d = right ? -4 : 4;
    p.drawPolygon(QPolygon({QPoint(x, 7), QPoint(x + d, 3), QPoint(x + d, 11)}));
}

} // namespace

const std::vector<BarButton>& displayBarButtons()
{
    return kDisplay;
}
const std::vector<BarButton>& recipeBarButtons()
{
    return kRecipe;
}
const std::vector<BarButton>& toolsBarButtons()
{
    return kTools;
}
const std::vector<BarButton>& modeBarButtons()
{
    return kMode;
}
const std::vector<BarButton>& inspectionBarButtons()
{
    return kInspection;
}

QIcon barButtonIcon(const BarButton& button)
{
    QPixmap pm(kBarButtonWidth, kBarButtonHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor ink(0, 0, 128);
    p.setPen(ink);
    p.setBrush(ink);
    const QString mark = QString::fromLatin1(button.mark);
    if (mark == QLatin1String("<") || mark == QLatin1String(">")) {
        drawArrow(p, mark == QLatin1String(">") ? 11 : 4, mark == QLatin1String(">"));
    } else if (mark == QLatin1String("<<") || mark == QLatin1String(">>")) {
        const bool right = mark == QLatin1String(">>");
        drawArrow(p, right ? 8 : 2, right);
        drawArrow(p, right ? 14 : 8, right);
    } else if (mark == QLatin1String("<>") || mark == QLatin1String("><")) {
        const bool out = mark == QLatin1String("<>");
        drawArrow(p, out ? 1 : 7, !out);
        drawArrow(p, out ? 14 : 8, out);
    } else if (mark == QLatin1String("|<>|")) {
        p.drawLine(0, 2, 0, 12);
        p.drawLine(15, 2, 15, 12);
        drawArrow(p, 2, false);
        drawArrow(p, 13, true);
    } else if (mark == QLatin1String(">|")) {
        drawArrow(p, 12, true);
        p.drawLine(13, 2, 13, 12);
    } else {
        QFont f;
        f.setPixelSize(mark.size() > 2 ? 7 : 10);
        f.setBold(mark.size() <= 2);
        p.setFont(f);
        p.drawText(QRect(0, 0, kBarButtonWidth, kBarButtonHeight), Qt::AlignCenter, mark);
    }
    p.end();
    return QIcon(pm);
}

} // namespace ztx
