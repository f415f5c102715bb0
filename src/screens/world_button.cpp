/*
 * Shows one world's stored progress on a button and, once a press has played out, selects that
 * world and goes on to CardSetSelectScene. Awake takes the world number from the object's name and
 * fills the labels from it. Highlight and Unhighlight both tween highlighterAlpha, which the
 * callback paints onto the ring. DoneZoomOut counts the clicks that decide whether a locked world
 * lets the player through.
 */
#include "screens/world_button.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "progress/level_manager.h"
#include "screens/loading_screen_controller.h"
#include "screens/world_progress.h"
#include "ui/pass_through_plane.h"

namespace screens {

namespace {
// A missing child or text mesh is passed over, so a button may go without some of its labels.
void SetChildText(eng::GameObject* o, const char* child, const std::string& text) {
  if (eng::GameObject* c = o->FindChild(child))
    if (auto* t = c->GetComponent<eng::TextMesh>()) t->text = text;
}
}  // namespace

void WorldButton::Awake() {
  ui::RubberButton::Awake();
  eng::GameObject* o = gameObject();
  // A plane that is already set is kept; otherwise the search begins at the parent.
  if (!mContainerPlane && o->parent()) mContainerPlane = o->parent()->GetComponentInParent<ui::PassThroughPlane>();
  highlighter = o->FindChild("Highlighter");
  if (auto* ps = o->GetComponentInChildren<eng::ParticleSystem>(true)) {
    unlockingSequenceParticleSystem = ps;
    ps->gameObject()->SetActive(false);
  }
  const std::string& name = o->name();
  int n = 0;
  // The whole name must be a number: "12" gives 12, while "12b" stops early and gives 0, as does a
  // number too large for an int.
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  worldNo = ec == std::errc() && end == name.data() + name.size() ? n : 0;
  SetChildText(o, "Text", "");
  SetChildText(o, "ScoreText", world_progress::ScoreText(progress::LevelManager::GetBestScore(worldNo)));
  SetChildText(o, "WinningLosingRatioText",
               world_progress::WinningLosingRatioText(progress::LevelManager::GetNumberOfGamesPlayed(worldNo),
                                                      progress::LevelManager::GetWinningLosingRatio(worldNo)));
  // A locked world shows its lock, so the player can tell it from an open one.
  if (eng::GameObject* lock = o->FindChild("LockIcon")) lock->SetActive(isLocked);
}

void WorldButton::Highlight() { FadeHighlight(100); }
void WorldButton::Unhighlight() { FadeHighlight(0); }

void WorldButton::FadeHighlight(float to) {
  if (eng::GameObject* h = highlighter.get()) h->SetActive(true);
  // An earlier fade has to stop first, or two would write highlighterAlpha in turn.
  eng::Tween::StopAll(gameObject());
  // The tween runs on a scale of 0 to 100 and starts from the present alpha, so a fade reversed at
  // 0.4 goes on from 40 without a jump.
  eng::Tween::Value(gameObject(), highlighterAlpha * 100, to, kHighlightSeconds,
                    [this](float v) { HighlightTweenOnUpdateCallBack(v); })
      .SetEase(eng::Ease::OutQuad);
}

void WorldButton::HighlightTweenOnUpdateCallBack(float value) {
  highlighterAlpha = value / 100;
  eng::GameObject* h = highlighter.get();
  if (!h) return;
  // The ring fades; at 0 it is hidden, so it reads as not highlighted. A fade in
  // starts from 0, so any value above it shows the ring again.
  std::vector<eng::Renderer*> renderers;
  h->GetComponentsInChildren<eng::Renderer>(renderers, true);
  for (eng::Renderer* r : renderers)
    if (r->material()) r->material()->color = {1, 1, 1, highlighterAlpha};
  h->SetActive(highlighterAlpha > 0);
}

void WorldButton::DoneZoomOut() {
  HideDownState();
  ++clickCount;
  // With the limit at 25, clicks 1 to 25 on a locked world end here and the 26th goes on.
  if (isLocked && clickCount <= world_progress::kUnlockShortcutClicks) return;
  progress::LevelManager::worldNumber = worldNo;
  if (clickCount > world_progress::kUnlockShortcutClicks) {
    eng::log::Info("WorldButton::DoneZoomOut unlocking through world {}", worldNo);
    world_progress::UnlockThrough(worldNo);
  }
  progress::LevelManager::boardName = progress::LevelManager::BoardNameOf(worldNo);
  progress::LevelManager::doQuickGame = false;
  progress::LevelManager::worldNumber = worldNo;
  // The world selection reads this back in its Start to choose the page and the focus.
  eng::PlayerPrefs::SetInt("lastPlayedBoardNumber", worldNo);
  LoadingScreenController::GoThrough("CardSetSelectScene");
}

std::string WorldButton::DumpState() const {
  // Parsing runs without exceptions; if the base state is no JSON object, an empty one takes its
  // place and the fields below are still reported.
  nlohmann::json j = nlohmann::json::parse(ui::RubberButton::DumpState(), nullptr, false);
  if (!j.is_object()) j = nlohmann::json::object();
  j["worldNo"] = worldNo;
  j["isLocked"] = isLocked;
  j["clickCount"] = clickCount;
  return j.dump();
}

}  // namespace screens
