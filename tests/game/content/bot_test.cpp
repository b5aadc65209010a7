// Every level of the shipped scene played by the automated player through the on-screen controls:
// once to a win within the level's time limit, once walked into the keeper to a loss.
#include "bot/AutoPlayer.h"
#include "tests/game/content/content_fixture.h"

#include <optional>

namespace {

class ContentBotTest : public ContentTest {
 protected:
  std::optional<AutoPlayer> bot;  // built for each start
  void SetUp() override {
    ContentTest::SetUp();
    bot.emplace(rt);
    bot->AddStep();
  }
  void TearDown() override {
    bot->Stop();
    ContentTest::TearDown();
  }
  // Plays level `index` in `mode` until an outcome or well past its time limit.
  void Play(int index, AutoPlayer::Mode mode) {
    Enter(index);
    bot->Start(mode);
    const double limit = Handler().GameLevels[static_cast<size_t>(index)].Time;
    RunToOutcome(Handler().CinematicLength() + limit + 30);
  }
};

TEST_F(ContentBotTest, EveryLevelIsWonInTime) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    if (index > 0) {
      TearDown();
      SetUp();
    }
    Play(index, AutoPlayer::Mode::Win);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    // No hint outstays its moment: the hold's banner and the photo's hint are gone under the end panel.
    const hh::GameObject* hold = Find("LvlFineshPanel");
    EXPECT_FALSE(hold && hold->transform().GetChild(0)->gameObject().ActiveInHierarchy());
    EXPECT_EQ(Find("LastScene"), nullptr);
  }
}

TEST_F(ContentBotTest, EveryLevelIsLostByWalkingIntoTheKeeper) {
  for (int index = 0; index < kLevels; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    if (index > 0) {
      TearDown();
      SetUp();
    }
    Play(index, AutoPlayer::Mode::Lose);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
  }
}

}  // namespace
