/*
 * Exercises the sound manager's stored switch, volumes, effects, vocals and music, mostly by
 * measuring the loopback output and otherwise by asking its two sources. Effects and vocals sound
 * through the foreground side, music through the background source. The stored switch is read when
 * the manager is created, so a test has to store its text before it first calls Manager().
 */
#include "tests/game/audio/audio_test_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using hh::test::kSilence;
using hh::test::LevelClip;
using hh::test::Listen;

using SoundManagerTest = GameAudioTest;

// Creates the manager on the first call after a renewal. The reference dies with the engine, so
// the cases that renew it call this again.
SoundManager& Manager() { return *Singleton<SoundManager>::Instance(hh::testing::World()); }

TEST_F(SoundManagerTest, StoredSwitchIsReadCaseBlindWithBlanksTrimmed) {
  struct Case {
    const char* stored;  // nullptr: no key
    bool enabled;
  };
  // Only the word false turns the sounds off, whatever its case or the blanks round it; a missing,
  // empty or unknown text leaves them on.
  const Case cases[] = {{nullptr, true}, {"False", false}, {"true", true}, {"  FALSE \t", false},
                        {"True", true},  {"maybe", true},  {"", true}};
  for (const Case& c : cases) {
    hh::testing::RenewEngine();  // destroys the last manager, which marks quitting
    hh::testing::World().prefs().DeleteAll();
    if (c.stored) StoreSwitch(c.stored);
    EXPECT_EQ(Manager().EnableSounds(), c.enabled) << (c.stored ? c.stored : "(absent)");
  }
}

TEST_F(SoundManagerTest, StoredFalseSilencesTheGatedCallsButNotTheLoopingEffect) {
  StoreSwitch("False");
  SoundManager& sound = Manager();
  auto clip = LevelClip(1.0f);
  sound.PlayEffect(clip);
  sound.PlayVocal(clip);
  sound.PlayBackgroundMusic(clip);
  sound.StopBackgroundMusic(clip);
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  EXPECT_FALSE(sound.BGAudioSource()->IsPlaying());
  EXPECT_EQ(sound.BGAudioSource()->Clip(), nullptr);
  // The stored switch holds back the calls but leaves both sources enabled, unlike Pause, which
  // disables them.
  EXPECT_TRUE(sound.BGAudioSource()->Enabled());
  EXPECT_TRUE(sound.FGAudioSource()->Enabled());
  // The form with the loop argument isn't held back by the switch, so this effect is heard.
  sound.PlayEffect(clip, true);
  EXPECT_GT(Listen(0.05f).Both(), 0.05f);
  EXPECT_TRUE(sound.FGAudioSource()->Loop());
}

TEST_F(SoundManagerTest, VolumesRecordTheFloorAndClampTheSource) {
  SoundManager& sound = Manager();
  struct Case {
    float set, recorded, source;
  };
  // Below zero both values become 0. Above one they part: 1.7 is recorded as given while the
  // source stops at 1.
  for (Case c : {Case{-0.5f, 0, 0}, Case{0.4f, 0.4f, 0.4f}, Case{1.7f, 1.7f, 1}}) {
    sound.EffectsVolume(c.set);
    sound.MusicVolume(c.set);
    EXPECT_EQ(sound.EffectsVolumeSet(), c.recorded);
    EXPECT_EQ(sound.MusicVolumeSet(), c.recorded);
    EXPECT_EQ(sound.FGAudioSource()->Volume(), c.source);
    EXPECT_EQ(sound.BGAudioSource()->Volume(), c.source);
  }
  // The loop above ended on 1.7, so the negative volume is set again before listening for silence.
  sound.EffectsVolume(-0.5f);
  sound.PlayEffect(LevelClip(1.0f));
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
}

TEST_F(SoundManagerTest, TwoClicksBothSoundInFullAndPlayVocalCutsThem) {
  SoundManager& sound = Manager();
  auto click = LevelClip(1.0f);
  sound.PlayEffect(click);
  const float one = Listen(0.05f).Both();
  sound.PlayEffect(click);
  // The 1 s clips overlap, so the second click adds to the first and the level doubles.
  EXPECT_NEAR(Listen(0.05f).Both(), 2 * one, 0.1f * one);
  EXPECT_TRUE(sound.IsEffectsPlaying());
  sound.PlayVocal(LevelClip(1.0f, 4000));
  // Had the clicks gone on under the vocal, the level would be 2.5 times one click and not half.
  EXPECT_NEAR(Listen(0.05f).Both(), one / 2, 0.1f * one);  // only the vocal, at half the click's level
}

TEST_F(SoundManagerTest, MusicSwitchSilencesOnlyTheMusic) {
  SoundManager& sound = Manager();
  sound.PlayBackgroundMusic(LevelClip(2.0f));
  EXPECT_GT(Listen(0.05f).Both(), 0.05f);
  sound.MusicEnabled(false);
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  EXPECT_TRUE(sound.EnableSounds());
  EXPECT_TRUE(sound.EffectsEnabled());
  sound.PlayEffect(LevelClip(1.0f));
  EXPECT_GT(Listen(0.05f).Both(), 0.05f);
}

TEST_F(SoundManagerTest, CreatedManagerWarnsWithoutDefaultClipAndMusicStillStarts) {
  SoundManager& sound = Manager();
  hh::LogCapture log;
  // Without a default clip this only logs a warning, and the manager stays usable for the music
  // started next.
  sound.Play();
  EXPECT_TRUE(log.Contains(hh::LogLevel::Warning, "Default Audio Clip is required for SoundManager "));
  sound.PlayBackgroundMusic(LevelClip(2.0f));
  EXPECT_TRUE(sound.BGAudioSource()->IsPlaying());
  EXPECT_TRUE(sound.BGAudioSource()->Loop());
}

TEST_F(SoundManagerTest, PersistSettingWritesTheTextFormThrough) {
  SoundManager& sound = Manager();
  // Pausing also turns the general switch off, which is why the text written below is "False".
  sound.Pause();
  EXPECT_FALSE(sound.BGAudioSource()->Enabled());
  sound.PersistSetting();
  const hh::Prefs onDisk(hh::testing::World().prefs().FilePath().parent_path());  // reads the file afresh
  EXPECT_EQ(onDisk.GetString(SoundManager::Savebox_KEY), "False");
  sound.Resume();
  EXPECT_TRUE(sound.FGAudioSource()->Enabled());
}

}  // namespace
