// The tool bars of a sensor window: "Display setting" (158), "Recipe
// setting" (160), "Tools" (257) and "Mode" (259). Each button carries its
// command's status-bar prompt and tooltip; the pictures (16 x 15) are drawn
// here, so they follow no resource file.
#pragma once

#include <QIcon>
#include <QString>

#include <vector>

namespace ztx {

struct BarButton
{
    int id = 0; // 0: a separator
    const char* prompt = "";
    const char* tip = "";
    // The picture's mark: a short text or one of the arrow marks below.
    const char* mark = "";
};

inline constexpr int kBarButtonWidth = 16;
inline constexpr int kBarButtonHeight = 15;

const std::vector<BarButton>& displayBarButtons();
const std::vector<BarButton>& recipeBarButtons();
const std::vector<BarButton>& toolsBarButtons();
const std::vector<BarButton>& modeBarButtons();

// The button picture of a command of these bars.
QIcon barButtonIcon(const BarButton& button);

} // namespace ztx
