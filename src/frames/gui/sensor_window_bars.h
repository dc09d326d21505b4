// The tool bars of a sensor window: "Display setting" (158), "Recipe
// setting" (160), "Tools" (257), "Mode" (259) and, in inspection mode, the
// inspection tool bar (423). Each button carries its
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
// The inspection tool bar (423), made only in inspection mode.
const std::vector<BarButton>& inspectionBarButtons();

// The inspection tool bar and the inspection bar (435) with its database
// check box (2647) and Access ID edit (2648).
inline constexpr int IDR_INSPECTION_TOOLBAR = 423;
inline constexpr int IDD_INSPECTION_BAR = 435;
inline constexpr int IDC_INSPECTION_DATABASE = 2647;
inline constexpr int IDC_INSPECTION_ACCESS_ID = 2648;

// The button picture of a command of these bars.
QIcon barButtonIcon(const BarButton& button);

} // namespace ztx
