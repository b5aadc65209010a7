#include "game/audio/AudioClipsSource.h"

#include "tests/game/audio/audio_test_fixture.h"

namespace {

using hh::Runtime;

using AudioClipsSourceTest = GameAudioTest;

AudioClipsSource* MakeCatalogue(const char* name) {
  return Runtime::Get().CreateObject(name)->AddComponent<AudioClipsSource>();
}

TEST_F(AudioClipsSourceTest, FirstLiveCatalogueRegistersAndALaterOneIsKeptUnregistered) {
  AudioClipsSource* first = MakeCatalogue("Clips");
  EXPECT_EQ(AudioClipsSource::Instance, first);
  EXPECT_FALSE(Runtime::Get().IsKept(&first->gameObject()));
  AudioClipsSource* second = MakeCatalogue("MoreClips");
  EXPECT_EQ(AudioClipsSource::Instance, first);
  EXPECT_TRUE(Runtime::Get().IsKept(&second->gameObject()));
  hh::Destroy(&first->gameObject());
  Runtime::Get().Step();
  EXPECT_FALSE(AudioClipsSource::Instance);
  AudioClipsSource* third = MakeCatalogue("NewClips");
  EXPECT_EQ(AudioClipsSource::Instance, third);
}

}  // namespace
