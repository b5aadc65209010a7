/*
 * Checks the audio source as a component: how its playback follows the world's clock, its enabled
 * state, the main camera and its object's destruction. Sources are made on objects in the shared
 * test world, and stepping that world moves the sound on. Loudness is then measured from the
 * loopback output.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/core/runtime.h"
#include "tests/engine/audio/loopback_fixture.h"
#include "tests/support/test_engine.h"

namespace hh::test {
namespace {

// Opens the output through the world's audio service, where a headless open must give loopback.
// Teardown renews the engine first and then asks for the world again to close its audio, so no
// reference is held across the renewal.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(hh::testing::World().audio().Open(/*headless=*/true), AudioOutput::Loopback);
  }
  void TearDown() override {
    hh::testing::RenewEngine();
    hh::testing::World().audio().Close();
  }
  AudioSource* MakeSource(const char* name, AudioClipPtr clip) {
    GameObject* object = hh::testing::World().CreateObject(name);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
};

TEST_F(AudioSourceTest, PlaybackFollowsTheVirtualClock) {
  AudioSource* source = MakeSource("Music", LevelClip(2.0f));
  source->Play();
  // Two steps of 0.25 s, hence the 0.5 s expected below.
  hh::testing::World().Step(0.25, 2);
  EXPECT_NEAR(source->Time(), 0.5f, 0.01f);
  EXPECT_GT(Listen(0.05f).Both(), 0.05f);
}

TEST_F(AudioSourceTest, DisabledSourceIsQuietAndDisablingStops) {
  AudioSource* source = MakeSource("Music", LevelClip(2.0f));
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  // Both ways of starting sound are ignored while the source is disabled.
  source->Play();
  source->PlayOneShot(source->Clip());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
}

TEST_F(AudioSourceTest, EnablingWithPlayOnAwakeStartsTheClip) {
  AudioSource* source = MakeSource("Music", LevelClip(2.0f));
  source->SetEnabled(false);
  // Play on awake is on unless switched off, so enabling starts the clip without a play call.
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetPlayOnAwake(false);
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ThreeDSourceIsHeardFromTheMainCamera) {
  GameObject* camera = hh::testing::World().CreateObject("Camera");
  camera->SetTag("MainCamera");
  AudioSource* source = MakeSource("Radio", LevelClip(2.0f));
  source->SetSpatialBlend(1);
  source->SetLoop(true);
  source->transform().SetPosition({5, 0, 0});
  source->Play();
  // The step comes before listening so that the places of camera and radio reach the output. The
  // same holds after the turn below.
  hh::testing::World().Step();
  const Level right = Listen(0.05f);
  camera->transform().SetEulerAngles({0, 180, 0});  // turned round: the radio is now on the left
  hh::testing::World().Step();
  const Level left = Listen(0.05f);
  EXPECT_GT(right.right, 2 * right.left);
  EXPECT_GT(left.left, 2 * left.right);
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
  AudioSource* source = MakeSource("Music", LevelClip(2.0f));
  source->Play();
  Destroy(&source->gameObject());
  // Destruction is checked after a step, when the source must be both silent and gone from the
  // service's list.
  hh::testing::World().Step();
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  EXPECT_TRUE(hh::testing::World().audio().Sources().empty());
}

}  // namespace
}  // namespace hh::test
