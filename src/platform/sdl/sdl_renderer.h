#pragma once
// Draws the engine's render list with SDL_RenderGeometry (SDL's software renderer:
// upright rectangles as rectangle copies and fills), uploading each texture once
// and again only when its pixels change. In software, what has stood still at the
// bottom of the list (the table, its lights, a bar's background) is composed once
// into a window-size backdrop, and a frame copies its changed parts from that and
// draws only the rest of the list over them.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
class Texture;
class RenderList;
}

namespace platform {

class DirtyRects;

class SdlRenderer {
 public:
  // `drawnInto`: the surface a software renderer made over one draws on (a
  // window's renderer finds its window's surface itself).
  explicit SdlRenderer(SDL_Renderer* r, SDL_Surface* drawnInto = nullptr);
  ~SdlRenderer();
  // Draws the list; with `only`, just that part of the window (the rest keeps what
  // the last frame drew there).
  void Draw(const eng::RenderList& list, int width, int height, const SDL_Rect* only = nullptr);
  // Draws just those parts of the window (none: nothing).
  void Draw(const eng::RenderList& list, int width, int height, const std::vector<SDL_Rect>& parts);
  // Carries out the drawing SDL has queued (it waits for the frame to be shown).
  void Flush() { SDL_RenderFlush(renderer_); }
  // What the list changes against the one the last call saw: nothing, the window
  // parts holding every changed triangle (old and new place) when the list has
  // the same make-up, or the whole window. It then remembers this one.
  struct Change {
    bool any = false;
    bool whole = false;
    SDL_Rect region{};             // around all the parts
    std::vector<SDL_Rect> parts;  // apart from each other
  };
  Change CompareWithLast(const eng::RenderList& list, int width, int height);
  // Whether the window keeps the last frame's pixels between draws, so a frame may
  // redraw only what changed (SDL's software renderer draws into the window's own
  // surface; a GPU back buffer holds nothing reliable after it is shown).
  bool keepsLastFrame() const { return software_; }
  // Draws the list again into an offscreen target and saves it as a PNG. A window
  // nobody sees (headless) is drawn into instead: no second frame-size buffer.
  bool SavePng(const eng::RenderList& list, int width, int height, const std::string& path, bool intoWindow = false);
  size_t cachedTextures() const { return cache_.size(); }
  // Smoothed scaled copies come from pictures kept already scaled to their size on
  // screen, at most this many bytes of them (the least recently drawn go first);
  // 0 scales every copy as it is drawn. By default a quarter of the bytes of the
  // window's pixels, none larger than an eighth of that (cards and buttons). A copy is kept from the second frame it is drawn in.
  void SetPrescaledBudget(size_t bytes);
  size_t prescaledBytes() const { return prescaledBytes_; }
  size_t prescaledPictures() const { return prescaled_.size(); }
  bool software() const { return software_; }
  // In software, copies and triangles whose texels are all opaque are drawn
  // without blending, and those of one opaque colour filled with it (the same
  // pixels, without SDL blending them through scratch pictures); off, SDL blends
  // every one.
  void SetOpaqueShortcuts(bool on) { opaqueShortcuts_ = on; }
  // In software, triangles drawn into the window are written into its pixels
  // here (soft_triangles.h: the pixels SDL would draw, faster); off, SDL draws them.
  void SetOwnTriangles(bool on) { ownTriangles_ = on; }
  // How many of the list's draw calls the backdrop holds composed (0: there is none).
  size_t backdropCommands() const { return backdrop_ ? backdropCommands_ : 0; }
  // Draw calls at the bottom of the list that have stood still for this many
  // compared frames are composed into the backdrop at the next draw.
  static constexpr uint64_t kSettledFrames = 30;

 private:
  struct Cached;
  Cached* CachedFor(const eng::Texture* t);
  // The texture mirrored that way (SDL_FLIP_HORIZONTAL, _VERTICAL or both), made
  // on first use; null when it cannot be made.
  SDL_Texture* Mirrored(Cached& c, int flip);
  // Software only: cuts very large triangles and pads the rest; `count` becomes
  // the number of vertices returned.
  const SDL_Vertex* Padded(const SDL_Vertex* v, uint32_t& count);
  struct UprightQuad;
  static bool FindUprightQuad(const SDL_Vertex* v, UprightQuad& q);
  void DrawSoftware(Cached* texture, const SDL_Vertex* v, uint32_t count);
  // The picture's pixels when they are the ones its texture was made from (R, G,
  // B, A bytes, rows packed); null when they are gone or of another size.
  static const uint8_t* SourcePixels(const Cached& c);
  // Triangles as SDL_RenderGeometry draws them, in the blend mode in force.
  void Geometry(Cached* texture, const SDL_Vertex* v, uint32_t count);
  // What the triangles can sample, as TexelsIn says; alpha 0 for tinted or
  // see-through triangles.
  SDL_Color Sampled(Cached& c, const SDL_Vertex* v, uint32_t count) const;
  // The texels [x0, x1] x [y0, y1] of the picture (cut to it): their one colour
  // when they are all that opaque colour, alpha 1 when they are opaque but not one
  // colour, alpha 0 when some are see-through (or the picture's pixels are gone).
  SDL_Color TexelsIn(Cached& c, int x0, int y0, int x1, int y1) const;
  // Whether that box (window pixels, top-left origin) misses the clip rectangle.
  bool OutsideClip(float x0, float y0, float x1, float y1) const;
  // The draw calls [fromCommand, toCommand) of the list and the fills of the
  // passes [fromPass, toPass), within `part` of what is drawn on.
  void DrawSteps(const eng::RenderList& list, int height, const SDL_Rect& part, size_t fromCommand, size_t toCommand,
                 size_t fromPass, size_t toPass);
  void DrawParts(const eng::RenderList& list, int width, int height, const SDL_Rect* parts, size_t count);
  // Composes the list's first `commands` draw calls into the backdrop; false when
  // no backdrop can be had.
  bool Compose(const eng::RenderList& list, int height, size_t commands);
  // The passes whose fill lies under the first `commands` draw calls.
  size_t PassesUnder(size_t commands) const;
  bool DrawUpright(Cached* texture, const UprightQuad& q);
  // The part `src` of `t` smoothed to w x h, kept from the second frame it is
  // drawn in (`now`: at once); null when it cannot be kept (too large for the
  // budget, or no target textures).
  SDL_Texture* Prescaled(const Cached& c, SDL_Texture* t, int flip, const SDL_Rect& src, int w, int h, bool now);
  void ForgetPrescaled(uint64_t textureId);
  void TrimPrescaled(size_t budget);
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int w = 0, h = 0;
    bool smooth = true;
    // Every texel the same (a white square under a shade or a bar): drawn as a fill.
    bool oneColour = false;
    SDL_Color texel{};
    // Copies mirrored across, up and down, and both: SDL's software renderer
    // scales and turns a flipped copy through two scratch pictures every time.
    SDL_Texture* mirrored[3] = {};
    const eng::Texture* source = nullptr;  // the picture, while the frame draws
    // By a rectangle of texels (packed), what TexelsIn found.
    std::unordered_map<uint64_t, SDL_Color> texelsIn;
    uint64_t lastUsedFrame = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Cached> cache_;
  uint64_t frame_ = 0;
  bool software_ = false;
  bool opaqueShortcuts_ = true;
  bool ownTriangles_ = true;
  SDL_Surface* drawnInto_ = nullptr;
  // The pixels this frame's triangles are written into; null: SDL draws them.
  SDL_Surface* triangleTarget_ = nullptr;
  // What the last frame shown drew, to leave a still table undrawn.
  struct ShownCommand {
    uint64_t textureId, textureVersion;
    uint32_t first, count;
    bool operator==(const ShownCommand&) const = default;
  };
  struct ShownPass {
    float rect[4];
    int clear;
    float background[4];
    uint32_t firstCommand, commandCount;
    uint32_t firstVertex, vertexCount;
    bool operator==(const ShownPass&) const = default;
  };
  // Each triangle's picture (its texture's id and version), by triangle.
  struct TrianglePicture {
    uint64_t textureId, textureVersion;
    bool operator==(const TrianglePicture&) const = default;
  };
  // Covers in `dirty` what differs between the list being compared and the one
  // shown, pass by pass (the passes the same in both): within what lies between
  // the triangles that begin and end a pass as before, what CoverMoved finds.
  void CoverByMatching(DirtyRects& dirty);
  // Covers in `dirty` what differs between the triangles [now0, now1) of a pass of
  // the list being compared and [was0, was1) of that pass shown (the pass itself
  // the same in both; triangles counted across the whole list).
  void CoverMoved(const ShownPass& now, size_t now0, size_t now1, const ShownPass& was, size_t was0, size_t was1,
                  DirtyRects& dirty);
  // Its scratch: the triangles cut at their draw calls, and their matching.
  std::vector<ShownCommand> nowRuns_, wasRuns_;
  std::vector<std::pair<uint64_t, size_t>> matchKeys_;
  std::vector<size_t> matchOf_, matchTails_, matchBefore_;
  std::vector<bool> matchUsed_, matchStays_;
  std::vector<uint8_t> shownVertices_, nextVertices_;
  std::vector<TrianglePicture> shownPictures_, nextPictures_;
  std::vector<ShownCommand> shownCommands_, nextCommands_;
  std::vector<ShownPass> shownPasses_, nextPasses_;
  int shownW_ = 0, shownH_ = 0;
  uint64_t shownChanges_ = 0;  // the list's changes() when it was compared
  // The compared frames so far, and since which one each shown draw call and pass
  // has been as it is.
  uint64_t compares_ = 0;
  std::vector<uint64_t> commandSince_, nextCommandSince_, passSince_, nextPassSince_;
  // Leading draw calls of the shown list settled long enough to compose.
  size_t settledCommands_ = 0;
  // The backdrop: the first backdropCommands_ draw calls of the shown list (and
  // the fills of backdropPasses_ passes) as of compared frame backdropMade_.
  SDL_Texture* backdrop_ = nullptr;
  int backdropW_ = 0, backdropH_ = 0;
  size_t backdropCommands_ = 0, backdropPasses_ = 0;
  uint64_t backdropMade_ = 0;
  // The window (or target) being drawn and the part of it the current pass may
  // draw on, top-left origin.
  int targetW_ = 0, targetH_ = 0;
  SDL_Rect clip_{};
  std::vector<SDL_Vertex> split_;
  // Pictures kept scaled: which picture (and its version and mirroring), which
  // part of it and at what size.
  struct PrescaledKey {
    uint64_t textureId, version;
    int flip;
    int x, y, w, h, dstW, dstH;
    bool operator==(const PrescaledKey&) const = default;
  };
  struct PrescaledHash {
    size_t operator()(const PrescaledKey& k) const;
  };
  struct PrescaledPicture {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastUsedFrame = 0;
  };
  std::unordered_map<PrescaledKey, PrescaledPicture, PrescaledHash> prescaled_;
  // Copies drawn scaled so far only in the frame noted: kept once drawn again later.
  std::unordered_map<PrescaledKey, uint64_t, PrescaledHash> prescaledSeen_;
  size_t prescaledBytes_ = 0;
  bool prescaledBudgetSet_ = false;
  size_t prescaledBudget_ = 0;
};

}  // namespace platform
