// What play tells the player beside the rules, on the shipped scene: the keeper's proximity and chase
// cues, the task's reminder line, the carried items and the treasure count, the win texts and the
// ending, the hold hint leaving with the hold.
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/CarriedItems.h"
#include "game/gameplay/KeeperSense.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "game/mechanics/PlayerManager.h"
#include "tests/game/content/content_fixture.h"

#include <string>
#include <vector>

namespace {

const std::string kHud = "Canvas/PlayerControlsUI/Hud/";

class Feedback : public ContentTest {
 protected:
  hh::GameObject* At(const std::string& path) const { return rt.CurrentScene().FindByPath(path); }
  bool Shown(const std::string& path) const {
    hh::GameObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    hh::GameObject* o = At(path);
    auto* text = o ? o->GetComponent<hh::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : "";
  }
  // The player stands this far east of the keeper (the keeper walks on; so does the rule).
  void StandBesideKeeper(float metres) {
    Handler().Player->transform().SetPosition(Handler().Enemy->transform().Position() + hh::Vec3(metres, 0, 0));
  }
  void StandFarAway() { Handler().Player->transform().SetPosition(Handler().SafePlace->transform().Position()); }
  KeeperSense& Sense() const { return *KeeperSense::Instance; }
  float VignetteAlpha() const { return At("Canvas/PlayerControlsUI/Vignette")->GetComponent<hh::UiImage>()->color.a; }
};

TEST_F(Feedback, TheKeeperHeardYouLineComesWithTheChaseAndTheGaveUpLineWhenItEnds) {
  Enter(3);
  RunIntro();
  StandFarAway();
  rt.Step(kFrame, 3);
  ASSERT_FALSE(Sense().Chasing());
  EXPECT_FLOAT_EQ(Sense().Proximity(), 0);
  EXPECT_FALSE(Shown(kHud + "Heart"));
  EXPECT_TRUE(Shown(kHud + "Reminder"));

  StandBesideKeeper(EnemyScript::Instance->ChaseRadius() - 2);
  rt.Step(kFrame, 3);
  EXPECT_TRUE(Sense().Chasing());
  EXPECT_GT(Sense().Proximity(), 0.2f);
  EXPECT_TRUE(Shown(kHud + "Heard"));
  EXPECT_FALSE(Shown(kHud + "Lost"));
  EXPECT_FALSE(Shown(kHud + "Reminder")) << "the heard line takes the task's place";
  EXPECT_TRUE(Shown(kHud + "Heart"));
  EXPECT_GT(VignetteAlpha(), 0);

  StandFarAway();
  rt.RunFor(0.5);
  EXPECT_TRUE(Sense().Chasing()) << "a moment out of reach is not yet giving up";
  rt.RunFor(0.7);
  EXPECT_FALSE(Sense().Chasing());
  EXPECT_TRUE(Shown(kHud + "Lost"));
  EXPECT_FALSE(Shown(kHud + "Heard"));
  rt.RunFor(2.6);
  EXPECT_FALSE(Shown(kHud + "Lost"));
  EXPECT_TRUE(Shown(kHud + "Reminder"));
  EXPECT_EQ(fails, 0);
}

}  // namespace
