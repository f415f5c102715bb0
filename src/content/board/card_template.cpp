#include "content/board/card_template.h"

#include "cards/card.h"
#include "content/art/card_art.h"
#include "content/art/card_edge_art.h"
#include "content/board/board_content.h"
#include "content/board/board_layout.h"
#include "content/board/card_set_art.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_card_set.h"

namespace content::board {
namespace {

// Probe origins in the card's own space: two a little in from each side of the
// lower half, where the cards of the next row lie. Mirror-symmetric, so a card
// turned face down probes the same places.
constexpr eng::Vec3 kProbes[game::TripeaksCard::kProbeCount] = {
    {-0.3f * kCardWidth, -0.15f * kCardHeight, 0},
    {0.3f * kCardWidth, -0.15f * kCardHeight, 0},
    {-0.3f * kCardWidth, -0.36f * kCardHeight, 0},
    {0.3f * kCardWidth, -0.36f * kCardHeight, 0},
};
constexpr float kColliderDepth = 0.2f;
// In front of the face's ink (0.01) and the highlight, behind the next card.
constexpr float kEdgeLift = 0.012f;

eng::MaterialPtr MaterialWith(const eng::TexturePtr& tex) {
  auto m = std::make_shared<eng::Material>();
  m->mainTexture = tex;
  return m;
}

eng::MeshRenderer* AddMesh(eng::GameObject* o, eng::MeshPtr mesh) {
  o->AddComponent<eng::MeshFilter>()->mesh = std::move(mesh);
  return o->AddComponent<eng::MeshRenderer>();
}

// The front: the paper (frame) and, a hair nearer the viewer, the face's ink.
eng::MeshPtr FrontMesh() {
  auto m = eng::Mesh::Quad(kCardWidth, kCardHeight);
  m->name = "CardFront";
  const std::vector<eng::Vec3> paper = m->vertices;
  for (eng::Vec3 v : paper) m->vertices.push_back({v.x, v.y, -0.001f});
  const std::vector<eng::Vec2> uv = m->uv;
  m->uv.insert(m->uv.end(), uv.begin(), uv.end());
  m->SetTriangles({4, 6, 5, 4, 7, 6}, 1);
  m->RecalculateBounds();
  return m;
}

// Seen from both sides, so the highlight shows whichever way the card lies.
eng::MeshPtr DoubleSidedQuad(float w, float h) {
  auto m = eng::Mesh::Quad(w, h);
  m->SetTriangles({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}, 0);
  return m;
}

}  // namespace

eng::GameObject* BuildCardTemplate(eng::Engine& engine) {
  const CardSetArt& art = GetCardSetArt(engine);
  eng::GameObject* root = engine.CreateObject("Card");
  auto* collider = root->AddComponent<eng::BoxCollider>();
  collider->size = {kCardWidth, kCardHeight, kColliderDepth};

  // Children first: the card finds them when it wakes.
  eng::GameObject* probes[game::TripeaksCard::kProbeCount];
  for (int i = 0; i < game::TripeaksCard::kProbeCount; ++i) {
    probes[i] = engine.CreateObject("Ray" + std::to_string(i), root);
    probes[i]->transform().SetLocalPosition(kProbes[i]);
  }

  eng::GameObject* highlight = engine.CreateObject("Highlight", root);
  const float glow = 32.0f / float(kFaceWidthPx) * kCardWidth;
  AddMesh(highlight, DoubleSidedQuad(kCardWidth + glow, kCardHeight + glow))
      ->SetMaterial(MaterialWith(GetHighlightTexture(engine)));
  highlight->transform().SetLocalPosition({0, 0, -0.002f});
  highlight->SetActive(false);

  // The rim and shadow, a hair in front of each side: the front one shows while
  // the card lies face up, the turned one while it lies face down.
  content::art::EnsureCardArt(engine);
  if (eng::TexturePtr edge = engine.resources().Get<eng::Texture>(content::art::kCardEdgeName)) {
    const float m = 2 * content::art::kCardEdgeMargin;
    for (const bool front : {true, false}) {
      eng::GameObject* o = engine.CreateObject(front ? "Edge" : "EdgeBack", root);
      AddMesh(o, eng::Mesh::Quad(kCardWidth + m, kCardHeight + m))->SetMaterial(MaterialWith(edge));
      o->transform().SetLocalPosition({0, 0, front ? -kEdgeLift : kEdgeLift});
      if (!front) o->transform().SetLocalEulerAngles({0, 180, 0});
    }
  }

  eng::GameObject* back = engine.CreateObject("BackOfCardPlane", root);
  AddMesh(back, eng::Mesh::Quad(kCardWidth, kCardHeight))->SetMaterial(MaterialWith(art.back));
  // Faces away from the viewer while the card is face up.
  back->transform().SetLocalEulerAngles({0, 180, 0});

  eng::GameObject* front = engine.CreateObject("FrontOfCardPlane", root);
  auto* frontRenderer = AddMesh(front, FrontMesh());
  frontRenderer->materials = {MaterialWith(art.frame), MaterialWith(art.faces[0])};

  // Which face the player sees follows the chosen card set: the default "Classic"
  // set shows this procedural face (the board turns useImage off and provides the
  // atlas and stock); the picture sets show their pictures on the two planes above.
  eng::GameObject* atlasObj = engine.Find(kCardAtlasObject);
  eng::GameObject* stockObj = engine.Find(kCardStockObject);
  auto* atlas = atlasObj ? atlasObj->GetComponent<cards::CardAtlas>() : nullptr;
  auto* stock = stockObj ? stockObj->GetComponent<cards::CardStock>() : nullptr;
  if (atlas && stock) {
    auto def = std::make_shared<cards::CardDef>(atlas, stock, "K", "Heart", 0);
    def->Image = "H-King";
    root->AddComponent<cards::Card>()->Definition = std::move(def);
  }

  auto* card = root->AddComponent<game::TripeaksCard>();
  for (int i = 0; i < game::TripeaksCard::kProbeCount; ++i) card->rays[size_t(i)] = probes[i];
  return root;
}

eng::GameObject* BuildCardSetSVG(eng::Engine& engine) {
  const CardSetArt& art = GetCardSetArt(engine);
  eng::GameObject* root = engine.CreateObject("CardSetSVG");
  auto* set = root->AddComponent<game::TripeaksCardSet>();
  set->cardTextures = art.faces;
  set->backTexture = art.back;
  set->deskBackgroundTexture = art.deskBackground;
  set->cardFrames = {art.frame};
  return root;
}

}  // namespace content::board
