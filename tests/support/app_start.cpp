// What the app's start does, before any test runs: what scene files may name, the game's whole list
// when the program links the game, else each linked engine module's own; and the stand-in SDKs wired
// in when it links them. Each case's fresh context then gets the ad networks' frame steps, as the
// app's engine does, and finds the process-wide state as the app's start finds it: the mixer unpaused
// at full volume with its listener at the origin, the shipped game records, the default ad
// simulation, analytics not yet started, no singleton gone (StartCaseAsTheApp, called by
// tests/support/fresh_engine.cpp).
#include "tests/support/test_engine.h"

#include "engine/audio/audio_engine.h"

#if defined(HH_LINKS_HH_SDK)
#include "sdk/ads/ad_sim.h"
#include "sdk/all/stand_ins.h"
#include "sdk/analytics/analytics.h"
#elif defined(HH_LINKS_HH_SDK_ADS)
#include "sdk/ads/network_steps.h"
#endif
#if defined(HH_LINKS_HH_GAME)
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/Singleton.h"
#include "game/monetization/MonetizationData.h"
#else
#if defined(HH_LINKS_HH_ANIM)
#include "engine/anim/scene_types.h"
#endif
#if defined(HH_LINKS_HH_AUDIO)
#include "engine/audio/scene_types.h"
#endif
#if defined(HH_LINKS_HH_INPUT)
#include "engine/input/scene_types.h"
#endif
#if defined(HH_LINKS_HH_NAV)
#include "engine/nav/scene_types.h"
#endif
#if defined(HH_LINKS_HH_PHYSICS)
#include "engine/physics/scene_types.h"
#endif
#if defined(HH_LINKS_HH_RENDER)
#include "engine/render/scene_types.h"
#endif
#if defined(HH_LINKS_HH_UI)
#include "engine/ui/scene_types.h"
#endif
#endif

namespace {

[[maybe_unused]] const bool kStarted = [] {
#if defined(HH_LINKS_HH_SDK)
  sdk::UseStandIns();
#endif
#if defined(HH_LINKS_HH_GAME)
  GameTypes::Register();
#else
#if defined(HH_LINKS_HH_ANIM)
  hh::RegisterAnimSceneTypes();
#endif
#if defined(HH_LINKS_HH_AUDIO)
  hh::RegisterAudioSceneTypes();
#endif
#if defined(HH_LINKS_HH_INPUT)
  hh::RegisterInputSceneTypes();
#endif
#if defined(HH_LINKS_HH_NAV)
  hh::RegisterNavSceneTypes();
#endif
#if defined(HH_LINKS_HH_PHYSICS)
  hh::RegisterPhysicsSceneTypes();
#endif
#if defined(HH_LINKS_HH_RENDER)
  hh::RegisterRenderSceneTypes();
#endif
#if defined(HH_LINKS_HH_UI)
  hh::RegisterUiSceneTypes();
#endif
#endif
  return true;
}();

}  // namespace

void hh::testing::StartCaseAsTheApp([[maybe_unused]] hh::Runtime& runtime) {
  hh::AudioEngine& mixer = hh::AudioEngine::Get();
  mixer.SetPaused(false);
  mixer.SetVolume(1);
  mixer.SetListener({0, 0, 0}, {1, 0, 0, 0});
#if defined(HH_LINKS_HH_SDK)
  sdk::AdSim::Restore();
  sdk::analytics::Analytics::Shutdown();
  sdk::AddStandInSteps(runtime);
#elif defined(HH_LINKS_HH_SDK_ADS)
  sdk::NetworkSteps::Add(runtime);
#endif
#if defined(HH_LINKS_HH_GAME)
  GameData::Shared() = GameData::Shipped();
  MonetizationData::Shared() = MonetizationData::Shipped();
  Singleton<SoundManager>::applicationIsQuitting = false;  // the last case's manager went with its context
#endif
}
