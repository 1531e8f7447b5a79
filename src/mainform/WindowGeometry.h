#pragma once

#include <QPoint>

namespace morvane {

// The main window's size in its two layouts: with and without the start/stop button.
constexpr int kMainWindowHeight = 49;
constexpr int kMainWindowWidth = 200;
constexpr int kNarrowShift = 29; // what the displays move left when the button is hidden
constexpr int kNarrowWindowWidth = kMainWindowWidth - kNarrowShift; // 171
constexpr QPoint kMainWindowStart{350, 318};
// Where Ctrl+Space opens the menu, from the window's top left corner.
constexpr QPoint kKeyboardMenuOffset{25, 40};

// The "jumping" window: where its left edge goes when the pointer at window-relative x touches it.
// It mirrors itself across the screen's vertical centre line, or goes to the left edge when the
// mirror position would be under the pointer again, kept on the screen at either side.
constexpr int JumpingWindowLeft(int screenWidth, int windowLeft, int windowWidth, int x) {
    int candidate = screenWidth - windowLeft - windowWidth;
    const int pointer = windowLeft + x;
    if (candidate < pointer && pointer < candidate + windowWidth) candidate = 0;
    if (candidate < 0) candidate = 0;
    if (candidate > screenWidth) candidate = screenWidth - windowWidth;
    return candidate;
}

} // namespace morvane
