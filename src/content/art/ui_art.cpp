/*
 * Draws the interface's panels, focus ring and icons as cairo vector shapes and wraps them in
 * textures held by the engine's resources. For art of a requested size, a texture function clamps
 * the pixels, builds a name from what the picture depends on, and hands Cached a lambda that calls
 * the drawing functions when the texture is filled. Those lambdas run after the function has
 * returned, so they hold their values by copy. Panels and rings are drawn in the caller's pixel
 * coordinates, while icon shapes are written in a unit box that DrawIcon scales up.
 */
#include "content/art/ui_art.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/art/ui_palette.h"
#include "content/board/cairo_texture.h"
#include "engine/core/engine.h"

namespace content::art {

namespace ui_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxTexturePx = 2048;

// Keeps a canvas side at one pixel or more, even for a zero or negative request. Each side is
// limited on its own, so 4096 x 1024 becomes 2048 x 1024 and the proportions change.
int Clamp(int px) { return std::clamp(px, 1, kMaxTexturePx); }

// Sets a vertical gradient as the source for the next fill or stroke. The context takes its own
// reference to the pattern, so ours is released at once.
void Gradient(cairo_t* cr, double y0, double y1, eng::Color top, eng::Color bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// The picture of that name and size, drawn by `draw` the first time it is shown
// (the buttons and panels of a dialog that stays closed are never drawn).
template <typename Draw>
eng::TexturePtr Cached(eng::Engine& e, const std::string& name, int w, int h, Draw draw) {
  // The name is the whole key: whatever changes the picture must be part of it, or a second caller
  // gets the first one's art.
  if (auto t = e.resources().Get<eng::Texture>(name)) return t;
  auto tex = std::make_shared<eng::Texture>(name, w, h, [w, h, draw](std::vector<uint8_t>& rgba) {
    board::CairoCanvas canvas(w, h);
    draw(canvas.cr());
    canvas.CopyTo(rgba);
  });
  e.resources().Add<eng::Texture>(name, tex);
  return tex;
}

// A stroked polyline in the icon's unit box (0..1, y down).
void Stroke(cairo_t* cr, double width) {
  // The width is in the units of the current scale, so under DrawIcon 0.085 means 8.5% of the
  // icon's box. Stroking also clears the path, which lets the next shape start afresh.
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Walks 16 steps of 22.5 degrees, even ones at the outer radius and odd ones at the inner. One
// step ends at the angle where the next begins, so the line between them is a tooth's flank.
void Gear(cairo_t* cr) {
  const int teeth = 8;
  const double outer = 0.42, inner = 0.32;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (i - 0.5) * kPi / teeth, a1 = (i + 0.5) * kPi / teeth;
    const double r = i % 2 == 0 ? outer : inner;
    if (i == 0) cairo_move_to(cr, 0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0));
    cairo_line_to(cr, 0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0));
    cairo_line_to(cr, 0.5 + r * std::cos(a1), 0.5 + r * std::sin(a1));
  }
  cairo_close_path(cr);
  // Without a new sub-path the arc would be joined to the outline by a line. The even-odd rule
  // then leaves the inner circle unfilled as the hub's hole.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0.5, 0.5, 0.13, 2 * kPi, 0);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
}

void Note(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.25, 1);
  cairo_arc(cr, 0, 0, 0.085, 0, 2 * kPi);
  // The stretch shapes the path as it is built, and restoring leaves the path as it is: an ellipse
  // about 0.106 by 0.085 in half-axes. The note's stem at 0.09 right of the centre therefore
  // starts inside the head.
  cairo_restore(cr);
  cairo_fill(cr);
}

// Adds two barbs running back from the tip, about 31 degrees to either side of the reverse of
// `angle`, the direction the arrow points. For the Back icon (tip 0.18, 0.5, angle pi, length
// 0.28) they start near (0.42, 0.35) and (0.42, 0.65). It only builds the path; the caller strokes
// it.
void Arrowhead(cairo_t* cr, double tipX, double tipY, double angle, double len) {
  const double spread = 0.55;
  cairo_move_to(cr, tipX + len * std::cos(angle + kPi - spread), tipY + len * std::sin(angle + kPi - spread));
  cairo_line_to(cr, tipX, tipY);
  cairo_line_to(cr, tipX + len * std::cos(angle + kPi + spread), tipY + len * std::sin(angle + kPi + spread));
}

// Expects a context scaled so that the icon's box is 0..1, with the colour already set; `lw` is in
// the same units. Each drawing case ends by filling or stroking, so no path is left over for what
// is drawn next.
void IconPath(cairo_t* cr, Icon icon, double lw) {
  switch (icon) {
    case Icon::None:
      return;
    case Icon::Music:
      Note(cr, 0.30, 0.74);
      Note(cr, 0.70, 0.66);
      cairo_move_to(cr, 0.39, 0.74);
      cairo_line_to(cr, 0.39, 0.24);
      cairo_line_to(cr, 0.79, 0.16);
      cairo_line_to(cr, 0.79, 0.66);
      Stroke(cr, lw * 0.8);
      cairo_move_to(cr, 0.39, 0.24);
      cairo_line_to(cr, 0.79, 0.16);
      cairo_line_to(cr, 0.79, 0.27);
      cairo_line_to(cr, 0.39, 0.35);
      cairo_close_path(cr);
      cairo_fill(cr);
      return;
    case Icon::SoundOff:
      // The speaker, with a cross where its sound waves would be.
      cairo_move_to(cr, 0.10, 0.40);
      cairo_line_to(cr, 0.26, 0.40);
      cairo_line_to(cr, 0.46, 0.22);
      cairo_line_to(cr, 0.46, 0.78);
      cairo_line_to(cr, 0.26, 0.60);
      cairo_line_to(cr, 0.10, 0.60);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, 0.60, 0.36);
      cairo_line_to(cr, 0.88, 0.64);
      cairo_move_to(cr, 0.88, 0.36);
      cairo_line_to(cr, 0.60, 0.64);
      Stroke(cr, lw * 1.1);
      return;
    case Icon::MusicOff:
      return;  // drawn by DrawIcon: the note faded, under a slash
    case Icon::Sound:
      cairo_move_to(cr, 0.14, 0.40);
      cairo_line_to(cr, 0.30, 0.40);
      cairo_line_to(cr, 0.50, 0.22);
      cairo_line_to(cr, 0.50, 0.78);
      cairo_line_to(cr, 0.30, 0.60);
      cairo_line_to(cr, 0.14, 0.60);
      cairo_close_path(cr);
      cairo_fill(cr);
      // Each wave is stroked by itself, since a second arc added to the same path would be
      // connected to the first by a line.
      cairo_arc(cr, 0.50, 0.50, 0.17, -kPi / 4, kPi / 4);
      Stroke(cr, lw);
      cairo_arc(cr, 0.50, 0.50, 0.32, -kPi / 4, kPi / 4);
      Stroke(cr, lw);
      return;
    case Icon::Help:
      cairo_arc(cr, 0.5, 0.36, 0.16, -kPi, kPi * 0.35);
      // Carries on from the arc's end, near (0.57, 0.50), and bends down to the middle line above
      // the dot.
      cairo_curve_to(cr, 0.56, 0.56, 0.5, 0.56, 0.5, 0.64);
      Stroke(cr, lw * 1.1);
      cairo_arc(cr, 0.5, 0.82, lw * 0.75, 0, 2 * kPi);
      cairo_fill(cr);
      return;
    case Icon::Quit:
      // The circle starts and ends 0.65 radians (about 37 degrees) to either side of the top,
      // which leaves the gap the upright line passes through.
      cairo_arc(cr, 0.5, 0.54, 0.30, -kPi / 2 + 0.65, -kPi / 2 - 0.65 + 2 * kPi);
      Stroke(cr, lw);
      cairo_move_to(cr, 0.5, 0.14);
      cairo_line_to(cr, 0.5, 0.50);
      Stroke(cr, lw);
      return;
    case Icon::Options:
      Gear(cr);
      return;
    case Icon::Undo:
      // Three quarters of a turn anticlockwise, ending in a head on the left.
      cairo_arc(cr, 0.52, 0.55, 0.27, -kPi * 0.95, kPi * 0.55);
      Stroke(cr, lw);
      // The tip sits on the arc's starting point, near (0.25, 0.51), and points almost straight
      // down, the way an anticlockwise turn runs there.
      Arrowhead(cr, 0.52 + 0.27 * std::cos(-kPi * 0.95), 0.55 + 0.27 * std::sin(-kPi * 0.95), kPi * 0.45, 0.2);
      Stroke(cr, lw);
      return;
    case Icon::Back:
      cairo_move_to(cr, 0.82, 0.5);
      cairo_line_to(cr, 0.2, 0.5);
      Stroke(cr, lw);
      Arrowhead(cr, 0.18, 0.5, kPi, 0.28);
      Stroke(cr, lw);
      return;
    case Icon::Previous:
      cairo_move_to(cr, 0.62, 0.18);
      cairo_line_to(cr, 0.32, 0.5);
      cairo_line_to(cr, 0.62, 0.82);
      Stroke(cr, lw * 1.2);
      return;
    case Icon::Next:
      cairo_move_to(cr, 0.38, 0.18);
      cairo_line_to(cr, 0.68, 0.5);
      cairo_line_to(cr, 0.38, 0.82);
      Stroke(cr, lw * 1.2);
      return;
    case Icon::Close:
      cairo_move_to(cr, 0.24, 0.24);
      cairo_line_to(cr, 0.76, 0.76);
      cairo_move_to(cr, 0.76, 0.24);
      cairo_line_to(cr, 0.24, 0.76);
      Stroke(cr, lw * 1.1);
      return;
  }
}

}  // namespace

// These strings go into the cache names of icon textures, so two icons must not share one. An icon
// added to the enum needs a case here as well as in IconPath.
const char* IconName(Icon icon) {
  switch (icon) {
    case Icon::None: return "None";
    case Icon::Music: return "Music";
    case Icon::Sound: return "Sound";
    case Icon::Help: return "Help";
    case Icon::Quit: return "Quit";
    case Icon::Options: return "Options";
    case Icon::Undo: return "Undo";
    case Icon::Back: return "Back";
    case Icon::Previous: return "Previous";
    case Icon::Next: return "Next";
    case Icon::Close: return "Close";
    case Icon::SoundOff: return "SoundOff";
    case Icon::MusicOff: return "MusicOff";
  }
  // A value outside the enum still yields a usable string instead of a null pointer.
  return "None";
}

void SetColor(cairo_t* cr, eng::Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, PanelLook look) {
  namespace pal = content::art::ui_palette;
  eng::Color top = pal::kPanelTop, bottom = pal::kPanelBottom, rim = pal::kRim;
  switch (look) {
    case PanelLook::Normal: break;
    case PanelLook::Pressed: top = pal::kPressedTop, bottom = pal::kPressedBottom; break;
    case PanelLook::Disabled: top = pal::kDisabledTop, bottom = pal::kDisabledBottom, rim = pal::kRimDisabled; break;
    case PanelLook::Dialog: top = pal::kDialogTop, bottom = pal::kDialogBottom; break;
  }
  // The rim follows the shorter side: a 240 x 72 button gets 4.32 pixels. A stroke is centred on
  // its path, so the path is moved in by half of that (2.16) to keep the rim inside the box; the
  // radius shrinks by the same amount to keep the outer corner as asked.
  const double rimWidth = std::max(1.5, std::min(w, h) * (look == PanelLook::Dialog ? 0.025 : 0.06));
  const double inset = rimWidth / 2;
  board::RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(0.0, radius - inset));
  Gradient(cr, y, y + h, top, bottom);
  // The path is kept because the rim is stroked along the same outline, over the fill.
  cairo_fill_preserve(cr);
  SetColor(cr, rim);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
  // A sheen on the upper part of a raised panel; a pressed one gets an inner shadow.
  // Both fade to nothing before the band ends, so no line of text on the panel is
  // cut by an edge; on a dialog the sheen stays behind its title.
  const double in = rimWidth * 1.5;
  // On a 72 pixel button the band starts 6.48 pixels in and is 48% of the remaining 59.04, about
  // 28 pixels.
  const double band = (h - 2 * in) * (look == PanelLook::Dialog ? 0.2 : 0.48);
  // The corner radius is held to half the band's height, since a shallow band has no room for the
  // panel's own rounding.
  board::RoundedRect(cr, x + in, y + in, w - 2 * in, band, std::max(0.0, std::min(radius - in, band / 2)));
  const eng::Color shine = look == PanelLook::Pressed ? eng::Color{0, 0, 0, 0.35f} : eng::Color{1, 1, 1, 0.18f};
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + in, 0, y + in + band);
  cairo_pattern_add_color_stop_rgba(p, 0, shine.r, shine.g, shine.b, shine.a);
  cairo_pattern_add_color_stop_rgba(p, 0.6, shine.r, shine.g, shine.b, shine.a * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, shine.r, shine.g, shine.b, 0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

void DrawFocusRing(cairo_t* cr, double x, double y, double w, double h, double radius, double ring) {
  // A wide soft glow, then a solid band hugging the panel, so the focus shows
  // both up close and from a sofa.
  for (int i = 3; i >= 1; --i) {
    const double grow = ring * i / 3.0;
    board::RoundedRect(cr, x - grow + ring * 0.5, y - grow + ring * 0.5, w + 2 * grow - ring, h + 2 * grow - ring,
                       radius + grow);
    eng::Color glow = content::art::ui_palette::kFocusGlow;
    glow.a = 0.22f;
    SetColor(cr, glow);
    cairo_set_line_width(cr, ring * 0.7);
    cairo_stroke(cr);
  }
  // Drawn last, over the glow. With a ring of 12 the band covers roughly 2 to 9 pixels outside the
  // box.
  board::RoundedRect(cr, x - ring * 0.45, y - ring * 0.45, w + ring * 0.9, h + ring * 0.9, radius + ring * 0.45);
  SetColor(cr, content::art::ui_palette::kFocus);
  cairo_set_line_width(cr, ring * 0.55);
  cairo_stroke(cr);
}

void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size, eng::Color ink) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  SetColor(cr, ink);
  IconPath(cr, icon, 0.085);
  cairo_restore(cr);
  // Drawn after the restore, because x, y and size are in the caller's coordinates and the calls
  // below scale for themselves. The nested call asks for Music, so it goes one level deep.
  if (icon == Icon::MusicOff) {
    eng::Color faded = ink;
    faded.a *= 0.55f;
    DrawIcon(cr, Icon::Music, x, y, size, faded);
    DrawOffSlash(cr, x, y, size, ink);
  }
}

void DrawOffSlash(cairo_t* cr, double x, double y, double size, eng::Color ink) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  // A dark edge keeps the slash readable over the icon it crosses.
  cairo_move_to(cr, 0.16, 0.16);
  cairo_line_to(cr, 0.84, 0.84);
  SetColor(cr, content::art::ui_palette::kPanelBottom);
  Stroke(cr, 0.19);
  // The line is laid out again because the first stroke used up the path. At widths 0.19 and 0.09
  // a dark margin of 0.05 of the box shows on either side.
  cairo_move_to(cr, 0.16, 0.16);
  cairo_line_to(cr, 0.84, 0.84);
  SetColor(cr, ink);
  Stroke(cr, 0.09);
  cairo_restore(cr);
}

// The focus ring takes its corners from this too, so a change here moves panel and ring together.
// A height of 72 gives 20.16 pixels.
double PanelRadius(int heightPx) { return std::max(2.0, heightPx * 0.28); }

eng::TexturePtr PanelTexture(eng::Engine& e, int widthPx, int heightPx, PanelLook look) {
  const int w = Clamp(widthPx), h = Clamp(heightPx);
  // Named by the clamped size, so oversized requests that end up equal share one texture.
  const std::string name = fmt::format("ui/panel/{}/{}x{}", int(look), w, h);
  // Dialogs are rounded by 8% of their shorter side, since the button rule would grow with their
  // height: 400 x 300 gets 24 pixels instead of 84.
  const double radius = look == PanelLook::Dialog ? std::max(4.0, std::min(w, h) * 0.08) : PanelRadius(h);
  return Cached(e, name, w, h, [=](cairo_t* cr) { DrawPanel(cr, 0, 0, w, h, radius, look); });
}

eng::TexturePtr FocusTexture(eng::Engine& e, int widthPx, int heightPx, int ringPx) {
  const int ring = std::max(1, ringPx);
  const int w = Clamp(widthPx + 2 * ring), h = Clamp(heightPx + 2 * ring);
  const std::string name = fmt::format("ui/focus/{}x{}/{}", w, h, ring);
  return Cached(e, name, w, h, [=](cairo_t* cr) {
    // The panel's box is worked back from the clamped size, so the ring fits even when the limit
    // applied. For a 240 x 72 panel and a ring of 12 the texture is 264 x 96 and the box starts at
    // (12, 12). The corners match button panels, not the Dialog look.
    DrawFocusRing(cr, ring, ring, w - 2 * ring, h - 2 * ring, PanelRadius(h - 2 * ring), ring);
  });
}

eng::TexturePtr IconTexture(eng::Engine& e, Icon icon, int sizePx, bool off, bool disabled) {
  const int s = Clamp(sizePx);
  const std::string name = fmt::format("ui/icon/{}/{}{}{}", IconName(icon), s, off ? "/off" : "", disabled ? "/disabled" : "");
  const eng::Color ink = disabled ? content::art::ui_palette::kInkDisabled : content::art::ui_palette::kInk;
  return Cached(e, name, s, s, [=](cairo_t* cr) {
    if (!off) {
      DrawIcon(cr, icon, 0, 0, s, ink);
    } else if (icon == Icon::Sound || icon == Icon::SoundOff) {
      // The crossed speaker is a shape of its own, so it needs neither fading nor a slash.
      DrawIcon(cr, Icon::SoundOff, 0, 0, s, ink);
    } else if (icon == Icon::Music) {
      DrawIcon(cr, Icon::MusicOff, 0, 0, s, ink);
    } else {
      // Only the icon is faded; the slash keeps the full ink so it stands out. Disabled ink was
      // chosen earlier, so both states can combine.
      eng::Color faded = ink;
      faded.a *= 0.55f;
      DrawIcon(cr, icon, 0, 0, s, faded);
      DrawOffSlash(cr, 0, 0, s, ink);
    }
  });
}

eng::TexturePtr IconButtonTexture(eng::Engine& e, Icon icon, int widthPx, int heightPx) {
  const int w = Clamp(widthPx), h = Clamp(heightPx);
  const std::string name = fmt::format("ui/iconbutton/{}/{}x{}", IconName(icon), w, h);
  return Cached(e, name, w, h, [=](cairo_t* cr) {
    DrawPanel(cr, 0, 0, w, h, PanelRadius(h), PanelLook::Normal);
    // Centred by the shorter side: on 240 x 72 the icon is 44.64 pixels, placed at (97.68, 13.68).
    const double size = std::min(w, h) * 0.62;
    DrawIcon(cr, icon, (w - size) / 2, (h - size) / 2, size, content::art::ui_palette::kInk);
  });
}

eng::TexturePtr WhiteTexture(eng::Engine& e) {
  return Cached(e, "ui/white", 2, 2, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_paint(cr);
  });
}

// Measures with the font face already selected on the context, so choose that first. The chosen
// size stays set for the drawing that follows.
cairo_text_extents_t FitFontSize(cairo_t* cr, const std::string& text, double size, double maxWidth,
                                 bool byAdvance) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  const double width = byAdvance ? ext.x_advance : ext.width;
  // Width is taken as proportional to size: text 200 wide at size 40 with 150 allowed drops to
  // size 30. The zero test avoids a division by zero for empty text when `maxWidth` is negative.
  if (width > maxWidth && width > 0) {
    cairo_set_font_size(cr, size * maxWidth / width);
    // Measured again so the returned extents belong to the reduced size.
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  return ext;
}

}  // namespace ui_art

}  // namespace content::art
