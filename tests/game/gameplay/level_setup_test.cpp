/*
 * Checks what the first frame of a loaded level sets up and what the end of its intro shows. A
 * case loads a level, may edit its table row while no frame has run, steps once so that the set-up
 * reads the row, and compares the scene's objects with the row's places. Cases that go through all
 * the levels renew the whole fixture for each one, so nothing carries over from one level to the
 * next.
 */
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/test_engine.h"

namespace {

bool Near(hh::Vec3 a, hh::Vec3 b) { return hh::Distance(a, b) < 1e-4f; }
// Compares by angle with a small tolerance, since a rotation made from Euler angles need not match
// to the last bit.
bool SameTurn(hh::Quat a, hh::Quat b) { return hh::AngleBetween(a, b) < 0.1f; }

TEST_F(GameplayTest, SetUpPlacesEnemySafePlaceItemsAndOnlyTheCurrentWaypoints) {
  for (int index = 0; index < kLevels; ++index) {
    SetUp();
    Load(index);
    // With the scale left at 1 the check below would pass even if the set-up never touched it.
    hh::testing::World().time().SetScale(0.0001f);  // the set-up resumes play
    rt.Step(kFrame);
    const Level& row = level->GameLevels[static_cast<size_t>(index)];
    const std::string at = "level " + std::to_string(index);
    EXPECT_EQ(hh::testing::World().time().Scale(), 1.0f) << at;
    EXPECT_TRUE(enemy->ActiveSelf()) << at;
    EXPECT_TRUE(Near(enemy->transform().Position(), row.EnemyPos->transform().Position())) << at;
    EXPECT_TRUE(SameTurn(enemy->transform().Rotation(), row.EnemyPos->transform().Rotation())) << at;
    // Only the first level keeps the layer the scene gave the enemy.
    EXPECT_EQ(hh::testing::World().layers().LayerToName(enemy->Layer()), index == 0 ? "Interactable" : "Default") << at;
    EXPECT_TRUE(level->SafePlace->ActiveSelf()) << at;
    EXPECT_TRUE(Near(level->SafePlace->transform().Position(), row.SafePlace->transform().Position())) << at;
    // The row's marker is turned by 45 degrees, yet the safe place keeps the identity rotation:
    // only the position is taken over.
    EXPECT_TRUE(SameTurn(level->SafePlace->transform().Rotation(), hh::Quat{1, 0, 0, 0})) << at;
    for (const auto& item : row.LevelItems) EXPECT_TRUE(item->ActiveSelf()) << at;
    // Goes through all the groups, so one that is wrongly active is found as well as one that is
    // missing.
    for (int w = 0; w < kLevels; ++w) EXPECT_EQ(waypointGroups[static_cast<size_t>(w)]->ActiveSelf(), w == index) << at;
    // Player, controls and timer wait for the end of the intro.
    EXPECT_FALSE(player->ActiveSelf()) << at;
    EXPECT_FALSE(controls->ActiveSelf()) << at;
    EXPECT_FALSE(level->Timer->ActiveSelf()) << at;
    TearDown();
  }
  // The loop ends with a TearDown, so this gives the framework's own TearDown a set-up to undo.
  SetUp();
}

TEST_F(GameplayTest, LevelWithoutEnemyPlaceStillActivatesItsWaypoints) {
  Load(2);
  // Without a place the enemy is left entirely alone. It also keeps its layer, which at index 2
  // would otherwise become "Default".
  level->GameLevels[2].EnemyPos = nullptr;
  level->GameLevels[2].SafePlace = nullptr;
  rt.Step(kFrame);
  EXPECT_FALSE(enemy->ActiveSelf());
  EXPECT_EQ(hh::testing::World().layers().LayerToName(enemy->Layer()), "Interactable");
  EXPECT_TRUE(waypointGroups[2]->ActiveSelf());
  EXPECT_FALSE(level->SafePlace->ActiveSelf());
}

TEST_F(GameplayTest, IntroLastsItsLevelsLengthThenShowsControlsPlayerAndTimer) {
  // One length for each level, in the order of the table.
  const float lengths[kLevels] = {11.2f, 5.4f, 8.3f, 14.4f, 10.0f, 5.8f, 7.4f, 16.0f};
  for (int index = 0; index < kLevels; ++index) {
    SetUp();
    Load(index);
    rt.Step(kFrame);
    const std::string at = "level " + std::to_string(index);
    hh::GameObject* cutCam = level->CutCams[static_cast<size_t>(index)].Get();
    EXPECT_FLOAT_EQ(level->CinematicLength(), lengths[index]) << at;
    EXPECT_TRUE(cutCam->ActiveSelf()) << at;
    EXPECT_TRUE(ui->ObjectivePannel->ActiveSelf()) << at;
    // Brackets the end of the intro. For level 1, with 5.4 seconds, nothing may show after a
    // further 5.35, and everything must show 0.1 later.
    rt.RunFor(lengths[index] - 0.05);
    EXPECT_FALSE(player->ActiveSelf()) << at;
    EXPECT_FALSE(controls->ActiveSelf()) << at;
    EXPECT_FALSE(level->Timer->ActiveSelf()) << at;
    rt.RunFor(0.1);
    EXPECT_TRUE(player->ActiveSelf()) << at;
    EXPECT_TRUE(controls->ActiveSelf()) << at;
    EXPECT_TRUE(level->Timer->ActiveSelf()) << at;
    EXPECT_FALSE(cutCam->ActiveSelf()) << at;
    EXPECT_FALSE(ui->ObjectivePannel->ActiveSelf()) << at;
    const Level& row = level->GameLevels[static_cast<size_t>(index)];
    EXPECT_TRUE(Near(player->transform().Position(), row.Playerpos->transform().Position())) << at;
    EXPECT_TRUE(SameTurn(player->transform().Rotation(), row.Playerpos->transform().Rotation())) << at;
    TearDown();
  }
  SetUp();
}

TEST_F(GameplayTest, IndexBeyondTheIntroTableWaitsOneFrame) {
  Load(3);
  // Row 8 is a copy of row 3, so it has valid places, but the fixture makes cameras only for
  // indexes 0 to 7. The length then comes out as zero and play starts on the next frame.
  level->GameLevels.resize(9);
  level->GameLevels[8] = level->GameLevels[3];
  manager->LevelSelected = 8;
  rt.Step(kFrame);
  EXPECT_EQ(level->CinematicLength(), 0.0f);
  rt.Step(kFrame);
  EXPECT_TRUE(level->Timer->ActiveSelf());
}

TEST_F(GameplayTest, NoPlayerPlaceLeavesThePlayerOut) {
  Load(1);
  // Only the player depends on this place; the controls must appear all the same.
  level->GameLevels[1].Playerpos = nullptr;
  RunIntro();
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_TRUE(controls->ActiveSelf());
}

TEST_F(GameplayTest, ObjectiveClosedEarlyIsHiddenAgainAtTheIntrosEnd) {
  Load(1);
  rt.Step(kFrame);
  ui->ObjectPannelOKBtnClick();
  rt.RunFor(0.3);
  EXPECT_FALSE(ui->ObjectivePannel->ActiveSelf());
  // Runs the full length again from a point already inside the intro, so its end is certainly
  // passed. Hiding a panel that is already hidden must not bring it back.
  RunIntro();
  EXPECT_FALSE(ui->ObjectivePannel->ActiveSelf());
}

TEST_F(GameplayTest, ParticleStandsAtTheLastPlaceAndHidesEvenWithNoPlaces) {
  Load(0);
  Level& row = level->GameLevels[0];
  // The places are (0, 0, -5) and (10, 0, 5), and the particle object has to end up at the second.
  row.ParticalPlace = {Named("PlayerPos 0"), Named("EnemyPos 0")};
  rt.Step(kFrame);
  level->ActivePartical();
  EXPECT_TRUE(level->Partical->ActiveSelf());
  EXPECT_TRUE(Near(level->Partical->transform().Position(), row.EnemyPos->transform().Position()));
  // With the list empty, hiding cannot depend on there being a place.
  row.ParticalPlace.clear();
  level->DeactivePartical();
  EXPECT_FALSE(level->Partical->ActiveSelf());
}

TEST_F(GameplayTest, FlagsStartClearedWithEveryLoad) {
  Load(0);
  rt.Step(kFrame);
  level->itemCheck = level->camcheck = level->lvl8check = true;
  level->itemsCount = 3;
  // Loads the same level again. From here on "level" is the new controller, and the static
  // instance has to follow it.
  Load(0);
  rt.Step(kFrame);
  EXPECT_FALSE(level->itemCheck || level->camcheck || level->lvl8check);
  EXPECT_EQ(level->itemsCount, 0);
  EXPECT_EQ(GamePlayHandler::instance.Get(), level);
}

}  // namespace
