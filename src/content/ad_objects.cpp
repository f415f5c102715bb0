/*
 * Builds the ad objects, the house ads and an ad preview screen in code, each as a tree of objects
 * with components. The builders are registered under names, and once registration has run, each
 * loaded scene gets an instance of "AdObjects". A house ad is built with blank pictures and an
 * empty line; its HouseAdArt component holds references to those parts and fills them for variant
 * 0 on waking, then again for each "SetHouseAdVariant" message. The preview screen drives the ads
 * through key presses and relies on the same scene-loaded step for its ad objects.
 */
#include "content/ad_objects.h"

#include <string>
#include <vector>

#include "ads/admob_controller.h"
#include "ads/admob_listener.h"
#include "ads/ads_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "content/board/card_set_art.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/view/camera.h"
#include "engine/text/translation.h"
#include "screens/generic_game_settings.h"
#include "screens/screen_ad_pacing.h"
#include "screens/screen_controller.h"

namespace content {
namespace {

constexpr eng::Color kGold{1, 0.86f, 0.42f, 1};
constexpr eng::Color kCream{0.98f, 0.95f, 0.86f, 1};
// The window size the ad overlays are laid out for.
constexpr eng::Vec2 kLayoutSize{1280, 720};

// A null parent makes a root object, which is how both house ad creatives start. The caller sets
// anchors and size afterwards.
eng::RectTransform* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  return e.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
}

// The label gets a child object of its own, stretched over `parent`, so the parent's rectangle
// alone decides where the text is centred. With raycastTarget off, a click on the letters goes to
// whatever lies behind them.
eng::UIText* Text(eng::Engine& e, const std::string& name, eng::GameObject* parent, const std::string& text, int size,
                  eng::Color color, eng::FontStyle style = eng::FontStyle::Bold) {
  auto* rt = Element(e, name, parent);
  rt->Stretch();
  auto* t = rt->gameObject()->AddComponent<eng::UIText>();
  t->text = text;
  t->fontSize = size;
  t->fontStyle = style;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

// The "please wait" overlay: a dimmed screen with a box holding the two lines.
void BuildWaitOverlay(eng::Engine& e, eng::GameObject* parent) {
  eng::GameObject* root = eng::CreateScaledCanvas(e, "InterstitialWaitCanvas", parent, 30000, kLayoutSize);
  eng::GameObject* panel = Element(e, "Panel", root)->gameObject();
  panel->GetComponent<eng::RectTransform>()->Stretch();
  panel->AddComponent<eng::UIImage>()->color = {0, 0, 0, 0.62f};
  auto* box = Element(e, "Box", panel);
  // Fixed size in layout units; the edge and both text areas are anchored to it, so they follow
  // when it changes.
  box->sizeDelta = {560, 190};
  box->gameObject()->AddComponent<eng::UIImage>()->color = {0.07f, 0.26f, 0.16f, 1};
  auto* edge = Element(e, "Edge", box->gameObject());
  // Anchored to both bottom corners with no extra width, the strip is as wide as the box and 6
  // units high.
  edge->anchorMin = {0, 0};
  edge->anchorMax = {1, 0};
  edge->pivot = {0.5f, 0};
  edge->sizeDelta = {0, 6};
  edge->gameObject()->AddComponent<eng::UIImage>()->color = kGold;
  auto* msgRt = Element(e, "Message", box->gameObject());
  // The upper 45 percent of the box: 85.5 of its 190 units high, and 520 wide after the 40 taken
  // off. The text stays empty until a message is set.
  msgRt->anchorMin = {0, 0.55f};
  msgRt->anchorMax = {1, 1};
  msgRt->sizeDelta = {-40, 0};
  eng::UIText* msg = Text(e, "Text", msgRt->gameObject(), "", 26, kCream, eng::FontStyle::Normal);
  auto* waitRt = Element(e, "WaitMessage", box->gameObject());
  waitRt->anchorMin = {0, 0};
  // Reaches up to 0.62 while the message starts at 0.55, so the two areas share about 13 units.
  // Both texts are centred in their areas, which keeps single lines apart.
  waitRt->anchorMax = {1, 0.62f};
  waitRt->sizeDelta = {-40, 0};
  // Translated while the overlay is being built, so this default is in the language active at that
  // moment.
  eng::UIText* wait = Text(e, "Text", waitRt->gameObject(), eng::Tr("Please wait"), 40, kGold);
  // The component works on these three references, so a change to the tree above must keep them
  // pointing at the two texts and the dimmed panel.
  auto* canvas = root->AddComponent<ads::InterstitialWaitCanvas>();
  canvas->messageTextField = msg;
  canvas->waitMessageTextField = wait;
  canvas->panel = panel;
}

eng::GameObject* BuildAdObjects(eng::Engine& e) {
  // The controller sits on the root and everything else hangs below it, so the whole set is kept
  // or removed as one object.
  eng::GameObject* root = e.CreateObject("AdMobController");
  root->AddComponent<ads::AdMobController>();
  BuildWaitOverlay(e, root);
  e.CreateObject("InterstitialAdListener", root)->AddComponent<ads::InterstitialAdListener>();
  e.CreateObject("AdMobListener", root)->AddComponent<ads::AdMobListener>();
  e.CreateObject("AdsController", root)->AddComponent<ads::AdsController>();
  // The game's settings: interstitials only, as shipped.
  e.CreateObject("GameSettings", root)->AddComponent<::screens::GenericGameSettings>();
  return root;
}

// ---- the house ads' pictures ----

// Picks the table, the cards and the line of a house ad by its variant.
class HouseAdArt : public eng::Component {
 public:
  eng::Ref<eng::UIImage> table;
  std::vector<eng::Ref<eng::UIImage>> faces;
  eng::Ref<eng::UIText> line;

  void Awake() override {
    // Variant 0 is applied at once, so the ad has a complete picture even if no message follows.
    HandleMessage("SetHouseAdVariant", [this](const eng::Value& v) { Apply(eng::AsInt(v)); });
    Apply(0);
  }

  void Apply(int variant) {
    static const char* kLines[] = {
        "Three peaks, one deck: clear the board!",
        "New worlds unlock as you win",
        "Every deal can be won. Can you find the way?",
        "Pick a card set and a table you like",
    };
    const auto& tables = board::GetTableBackgrounds(engine());
    if (eng::UIImage* t = table.get(); t && !tables.empty()) {
      size_t i = size_t(variant) % tables.size();
      t->texture = tables[i];
      // The first table is a small pattern to repeat, the others fill the area once. The type is
      // set on each call because the previous variant may have left the other one.
      t->type = i == 0 ? eng::ImageType::Tiled : eng::ImageType::Simple;
    }
    // A run of neighbours in rank, as the player would play them.
    const auto& art = board::GetCardSetArt(engine());
    for (size_t k = 0; k < faces.size(); ++k)
      if (eng::UIImage* f = faces[k].get(); f && !art.faces.empty()) {
        // Gives 1 to 52. Each step adds 1 for the rank and 13 for another suit: variant 0 picks 1,
        // 15, 29, 43 and 5, and variant 1 starts the same run at 6.
        int value = 1 + (variant * 5 + int(k) + 13 * int(k % 4)) % 52;
        f->texture = art.faces[size_t(value) % art.faces.size()];
      }
    if (eng::UIText* l = line.get()) l->text = kLines[size_t(variant) % std::size(kLines)];
  }
};

// Cards fanned around a point of `parent`, each paper with its face on top.
void AddFan(eng::Engine& e, eng::GameObject* parent, HouseAdArt* art, int count, float cardHeight, eng::Vec2 anchor) {
  const auto& set = board::GetCardSetArt(e);
  // The width follows from the face picture's proportions, so faces are not distorted.
  float w = cardHeight * float(board::kFaceWidthPx) / float(board::kFaceHeightPx);
  for (int k = 0; k < count; ++k) {
    // Runs from -0.5 for the leftmost card to 0.5 for the rightmost; a single card gets 0, which
    // also avoids dividing by zero. Five cards turn by 18, 9, 0, -9 and -18 degrees, and at height
    // 250 the outer two sit 15 units lower.
    float t = count > 1 ? float(k) / float(count - 1) - 0.5f : 0;
    auto* card = Element(e, "Card" + std::to_string(k), parent);
    card->anchorMin = card->anchorMax = anchor;
    // The pivot near the lower edge makes the cards spread at the top like a held hand.
    card->pivot = {0.5f, 0.1f};
    card->anchoredPosition = {t * w * 2.2f, -std::abs(t) * cardHeight * 0.12f};
    card->sizeDelta = {w, cardHeight};
    card->transform().SetLocalEulerAngles({0, 0, -t * 36});
    card->gameObject()->AddComponent<eng::UIImage>()->texture = set.frame;
    auto* face = Element(e, "Face", card->gameObject());
    face->Stretch();
    auto* img = face->gameObject()->AddComponent<eng::UIImage>();
    img->raycastTarget = false;
    // Added from left to right; HouseAdArt::Apply uses the position in this list to choose
    // neighbouring ranks.
    art->faces.push_back(img);
  }
}

eng::GameObject* BuildHouseAdCreative(eng::Engine& e) {
  auto* root = Element(e, "HouseAdCreative", nullptr);
  root->Stretch();
  eng::GameObject* o = root->gameObject();
  // The table picture is on the root itself, so the shade and all later children lie over it.
  auto* table = o->AddComponent<eng::UIImage>();
  auto* shade = Element(e, "Shade", o);
  shade->Stretch();
  shade->gameObject()->AddComponent<eng::UIImage>()->color = {0, 0, 0, 0.25f};
  auto* art = o->AddComponent<HouseAdArt>();
  art->table = table;

  auto* title = Element(e, "Title", o);
  title->anchorMin = {0, 0.74f};
  title->anchorMax = {1, 0.92f};
  title->sizeDelta = {0, 0};
  Text(e, "Text", title->gameObject(), "TriPeaks Solitaire", 64, kGold);
  auto* line = Element(e, "Line", o);
  line->anchorMin = {0, 0.64f};
  line->anchorMax = {1, 0.74f};
  line->sizeDelta = {-40, 0};
  art->line = Text(e, "Text", line->gameObject(), "", 30, kCream, eng::FontStyle::Normal);
  auto* fan = Element(e, "Fan", o);
  fan->Stretch();
  AddFan(e, fan->gameObject(), art, 5, 250, {0.5f, 0.2f});
  auto* play = Element(e, "PlayNow", o);
  play->anchorMin = play->anchorMax = {0.5f, 0.1f};
  play->sizeDelta = {300, 64};
  play->gameObject()->AddComponent<eng::UIImage>()->color = kGold;
  Text(e, "Text", play->gameObject(), "Play now", 34, {0.1f, 0.16f, 0.08f, 1});
  return o;
}

eng::GameObject* BuildHouseAdBannerCreative(eng::Engine& e) {
  auto* root = Element(e, "HouseAdBannerCreative", nullptr);
  root->Stretch();
  eng::GameObject* o = root->gameObject();
  // A plain colour stands in for the table; `art->table` stays unset and Apply passes over it.
  o->AddComponent<eng::UIImage>()->color = {0.06f, 0.3f, 0.17f, 1};
  auto* art = o->AddComponent<HouseAdArt>();
  auto* cards = Element(e, "Cards", o);
  cards->anchorMin = {0, 0};
  cards->anchorMax = {0, 1};
  cards->pivot = {0, 0.5f};
  cards->anchoredPosition = {12, 0};
  cards->sizeDelta = {130, 0};
  AddFan(e, cards->gameObject(), art, 3, 46, {0.5f, 0.14f});
  auto* line = Element(e, "Line", o);
  line->anchorMin = {0, 0};
  line->anchorMax = {1, 1};
  // Leaves 150 units free at each end; the cards' strip runs from 12 to 142.
  line->sizeDelta = {-300, 0};
  art->line = Text(e, "Text", line->gameObject(), "", 24, kCream);
  auto* play = Element(e, "PlayNow", o);
  play->anchorMin = play->anchorMax = play->pivot = {1, 0.5f};
  play->anchoredPosition = {-16, 0};
  play->sizeDelta = {140, 44};
  play->gameObject()->AddComponent<eng::UIImage>()->color = kGold;
  Text(e, "Text", play->gameObject(), "Play", 24, {0.1f, 0.16f, 0.08f, 1});
  return o;
}

// ---- developer screen: the banner placements and the wait overlay ----

// Keys: B bottom banner, T top banner, H hide it, D throw it away, W the wait
// overlay alone, I the wait overlay and then an interstitial (pacing ignored).
// No screen of the game shows a banner or the overlay; this one shows what they
// look like. Banners need the network's test unit, so it turns the test switches on.
class AdsPreviewController : public eng::Component {
 public:
  void Awake() override {
    // Set in Awake so that both are on before Start sets up the ads. They are static, so they keep
    // their values after this screen is gone.
    ads::AdMobController::TEST_MODE = true;
    ads::AdMobController::TEST_MODE_USE_TEST_AD_IDS = true;
  }
  void Start() override { ads.SetupAds(); }
  void Update() override {
    eng::Input& in = eng::Engine::Get().input();
    using eng::Key;
    if (in.GetKeyDown(Key::B)) ads::AdMobController::ShowBannerAd();
    if (in.GetKeyDown(Key::T)) ads::AdMobController::ShowTopBannerAd();
    if (in.GetKeyDown(Key::H)) ads.HideBannerAd();
    if (in.GetKeyDown(Key::D)) ads.DisposeBannerAd();
    if (in.GetKeyDown(Key::W) || in.GetKeyDown(Key::I)) {
      ads.SetInterstitialWaitMesssage("Thanks for playing!", eng::Tr("Please wait"));
      ads.ShowInterstitialWaitOverlay();
    }
    if (in.GetKeyDown(Key::I))
      Invoke("ShowPreviewInterstitial", 2, [this] {
        // The overlay goes first, so it is not left over the game when the interstitial closes.
        ads.HideInterstitialWaitOverlay();
        ads.ShowInterstitial(true);
      });
  }
  void OnApplicationPause(bool paused) override { ads.HandleApplicationPauseForAds(paused); }

 private:
  ::screens::ScreenAdPacing ads{*this};
};

// The ad objects are not created here; they arrive through the sceneLoaded subscription like on
// any other screen.
void BuildAdsPreview(eng::Engine& e) {
  eng::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>()->orthographicSize = 5;
  eng::GameObject* canvas = eng::CreateScaledCanvas(e, "Canvas", nullptr, 0, kLayoutSize);
  auto* bg = Element(e, "Background", canvas);
  bg->Stretch();
  bg->gameObject()->AddComponent<eng::UIImage>()->color = {0.12f, 0.4f, 0.24f, 1};
  Text(e, "Title", canvas, "Ads preview", 48, kCream);
  e.CreateObject("AdsPreviewController")->AddComponent<AdsPreviewController>();
}

}  // namespace

// Call this before the first scene is loaded, since the ad objects come only with scenes loaded
// after the subscription. The handler keeps a reference to the engine, which must therefore
// outlive it.
void RegisterAdContent(eng::Engine& engine) {
  engine.RegisterTemplate("AdObjects", BuildAdObjects);
  engine.RegisterTemplate("HouseAdCreative", BuildHouseAdCreative);
  engine.RegisterTemplate("HouseAdBannerCreative", BuildHouseAdBannerCreative);
  engine.RegisterScene("AdsPreview", BuildAdsPreview);
  // Every screen carries the ad objects; the copies that arrive after the first
  // remove themselves.
  engine.sceneLoaded.Subscribe([&engine](const std::string&) { engine.Instantiate("AdObjects"); });
}

}  // namespace content
