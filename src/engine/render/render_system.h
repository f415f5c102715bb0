#pragma once
// The render list: what every camera sees this frame, as textured, vertex-coloured
// triangles in window pixels, ready for the backend to draw in order.
//
// Build() makes one pass per enabled camera, lowest depth first, then one overlay
// pass for the screen-space UI when there is any. Within a pass, renderers draw
// back to front: far to near by the view depth of their bounds centre (the camera
// looks along +z, larger z is farther), equal depths by sortingOrder and then by the
// order they first appeared; each renderer's own triangles keep their mesh order.
// A UI canvas over a camera sorts as one piece at its plane distance.
//
// The backend, per pass: set the clip rect (not the viewport: vertices are window
// coordinates, not relative to the pass) to pixelRect converted to a top-left
// origin, fill it with `background` when `clear` is SolidColor (DepthOnly and
// Nothing leave what is there: there is no depth buffer), then for every command draw
// vertices[firstVertex .. firstVertex + vertexCount) as a triangle list (three
// vertices each, no index buffer) with `texture` (null: untextured), alpha-blended.
// Before the first pass the backend clears the window (nothing may cover it).
//
// Vertices are in window pixels with a TOP-LEFT origin (y down), colour bytes,
// texture coordinates 0..1 with v = 0 at the top row (Texture rows start at the
// top); RenderVertex has the layout of SDL_Vertex. Back faces are already culled,
// triangles not wholly between the near and far planes dropped, tiling split so
// every triangle samples inside 0..1, material and vertex colours multiplied.
//
// Texture pointers stay valid until the game changes its materials or the next
// Build(). The lists keep their storage from frame to frame.
//
// Each renderer keeps the triangles it last put into a camera's pass, and a
// frame copies them when nothing they were made from changed (its geometry, the
// camera's view, the colours); a pass in which nothing changed at all is kept as
// it is, and the list says so (changes()), so the backend need not look again.
// When the pass draws the same renderers in the same order and those that changed
// still give as many triangles with the same textures, only their vertices are
// written over in the kept pass; the drawing order of the last frame is reused
// while it still holds. Either way the pass is what a build from scratch makes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen_layer.h"
#include "engine/render/text_cache.h"
#include "engine/view/camera.h"

namespace eng {

class CameraSystem;
class Display;

class Renderer;
class Texture;

struct RenderVertex {
  float x, y;          // window pixels, top-left origin
  uint8_t r, g, b, a;  // colour, 0..255
  float u, v;          // v = 0 at the top row
};
static_assert(sizeof(RenderVertex) == 20, "RenderVertex must match SDL_Vertex");

struct DrawCommand {
  const Texture* texture = nullptr;  // null: untextured
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // a multiple of 3
};

// What a renderer last put into a camera's pass, and what it was made from.
struct EmittedTriangles {
  uint64_t view = 0;  // the pass's view it was projected for (see RenderSystem::PassMemo)
  uint64_t geometryBuild = 0;
  bool outside = false;  // wholly out of that view: nothing drawn whatever the colours
  std::vector<Color> colours;  // each batch's colour as drawn (alpha 0: skipped)
  std::vector<RenderVertex> vertices;
  struct Run {
    const Texture* texture;
    uint32_t vertexCount;
  };
  std::vector<Run> runs;  // consecutive vertices with one texture
};

struct RenderPass {
  const Camera* camera = nullptr;  // null for the overlay pass
  Rect pixelRect;                  // window pixels, bottom-left origin
  CameraClear clear = CameraClear::Nothing;
  Color background;
  std::vector<RenderVertex> vertices;
  std::vector<DrawCommand> commands;

  size_t triangleCount() const { return vertices.size() / 3; }
  // Adds one triangle, joining the last command when it has the same texture.
  void Push(const Texture* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
};

// The passes of the last Build(), in drawing order.
class RenderList {
 public:
  const RenderPass* begin() const { return passes_.data(); }
  const RenderPass* end() const { return passes_.data() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const RenderPass& operator[](size_t i) const { return passes_[i]; }
  size_t triangleCount() const;
  // Changes whenever a Build() made the list anything but what it was (never the
  // same number for two lists): equal numbers, equal passes and triangles.
  uint64_t changes() const { return changes_; }

 private:
  friend class RenderSystem;
  RenderPass& Next();
  // The next pass as the last Build() left it.
  RenderPass& Keep() { return passes_[count_++]; }
  std::vector<RenderPass> passes_;  // never shrinks, so the vectors keep their storage
  size_t count_ = 0;
  uint64_t changes_ = 0;
};

class RenderSystem {
 public:
  // Draws for that display what those cameras see.
  RenderSystem(const Display& display, const CameraSystem& cameras) : display_(display), cameraSystem_(cameras) {}
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Makes this frame's list from the cameras, renderers and UI canvases.
  const RenderList& Build();
  const RenderList& list() const { return list_; }

  // The platform's text rasteriser; without one, text draws nothing (logged once).
  void SetTextService(std::shared_ptr<TextService> service) { text_.SetService(std::move(service)); }
  TextService* textService() const { return text_.service(); }
  TextCache& text() { return text_; }

  // Renderers and layers join while enabled on an active object (their OnEnable and
  // OnDisable call these).
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(ScreenLayer* l);
  void Remove(ScreenLayer* l);
  // The layers that have joined (enabled, on active objects), in the order they joined.
  const std::vector<ScreenLayer*>& layers() const { return layers_; }

 private:
  struct Item {
    float depth;
    int order;
    uint64_t serial;
    uint32_t index;  // place in the order the pass collected them
    const Renderer* renderer;
    ScreenLayer* layer;
  };
  struct PassMemo;
  // Whether the pass changed (false: kept as the last Build() left it).
  bool BuildCameraPass(const Camera& cam, float windowHeight);
  // Puts items_ in drawing order (sorted_).
  void SortItems(PassMemo& memo);
  // Each batch's colour as drawn this frame.
  static void BatchColours(const Renderer& r, std::vector<Color>& out);
  static bool SameColours(const Renderer& r, const std::vector<Color>& colours);
  // Projects the renderer's triangles for this view unless they are up to date;
  // whether it did.
  bool Refresh(const Renderer& r, uint64_t view, const Mat4& viewProj, Rect px, float windowHeight);
  void Project(EmittedTriangles& out, const Renderer& r, const Mat4& viewProj, Rect px, float windowHeight);

  RenderList list_;
  TextCache text_;
  std::vector<Renderer*> renderers_;
  std::vector<ScreenLayer*> layers_;
  uint64_t nextSerial_ = 1;
  uint64_t builds_ = 0;
  // Scratch kept between frames.
  const Display& display_;
  const CameraSystem& cameraSystem_;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<const Item*> sorted_;  // items_ in drawing order
  std::vector<uint64_t> collected_;
  std::vector<uint32_t> refreshed_;
  std::vector<ScreenLayer*> overlays_;
  struct Projected {
    float x, y;  // window pixels, bottom-left origin
    bool inside;
    RenderVertex out;
  };
  std::vector<Projected> projected_;
  // What each camera pass was made of last time, by place in the list.
  struct PassMemo {
    const Camera* camera = nullptr;
    Rect pixelRect;
    CameraClear clear = CameraClear::Nothing;
    Color background;
    // A number for the way the camera saw (its projection, place and window)
    // while it stays the same; a renderer's triangles projected under the same
    // number need not be projected again.
    uint64_t view = 0;
    Mat4 viewProj;
    float windowHeight = 0;
    std::vector<uint64_t> collected;  // what it drew, in the order it was collected
    std::vector<uint32_t> order;      // that order's places in drawing order
    std::vector<uint64_t> serials;    // its renderers in drawing order
    // Where each of them is in the pass: its first vertex, and its runs of one
    // texture (runs[runStart[i] .. runStart[i + 1])).
    std::vector<uint32_t> first, runStart;
    std::vector<EmittedTriangles::Run> runs;
    bool keepable = false;  // made of renderers alone
  };
  std::vector<PassMemo> memos_;
  std::vector<uint64_t> serials_;
  size_t lastCount_ = 0;
};

}  // namespace eng
