/*
 * Puts the consent dialog in an engine whose network, browser and URL opener are fakes, so a test
 * decides what the server answers and when. SetUp registers the dialog template and loads a scene
 * with two Listeners that write into one shared list. Open creates the dialog and steps once,
 * Answer finishes the latest request, and Click hands a button straight to the dialog's handler,
 * past the pointer path. Each helper steps the engine afterwards, so the effects can be checked on
 * return.
 */
#pragma once
// A headless engine with the consent dialog's template, in-memory web, browser
// and URL opener, and a screen whose objects record the messages they get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consent/gdpr_dialog_controller.h"
#include "content/screens/gdpr_dialog_template.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "ui/generic_button.h"
#include "support/memory_browser.h"
#include "support/memory_web_client.h"
#include "engine/services/online_services.h"
#include "support/test_engine.h"

namespace consent_test {

// Remembers every "OnGDPRChanged" it is sent.
class Listener : public eng::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void Awake() override {
    HandleMessage("OnGDPRChanged", [this](const eng::Value& v) { log->push_back(eng::AsString(v)); });
  }
};

struct ConsentFixture : ::testing::Test {
  std::shared_ptr<eng::MemoryWebClient> web = std::make_shared<eng::MemoryWebClient>();
  std::shared_ptr<eng::MemoryBrowser> browser = std::make_shared<eng::MemoryBrowser>();
  std::shared_ptr<eng::RecordingUrlOpener> opener = std::make_shared<eng::RecordingUrlOpener>();
  // Must stay below web, browser and opener: members are initialised in declaration order, and
  // WithOnlineFakes copies those three pointers while this one is being built.
  testing_support::TestEngine engine{WithOnlineFakes()};
  std::vector<std::string> received;

  eng::EngineOptions WithOnlineFakes() const {
    eng::EngineOptions o;
    o.online.web = web;
    o.online.browser = browser;
    o.online.urlOpener = opener;
    o.online.serverUrl = "https://maker.test";
    return o;
  }

  void SetUp() override {
    content::screens::RegisterGDPRDialogTemplate(*engine);
    engine->RegisterScene("Screen", [this](eng::Engine& e) {
      // Two listeners share one list, so a single broadcast adds two equal entries to received.
      for (const char* n : {"A", "B"}) e.CreateObject(n)->AddComponent<Listener>()->log = &received;
    });
    engine->LoadSceneNow("Screen");
  }

  consent::GDPRDialogController* Open(bool alwaysShow = true) {
    consent::GDPRDialogController::CreateInstance(alwaysShow);
    engine.Step();
    return consent::GDPRDialogController::instance.get();
  }
  // The pending document request answered.
  void Answer(eng::WebResponse r) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(web->requests.empty());
    web->requests.back()->Finish(std::move(r));
    engine.Step();
  }
  static std::string Label(consent::GDPRDialogController* d, const char* path) {
    eng::GameObject* o = d->gameObject()->FindChild(path);
    auto* t = o ? o->GetComponent<eng::TextMesh>() : nullptr;
    return t ? t->text : "<none>";
  }
  void Click(consent::GDPRDialogController* d, const char* path) {
    eng::GameObject* o = d->gameObject()->FindChild(path);
    ASSERT_TRUE(o) << path;
    d->HandleButtonClick(o->GetComponent<ui::GenericButton>());
    engine.Step(1.0 / 60, 30);
  }
};

}  // namespace consent_test
