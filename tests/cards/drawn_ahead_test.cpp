/*
 * Checks the hand-over of pictures drawn in advance under a text key. A drawing is queued with the
 * engine, then asked for by key along with a fallback that the caller runs itself when there is
 * nothing to hand out. The texture names "ahead" and "here" tell which of the two made the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "content/art/drawn_ahead.h"
#include "engine/render/texture.h"
#include "support/test_engine.h"

namespace {

using content::art::DrawAhead;
using content::art::DrawingAhead;
using content::art::DropDrawnAhead;
using content::art::TakeDrawnAhead;

TEST(DrawnAhead, TheSameKeyGetsThePictureDrawnOnTheWorkerOnceAndAnyOtherIsDrawnByTheCaller) {
  testing_support::TestEngine t;
  // Atomic because the worker's function raises it while the test's thread reads it; the plain
  // counter below belongs to the caller's side only.
  std::atomic<int> workerDraws{0};
  DrawAhead(*t, "Backdrop/960", [&] {
    ++workerDraws;
    return std::make_shared<eng::Texture>("ahead", 4, 4);
  });
  int callerDraws = 0;
  auto drawHere = [&] {
    ++callerDraws;
    return std::make_shared<eng::Texture>("here", 4, 4);
  };
  ASSERT_EQ(DrawingAhead(*t).size(), 1u);

  // A take with another key must leave the held picture alone, or the matching take that follows
  // would get "here".
  EXPECT_EQ(TakeDrawnAhead(*t, "Backdrop/540", drawHere)->name(), "here") << "another size is not the one drawn";
  EXPECT_EQ(TakeDrawnAhead(*t, "Backdrop/960", drawHere)->name(), "ahead");
  EXPECT_EQ(workerDraws.load(), 1);
  EXPECT_EQ(callerDraws, 1);
  EXPECT_TRUE(DrawingAhead(*t).empty()) << "taken, it is no longer held";
  EXPECT_EQ(TakeDrawnAhead(*t, "Backdrop/960", drawHere)->name(), "here") << "a picture is handed out once";
}

TEST(DrawnAhead, AFailedOrDroppedPictureIsDrawnByTheCaller) {
  testing_support::TestEngine t;
  auto drawHere = [] { return std::make_shared<eng::Texture>("here", 2, 2); };
  // A null texture counts as nothing drawn, so the caller gets its own picture rather than the
  // null.
  DrawAhead(*t, "Logo/300", [] { return eng::TexturePtr{}; });
  EXPECT_EQ(TakeDrawnAhead(*t, "Logo/300", drawHere)->name(), "here") << "nothing drawn: the caller draws";

  DrawAhead(*t, "Logo/300", [] { return std::make_shared<eng::Texture>("ahead", 2, 2); });
  // The same key is queued again with a drawing that would succeed, so "here" below can only come
  // from the drop.
  DropDrawnAhead(*t);
  EXPECT_TRUE(DrawingAhead(*t).empty());
  EXPECT_EQ(TakeDrawnAhead(*t, "Logo/300", drawHere)->name(), "here");
}

}  // namespace
