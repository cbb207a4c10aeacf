#pragma once
// Every place and size of frmMain, the third release's window, in twips, in one table: the
// window's outer sizes, each control's designed rectangle, and the rectangles and widths that
// change with the layout (small or tall, narrow or wide). Places are relative to the control's
// container. The full release and its beta share the frame, the calculator lines and the bottom
// bar; the beta's own places are in the editions' table.

#include "abacor/widgets/twips.h"

namespace abacor::layout {

// The client area the window is designed with, before the first mode switch sizes it.
inline constexpr int kDesignedClientWidth = 9360;
inline constexpr int kDesignedClientHeight = 5640;

// Outer window sizes set by the mode switch: small in the simple calculator, tall in every other
// kind; wide where the canvas or the log panel is shown beside the list.
inline constexpr int kSmallHeight = 2520;
inline constexpr int kTallHeight = 6000;
inline constexpr int kNarrowWidth = 4845;
inline constexpr int kWideWidth = 9450;

// A measure that depends on whether the window is narrow or wide.
struct NarrowOrWide {
    int narrow = 0;
    int wide = 0;

    constexpr int For(bool isWide) const { return isWide ? wide : narrow; }
};

// On the window.
inline constexpr TwipRect kModeSelect{120, 120, 4500, 315};
inline constexpr NarrowOrWide kModeSelectWidth{4500, 9150};
inline constexpr TwipRect kInput{120, 480, 4500, 285};
inline constexpr TwipRect kOutput{120, 795, 4500, 285};
inline constexpr TwipRect kInfo{120, 1080, 4500, 735};
// The list sits under the help text in the advanced calculator and takes the place of the
// input, result and help lines in every other kind.
inline constexpr TwipRect kListBelowInfo{120, 1680, 4500, 3195};
inline constexpr TwipRect kListFull{120, 480, 4500, 4515};
inline constexpr TwipRect kCanvas{4725, 450, 4545, 4545};
inline constexpr TwipRect kZoom{7920, 600, 1215, 315};
inline constexpr TwipRect kLogPanel{4725, 450, 4545, 4545};

// The bottom bar spans the window's width along its bottom edge, whatever the window's size.
inline constexpr int kBottomBarHeight = 615;

// On the bottom bar: the logo panel and the script status panel share one place.
inline constexpr TwipRect kLogoPanel{120, 0, 4500, 495};
inline constexpr TwipRect kStatusPanel{120, 0, 4500, 495};
inline constexpr NarrowOrWide kBarPanelWidth{4500, 9150};

// On the logo panel.
inline constexpr TwipRect kLogo{0, 0, 1560, 495};
inline constexpr TwipRect kCopyright{1680, 30, 2535, 435};

// On the status panel: the status icon at its left, 32 pixels square, then the text.
inline constexpr TwipRect kStatusIcon{0, 0, 480, 495};
inline constexpr TwipRect kStatusText{480, 0, 3975, 495};
inline constexpr TwipRect kDebugBox{3240, 195, 1215, 255};
// The mode switch moves the debug box to these left edges: 216 pixels, where the box is placed to
// begin with, and 526 pixels in a wide window, the same distance from the panel's right end. (Read
// as twips they would put the box over the status text.)
inline constexpr NarrowOrWide kDebugBoxLeft{216 * 15, 526 * 15};

// On the canvas.
inline constexpr TwipRect kZoomCaption{3120, 480, 1215, 255};

// On the log panel: the title, the four category switches in a row, the log view.
inline constexpr TwipRect kLogTitle{-15, -15, 4815, 255};
inline constexpr int kLogSwitchLefts[] = {60, 1140, 2220, 3300};
inline constexpr TwipRect kLogSwitch{0, 270, 1095, 255};
inline constexpr TwipRect kLogView{-30, 540, 4515, 3960};

// The log switch `index` at its place in the row.
constexpr TwipRect LogSwitch(int index) {
    TwipRect place = kLogSwitch;
    place.left = kLogSwitchLefts[index];
    return place;
}

}  // namespace abacor::layout
