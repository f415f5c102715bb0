/*
 * Checks how card stock, atlas and atlas description components treat incomplete or odd settings.
 * Each test makes its components in a headless engine, sets their public fields directly and then
 * calls the method under test. Stock validation corrects the component in place and reports
 * through the log, so that test reads both the fields and the captured text; the description's
 * validation returns its message instead.
 */
#include <gtest/gtest.h>

#include "cards/atlas_desc.h"
#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "card_test_support.h"
#include "engine/core/log.h"

namespace {

using cards::CardStock;

// One row gives the values put in and those wanted after validation. A false flag means that the
// message must be absent, so an unexpected report fails too.
struct StockCase {
  const char* name;
  eng::Vec2 size;
  float corner;
  int smooth;
  bool twoSided;
  const char* paper;
  const char* back;
  eng::Vec2 wantSize;
  float wantCorner;
  int wantSmooth;
  bool paperLogged, backLogged;
};

TEST(CardStockValidate, CorrectsValuesAndReportsMissingIds) {
  // Smoothing depends on the corner: at 0 or 0.02 a Smooth of 2 becomes 0, though the corner keeps
  // its size. On a 2 by 3 card a corner of 1.0 is cut to 0.5.
  const StockCase cases[] = {
      {"zero size", {0, 0}, 0.0f, 2, true, "P", "B", {0.01f, 0.01f}, 0.0f, 0, false, false},
      {"corner clamped", {2, 3}, 1.0f, 2, true, "P", "B", {2, 3}, 0.5f, 2, false, false},
      {"tiny corner", {2, 3}, 0.02f, 2, true, "P", "B", {2, 3}, 0.02f, 0, false, false},
      {"negative smooth", {2, 3}, 0.5f, -3, true, "P", "B", {2, 3}, 0.5f, 0, false, false},
      {"no paper", {2, 3}, 0.5f, 2, true, "", "B", {2, 3}, 0.5f, 2, true, false},
      {"no back", {2, 3}, 0.5f, 2, true, "P", "", {2, 3}, 0.5f, 2, false, true},
      {"one-sided needs no back", {2, 3}, 0.5f, 2, false, "P", "", {2, 3}, 0.5f, 2, false, false},
  };
  cards_test::TestEngine te;
  eng::log::SetCapture(true);
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = te->CreateObject("Stock")->AddComponent<CardStock>();
    s->Size = c.size;
    s->CornerSize = c.corner;
    s->Smooth = c.smooth;
    s->TwoSided = c.twoSided;
    s->Paper = c.paper;
    s->Back = c.back;
    // Cleared right before the call, so text logged by an earlier row or during setup can't count
    // for this one.
    eng::log::ClearCaptured();
    s->Validate();
    EXPECT_FLOAT_EQ(s->Size.x, c.wantSize.x);
    EXPECT_FLOAT_EQ(s->Size.y, c.wantSize.y);
    EXPECT_FLOAT_EQ(s->CornerSize, c.wantCorner);
    EXPECT_EQ(s->Smooth, c.wantSmooth);
    const std::string log = eng::log::Captured();
    EXPECT_EQ(log.find("Paper must be set to a valid shape from your atlas.") != std::string::npos, c.paperLogged);
    EXPECT_EQ(log.find("Back must be set to a valid shape from your atlas.") != std::string::npos, c.backLogged);
  }
  // EXPECT checks don't leave the function, so capture is switched off even after a failed row.
  eng::log::SetCapture(false);
}

TEST(CardAtlas, FindByIdTakesTheFirstExactMatchAndNeverAnEmptyId) {
  cards_test::TestEngine te;
  auto* atlas = te->CreateObject("Atlas")->AddComponent<cards::CardAtlas>();
  // The first entry really has an empty id, so the null result for "" shows a refusal and not just
  // a failed search. The two Hearts differ in place, which lets the address comparison tell them
  // apart.
  atlas->ShapeList = {{"", nullptr, {0, 0}, {1, 1}},
                      {"Heart", nullptr, {0, 0}, {0.5f, 0.5f}},
                      {"Heart", nullptr, {0.5f, 0.5f}, {1, 1}}};
  ASSERT_NE(atlas->FindById("Heart"), nullptr);
  EXPECT_EQ(atlas->FindById("Heart"), &atlas->ShapeList[1]);
  EXPECT_EQ(atlas->FindById(""), nullptr);
  EXPECT_EQ(atlas->FindById("heart"), nullptr);

  const cards::CardShape& s = atlas->ShapeList[1];
  // The corners run clockwise from the top left, with v pointing up: (Min.x, Max.y), Max, (Max.x,
  // Min.y), Min.
  EXPECT_EQ(s.UV0(), eng::Vec2(0, 0.5f));
  EXPECT_EQ(s.UV1(), eng::Vec2(0.5f, 0.5f));
  EXPECT_EQ(s.UV2(), eng::Vec2(0.5f, 0));
  EXPECT_EQ(s.UV3(), eng::Vec2(0, 0));
}

TEST(AtlasDesc, ValidateNamesTheFirstMissingPart) {
  cards_test::TestEngine te;
  auto* desc = te->CreateObject("Desc")->AddComponent<cards::AtlasDesc>();
  EXPECT_EQ(desc->Validate(), "Atlas property is not set.");
  desc->Atlas = te->CreateObject("Atlas")->AddComponent<cards::CardAtlas>();
  EXPECT_EQ(desc->Validate(), "List of shapes is empty.");
  // The null second field doesn't stop the entry from passing: one entry is enough here, and no
  // message means valid.
  desc->List.push_back({"Heart", nullptr, 0});
  EXPECT_EQ(desc->Validate(), std::nullopt);
}

}  // namespace
