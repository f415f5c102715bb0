#pragma once
// The interface's colours, taken from the card table: felt greens for panels, a
// brass rim, cream for text and icons, and a bright amber for the focus, which
// must read from across a room on a television.
#include "engine/core/math.h"

namespace content::art {

namespace ui_palette {

inline constexpr eng::Color kFeltDark{0.05f, 0.20f, 0.10f, 1};
inline constexpr eng::Color kPanelTop{0.17f, 0.45f, 0.29f, 1};
inline constexpr eng::Color kPanelBottom{0.08f, 0.29f, 0.17f, 1};
inline constexpr eng::Color kPressedTop{0.06f, 0.22f, 0.13f, 1};
inline constexpr eng::Color kPressedBottom{0.11f, 0.33f, 0.20f, 1};
inline constexpr eng::Color kDisabledTop{0.40f, 0.42f, 0.41f, 1};
inline constexpr eng::Color kDisabledBottom{0.30f, 0.32f, 0.31f, 1};
inline constexpr eng::Color kDialogTop{0.11f, 0.33f, 0.21f, 1};
inline constexpr eng::Color kDialogBottom{0.06f, 0.22f, 0.13f, 1};
inline constexpr eng::Color kRim{0.93f, 0.77f, 0.38f, 1};
inline constexpr eng::Color kRimDisabled{0.62f, 0.63f, 0.60f, 1};
inline constexpr eng::Color kInk{0.98f, 0.95f, 0.86f, 1};
inline constexpr eng::Color kInkDisabled{0.75f, 0.76f, 0.74f, 1};
inline constexpr eng::Color kFocus{1.00f, 0.80f, 0.18f, 1};
inline constexpr eng::Color kFocusGlow{1.00f, 0.93f, 0.55f, 1};
inline constexpr eng::Color kShade{0, 0, 0, 0.55f};

}  // namespace ui_palette

}  // namespace content::art
