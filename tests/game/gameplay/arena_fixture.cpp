/*
 * Drives the arena for the gameplay tests. SetUp starts a session and registers the arena, Enter
 * loads it at a level index, and RunIntro steps on to the start of play; the helpers that move the
 * player need a loaded level. They take yard coordinates, which are shifted to world height here.
 */
#include "tests/game/gameplay/arena_fixture.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "tests/arena/arena_scene.h"
#include "tests/support/game_session.h"
#include "tests/support/test_engine.h"

namespace {

constexpr float kYardGround = -2;  // world height of the arena's ground

}  // namespace

void ArenaTest::SetUp() {
  auto session = hh::testing::StartGameSession(rt, "hh_game_arena_test", completes, fails);
  manager = session.manager;
  listener_ = session.listener;
  hh::testing::RegisterArena(rt);
}

void ArenaTest::TearDown() {
  hh::EventStream::RemoveListener(listener_);
  hh::testing::RenewEngine();
}

void ArenaTest::Enter(int levelIndex) {
  // Set before the load, so the index is already chosen when the scene is built.
  manager->LevelSelected = levelIndex;
  rt.LoadSceneNow("GamePlay");
  ASSERT_TRUE(GamePlayHandler::instance) << "the arena's scene file did not load";
}

void ArenaTest::RunIntro() {
  rt.Step(kFrame);
  rt.RunFor(Level().CinematicLength() + 3 * kFrame);
  ASSERT_TRUE(Level().Timer->ActiveSelf()) << "the intro has not ended";
}

double ArenaTest::RealNow() { return hh::testing::World().time().RealNow(); }

hh::GameObject* ArenaTest::Named(const std::string& nameOrPath) const {
  hh::GameObject* o = rt.Find(nameOrPath);
  if (!o) ADD_FAILURE() << "no active object " << nameOrPath;
  return o;
}

void ArenaTest::Click(const std::string& control) const {
  hh::GameObject* o = rt.Find(control);
  ASSERT_TRUE(o && o->ActiveInHierarchy()) << control << " is not showing";
  o->GetComponent<hh::Button>()->onClick.Invoke();
}

void ArenaTest::PutPlayer(hh::Vec3 yardPlace, float yaw) {
  hh::Transform& t = Player().transform();
  t.SetPosition(yardPlace + hh::Vec3(0, kYardGround, 0));
  t.SetEulerAngles({0, yaw, 0});
}

void ArenaTest::Grab(const std::string& item, hh::Vec3 offset) {
  hh::GameObject* o = Named(item);
  ASSERT_TRUE(o);
  // Only x and z are used, so neither the item's height nor the offset's y matters: the player is
  // put at yard y 0, world y -2.
  const hh::Vec3 at = o->transform().Position() + offset;
  PutPlayer({at.x, 0, at.z});
  ASSERT_TRUE(RunUntil([&] { return rt.Find("GrabButton") && rt.Find("GrabButton")->ActiveInHierarchy(); }, 1))
      << "no GRAB by " << item;
  Click("GrabButton");
}
