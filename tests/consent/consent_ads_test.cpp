// A choice in the consent dialog reaches the ad controller: the old ads are gone
// before any object hears of the choice, and the next request carries it.
#include "ads/ads_fixture.h"
#include "consent/gdpr_dialog_controller.h"
#include "content/screens/gdpr_dialog_template.h"
#include "engine/core/game_object.h"

namespace {

// Notes, when the choice arrives, whether the interstitial made before it was disposed.
class DisposalWitness : public eng::Component {
 public:
  std::shared_ptr<eng::ads::MemoryAdsSdk::Ad> ad;
  bool sawDisposed = false;
  int heard = 0;
  void Awake() override {
    HandleMessage("OnGDPRChanged", [this](const eng::Value&) {
      ++heard;
      sawDisposed = ad && ad->destroyed;
    });
  }
};

struct ConsentAdsTest : ads_test::AdsTest {};

TEST_F(ConsentAdsTest, AnNpaChoiceDisposesTheOldAdsFirstAndGoesWithTheNextRequest) {
  eng::PlayerPrefs::SetString("GDPR_npa", "pa");
  ads::AdMobController::DisposeInterstitial();  // the one the screen asked for at its start
  auto old = LoadInterstitial();
  ASSERT_TRUE(old);
  EXPECT_TRUE(sdk->requests.back().request.extras.empty()) << "personalised until now";
  auto* witness = te->CreateObject("Witness")->AddComponent<DisposalWitness>();
  witness->ad = old;

  content::screens::RegisterGDPRDialogTemplate(*te);
  consent::GDPRDialogController::CreateInstance(true);
  te.Run(0.6);
  ASSERT_TRUE(consent::GDPRDialogController::isVisible);
  consent::GDPRDialogController::instance->OnGDPRNo();
  consent::GDPRDialogController::instance->OnGDPR2Agree();

  EXPECT_EQ(witness->heard, 1);
  EXPECT_TRUE(witness->sawDisposed) << "all ads are disposed before the messages go out";
  EXPECT_EQ(ads::AdMobController::npa, "1");
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->requests.back().request.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
}

}  // namespace
