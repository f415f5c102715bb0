#include "content/art/card_art.h"

#include <cairo.h>

#include <algorithm>
#include <future>
#include <cmath>
#include <memory>

#include "content/art/back_art.h"
#include "content/art/card_edge_art.h"
#include "content/art/drawn_ahead.h"
#include "content/art/court_art.h"
#include "content/art/suit_paths.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/view/display.h"

namespace content::art {
namespace {

using art::Court;
using art::Rgb;
using art::Suit;

// Rank texts are drawn light grey, so the corner tint (pure red or black) comes
// out as the same deep red as the symbols.
constexpr double kIndexGrey = 0.82;

enum class Kind { Paper, Back, Court, Text, Symbol };

struct Item {
  std::string id;
  Kind kind;
  int w = 0, h = 0;  // the shape's rectangle in pixels
  int x = 0, y = 0;  // its top left corner in the atlas (y down)
  int back = 0;
  Suit suit = Suit::Heart;
  Court court = Court::Jack;
  std::string text;
};

const char* const kRankTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

struct SuitName {
  Suit suit;
  const char* symbol;
  const char* prefix;
};
const SuitName kSuits[] = {
    {Suit::Heart, "Heart", "H-"},
    {Suit::Spade, "Spade", "S-"},
    {Suit::Diamond, "Diamond", "D-"},
    {Suit::Club, "Club", "C-"},
};

struct CourtName {
  Court court;
  const char* name;
};
const CourtName kCourts[] = {{Court::Jack, "Jack"}, {Court::Queen, "Queen"}, {Court::King, "King"}};

Item MakeItem(std::string id, Kind kind, int w, int h) {
  Item it;
  it.id = std::move(id);
  it.kind = kind;
  it.w = w;
  it.h = h;
  return it;
}

std::vector<Item> DeckItems(int ppu) {
  const int halfW = int(std::lround(2.0 * ppu)), halfH = int(std::lround(1.5 * ppu));
  // Corner indices are 0.35 units square; pips range from 0.25 (corner) to 1.25
  // (ace) units, so the symbol is drawn for the size most seen, the ten's pips.
  const int textPx = int(std::lround(0.35 * ppu * 1.25));
  const int symbolPx = int(std::lround(1.25 * ppu * 0.6));
  std::vector<Item> items;
  items.push_back(MakeItem(kPaperShape, Kind::Paper, 8, 8));
  items.push_back(MakeItem(kBackShape, Kind::Back, halfW, halfH));
  items.back().back = 0;
  items.push_back(MakeItem(kBack2Shape, Kind::Back, halfW, halfH));
  items.back().back = 1;
  for (const char* t : kRankTexts) {
    items.push_back(MakeItem(t, Kind::Text, textPx, textPx));
    items.back().text = t;
  }
  for (const SuitName& s : kSuits) {
    items.push_back(MakeItem(s.symbol, Kind::Symbol, symbolPx, symbolPx));
    items.back().suit = s.suit;
  }
  for (const SuitName& s : kSuits)
    for (const CourtName& c : kCourts) {
      items.push_back(MakeItem(std::string(s.prefix) + c.name, Kind::Court, halfW, halfH));
      items.back().suit = s.suit;
      items.back().court = c.court;
    }
  return items;
}

// Shelf packing, tallest first; returns the atlas size.
std::pair<int, int> Pack(std::vector<Item>& items, int pad) {
  std::vector<Item*> order;
  for (Item& it : items) order.push_back(&it);
  std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->h > b->h; });
  const int width = 4 * (items[1].w + 2 * pad);
  int x = pad, y = pad, shelf = 0;
  for (Item* it : order) {
    if (x + it->w + pad > width) {
      x = pad;
      y += shelf + 2 * pad;
      shelf = 0;
    }
    it->x = x;
    it->y = y;
    x += it->w + 2 * pad;
    shelf = std::max(shelf, it->h);
  }
  return {width, y + shelf + pad};
}

void SetRgb(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Draws into half-picture units (x -1..1, y 0..1.5, y up) over the item's rectangle,
// clipped to the rectangle grown by the padding.
void BeginHalfPicture(cairo_t* cr, const Item& it, int pad) {
  cairo_save(cr);
  cairo_rectangle(cr, it.x - pad, it.y - pad, it.w + 2 * pad, it.h + 2 * pad);
  cairo_clip(cr);
  cairo_translate(cr, it.x + it.w / 2.0, it.y + it.h);
  cairo_scale(cr, it.w / 2.0, -it.h / 1.5);
}

void DrawIndexText(cairo_t* cr, const Item& it) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Measure the capital height once so every rank stands equally tall.
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t cap, ink;
  cairo_text_extents(cr, "H", &cap);
  cairo_text_extents(cr, it.text.c_str(), &ink);
  const double box = it.w;
  // A margin inside the box keeps the index clear of the card's edge.
  const double scale = box * 0.7 / cap.height;
  const double sx = std::min(scale, box * 0.8 / ink.width);  // narrows "10" to fit
  const double capTop = (box - cap.height * scale) / 2;
  double baseline = capTop + cap.height * scale;
  const double bottom = baseline + (ink.y_bearing + ink.height) * scale;
  if (bottom > box * 0.96) baseline -= bottom - box * 0.96;  // the tail of the Q
  cairo_translate(cr, it.x + box / 2 - (ink.x_bearing + ink.width / 2) * sx, it.y + baseline);
  cairo_scale(cr, sx, scale);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, it.text.c_str());
  cairo_set_source_rgb(cr, kIndexGrey, kIndexGrey, kIndexGrey);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawSymbol(cairo_t* cr, const Item& it) {
  cairo_save(cr);
  cairo_translate(cr, it.x + it.w / 2.0, it.y + it.h / 2.0);
  cairo_scale(cr, it.w * 0.94, it.h * 0.94);
  art::SuitPath(cr, it.suit);
  SetRgb(cr, art::SuitInk(it.suit));
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawItem(cairo_t* cr, const Item& it, int pad) {
  switch (it.kind) {
    case Kind::Paper: {
      SetRgb(cr, art::PaperColor());
      cairo_rectangle(cr, it.x - pad, it.y - pad, it.w + 2 * pad, it.h + 2 * pad);
      cairo_fill(cr);
      break;
    }
    case Kind::Back:
      BeginHalfPicture(cr, it, pad);
      art::DrawBackHalf(cr, it.back);
      cairo_restore(cr);
      break;
    case Kind::Court:
      BeginHalfPicture(cr, it, pad);
      art::DrawCourtHalf(cr, it.suit, it.court);
      cairo_restore(cr);
      break;
    case Kind::Text: DrawIndexText(cr, it); break;
    case Kind::Symbol: DrawSymbol(cr, it); break;
  }
}

uint8_t Byte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// cairo keeps premultiplied native-endian ARGB; textures hold straight RGBA.
eng::TexturePtr ToTexture(cairo_surface_t* s, const std::string& name) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  auto tex = std::make_shared<eng::Texture>(name, w, h);
  auto& px = tex->pixels();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* o = &px[(size_t(y) * w + x) * 4];
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      o[0] = uint8_t(std::min<uint32_t>(255, (((p >> 16) & 0xff) * 255 + a / 2) / a));
      o[1] = uint8_t(std::min<uint32_t>(255, (((p >> 8) & 0xff) * 255 + a / 2) / a));
      o[2] = uint8_t(std::min<uint32_t>(255, ((p & 0xff) * 255 + a / 2) / a));
      o[3] = uint8_t(a);
    }
  }
  tex->MarkChanged();
  return tex;
}

// A one-colour shape keeps its colour in every pixel around it, transparent ones
// included, so filtering at its soft edge never mixes in black.
void FlattenColour(eng::Texture& tex, const Item& it, int pad, Rgb c) {
  auto& px = tex.pixels();
  for (int y = std::max(0, it.y - pad); y < std::min(tex.height(), it.y + it.h + pad); ++y)
    for (int x = std::max(0, it.x - pad); x < std::min(tex.width(), it.x + it.w + pad); ++x) {
      uint8_t* o = &px[(size_t(y) * tex.width() + x) * 4];
      o[0] = Byte(c.r);
      o[1] = Byte(c.g);
      o[2] = Byte(c.b);
    }
}

}  // namespace

int CardArtPixelsPerUnit(int displayHeightPx) {
  // A card on the board is about a fifth of the display tall (3.5 units), so one
  // unit covers about height / 17.5 pixels; draw 1.6 times finer than that.
  const double onScreen = std::max(1, displayHeightPx) / 17.5;
  return std::clamp(int(std::lround(onScreen * 1.6)), 32, 320);
}

std::vector<std::string> CardArtShapeIds() {
  std::vector<std::string> ids;
  for (const Item& it : DeckItems(32)) ids.push_back(it.id);
  return ids;
}

namespace {

// Everything the card art registers, drawn without touching the engine, so it can
// be drawn on a worker thread.
struct DrawnCardArt {
  eng::TexturePtr atlas, edge;
  std::shared_ptr<std::vector<cards::CardShape>> shapes;
  int width = 0, height = 0, ppu = 0;
};

DrawnCardArt DrawCardArt(int displayHeightPx) {
  DrawnCardArt out;
  const int ppu = CardArtPixelsPerUnit(displayHeightPx);
  const int pad = std::max(3, ppu / 24);
  std::vector<Item> items = DeckItems(ppu);
  const auto [width, height] = Pack(items, pad);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    eng::log::Error("Card art: cannot draw a {}x{} atlas", width, height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
  }
  for (const Item& it : items) DrawItem(cr, it, pad);
  cairo_destroy(cr);
  eng::TexturePtr tex = ToTexture(surface, kCardAtlasName);
  cairo_surface_destroy(surface);

  auto shapes = std::make_shared<std::vector<cards::CardShape>>();
  for (const Item& it : items) {
    if (it.kind == Kind::Text) FlattenColour(*tex, it, pad, {kIndexGrey, kIndexGrey, kIndexGrey});
    if (it.kind == Kind::Symbol) FlattenColour(*tex, it, pad, art::SuitInk(it.suit));
    cards::CardShape s;
    s.Id = it.id;
    s.Image = tex;
    s.Min = {float(it.x) / float(width), 1.0f - float(it.y + it.h) / float(height)};
    s.Max = {float(it.x + it.w) / float(width), 1.0f - float(it.y) / float(height)};
    shapes->push_back(std::move(s));
  }
  tex->MarkChanged();
  out.atlas = tex;
  out.edge = art::DrawCardEdge({kCardSizeX, kCardSizeY}, kCardBorder, ppu);
  out.shapes = std::move(shapes);
  out.width = width;
  out.height = height;
  out.ppu = ppu;
  return out;
}

void InstallCardArt(eng::Engine& engine, const DrawnCardArt& art) {
  if (!art.atlas) return;
  auto material = std::make_shared<eng::Material>();
  material->name = kCardMaterialName;
  material->mainTexture = art.atlas;
  engine.resources().Add<eng::Texture>(kCardAtlasName, art.atlas);
  engine.resources().Add<eng::Texture>(kCardEdgeName, art.edge);
  engine.resources().Add<std::vector<cards::CardShape>>(kCardAtlasName, art.shapes);
  engine.resources().Add<eng::Material>(kCardMaterialName, material);
  eng::log::Info("Card art: {}x{} atlas at {} pixels per unit", art.width, art.height, art.ppu);
}

// The art being drawn on a worker; the first screen that shows cards waits for it.
constexpr const char* kCardArtJobName = "card art drawing";

class CardArtJob {
 public:
  CardArtJob(int displayHeightPx, std::vector<std::shared_future<eng::TexturePtr>> after)
      : height_(displayHeightPx),
        drawing_(std::async(std::launch::async, [displayHeightPx, after = std::move(after)] {
          for (const auto& f : after) f.wait();
          return DrawCardArt(displayHeightPx);
        })) {}
  ~CardArtJob() {
    if (drawing_.valid()) drawing_.wait();
  }
  CardArtJob(const CardArtJob&) = delete;
  CardArtJob& operator=(const CardArtJob&) = delete;
  int height() const { return height_; }
  DrawnCardArt Take() { return drawing_.valid() ? drawing_.get() : DrawnCardArt{}; }

 private:
  int height_;
  std::future<DrawnCardArt> drawing_;
};

}  // namespace

void RegisterCardArt(eng::Engine& engine, int displayHeightPx) {
  engine.resources().Add<CardArtJob>(kCardArtJobName, nullptr);  // a later registration wins
  InstallCardArt(engine, DrawCardArt(displayHeightPx));
}

void StartCardArt(eng::Engine& engine, int displayHeightPx) {
  // The first screen's pictures go first: the first frame waits for them.
  engine.resources().Add<CardArtJob>(kCardArtJobName,
                                     std::make_shared<CardArtJob>(displayHeightPx, DrawingAhead(engine)));
}

void EnsureCardArt(eng::Engine& engine) {
  if (auto job = engine.resources().Get<CardArtJob>(kCardArtJobName)) {
    InstallCardArt(engine, job->Take());
    engine.resources().Add<CardArtJob>(kCardArtJobName, nullptr);
  }
  if (engine.resources().Has<std::vector<cards::CardShape>>(kCardAtlasName)) return;
  RegisterCardArt(engine, engine.display().height());
}

cards::CardAtlas* AddCardAtlas(eng::Engine& engine, eng::GameObject* obj) {
  EnsureCardArt(engine);
  auto* atlas = obj->AddComponent<cards::CardAtlas>();
  if (auto shapes = engine.resources().Get<std::vector<cards::CardShape>>(kCardAtlasName))
    atlas->ShapeList = *shapes;
  return atlas;
}

cards::CardStock* AddCardStock(eng::Engine& engine, eng::GameObject* obj, const std::string& backShape) {
  EnsureCardArt(engine);
  auto* stock = obj->AddComponent<cards::CardStock>();
  stock->Size = {kCardSizeX, kCardSizeY};
  stock->Border = {kCardBorder, kCardBorder};
  stock->CornerSize = kCardBorder;
  // Enough arc points that the corners read round; the rim smooths their edge.
  stock->Smooth = 8;
  stock->Paper = kPaperShape;
  stock->Back = backShape;
  stock->TwoSided = true;
  stock->DefaultMaterial = engine.resources().Get<eng::Material>(kCardMaterialName);
  return stock;
}

}  // namespace content::art
