// The sounds scene objects make, rendered through the loopback output: cues at the sound manager's
// levels, loops that fade on real time, footsteps placed round the listener and taken from the
// ground underfoot, the night's beds indoors and out.
#include "engine/audio/audio_engine.h"
#include "engine/core/time.h"
#include "game/audio/DoorSound.h"
#include "game/audio/FootstepSurface.h"
#include "game/audio/Footsteps.h"
#include "game/audio/NightAmbience.h"
#include "game/audio/SoundCue.h"
#include "game/audio/TakePicker.h"
#include "tests/game/audio/audio_test_fixture.h"
#include "tests/support/test_engine.h"

#include <cmath>
#include <set>

namespace {

using hh::test::kSilence;
using hh::test::LevelClip;
using hh::test::Listen;

// One frame at 60 a second; the frame counts below are worked out from it, 30 frames being half a
// second.
constexpr double kFrame = 1.0 / 60.0;

// Adds a tagged camera as the listener and short ways to make cues and reach the sound manager.
// Objects belong to the runtime; the fixture holds plain pointers and references to them.
class SceneSoundsTest : public GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    listener = rt.CreateObject("Camera");
    listener->SetTag("MainCamera");  // at the origin, facing +Z: +X is on the right
  }
  // Each cue gets an object of its own, and so its own source and position. The clips and the loop
  // flag are set before the caller steps the runtime.
  SoundCue& Cue(const char* name, std::vector<hh::AudioClipPtr> clips, bool loop = false) {
    auto* cue = rt.CreateObject(name)->AddComponent<SoundCue>();
    cue->clips = std::move(clips);
    cue->loop = loop;
    return *cue;
  }
  // Looked up afresh on each call; the first call creates the manager if the scene has none.
  SoundManager& Manager() { return *Singleton<SoundManager>::Instance(hh::testing::World()); }

  // Bound when the fixture is constructed, before SetUp renews the engine, so it holds only while
  // World() goes on handing out the same object.
  hh::Runtime& rt = hh::testing::World();
  hh::GameObject* listener = nullptr;
};

TEST_F(SceneSoundsTest, TakesNeverRepeatBackToBackAndEveryOneComesUp) {
  TakePicker picker;
  std::set<size_t> seen;
  // 99 is no possible take out of four, so the first comparison passes.
  size_t last = 99;
  for (int i = 0; i < 40; ++i) {
    const size_t take = picker.Next(4);
    EXPECT_LT(take, 4u);
    EXPECT_NE(take, last);
    seen.insert(take);
    last = take;
  }
  EXPECT_EQ(seen.size(), 4u);
  // With a single take a repeat can't be avoided, so the rule gives way. With no takes the answer
  // is 0 as well, which is no valid index: a caller has to check for an empty list itself.
  EXPECT_EQ(picker.Next(1), 0u);
  EXPECT_EQ(picker.Next(0), 0u);
}

TEST_F(SceneSoundsTest, ACueFollowsTheEffectsOrMusicLevelAndSwitches) {
  SoundCue& effect = Cue("Effect", {LevelClip(2.0f)});
  SoundCue& music = Cue("Music", {LevelClip(2.0f)}, /*loop=*/true);
  music.music = true;
  effect.Play();
  // The cue gets a frame after each change of level or switch before the output is measured.
  rt.Step(kFrame);
  const float full = Listen(0.05f).Both();
  ASSERT_GT(full, 0.05f);
  Manager().EffectsVolume(0.5f);
  rt.Step(kFrame);
  EXPECT_NEAR(Listen(0.05f).Both(), full / 2, 0.05f * full);
  Manager().EffectsEnabled(false);
  rt.Step(kFrame);
  EXPECT_LT(Listen(0.05f).Both(), kSilence) << "the effects switch is off";
  // Stopped so that the effect can't add to the music levels measured from here on.
  effect.Source().Stop();

  music.FadeTo(1, 0);
  rt.Step(kFrame);
  EXPECT_NEAR(Listen(0.05f).Both(), full, 0.05f * full) << "music plays on with the effects off";
  Manager().MusicVolume(0.25f);
  rt.Step(kFrame);
  EXPECT_NEAR(Listen(0.05f).Both(), full / 4, 0.05f * full);
  Manager().EnableSounds(false);
  rt.Step(kFrame);
  EXPECT_LT(Listen(0.05f).Both(), kSilence) << "the general switch is off";
}

TEST_F(SceneSoundsTest, ALoopFadesInAndOutOnRealTimeAndStopsSilent) {
  SoundCue& bed = Cue("Bed", {LevelClip(1.0f)}, /*loop=*/true);
  bed.FadeTo(1, 1.0f, /*startAt=*/2.25f);
  // The clip is 1 s long, so a start at 2.25 s leaves 0.25 s after two whole rounds.
  EXPECT_NEAR(bed.Source().Time(), 0.25f, 0.01f) << "the start is taken round the loop";
  hh::testing::World().time().SetScale(0.0001f);  // paused play: the fade runs on real time all the same
  // 30 frames are 0.5 s of real time, half of the 1 s fade, hence a level of 0.5. On scaled time
  // the fade would have moved by only 0.00005 s.
  for (int i = 0; i < 30; ++i) rt.Step(kFrame);
  EXPECT_NEAR(bed.LoopLevel(), 0.5f, 0.02f);
  const float half = Listen(0.05f).Both();
  // One frame more than the 30 needed, so that rounding can't leave the level just short of the
  // exact 1 checked below. The fade out does the same: 0.5 s is 30 frames, and 31 are run.
  for (int i = 0; i < 31; ++i) rt.Step(kFrame);
  EXPECT_EQ(bed.LoopLevel(), 1.0f);
  EXPECT_NEAR(Listen(0.05f).Both(), 2 * half, 0.1f * half);
  bed.FadeTo(0, 0.5f);
  for (int i = 0; i < 31; ++i) rt.Step(kFrame);
  EXPECT_EQ(bed.LoopLevel(), 0.0f);
  EXPECT_FALSE(bed.Sounding());
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  hh::testing::World().time().SetScale(1);
}

// A walker that steps once each frame: its position swings 1.2 m along z round `at`.
struct Walker {
  Footsteps* steps;
  hh::Vec3 at;
  bool ahead = false;
  // Only moves the transform; the footsteps notice at the next Step, so each call is paired with
  // one. The first call goes to +0.6 and the next to -0.6, a stride of 1.2 m.
  void Stride() {
    ahead = !ahead;
    steps->transform().SetPosition(at + hh::Vec3(0, 0, ahead ? 0.6f : -0.6f));
  }
};

TEST_F(SceneSoundsTest, TheKeepersStepsFallOffWithDistanceAndComeFromItsSide) {
  struct Case {
    float x;  // metres to the listener's right (negative: left)
    bool rightLouder;
  };
  std::vector<std::pair<float, hh::test::Level>> heard;
  // The order matters for the checks after the loop: entries 0 and 1 are compared for equal
  // loudness on both sides, entries 1 and 2 for the fall with distance.
  for (Case c : {Case{-2, false}, Case{2, true}, Case{12, true}}) {
    hh::GameObject* keeper = rt.CreateObject("Keeper");
    Walker walker{keeper->AddComponent<Footsteps>(), {c.x, 0, 0}};
    walker.steps->grass = {LevelClip(0.5f)};
    walker.steps->spatialBlend = 1;
    walker.Stride();
    rt.Step(kFrame);  // set down: no step
    walker.Stride();
    rt.Step(kFrame);
    ASSERT_EQ(walker.steps->StepsTaken(), 1) << c.x;
    const hh::test::Level level = Listen(0.1f);
    EXPECT_EQ(level.right > level.left, c.rightLouder) << c.x;
    EXPECT_GT(std::max(level.left, level.right), 2.5f * std::min(level.left, level.right)) << c.x;
    heard.emplace_back(c.x, level);
    // The keeper is removed and half a second of output thrown away, the length of its clip, so
    // that no tail of this step is measured in the next case.
    hh::Destroy(keeper);
    rt.Step(kFrame);
    Listen(0.5f);
  }
  EXPECT_GT(heard[1].second.Both(), 3 * heard[2].second.Both()) << "2 m is not louder than 12 m";
  EXPECT_NEAR(heard[0].second.Both(), heard[1].second.Both(), 0.1f * heard[1].second.Both());
}

TEST_F(SceneSoundsTest, EachStepTakesTheHighestSurfaceWithinReachUnderfoot) {
  // The box's size is given as the object's scale, so its top is the centre's height plus half the
  // size: 0 for the grass, 0.02 for the gravel, 0.03 for the wood and 3.03 for the tiles.
  const auto floor = [&](Surface s, hh::Vec3 centre, hh::Vec3 size) {
    hh::GameObject* o = rt.CreateObject("Floor");
    o->transform().SetPosition(centre);
    o->transform().localScale = size;
    o->AddComponent<FootstepSurface>()->surface = s;
  };
  floor(Surface::grass, {0, -0.1f, 0}, {40, 0.2f, 40});
  floor(Surface::gravel, {10, 0.01f, 0}, {4, 0.02f, 20});  // a path on the lawn
  floor(Surface::wood, {-10, 0.02f, 0}, {6, 0.02f, 6});
  floor(Surface::tiles, {-10, 3.02f, 0}, {6, 0.02f, 6});  // the floor above: out of reach
  struct Case {
    hh::Vec3 feet;
    Surface under;
  };
  // The gravel reaches from x = 8 to 12, so 11.9 is on it and 12.1 is back on grass. On the path
  // both surfaces lie underfoot, and the gravel wins as the higher one, even with the feet at 0,
  // slightly below its top. At x = -10 the wood is taken from 0.04 and the tiles from 3.04.
  const Case cases[] = {{{0, 0, 0}, Surface::grass},   {{10, 0.02f, 5}, Surface::gravel},
                        {{11.9f, 0, 0}, Surface::gravel}, {{12.1f, 0, 0}, Surface::grass},
                        {{-10, 0.04f, 1}, Surface::wood}, {{-10, 3.04f, 1}, Surface::tiles},
                        {{30, 0, 30}, Surface::grass}};
  for (const Case& c : cases) {
    EXPECT_EQ(FootstepSurface::At(c.feet), c.under) << c.feet.x << " " << c.feet.y << " " << c.feet.z;
  }

  hh::GameObject* player = rt.CreateObject("Player");
  Walker walker{player->AddComponent<Footsteps>(), {10, 0.02f, 5}};
  // Only the gravel has a clip, so hearing anything shows that the surface was matched to its own
  // sounds.
  walker.steps->gravel = {LevelClip(0.2f, 8000, "gravel")};
  walker.Stride();
  rt.Step(kFrame);
  walker.Stride();
  rt.Step(kFrame);
  EXPECT_EQ(walker.steps->StepsTaken(), 1);
  EXPECT_EQ(walker.steps->LastSurface(), Surface::gravel);
  EXPECT_GT(Listen(0.05f).Both(), 0.05f) << "the player's own steps are heard as they are";
  player->transform().SetPosition({-10, 0.04f, 1});  // set down indoors: no step
  rt.Step(kFrame);
  EXPECT_EQ(walker.steps->StepsTaken(), 1);
}

TEST_F(SceneSoundsTest, ADoorIsHeardSwingingOpenAndShutButATremblingLidIsNot) {
  struct Case {
    const char* what;
    std::vector<float> degrees;  // the door's turn, frame by frame
    int opened, shut;
  };
  std::vector<float> tremble, swing;
  // Two seconds of shaking by at most 1.2 degrees to either side of shut, which must count as
  // neither opening nor shutting.
  for (int i = 0; i < 120; ++i) tremble.push_back(1.2f * std::sin(static_cast<float>(i) * 1.15f));
  // From 0 to 90 degrees in steps of 3, then back to 0. Two swings are the same list joined to
  // itself, so the door comes to rest at 0 between them.
  for (int i = 0; i <= 30; ++i) swing.push_back(3.0f * static_cast<float>(i));
  for (int i = 30; i >= 0; --i) swing.push_back(3.0f * static_cast<float>(i));
  std::vector<float> twice = swing;
  twice.insert(twice.end(), swing.begin(), swing.end());
  const Case cases[] = {{"trembling", tremble, 0, 0}, {"a swing", swing, 1, 1}, {"two swings", twice, 2, 2}};
  for (const Case& c : cases) {
    hh::GameObject* hinge = rt.CreateObject("Hinge");
    auto* door = hinge->AddComponent<DoorSound>();
    door->opening = &Cue("Open", {LevelClip(0.3f)});
    door->shutting = &Cue("Shut", {LevelClip(0.3f)});
    // One frame at rest, so that the door is seen shut before it turns.
    rt.Step(kFrame);
    bool heardOpen = false;
    for (float d : c.degrees) {
      hinge->transform().SetLocalEulerAngles({0, d, 0});
      rt.Step(kFrame);
      // Asked on every frame, because the opening clip lasts 0.3 s and would be over by the time
      // the door has swung back.
      heardOpen = heardOpen || door->opening->Sounding();
    }
    EXPECT_EQ(door->Opened(), c.opened) << c.what;
    EXPECT_EQ(door->Shut(), c.shut) << c.what;
    EXPECT_EQ(heardOpen, c.opened > 0) << c.what;
    hh::Destroy(hinge);
    rt.Step(kFrame);
  }
}

TEST_F(SceneSoundsTest, TheHouseBedTakesOverIndoorsAndADogBarksNowAndThen) {
  hh::GameObject* night = rt.CreateObject("Night");
  auto* ambience = night->AddComponent<NightAmbience>();
  // The beds differ in level so that the move indoors can be heard: even added together, 0.2 x
  // 8000 from the yard and 2000 from the house make 3600, or 0.45 of the 8000 outdoors, under the
  // 0.7 allowed below.
  ambience->yard = &Cue("Yard", {LevelClip(1.0f, 8000)}, true);
  ambience->house = &Cue("House", {LevelClip(1.0f, 2000)}, true);
  ambience->dog = &Cue("Dog", {LevelClip(0.3f, 8000)});
  ambience->dog->spatialBlend = 1;
  ambience->dog->volume = 0;  // kept out of the beds' levels below
  ambience->houseMin = {-5, -1, -5};
  ambience->houseMax = {5, 3, 5};
  ambience->crossfadeSeconds = 0.5f;
  ambience->dogEveryMin = 2;
  ambience->dogEveryMax = 3;
  listener->transform().SetPosition({20, 1.6f, 0});
  rt.Step(kFrame);
  rt.Step(kFrame);  // the listener follows the camera at the end of each frame
  // Longer than the 0.5 s crossfade, so both beds have reached their final levels.
  rt.RunFor(0.6);
  EXPECT_FALSE(ambience->Inside());
  EXPECT_EQ(ambience->yard->LoopLevel(), 1.0f);
  EXPECT_EQ(ambience->house->LoopLevel(), 0.0f);
  const float outdoors = Listen(0.05f).Both();
  listener->transform().SetPosition({0, 1.6f, 0});
  rt.RunFor(0.6);
  EXPECT_TRUE(ambience->Inside());
  EXPECT_EQ(ambience->house->LoopLevel(), 1.0f);
  // Indoors the yard is turned down to a fifth and not silenced.
  EXPECT_NEAR(ambience->yard->LoopLevel(), 0.2f, 1e-4f);
  EXPECT_LT(Listen(0.05f).Both(), outdoors * 0.7f) << "the rooms are quieter than the yard";

  ambience->dog->volume = 1;
  int barks = 0;
  bool wasBarking = false;
  for (int i = 0; i < 60 * 8; ++i) {
    rt.Step(kFrame);
    const bool barking = ambience->dog->Sounding();
    // Counts the frame on which a bark begins; the 0.3 s clip sounds over many frames and would
    // otherwise be counted on each.
    barks += barking && !wasBarking ? 1 : 0;
    wasBarking = barking;
  }
  // In 8 s, gaps of at most 3 s leave room for two barks, and gaps of at least 2 s for no more
  // than five, at 0, 2, 4, 6 and 8 s.
  EXPECT_GE(barks, 2);
  EXPECT_LE(barks, 5);
  EXPECT_NEAR(hh::Distance(ambience->dog->transform().Position(), {0, 1.6f, 0}), 4.0f, 0.01f)
      << "the dog barks from a side, not in the ear";
}

}  // namespace
