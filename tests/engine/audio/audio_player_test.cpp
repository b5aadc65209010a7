/*
 * Checks the audio player by measuring the sound that the loopback output renders. The fixture
 * opens that output before a test and closes it afterwards. Listening renders the next stretch of
 * sound and so also moves playback on, which makes the order and length of the calls part of each
 * test. The test clips hold one constant value, so loudness can be compared as plain ratios. The
 * last test opens the silent output itself and moves time on without rendering.
 */
#include "engine/audio/audio_player.h"

#include "tests/engine/audio/loopback_fixture.h"

namespace hh::test {
namespace {

using AudioPlayerTest = Loopback;

TEST_F(AudioPlayerTest, PlaySoundsAndStopSilences) {
  AudioPlayer player;
  player.SetClip(LevelClip(1.0f));
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_GT(Listen(0.05f).Both(), 0.05f);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
}

TEST_F(AudioPlayerTest, OneShotsOverlapWithoutTouchingTheClip) {
  AudioPlayer player;
  AudioClipPtr music = LevelClip(1.0f, 1000, "music");
  player.SetClip(music);
  AudioClipPtr click = LevelClip(0.5f);
  player.PlayOneShot(click);
  const float one = Listen(0.1f).Both();
  player.PlayOneShot(click);
  const float two = Listen(0.1f).Both();
  EXPECT_GT(one, 0.05f);
  // The first click is 0.1 s into its 0.5 s when the second starts, so both sound through this
  // stretch and their levels add up.
  EXPECT_NEAR(two, 2 * one, 0.1f * one);  // the second click did not cut the first
  EXPECT_EQ(player.Clip(), music);
  EXPECT_EQ(AudioEngine::Get().ActiveOneShots(), 2);
  // The clip itself was never started: running one-shots alone make the player count as playing.
  EXPECT_TRUE(player.IsPlaying());
  // The clicks have run 0.2 s and 0.1 s by now, so another 0.5 s ends both.
  Listen(0.5f);
  EXPECT_EQ(AudioEngine::Get().ActiveOneShots(), 0);  // played out, back to the pool
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, GlobalPauseHoldsEverythingAndResumeGoesOn) {
  AudioPlayer music, effects;
  music.SetClip(LevelClip(2.0f));
  music.Play();
  Listen(0.25f);
  AudioEngine::Get().SetPaused(true);
  effects.PlayOneShot(LevelClip(1.0f));  // started during the pause: waits for the resume
  EXPECT_LT(Listen(0.2f).Both(), kSilence);
  EXPECT_TRUE(music.IsPlaying());
  // The 0.2 s rendered during the pause did not move the position.
  EXPECT_NEAR(music.Time(), 0.25f, 0.02f);
  AudioEngine::Get().SetPaused(false);
  const float resumed = Listen(0.1f).Both();
  EXPECT_GT(resumed, 0.05f);
  // With the music stopped, whatever is still heard comes from the other player.
  music.Stop();
  EXPECT_GT(Listen(0.1f).Both(), 0.05f);  // the one-shot that waited
}

TEST_F(AudioPlayerTest, PauseAndUnPauseKeepThePosition) {
  AudioPlayer player;
  player.SetClip(LevelClip(2.0f));
  player.Play();
  Listen(0.3f);
  player.Pause();
  // Unlike the global pause, which leaves a player reported as playing, its own pause does not.
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_LT(Listen(0.2f).Both(), kSilence);
  player.UnPause();
  EXPECT_NEAR(player.Time(), 0.3f, 0.02f);
  EXPECT_GT(Listen(0.1f).Both(), 0.05f);
}

TEST_F(AudioPlayerTest, VolumeIsClampedAndScalesTheLevel) {
  AudioPlayer player;
  player.SetClip(LevelClip(2.0f));
  player.Play();
  const float full = Listen(0.05f).Both();
  struct Case {
    float set, stored;
  };
  // Values outside 0..1 are stored as the nearest limit, so 1.7 must sound no louder than the full
  // level measured above.
  for (Case c : {Case{-0.5f, 0.0f}, Case{0.5f, 0.5f}, Case{1.7f, 1.0f}}) {
    player.SetVolume(c.set);
    EXPECT_EQ(player.Volume(), c.stored);
    Listen(0.05f);  // let the gain change settle
    EXPECT_NEAR(Listen(0.05f).Both(), full * c.stored, 0.05f * full + kSilence) << "volume " << c.set;
  }
}

TEST_F(AudioPlayerTest, GlobalVolumeScalesEveryPlayer) {
  AudioPlayer player;
  player.SetClip(LevelClip(2.0f));
  player.Play();
  const float full = Listen(0.05f).Both();
  AudioEngine::Get().SetVolume(0);
  Listen(0.05f);
  EXPECT_LT(Listen(0.05f).Both(), kSilence);
  EXPECT_GT(full, 0.05f);
}

TEST_F(AudioPlayerTest, SpatialBlendPlacesTheSoundAroundTheListener) {
  AudioPlayer player;
  player.SetClip(LevelClip(2.0f));
  player.SetPosition({3, 0, 0});  // to the listener's right
  player.Play();
  Listen(0.05f);
  const Level flat = Listen(0.05f);
  // Without spatial blend the position has no effect, and both sides are equal.
  EXPECT_NEAR(flat.left, flat.right, 0.01f);
  player.SetSpatialBlend(1);
  Listen(0.05f);
  const Level placed = Listen(0.05f);
  EXPECT_GT(placed.right, 2 * placed.left);
  EXPECT_LT(placed.Both(), flat.Both());  // farther away is quieter
}

TEST_F(AudioPlayerTest, ClipPlaysOutUnlessLooping) {
  AudioPlayer once, looping;
  once.SetClip(LevelClip(0.1f));
  looping.SetClip(LevelClip(0.1f));
  looping.SetLoop(true);
  once.Play();
  looping.Play();
  AudioEngine::Get().Advance(0.35);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0.0f);
  EXPECT_TRUE(looping.IsPlaying());
  // 0.35 s is three passes of the 0.1 s clip and 0.05 s of the fourth.
  EXPECT_NEAR(looping.Time(), 0.05f, 0.01f);
}

TEST_F(AudioPlayerTest, ChangingTheClipStopsAndTheSameClipDoesNot) {
  AudioPlayer player;
  AudioClipPtr first = LevelClip(2.0f);
  player.SetClip(first);
  player.Play();
  Listen(0.1f);
  player.SetClip(first);
  EXPECT_TRUE(player.IsPlaying());
  // The new clip has the same name, length and samples, yet it stops playback: what counts is the
  // clip object, not its content.
  player.SetClip(LevelClip(2.0f));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Time(), 0.0f);
}

TEST(AudioSilentOutput, EverythingWorksAndNothingSounds) {
  ASSERT_EQ(AudioEngine::Get().Open(AudioOutput::Silent), AudioOutput::Silent);
  AudioPlayer player;
  player.SetClip(LevelClip(1.0f));
  player.Play();
  player.PlayOneShot(player.Clip());
  AudioEngine::Get().SetPaused(true);
  AudioEngine::Get().SetPaused(false);
  AudioEngine::Get().Advance(0.5);
  // Only half of the 1 s clip's time has passed, but on the silent output a player does not count
  // as playing even after a play call.
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(AudioEngine::Get().Render(100).empty());
}

}  // namespace
}  // namespace hh::test
