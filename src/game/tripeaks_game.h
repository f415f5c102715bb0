#pragma once
// The board: loads the card set and the table background, collects the tableau
// cards of the board screen, creates the stock cards, deals (at random, or along
// a winning line the solver builds behind the loader), and keeps score, the undo
// history and the keyboard and controller focus.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "game/deal_model.h"
#include "game/score_display.h"
#include "progress/daily_deal.h"
#include "progress/deal_store.h"

namespace eng {
class GameObject;
}
namespace eng {
class TextMesh;
}

namespace game {

class TripeaksCard;
class TripeaksCardSet;
class TripeaksExtra;
class TripeaksSpare;

class TripeaksGame : public eng::Component {
 public:
  static inline const std::string kDefaultCardSetName = "CardSetSVG";
  // The scene object that carries the board.
  static inline const std::string kBoardObjectName = "tgame";
  static constexpr float kDealDelaySeconds = 0.2f;
  // Tableau cards the solver can give values to: 14 to 52.
  static constexpr int kMaxSolverTableauCards = 39;

  // ---- board and deal ----
  std::vector<eng::Ref<TripeaksCard>> cards;
  int initialNumberOfPyramidCards = 0;
  eng::Ref<TripeaksCardSet> cardSet;
  std::string cardTemplate = "Card";
  bool useImage = true;
  std::vector<eng::TexturePtr> backgroundTextures;
  eng::Ref<eng::GameObject> deskBackground;
  float backgroundZPos = 0;
  float loaderOverlayZPos = -40;
  float spareScriptZPosition = 0;
  eng::Ref<eng::GameObject> backgroundImage;
  eng::Ref<eng::GameObject> loaderBackgroundImage;
  eng::Ref<eng::GameObject> loader;
  eng::Ref<ScoreDisplay> topBar;
  eng::Ref<TripeaksSpare> spareScript;
  eng::Ref<TripeaksExtra> extraScript;
  float gameStartTimeInSeconds = 0;
  bool autoSolve = true;
  bool DEBUG_SOLVER = false;
  std::vector<eng::Ref<TripeaksCard>> cardMovementArray;
  std::vector<eng::Ref<TripeaksCard>> usedSolverCardsArray;

  // ---- scoring ----
  int score = 0;
  // A landing asked for the end-of-game check while other cards still travelled.
  bool isEndCheckDue = false;

  // ---- undo ----
  bool hasDoneUndo = false;

  // ---- focus ----
  static constexpr float kJoystickRepeatSeconds = 0.25f;
  static constexpr float kStickThreshold = 0.8f;
  eng::Ref<TripeaksCard> cardInFocus;
  float lastJoystickMoveTime = 0;
  float previousXAxisValue = 0;
  float previousYAxisValue = 0;
  bool isTouchInputDetected = false;
  eng::Ref<eng::TextMesh> hTextMesh;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  void BeforeGeneratingBoard();
  void GenerateBoard();
  void Shuffle();
  void HideLoader();
  void SetBackground();
  void SetBackground(const eng::TexturePtr& nexBackgroundTexture);
  void CycleBackground();
  void AdjustPosition();

  // Moves, scoring and end of game.
  void AddScore(int scoreToAdd);
  void SetScore(int newScore);
  int GetBonusScore() const;
  bool HasWon() const;
  void CheckWinOrLose();
  int GetNumberOfPyramidCards() const;
  int GetNumberOfFreePyramidCards() const;
  int GetNumberOfExtraCards() const;
  int GetInitialNumberOfPyramidCards() const { return initialNumberOfPyramidCards; }
  // Some card is still flying to the waste pile or being carried back by undo.
  bool IsAnyCardTravelling() const;
  // Runs every tableau card's free test now, for decisions that cannot wait for
  // the cards' own turn this frame.
  void UpdateFreeFlags();

  // Undo.
  bool CanUndo() const;
  int GetNumberOfUndosAvailable() const;
  void DoUndo();
  void ClearUndos();

  // Focus.
  void HighlightCard(TripeaksCard* card);
  void SetCardInFocus(TripeaksCard* card);
  void UnhighlightAllCards();
  TripeaksCard* GetFirstFocusCard() const;
  void PickNextHighlight();
  TripeaksCard* GetClosetCardOnUpArrow() const;
  TripeaksCard* GetClosetCardOnDownArrow() const;
  TripeaksCard* GetClosetCardOnLeftArrow() const;
  TripeaksCard* GetClosetCardOnRightArrow() const;
  void HandleNonTouchInput();

  // The hint: the best next move (a free card that fits, else the top stock
  // card; none when neither exists). ShowHint pulses it and moves the focus
  // there, while a deal is being played.
  TripeaksCard* GetHintCard() const;
  TripeaksCard* ShowHint();
  // A move has been made since the deal began (a card played or drawn, even if
  // it was taken back since).
  bool HasMoves() const;

  // Winnable deals.
  void ResetBoardAfterSolverFailure();
  void ContinueTryingToSolve();
  void PlaybackSolver();
  bool IsSolved() const;
  TripeaksCard* GetUnblockedCardForSolver() const;
  int GetSpareCardCompatibleValue() const;
  void StartGameAfterSolving();
  // The solver debugging key: a step while solving, else the next move of the
  // solver's line; only with solver debugging and automatic solving on.
  void HandleSolverDebugKey();
  // Solver steps, one after another, until play begins or this frame's share of
  // real time is spent. Between two steps every card takes its free test, as the
  // next frame would before its step, so the deal is the one that a step per
  // frame would build.
  void SolveWithinBudget();
  static constexpr double kSolverBudgetSeconds = 0.006;
  // 0 takes one step a frame.
  double solverBudgetSeconds = kSolverBudgetSeconds;
  // Set while the solver deals behind the loader: the cards keep their values but
  // leave their meshes as they are until play begins (RebuildCardMeshes).
  bool holdCardMeshes = false;
  void RebuildCardMeshes();
  // The line of this deal came from the solver run ahead on a copy of the board
  // while the board waited to deal (DealModel), and was only played out on the
  // cards: the same line, values and counters as the solver on the cards.
  bool dealtFromModel = false;
  // Real time the solver spent on the copy, for the measuring tools.
  double solvedAheadSeconds = 0;
  // True while the board builds its deal behind the loader: nothing on screen
  // changes, so the frames may run back to back, undrawn (eng::Engine::unpacedFrames,
  // set at each LateUpdate).
  bool WantsFastFrames() const;

  // The deal the switches ask for is random (no winnable-deal generation). The
  // daily deal is always a winnable one.
  static bool IsRandomDealSelected();
  // The random source the deal is drawn from: the daily deal's own, seeded from
  // its date alone, else the engine's.
  eng::RandomSource& DealRandom() const;
  // The board holds the daily deal of that day.
  bool isDailyDeal = false;
  progress::CalendarDate dailyDate;

  // ---- a deal is never lost: resume and replay ----
  // How often the play time of a stored deal is brought up to date, in seconds of
  // play; it is also stored whenever the board is left.
  static constexpr float kTimeStoreSeconds = 10;
  static constexpr float kResumedNoticeSeconds = 2.5f;
  static inline const std::string kResumedNoticeName = "DealResumedText";
  // The kind of deal (progress::kDealKind...): what the switches asked for when it
  // was dealt, kept with a resumed deal.
  std::string dealKind;
  // Every card's value as dealt, in the board's card order (for a replay).
  std::vector<int> dealtValues;
  bool isResumedDeal = false;
  bool isReplayedDeal = false;
  // The world of this board screen ("B2" is world 2; 0 when the name says none).
  static int WorldOfScreen(const std::string& screenName);
  int World() const;
  // Where the deal store keeps this board's deal: the daily deal's own place, else
  // the world's; 0 when there is none.
  int StoreSlot() const;
  // The board as it stands, for the deal store.
  progress::StoredDeal CaptureDeal() const;
  // Lays out the stored deal on this board's cards, at once; false when the deal
  // does not fit this board (nothing is changed then).
  bool RestoreDeal(const progress::StoredDeal& deal);
  // After every landing and undo: a board at rest is stored; an ended deal is
  // forgotten.
  void OnBoardSettled();
  // Stores the last settled board again with the play time of now.
  void StoreElapsedTime();
  // The deal is given up for a new one (restart): nothing is stored for it again.
  void AbandonDeal();
  // The board's last rest is in its world's deal store, so leaving the screen
  // loses nothing (a move still in flight at most): false on a board of no world,
  // after the deal ended or was given up, and when the last store failed.
  bool IsDealKept() const;
  // The same cards are dealt again when this board screen next opens.
  void RequestReplay();

  std::string DumpState() const override;

 private:
  // Touch mode was on at the last input step: the next arrow only shows the focus.
  bool focusHiddenByTouch_ = false;
  void ApplyQuickStartSelection();
  void ChooseDeal();
  bool ResumeDeal();
  void OnPlayBegins();
  void ShowResumedNotice();
  std::optional<progress::StoredDeal> pendingResume_;
  std::vector<int> replayValues_;
  // The last board at rest that was stored; none before play begins and after the
  // deal ended or was given up.
  std::optional<progress::StoredDeal> lastStored_;
  // The deal store took lastStored_ (it came from there, or its save succeeded).
  bool lastStoreKept_ = false;
  float nextTimeStore_ = 0;
  mutable std::optional<eng::RandomSource> dailyRandom_;
  // The solver ahead on a copy of the board (tripeaks_solver.cpp).
  std::unique_ptr<DealModel> dealModel_;
  bool dealModelPlanned_ = false, dealModelChecked_ = false;
  std::vector<const TripeaksCard*> dealModelTableau_;
  std::optional<DealModel::Board> ModelBoard(const std::vector<const TripeaksCard*>& tableau) const;
  void PlanDealModel();
  bool StepDealModelWithinBudget();
  bool DealModelFitsTheDeal() const;
  void PlayDealModelLine();
  void LoadCardSet();
  TripeaksCard* CreateStockCard(eng::GameObject* table, eng::Vec3 scale);
};

}  // namespace game
