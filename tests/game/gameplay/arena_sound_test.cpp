// What the player hears in the arena, with the sounds the build generates, rendered through the
// loopback output: the keeper's cues on its own state changes, the typed objective, the grab, the
// doors, the rope and the footsteps on each surface.
#include "engine/audio/audio_service.h"
#include "engine/audio/clip_library.h"
#include "engine/input/input.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/DoorSound.h"
#include "game/audio/FlightSound.h"
#include "game/audio/Footsteps.h"
#include "game/audio/KeeperSounds.h"
#include "game/audio/SoundCue.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/mechanics/EnemyScript.h"
#include "tests/game/gameplay/arena_fixture.h"
#include "tests/support/test_engine.h"

#include <stdexcept>

namespace {

class ArenaSoundTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_EQ(hh::testing::World().audio().Open(/*headless=*/true), hh::AudioOutput::Loopback);
    hh::GameObject* holder = rt.CreateObject("Clips");
    auto* clips = holder->AddComponent<AudioClipsSource>();
    clips->GamePlayClip = hh::ClipLibrary::Find("gameplay_music");
    clips->typewritterEfect = hh::ClipLibrary::Find("typewriter");
    clips->grab = hh::ClipLibrary::Find("grab");
    clips->Catch = hh::ClipLibrary::Find("catch");
    rt.KeepAcrossScenes(holder);
    rt.Step(kFrame);  // kept objects move to the kept scene at the end of a frame
  }
  void TearDown() override {
    ArenaTest::TearDown();
    hh::testing::World().audio().Close();
  }
  // The component on the scene's object at path; the test stops when there is none.
  template <class C>
  C& On(const std::string& path) const {
    hh::GameObject* o = Named(path);
    C* c = o ? o->GetComponent<C>() : nullptr;
    if (!c) throw std::runtime_error(path + " has no such component");
    return *c;
  }
  static bool EffectsSounding() { return Singleton<SoundManager>::Instance(hh::testing::World())->IsEffectsPlaying(); }
  // Keeps the player `metres` from the keeper, west of it, for `seconds`; true when `done` came.
  template <class F>
  bool KeepAway(float metres, double seconds, F done) {
    return RunUntil([&] {
      Player().transform().SetPosition(Level().Enemy->transform().Position() + hh::Vec3(-metres, 0, 0));
      return done();
    }, seconds);
  }
  bool KeepAway(float metres, double seconds) {
    return KeepAway(metres, seconds, [] { return false; });
  }
};

TEST_F(ArenaSoundTest, TheKeeperIsHeardNearingComingAndGivingUp) {
  Enter(6);
  RunIntro();
  KeeperSounds& cues = On<KeeperSounds>("Soundscape");
  SoundCue& heard = On<SoundCue>("Soundscape/HeardSting");
  SoundCue& lost = On<SoundCue>("Soundscape/LostSting");
  SoundCue& chase = On<SoundCue>("Soundscape/ChaseMusic");
  const float r = EnemyScript::Instance->ChaseRadius();
  ASSERT_GT(r, 2.0f);

  // Out of hearing no heartbeat; nearer, a faster one.
  KeepAway(2.2f * r, 3);
  EXPECT_EQ(cues.Beats(), 0);
  EXPECT_EQ(cues.Nearness(), 0.0f);
  int before = cues.Beats();
  KeepAway(1.9f * r, 6);
  const int far = cues.Beats() - before;
  before = cues.Beats();
  KeepAway(1.05f * r, 6);
  const int near = cues.Beats() - before;
  EXPECT_GE(far, 3);
  EXPECT_GE(near, far * 3 / 2) << "far " << far << ", near " << near;
  EXPECT_FALSE(heard.Sounding());
  EXPECT_EQ(chase.LoopLevel(), 0.0f);

  // Inside its radius the keeper comes: the sting at once, the chase music up within a second.
  ASSERT_TRUE(KeepAway(0.7f * r, 0.5, [&] { return EnemyScript::Instance->CurrentState() == EnemyStates::Chasing; }));
  rt.Step(kFrame);
  EXPECT_TRUE(heard.Sounding());
  EXPECT_FALSE(lost.Sounding());
  ASSERT_TRUE(KeepAway(0.7f * r, 1.2, [&] { return chase.LoopLevel() == 1.0f; }));
  EXPECT_TRUE(chase.Sounding());

  // Out of it again it runs on to where it heard the player and gives up there: the other sting,
  // and the music falls back over a few seconds.
  ASSERT_TRUE(KeepAway(3 * r, 8, [&] { return EnemyScript::Instance->CurrentState() == EnemyStates::Patrolling; }));
  rt.Step(kFrame);
  EXPECT_TRUE(lost.Sounding());
  KeepAway(3 * r, 1.0);
  EXPECT_GT(chase.LoopLevel(), 0.5f);
  ASSERT_TRUE(KeepAway(3 * r, 4.0, [&] { return chase.LoopLevel() == 0.0f; }));
  rt.Step(kFrame);
  EXPECT_FALSE(chase.Sounding());
}

TEST_F(ArenaSoundTest, EachTypedLetterTicksAndTakingAnItemSoundsTheGrab) {
  Enter(0);
  ASSERT_TRUE(ObjectiveHandler::Instance);
  ObjectiveHandler::Instance->letterPause = 0.2f;
  const std::string& typed = ObjectiveHandler::Instance->_text->text;
  size_t seen = 0;
  int ticks = 0, silentSpaces = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (typed.size() != seen) {
      seen = typed.size();
      if (typed.back() == ' ') silentSpaces += EffectsSounding() ? 0 : 1;
      else ticks += EffectsSounding() ? 1 : 0;
    }
    return seen >= 12;
  }, 5));
  EXPECT_EQ(ticks, 10);  // "Grab the cam": ten letters, two spaces
  EXPECT_EQ(silentSpaces, 2);
  rt.RunFor(0.1);
  EXPECT_FALSE(EffectsSounding()) << "a tick outlasts its letter";

  RunIntro();
  ObjectiveHandler::Instance->StopAllSequences();
  ASSERT_TRUE(RunUntil([] { return !EffectsSounding(); }, 1));
  Grab("Yard/Items/Camera", {-1.3f, 0, 0});
  EXPECT_TRUE(EffectsSounding());
}

TEST_F(ArenaSoundTest, DoorsAreHeardOpeningForTheKeeperAndShuttingAndTheRopeSnaps) {
  Enter(5);
  rt.Step(kFrame);
  DoorSound& door = On<DoorSound>("Yard/Hut/HutDoor/LeftHinge");
  SoundCue& opening = On<SoundCue>("Yard/Hut/HutDoor/LeftHinge/OpenSound");
  SoundCue& shutting = On<SoundCue>("Yard/Hut/HutDoor/LeftHinge/ShutSound");
  ASSERT_TRUE(RunUntil([&] { return door.Opened() == 1; }, 12)) << "the keeper's loop never swung the door";
  EXPECT_TRUE(opening.Sounding());
  EXPECT_EQ(door.Shut(), 0);
  ASSERT_TRUE(RunUntil([&] { return Level().Timer->ActiveSelf(); }, 12)) << "the intro has not ended";
  Click("DoorButton");  // the group's toggle reads shut: it opens them, open already
  rt.RunFor(1);
  Click("DoorButton");  // and shuts the first
  ASSERT_TRUE(RunUntil([&] { return door.Shut() == 1; }, 3));
  EXPECT_TRUE(shutting.Sounding());
  EXPECT_EQ(door.Opened(), 1);

  Grab("Yard/Items/Glas");
  PutPlayer({-8, 0, -12});
  Click("RopeCutButton");
  SoundCue* snap = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    hh::GameObject* sparks = rt.Find("RopeSparks");
    snap = sparks && sparks->ActiveInHierarchy() ? sparks->GetComponent<SoundCue>() : nullptr;
    return snap != nullptr;
  }, 4));
  rt.Step(kFrame);  // a cue shown with its object starts on its first update
  EXPECT_TRUE(snap->Sounding());
}

TEST_F(ArenaSoundTest, TheFlameBurnsAudiblyAndWhooshesOnceWhenThrown) {
  Enter(7);
  RunIntro();
  hh::GameObject* flame = Named("Flame");
  ASSERT_TRUE(flame);
  SoundCue& burning = *flame->GetComponent<SoundCue>();
  FlightSound& flight = *flame->GetComponent<FlightSound>();
  EXPECT_EQ(burning.LoopLevel(), 1.0f);
  EXPECT_TRUE(burning.Sounding());
  Grab("Flame", {0, 0, -1.09f});
  PutPlayer({-4, 0, -4}, 180);
  rt.RunFor(2.0);  // carried about: neither the grab's jump nor the walk is a throw
  EXPECT_EQ(flight.Flights(), 0);
  Click("FireButton");
  ASSERT_TRUE(RunUntil([&] { return flight.Flights() == 1; }, 0.2));
  ASSERT_TRUE(flight.cue);
  EXPECT_TRUE(flight.cue->Sounding());
  rt.RunFor(1.0);
  EXPECT_EQ(flight.Flights(), 1);
  EXPECT_TRUE(burning.Sounding()) << "it burns on where it lands";
}

struct Ground {
  hh::Vec3 place;
  Surface surface;
};

TEST_F(ArenaSoundTest, ThePlayersStepsAreHeardOnTheGroundUnderfoot) {
  Enter(6);
  RunIntro();
  Footsteps* found = Player().GetComponent<Footsteps>();
  ASSERT_TRUE(found);
  Footsteps& steps = *found;
  const Ground grounds[] = {
      {{-12, 0, -6}, Surface::grass}, {{8, 0, 9}, Surface::gravel}, {{12.5f, 0, -14}, Surface::wood}};
  for (const Ground& g : grounds) {
    SCOPED_TRACE(static_cast<int>(g.surface));
    const int before = steps.StepsTaken();
    PutPlayer(g.place);
    rt.Step(kFrame);
    EXPECT_EQ(steps.StepsTaken(), before) << "being set down is no step";
    hh::testing::World().input().InjectKey(hh::Key::W, true);
    rt.RunFor(0.8);
    hh::testing::World().input().InjectKey(hh::Key::W, false);
    rt.Step(kFrame);
    EXPECT_GE(steps.StepsTaken() - before, 2);
    EXPECT_EQ(steps.LastSurface(), g.surface);
  }
}

}  // namespace
