#pragma once
// A headless engine with a manual clock, and a small atlas and stock to build cards
// from: every shape on one texture unless a test moves one elsewhere.
#include <memory>
#include <string>

#include "cards/card.h"
#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "engine/core/engine.h"
#include "support/test_engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace cards_test {

using TestEngine = testing_support::TestEngine;

// An atlas named "Atlas" holding the ids the tests use, all on one texture, and a
// stock of the game's proportions: w = 1, h = 1.5 inside a 0.25 border.
struct Deck {
  TestEngine te;
  eng::TexturePtr texture = std::make_shared<eng::Texture>("atlas", 64, 64);
  cards::CardAtlas* atlas = nullptr;
  cards::CardStock* stock = nullptr;

  Deck() {
    atlas = te->CreateObject("Atlas")->AddComponent<cards::CardAtlas>();
    float y = 0;
    for (const char* id : {"Paper", "Back", "A", "10", "K", "Heart", "Spade", "H-King"}) {
      cards::CardShape s;
      s.Id = id;
      s.Image = texture;
      s.Min = {0, y};
      s.Max = {0.5f, y + 0.1f};
      y += 0.1f;
      atlas->ShapeList.push_back(s);
    }
    stock = te->CreateObject("Stock")->AddComponent<cards::CardStock>();
    stock->Size = {2.5f, 3.5f};
    stock->Border = {0.25f, 0.25f};
    stock->CornerSize = 0.25f;
    stock->Smooth = 2;
    stock->Paper = "Paper";
    stock->Back = "Back";
    stock->DefaultMaterial = std::make_shared<eng::Material>();
  }

  cards::CardShape* Shape(const std::string& id) {
    for (auto& s : atlas->ShapeList)
      if (s.Id == id) return &s;
    return nullptr;
  }

  cards::Card* MakeCard(const std::string& text, const std::string& symbol, int pattern,
                        const std::string& image = "") {
    auto def = std::make_shared<cards::CardDef>(atlas, stock, text, symbol, pattern);
    def->Image = image;
    auto* card = te->CreateObject("Card")->AddComponent<cards::Card>();
    card->Definition = def;
    return card;
  }
};

}  // namespace cards_test
