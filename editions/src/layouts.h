#pragma once
// The places and sizes of the earlier windows in twips, one table a window, as frmMain's are in
// abacor/widgets/frm_main_layout.h. Places are relative to the control's container.

#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/twips.h"

// The beta of the third release: frmMain's frame, calculator lines and bottom bar, with a check
// box in place of the mode list and its own result line.
namespace abacor::layout::beta {

inline constexpr TwipRect kModeCheck{120, 120, 4575, 255};
inline constexpr TwipRect kOutput{120, 780, 4500, 285};

}  // namespace abacor::layout::beta

// The second release, variant b: an advanced calculator.
namespace abacor::layout::frm_abacor_b {

inline constexpr int kClientWidth = 4065;
inline constexpr int kClientHeight = 4440;
inline constexpr TwipRect kInput{120, 120, 3855, 285};
inline constexpr TwipRect kOutput{120, 420, 3855, 255};
inline constexpr TwipRect kInfo{120, 720, 3855, 735};
inline constexpr TwipRect kList{120, 1440, 3855, 2370};
inline constexpr TwipRect kAbout{120, 3840, 3855, 495};
// On the about panel.
inline constexpr TwipRect kLogo{0, 0, 1260, 495};
inline constexpr TwipRect kCopyright{1320, 30, 2535, 435};

}  // namespace abacor::layout::frm_abacor_b

// The second release, variant a: a one-line simple calculator.
namespace abacor::layout::frm_abacor_a {

inline constexpr int kClientWidth = 5520;
inline constexpr int kClientHeight = 1305;
inline constexpr TwipRect kInput{120, 120, 5295, 285};
inline constexpr TwipRect kOutput{120, 420, 5295, 285};
inline constexpr TwipRect kInfo{120, 720, 3855, 495};
inline constexpr TwipRect kLogo{4080, 720, 1335, 495};

}  // namespace abacor::layout::frm_abacor_a

// The first release.
namespace abacor::layout::abakor {

inline constexpr int kClientWidth = 7080;
inline constexpr int kClientHeight = 1065;
inline constexpr TwipRect kInput{120, 120, 6855, 285};
inline constexpr TwipRect kResult{120, 480, 5415, 255};
inline constexpr TwipRect kInfo{120, 720, 5415, 255};
inline constexpr TwipRect kLogo{5640, 480, 1335, 495};

}  // namespace abacor::layout::abakor
