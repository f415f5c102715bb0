/*
 * Swaps the music to the board's clip when the component starts, and leaves it alone without a
 * music manager or such a clip.
 */
#include "content/board/board_tune.h"

#include "audio/clip_names.h"
#include "audio/music_manager.h"
#include "engine/core/log.h"

void BoardTune::Start() {
  MusicManager* music = MusicManager::GetInstance();
  if (!music) return;
  const MusicManager::Clip tune = clip_names::Find(clip_names::kBoardMusic);
  if (!tune) {
    eng::log::Warn("BoardTune: no clip \"{}\"; the music stays as it is", clip_names::kBoardMusic);
    return;
  }
  if (music->GetPlayingAudioClip() != tune) music->SwapMusic(tune);
}
