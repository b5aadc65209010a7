/*
 * Drives an audio manager through its play, stop and toggle calls and reads the outcome from its
 * sources, its static switches, the toggle's picture and the loopback output. The fixture puts an
 * image and a button on one object, so a toggle call that is handed the button can be checked on
 * the image beside it.
 */
#include "game/audio/AudioManager.h"

#include "engine/ui/ui_image.h"
#include "tests/game/audio/audio_test_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using hh::Runtime;
using hh::test::kSilence;
using hh::test::LevelClip;
using hh::test::Listen;

class AudioManagerTest : public GameAudioTest {
 protected:
  void SetUp() override {
    GameAudioTest::SetUp();
    // The switches are static and outlive the engine's renewal, so they are set on before the
    // manager exists and again in TearDown; a test that ends with one off would otherwise change
    // the next.
    AudioManager::IsSoundOn = AudioManager::IsMusicOn = true;
    manager = hh::testing::World().CreateObject("Audio")->AddComponent<AudioManager>();
    // All four sprites carry the same name, so the tests tell the pictures apart by object and not
    // by name.
    for (auto* sprite : {&manager->SoundBtnEnabledImage, &manager->SoundBtnDisabledImage,
                         &manager->MusicBtnEnabledImage, &manager->MusicBtnDisabledImage})
      *sprite = std::make_shared<hh::Sprite>("toggle", nullptr, hh::Vec4{0});
    hh::GameObject* toggle = hh::testing::World().CreateObject("Toggle");
    image = toggle->AddComponent<hh::UiImage>();
    button = toggle->AddComponent<hh::Button>();
  }
  void TearDown() override {
    AudioManager::IsSoundOn = AudioManager::IsMusicOn = true;
    GameAudioTest::TearDown();
  }
  AudioManager* manager = nullptr;
  hh::UiImage* image = nullptr;
  hh::Button* button = nullptr;
};

TEST_F(AudioManagerTest, MusicOffSetsUpASilentLoopThatTheMusicToggleStarts) {
  manager->MusicToggling(button);
  EXPECT_EQ(image->sprite, manager->MusicBtnDisabledImage);
  manager->PlaySingleBg(LevelClip(2.0f), 0.8f, false);
  // The source exists, loops and hangs below the manager although music is off; only its sound
  // waits for the toggle.
  ASSERT_TRUE(manager->SoundSource);
  EXPECT_TRUE(manager->SoundSource->Loop());
  EXPECT_EQ(manager->SoundSource->gameObject().transform().Parent(), &manager->transform());
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  manager->MusicToggling(button);
  EXPECT_TRUE(manager->SoundSource->IsPlaying());
  EXPECT_EQ(image->sprite, manager->MusicBtnEnabledImage);
}

TEST_F(AudioManagerTest, StoppedMusicResumesWhereItPaused) {
  manager->PlaySingleBg(LevelClip(2.0f), 1.0f, true);
  hh::testing::World().Step(0.25);
  manager->StopSingle();
  EXPECT_FALSE(manager->SoundSource->IsPlaying());
  // Handing back the source's own clip resumes it: 0.25 s had played before the stop, so the
  // position reads about 0.25 and not 0.
  manager->PlaySingleBg(manager->SoundSource->Clip(), 1.0f, true);
  EXPECT_NEAR(manager->SoundSource->Time(), 0.25f, 0.02f);
  EXPECT_TRUE(manager->SoundSource->IsPlaying());
}

TEST_F(AudioManagerTest, EffectStillPlayingTakesNewSettingsWithoutRestarting) {
  auto clip = LevelClip(1.0f);
  manager->PlaySingleSfx(clip, 1.0f);
  hh::testing::World().Step(0.2);
  // The clip is 0.2 s into its 1 s, so the same clip only takes the new volume; a restart would
  // put the position back near 0.
  manager->PlaySingleSfx(clip, 0.5f);
  EXPECT_NEAR(manager->SfxSource->Time(), 0.2f, 0.02f);
  EXPECT_EQ(manager->SfxSource->Volume(), 0.5f);
  EXPECT_EQ(manager->SfxSource->Name(), "level");
}

TEST_F(AudioManagerTest, SoundToggleTwiceRestoresSwitchAndPicture) {
  image->sprite = manager->SoundBtnEnabledImage;
  manager->SoundToggling(button);
  EXPECT_FALSE(AudioManager::IsSoundOn);
  EXPECT_EQ(image->sprite, manager->SoundBtnDisabledImage);
  manager->SoundToggling(button);
  EXPECT_TRUE(AudioManager::IsSoundOn);
  EXPECT_EQ(image->sprite, manager->SoundBtnEnabledImage);
}

TEST_F(AudioManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsSources) {
  manager->PlaySingleBg(LevelClip(2.0f), 1.0f, true);
  // A Ref and not a raw pointer, because the object is gone after the step and the test must still
  // be able to ask.
  hh::Ref<AudioManager> later = hh::testing::World().CreateObject("Audio2")->AddComponent<AudioManager>();
  hh::testing::World().Step();
  EXPECT_FALSE(later);
  EXPECT_EQ(AudioManager::Instance, manager);
  EXPECT_TRUE(hh::testing::World().IsKept(&manager->gameObject()));
  EXPECT_TRUE(manager->SoundSource->IsPlaying());
  EXPECT_FALSE(AudioClipsSource::Instance);  // an audio manager never registers as the catalogue
}

}  // namespace
