/*
 * Moves a row of pages sideways by pointer, buttons or keys, and tracks the keyboard and
 * controller focus. Pointer steps drag the plane; a release that moved sets bTranslating, and the
 * next Update picks the page to settle on. Page changes go through FocusToPageNumber, which finds
 * the page by the number in its name and lets focusToPage move the plane, after which
 * onDoneFocusing refreshes the arrow buttons. currentPageIndex counts from 0 while page numbers
 * count from 1. The focus is the back button while isPageNavActive is set, else focusedPageButton,
 * else the page itself.
 */
#include "ui/swiping_plane.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "layout/util.h"
#include "ui/generic_button.h"
#include "ui/navigation_axes.h"
#include "ui/visible_dialog.h"
#include "ui/page_container.h"
#include "ui/plane_motion.h"

namespace ui {

namespace {
// Searches inactive objects too, because the arrow buttons are switched off at times. Gives null
// when the object or its button component is absent.
GenericButton* ButtonOf(const char* name) {
  eng::GameObject* o = eng::Engine::Get().FindIncludingInactive(name);
  return o ? o->GetComponent<GenericButton>() : nullptr;
}
// Only the first frame of a push counts: a value on the same side as last frame's reads 0.
float FirstPush(float value, float previous) {
  // A value of 1 after 0 gives 1 and 1 after 1 gives 0, while -1 straight after 1 still counts as
  // a new push.
  return (value < 0 && previous < 0) || (value > 0 && previous > 0) ? 0 : value;
}
}  // namespace

void SwipingPlane::Awake() {
  previousButton = ButtonOf("PreviousButton");
  nextButton = ButtonOf("NextButton");
  backButton = ButtonOf("BackButton");

  pageContainerArrayList.clear();
  std::vector<PageContainer*> pages = eng::Engine::Get().FindObjectsOfType<PageContainer>(true);
  // The array position must equal the page number minus one, since currentPageIndex is used for
  // both; pages therefore have to be numbered from left to right. Pages with the same x keep the
  // order in which they were found.
  std::stable_sort(pages.begin(), pages.end(), [](PageContainer* a, PageContainer* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  for (PageContainer* p : pages) pageContainerArrayList.emplace_back(p);

  for (PageContainer* p : pages)
    if (eng::GameObject* h = p->gameObject()->FindChild("Highlighter")) h->SetActive(false);
  if (nextButton) nextButton->gameObject()->SetActive(true);
  if (previousButton) previousButton->gameObject()->SetActive(false);
}

void SwipingPlane::Start() {
  PassThroughPlane::Start();
  // Cameras join the scene after every creation step, so the screen is measured here.
  if (eng::Camera* cam = eng::Camera::main()) {
    topLeftPosition = cam->ScreenToWorldPoint({0, 0, 0});
    topRightPosition = cam->ScreenToWorldPoint({float(eng::Engine::Get().display().width()), 0, 0});
  }
  // The distance between the left and right screen corners, so the whole width rather than half of
  // it; Update passes it to SnapIndex as the screen width.
  halfScreenDistance = topRightPosition.x - topLeftPosition.x;
}

void SwipingPlane::OnPointerDown() {
  if (VisibleDialog::isDialogVisible) return;
  bTranslating = false;
  v3StartPos = v3LastPos = HitPoint();
  fStartTime = eng::Time::time();
  // A slide still running would compete with the drag for the plane's x.
  eng::Tween::StopAll(gameObject());
}

void SwipingPlane::OnPointerDrag() {
  if (VisibleDialog::isDialogVisible) return;
  const float x = HitPoint().x;
  // v3LastPos advances even inside the dead zone, so on leaving it the plane moves by the latest
  // step alone instead of jumping the whole distance dragged so far.
  if (std::fabs(x - v3StartPos.x) > plane_motion::kDragDeadZone) {
    eng::Transform& t = transform();
    t.SetPosition(t.position() + eng::Vec3{x - v3LastPos.x, 0, 0});
  }
  v3LastPos.x = x;
  // The arrows disappear once the drag is longer than one unit; onDoneFocusing brings back those
  // that apply.
  if ((v3LastPos - v3StartPos).Length() > 1) {
    if (previousButton) previousButton->gameObject()->SetActive(false);
    if (nextButton) nextButton->gameObject()->SetActive(false);
  }
}

void SwipingPlane::OnPointerUp() {
  v3Delta = v3LastPos - v3StartPos;
  mousePosDiff = v3Delta.x;
  // Without sideways movement there is no page to choose, but the press may have stopped a slide
  // halfway, so the plane is sent back to the current page.
  if (mousePosDiff == 0)
    FocusToPageNumber(currentPageIndex + 1, -1, true);
  else
    bTranslating = true;
}

void SwipingPlane::Update() {
  if (handlesNonTouchInput && eng::InputQuery::touchCount() == 0) HandleNonTouchInput();
  if (!bTranslating) return;
  bTranslating = false;
  if (currentPageIndex == -1 || pageContainerArrayList.empty()) return;

  const eng::Camera* cam = eng::Camera::main();
  const eng::Vec3 eye = cam ? cam->transform().position() : eng::Vec3{};
  int nearest = -1;
  // A page at this distance or farther is not considered; if none is nearer, the plane stays where
  // it was let go.
  float best = 90000;
  for (size_t i = 0; i < pageContainerArrayList.size(); ++i) {
    if (!pageContainerArrayList[i]) continue;
    const float d = (pageContainerArrayList[i]->transform().position() - eye).Length();
    if (d < best) {
      best = d;
      nearest = int(i);
    }
  }
  if (nearest < 0) return;
  const int count = int(pageContainerArrayList.size());
  const int nearestNumber = GetPageNumberFromPage(pageContainerArrayList[size_t(nearest)]->gameObject());
  int target;
  if (nearestNumber == currentPageIndex + 1) {
    // The focused page is still the nearest, so the drag's length and direction decide. With index
    // 1 of 4 pages, a width of 16 and a drag of -3, the threshold is 2, the index becomes 2 and
    // the target is page 3.
    currentPageIndex = plane_motion::SnapIndex(currentPageIndex, currentPageIndex, mousePosDiff, halfScreenDistance, count);
    target = currentPageIndex + 1;
  } else {
    // The drag has already brought another page nearest, so that one is taken whatever the drag's
    // length.
    currentPageIndex = nearestNumber - 1;
    target = nearestNumber;
  }
  FocusToPageNumber(target, -1, true);
}

void SwipingPlane::HandleButtonClick(GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  // Index 0 shows page 1, so the next page's number is index + 2 and the previous page's number is
  // the index itself. A number that no page bears moves nothing.
  if (name == "NextButton") FocusToPageNumber(currentPageIndex + 2, -1, true);
  else if (name == "PreviousButton") FocusToPageNumber(currentPageIndex, -1, true);
  // Refreshes the arrows now rather than only at the end of the slide.
  onDoneFocusing();
}

void SwipingPlane::FocusToPageNumber(int pageNumber, float tweenDuration, bool shouldTween) {
  for (auto& page : pageContainerArrayList) {
    if (!page || GetPageNumberFromPage(page->gameObject()) != pageNumber) continue;
    // The index changes before the slide ends, so further input during the slide counts from the
    // new page.
    currentPageIndex = pageNumber - 1;
    focusToPage(page->gameObject(), tweenDuration, shouldTween);
  }
}

void SwipingPlane::focusToPage(eng::GameObject* target, float tweenDuration, bool shouldTween) {
  if (!target) return;
  const bool samePage = currentTarget.get() == target;
  // A button focused on the page being left must not keep its highlight or receive the next
  // confirm.
  if (!samePage) FocusPageButton(nullptr);
  eng::Tween::StopAll(gameObject());
  currentTarget = target;
  const eng::Transform& t = target->transform();
  const float scaleX = t.localScale().x != 0 ? t.localScale().x : 1;
  // A page at local x 12 with scale 1 puts the plane at -12, and with scale 2 at -6. A zero scale
  // counts as 1 to avoid dividing by zero.
  const float goalX = -(t.localPosition().x / scaleX);
  if (shouldTween) {
    // A duration of -1 asks for the default: a quarter of a second to settle back on the same
    // page, a full second to reach another.
    const float duration = tweenDuration != -1 ? tweenDuration : samePage ? 0.25f : 1.0f;
    eng::Tween::MoveX(gameObject(), goalX, duration)
        .SetEase(samePage ? eng::Ease::Linear : eng::Ease::OutBack)
        .SetOnComplete([this] { onDoneFocusing(); });
  } else {
    eng::Vec3 p = transform().position();
    p.x = goalX;
    transform().SetPosition(p);
    onDoneFocusing();
  }
  for (auto& page : pageContainerArrayList)
    if (page)
      if (eng::GameObject* h = page->gameObject()->FindChild("Highlighter")) h->SetActive(false);
}

// Skips the first four characters without checking them and requires the rest to be a whole
// number: "Page12" gives 12, "Page2b" and "Page" give 0, and a null object gives -1.
int SwipingPlane::GetPageNumberFromPage(const eng::GameObject* container) {
  if (!container) return -1;
  const std::string& name = container->name();
  const std::string_view rest = name.size() >= 4 ? std::string_view(name).substr(4) : std::string_view();
  int n = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  return ec == std::errc() && end == rest.data() + rest.size() ? n : 0;
}

void SwipingPlane::onDoneFocusing() {
  const int count = int(pageContainerArrayList.size());
  // With three pages, index 0 shows only the next arrow, index 1 both, and index 2 only the
  // previous one.
  if (previousButton) previousButton->gameObject()->SetActive(currentPageIndex > 0);
  if (nextButton) nextButton->gameObject()->SetActive(currentPageIndex < count - 1);
}

void SwipingPlane::PlayNavSound() const {
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->Play(s->joystickNavSound);
}

std::vector<GenericButton*> SwipingPlane::PageButtons() const {
  std::vector<GenericButton*> out;
  const int count = int(pageContainerArrayList.size());
  if (currentPageIndex < 0 || currentPageIndex >= count || !pageContainerArrayList[size_t(currentPageIndex)]) return out;
  // Only direct children are looked at, and their order becomes the order of the focus ring.
  // Hidden and disabled buttons are left out so that the focus cannot step onto them.
  for (auto& child : pageContainerArrayList[size_t(currentPageIndex)]->gameObject()->children())
    if (auto* b = child->GetComponent<GenericButton>(); b && child->activeInHierarchy() && b->IsEnabled())
      out.push_back(b);
  return out;
}

GenericButton* SwipingPlane::FocusedButton() const {
  if (isPageNavActive) return backButton.get();
  if (GenericButton* b = focusedPageButton.get()) return b;
  const int count = int(pageContainerArrayList.size());
  if (currentPageIndex < 0 || currentPageIndex >= count || !pageContainerArrayList[size_t(currentPageIndex)]) return nullptr;
  // With no button focused, a confirm goes to the button component on the page object itself,
  // which may be absent; callers must accept null.
  return pageContainerArrayList[size_t(currentPageIndex)]->gameObject()->GetComponent<GenericButton>();
}

void SwipingPlane::FocusPageButton(GenericButton* button) {
  // The old button loses its highlight before the new one is stored; passing null just clears the
  // focus.
  if (GenericButton* old = focusedPageButton.get()) old->Unhighlight();
  focusedPageButton = button;
  if (button) button->Highlight();
}

void SwipingPlane::StepVertically(int direction) {
  // The ring: the page, each of its buttons, the back button. Without page buttons
  // up and down simply toggle between the page and the back button.
  std::vector<GenericButton*> stops{nullptr};
  for (GenericButton* b : PageButtons()) stops.push_back(b);
  const bool withBack = bool(backButton);
  if (withBack) stops.push_back(backButton.get());
  if (stops.size() < 2) return;
  size_t at = 0;
  // The back button, when there is one, is the last stop. A focused button no longer in the list
  // is found at the end position, which the modulo turns into 0, the page.
  if (isPageNavActive && withBack) at = stops.size() - 1;
  else if (GenericButton* b = focusedPageButton.get())
    at = size_t(std::find(stops.begin(), stops.end(), b) - stops.begin()) % stops.size();
  const size_t n = stops.size();
  // With 4 stops, down from 3 wraps to 0 and up from 0 gives (0 + 4 - 1) % 4 = 3. Adding n first
  // keeps the unsigned value from going below zero.
  const size_t to = direction > 0 ? (at + 1) % n : (at + n - 1) % n;
  isPageNavActive = withBack && to == n - 1;
  if (backButton) {
    if (isPageNavActive) backButton->Highlight();
    else backButton->Unhighlight();
  }
  FocusPageButton(isPageNavActive ? nullptr : stops[to]);
  PlayNavSound();
}

void SwipingPlane::HideRingsUnderDialog() {
  // A filled list means the rings are already put away, so later frames under the dialog must not
  // record them again.
  if (!ringsHiddenByDialog_.empty()) return;
  for (GenericButton* b : {backButton.get(), focusedPageButton.get()})
    if (b && b->IsHighlighted()) {
      b->Unhighlight();
      ringsHiddenByDialog_.emplace_back(b);
    }
}

void SwipingPlane::RestoreRingsAfterDialog() {
  if (ringsHiddenByDialog_.empty()) return;
  // Only where the focus still is, and not in touch mode, which shows none.
  if (!layout::Util::IsTouchDetected())
    for (auto& ref : ringsHiddenByDialog_)
      if (GenericButton* b = ref.get(); b && b == FocusedButton()) b->Highlight();
  // Cleared even when no ring was lit again, so that the next dialog starts a new record.
  ringsHiddenByDialog_.clear();
}

void SwipingPlane::HandleNonTouchInput() {
  using eng::InputQuery;
  using eng::Key;
  const NavigationAxes push = NavigationAxes::Read();
  float h = push.x;
  float v = push.y;
  const float ph = previousXAxisValue, pv = previousYAxisValue;
  // Stored before the dialog test, so a push still held when the dialog closes does not count as a
  // new one on the pages.
  previousXAxisValue = h;
  previousYAxisValue = v;
  // The keys belong to a dialog shown over the pages, and only its ring shows.
  if (VisibleDialog::isDialogVisible) {
    HideRingsUnderDialog();
    return;
  }
  RestoreRingsAfterDialog();
  h = FirstPush(h, ph);
  v = FirstPush(v, pv);

  // An arrow key can show up as an axis push and as a key press in the same frame; joining the two
  // makes it one step.
  const bool up = v > 0 || InputQuery::GetKeyDown(Key::UpArrow);
  const bool down = v < 0 || InputQuery::GetKeyDown(Key::DownArrow);
  if (up || down) StepVertically(up ? -1 : 1);
  const int count = int(pageContainerArrayList.size());
  int step = 0;
  if (h < 0 || InputQuery::GetKeyDown(Key::LeftArrow)) step = -1;
  else if (h > 0 || InputQuery::GetKeyDown(Key::RightArrow)) step = 1;
  GenericButton* beside = nullptr;
  // A sideways push first tries the focused button's own neighbours. The first one that is usable
  // on this page wins, so the lists may also name hidden buttons or those of other pages.
  if (GenericButton* b = focusedPageButton.get(); b && step != 0 && !isPageNavActive) {
    const std::vector<GenericButton*> onPage = PageButtons();
    for (auto& ref : step < 0 ? b->tabbingLeft : b->tabbingRight)
      if (std::find(onPage.begin(), onPage.end(), ref.get()) != onPage.end()) {
        beside = ref.get();
        break;
      }
  }
  if (beside) {
    FocusPageButton(beside);
    PlayNavSound();
  } else if (step != 0 && count > 0) {
    isPageNavActive = false;
    if (backButton) backButton->Unhighlight();
    // focusToPage clears this focus only when the page changes, which it does not at either end of
    // the row.
    FocusPageButton(nullptr);
    // At the first or last page the clamp keeps the index, and the call below just settles on the
    // same page again.
    currentPageIndex = std::clamp(currentPageIndex + step, 0, count - 1);
    FocusToPageNumber(currentPageIndex + 1, -1, true);
    PlayNavSound();
  }
  // Handled after the moves, so a confirm in the same frame goes to the newly focused button.
  const bool confirm = InputQuery::GetKeyDown(Key::Return) || InputQuery::GetKeyDown(Key::KeypadEnter) ||
                       InputQuery::GetKeyDown(Key::JoystickButton0);
  if (confirm)
    if (GenericButton* b = FocusedButton()) b->HandleKeyDownFromNonTouch();
}

std::string SwipingPlane::DumpState() const {
  nlohmann::json j = {{"currentPageIndex", currentPageIndex},
                      {"pages", pageContainerArrayList.size()},
                      {"isPageNavActive", isPageNavActive},
                      {"focusedPageButton", focusedPageButton ? nlohmann::json(focusedPageButton->gameObject()->name())
                                                              : nlohmann::json(nullptr)}};
  return j.dump();
}

}  // namespace ui
