// What the board plays: a refused free card clicks then bumps, a covered one only
// bumps, a draw swishes, a landing chimes; and its own tune.
#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "board_fixture.h"
#include "content/sounds/game_sounds.h"

using board_test::BoardTest;

namespace {

class BoardSoundsTest : public BoardTest {
 protected:
  void SetUp() override {
    content::sounds::RegisterGameSounds(*e.engine);
    content::sounds::WaitForGameMusic(*e.engine);  // the checks below follow the tune's play position
    LoadBoard(board_test::SmallLayout());
    sfx = audio::SoundFxManager::GetInstance();
    ASSERT_NE(sfx, nullptr);
    ASSERT_TRUE(sfx->cardClickedSound && sfx->cantMoveCardSound && sfx->extraCardClickedSound);
    StepSeconds(2);  // whatever the deal played has ended
  }
  audio::SoundFxManager* sfx = nullptr;
};

TEST_F(BoardSoundsTest, RefusedCardsBumpAndOnlyFreeOnesClickFirst) {
  SetWasteRank(13);
  SetRank(tableau(1), 13);
  Click(tableau(1));
  EXPECT_TRUE(sfx->IsPlaying(sfx->cardClickedSound));
  EXPECT_TRUE(sfx->IsPlaying(sfx->cantMoveCardSound));
  StepSeconds(1.5);
  // Covered: a click on its upper half, clear of the two cards over its lower half.
  ClickAt(tableau(0)->transform().position() + eng::Vec3{0, 1, 0});
  EXPECT_FALSE(sfx->IsPlaying(sfx->cardClickedSound));
  EXPECT_TRUE(sfx->IsPlaying(sfx->cantMoveCardSound));
}

TEST_F(BoardSoundsTest, ADrawSwishesAndALandingChimesWithOneOfTheFirstClips) {
  Click(stockTop());
  EXPECT_TRUE(sfx->IsPlaying(sfx->extraCardClickedSound));
  StepSeconds(2.2);
  ASSERT_GE(sfx->cardMatchedInSpareDeckSound.size(), 2u);
  SetWasteRank(5);
  SetRank(tableau(3), 4);
  PlayAndLand(tableau(3));
  bool chimed = false;
  for (size_t i = 0; i + 1 < sfx->cardMatchedInSpareDeckSound.size(); ++i)
    chimed = chimed || sfx->IsPlaying(sfx->cardMatchedInSpareDeckSound[i]);
  EXPECT_TRUE(chimed);
  EXPECT_FALSE(sfx->IsPlaying(sfx->cardMatchedInSpareDeckSound.back()));
}

TEST_F(BoardSoundsTest, TheBoardPlaysItsTuneAndAReturnDoesNotRestartIt) {
  audio::MusicManager* music = audio::MusicManager::GetInstance();
  ASSERT_NE(music, nullptr);
  const audio::MusicManager::Clip tune = music->GetPlayingAudioClip();
  ASSERT_NE(tune, nullptr);
  EXPECT_EQ(tune->name(), "BoardMusic");
  const eng::AudioSource* source = music->gameObject()->GetComponent<eng::AudioSource>();
  ASSERT_TRUE(source && source->isPlaying());
  EXPECT_TRUE(source->loop);
  // The board screen loaded again brings its own managers and tune asker; the
  // first managers stay and the tune plays on.
  const float before = source->time();
  const float at = eng::Time::unscaledTime();
  LoadBoard(board_test::SmallLayout());
  EXPECT_EQ(audio::MusicManager::GetInstance(), music);
  EXPECT_EQ(audio::SoundFxManager::GetInstance(), sfx);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time() - before, eng::Time::unscaledTime() - at, 0.1);
}

}  // namespace
