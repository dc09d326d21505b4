// The command ids the graph view handles itself (its update handlers and
// accelerators live on the view); the frames use the same constants.
#pragma once

namespace ztx {

inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// Print without a dialog: the command-line print sends it; no bar holds it.
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_LEFT_SHIFT = 32820;
inline constexpr int ID_RIGHT_SHIFT = 32821;
inline constexpr int ID_EXPAND_X = 32825;
inline constexpr int ID_SHRINK_X = 32826;
inline constexpr int ID_RIGHT_SHIFT_WIDE = 32827;
inline constexpr int ID_LEFT_SHIFT_WIDE = 32828;
inline constexpr int ID_NUMERIC_DISPLAY = 32829;
inline constexpr int ID_CURSOR_LEFT = 32833;
inline constexpr int ID_CURSOR_RIGHT = 32834;
inline constexpr int ID_FITTING = 32838;
inline constexpr int ID_LATEST_DATA = 32848;
inline constexpr int ID_GRAPH_RATIO = 32850;

} // namespace ztx
