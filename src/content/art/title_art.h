#pragma once
// The menu screens' own pictures: the game's title logo, the felt backdrop behind
// every menu, the loading screens' icon, and the progress bar's track and fill.
// Drawn with cairo at the size they are shown.
#include "engine/render/texture.h"

namespace content::art {

// The "TriPeaks" logo: three card peaks over the word and "SOLITAIRE" below,
// on a transparent ground. Width is 2.5 times the height.
eng::TexturePtr TitleLogoTexture(int heightPx);
constexpr float kTitleLogoAspect = 2.5f;
// Deep green felt with a soft light in the middle and a faint pattern of suits.
eng::TexturePtr MenuBackdropTexture(int widthPx, int heightPx);
// Three fanned cards, square.
eng::TexturePtr LoadingIconTexture(int sizePx);
// A rounded bar: the dark track and the bright fill (stretched over the bar).
eng::TexturePtr ProgressTrackTexture(int widthPx, int heightPx);
eng::TexturePtr ProgressFillTexture(int widthPx, int heightPx);

// A brass padlock, square, on a transparent ground.
eng::TexturePtr LockIconTexture(int sizePx);

// The help pages' pictures, 2 : 1: 0 the peaks, 1 a move, 2 the scoring, 3 undo,
// 4 keys and controller, 5 pointer and touch.
eng::TexturePtr HelpPictureTexture(int picture, int heightPx);
constexpr float kHelpPictureAspect = 2.0f;

}  // namespace content::art
