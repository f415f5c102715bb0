#pragma once
// The interface art, drawn with cairo at the size it appears on the display, so
// it is crisp on any screen: rounded button panels in their normal, pressed and
// disabled looks, dialog panels, the focus ring, a dimming shade, and the vector
// icons. Textures are kept in the engine's resources by look and pixel size, so
// screens that ask for the same art share one texture.
#include <cairo.h>

#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

namespace ui_art {

enum class PanelLook { Normal, Pressed, Disabled, Dialog };
// SoundOff and MusicOff are the switched-off looks: a crossed speaker, a faded note
// with a slash.
enum class Icon { None, Music, Sound, Help, Quit, Options, Undo, Back, Previous, Next, Close, SoundOff, MusicOff };

// Name of an icon ("Music", ...), for texture and object names.
const char* IconName(Icon icon);

// ---- drawing on a cairo context (for art that composes several pieces) ----
void SetColor(cairo_t* cr, eng::Color c);
// A rounded panel filling the box, with its rim and a soft top sheen.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, PanelLook look);
// The focus ring: a thick amber band with a glow, drawn around a panel of the
// given box and radius; `ring` is its width in pixels, outside the box.
void DrawFocusRing(cairo_t* cr, double x, double y, double w, double h, double radius, double ring);
// An icon inside the square box (size pixels), in `ink`.
void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, eng::Color ink);
// Sets the font size to `size`, or smaller so that `text` is no wider than
// `maxWidth` (its inked width, or its advance with `byAdvance`); its extents at the
// size chosen.
cairo_text_extents_t FitFontSize(cairo_t* cr, const std::string& text, double size, double maxWidth,
                                 bool byAdvance = false);
// A slash across an icon's box: the "off" mark of switches.
void DrawOffSlash(cairo_t* cr, double x, double y, double size, eng::Color ink);

// ---- textures (cached in the engine's resources) ----
// Corner radius in pixels for a panel of that pixel height.
double PanelRadius(int heightPx);
eng::TexturePtr PanelTexture(eng::Engine& e, int widthPx, int heightPx, PanelLook look);
// Covers the panel's box plus `ringPx` on every side.
eng::TexturePtr FocusTexture(eng::Engine& e, int widthPx, int heightPx, int ringPx);
// A square icon; `off` draws its switched-off look (the speaker crossed, others
// faded under a slash).
eng::TexturePtr IconTexture(eng::Engine& e, Icon icon, int sizePx, bool off = false, bool disabled = false);
// A raised panel with the icon in its middle: art for an immediate-mode button.
eng::TexturePtr IconButtonTexture(eng::Engine& e, Icon icon, int widthPx, int heightPx);
// A plain white pixel, tinted by its material (shades, strips).
eng::TexturePtr WhiteTexture(eng::Engine& e);

}  // namespace ui_art

}  // namespace content::art
