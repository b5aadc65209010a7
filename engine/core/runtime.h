// The runtime: the current scene and the objects kept across scenes, the main loop's frame, the
// named steps services run in each stage (listed in one place by the engine context,
// engine/context/engine.h), deferred destruction, timed sequences and scheduled calls, lookups.
// The engine context builds one with its services; a test builds a fresh one per case. Nothing
// reaches a runtime but through an object of its scenes or a reference handed over.
//
// One frame: Input steps -> fixed steps (components, then FixedStep steps) -> first-frame steps ->
// per-frame steps -> sequences, scheduled calls, Timers steps -> late steps -> Render steps ->
// Overlay steps -> EndOfFrame steps -> destroy what was asked -> switch scene if requested.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

enum class Stage { Input, FixedStep, Timers, Render, Overlay, EndOfFrame, SceneUnload, COUNT };

class AudioService;
class Platform;
class Prefs;
class InputService;
class NavService;
class PhysicsService;
class RenderService;
class TweenService;
class UiService;

// The services of one runtime, set by the engine context that built them (null where absent).
struct Services {
  Platform* platform = nullptr;
  RenderService* render = nullptr;
  AudioService* audio = nullptr;
  PhysicsService* physics = nullptr;
  NavService* nav = nullptr;
  TweenService* tweens = nullptr;
  InputService* input = nullptr;
  UiService* ui = nullptr;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Services& services() { return services_; }
  const Services& services() const { return services_; }
  Platform& platform() const { return *services_.platform; }
  RenderService& render() const { return *services_.render; }
  AudioService& audio() const { return *services_.audio; }
  PhysicsService& physics() const { return *services_.physics; }
  NavService& nav() const { return *services_.nav; }
  TweenService& tweens() const { return *services_.tweens; }
  InputService& input() const { return *services_.input; }
  UiService& ui() const { return *services_.ui; }

  // Drops every scene and object as a scene switch would (SceneUnload steps first), then every
  // sequence and scheduled call; the steps stay. The engine context calls it before its services go.
  void TearDownScenes();
  void SetClock(std::shared_ptr<Clock> clock);
  Clock& GetClock() { return *clock_; }
  VirtualClock* Virtual() { return virtual_; }

  Time& time() { return *time_; }
  const Time& time() const { return *time_; }
  // For what may read the clock after this runtime is gone (the event stream, the stand-ins): it keeps
  // the last frame's values.
  std::shared_ptr<const Time> SharedTime() const { return time_; }
  // The preference store, bound to the data directory at first use and written when the runtime goes.
  Prefs& prefs();
  Layers& layers() { return layers_; }
  const Layers& layers() const { return layers_; }
  SceneManager& Scenes() { return scenes_; }
  Scene& CurrentScene() { return *current_; }
  Scene& KeptScene() { return kept_; }

  // A new object in the scene being built, or else in the current scene.
  GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyAfter(GameObject* object, float gameSeconds);
  void KeepAcrossScenes(GameObject* object);
  bool IsKept(const GameObject* object) const;

  // One frame at the clock's current time.
  void RunFrame();
  // Holds every first-frame step, and with them the game, until `ready` answers true: the start-up
  // waits on something outside (the network) with its first screen already drawn. A held frame only
  // draws (render, overlay and end-of-frame hooks); the clocks move on, but no step of any kind runs. On
  // the virtual clock, where no one watches frames go by, `ready` is asked with `wait` true and may
  // block until it can answer true.
  void HoldStartSteps(std::function<bool(bool wait)> ready);
  bool Holding() const;
  // Tests and headless runs: advance the virtual clock by dt and run a frame, n times.
  void Step(double realSeconds = 1.0 / 60.0, int frames = 1);
  // Steps at 60 frames a second until `realSeconds` of virtual time have passed.
  void RunFor(double realSeconds, double frameSeconds = 1.0 / 60.0);

  using Hook = std::function<void()>;
  // A named step of a stage, run after the stage's earlier steps, or just before the step named
  // `before` when there is one. With `busy`, the step runs only while that flag of its service is set:
  // a service with nothing to do this frame costs no call.
  int AddStep(Stage stage, std::string name, Hook hook, std::string_view before = {}, const bool* busy = nullptr);
  int AddHook(Stage stage, Hook hook) { return AddStep(stage, {}, std::move(hook)); }
  void RemoveHook(int id);
  std::vector<std::string> StepNames(Stage stage) const;

  void RequestQuit();  // quit steps run at the end of the frame
  bool QuitRequested() const { return quitRequested_; }
  bool Quitting() const { return quitDone_; }

  // Lookups over the current and the kept scenes; active objects only unless asked.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&out](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  void ForEachObject(const std::function<void(GameObject*)>& f) const;

  // Internal to the core: lifecycle and scheduling entry points.
  bool IsBuilding(const Scene* scene) const { return scene && building_ == scene; }
  // Builds a scene at once in place of the current one (start-up and tests).
  void LoadSceneNow(const std::string& name) { BuildScene(name); }
  void RunCreation(GameObject& object);
  void RunDeactivation(GameObject& object);
  void StartSequence(Component& owner, Sequence sequence);
  void StopSequences(const Component& owner);
  void Schedule(Component& owner, std::string key, std::function<void()> call, float delay, float interval);
  void Cancel(const Component& owner, const std::string& key);
  bool Scheduled(const Component& owner, const std::string& key) const;

 private:
  struct Running;
  struct Call;
  struct Impl;

  void ForEachComponent(bool includeInactive, const std::function<void(Component*)>& f) const;
  void RunSteps(Stage stage);
  bool RunHeldFrame();  // false when nothing holds the frame
  void RunComponents(void (Component::*step)(), uint8_t idleBit);
  void RunStartSteps();
  void RunSequences();
  void RunScheduledCalls();
  void ProcessDestroys();
  void ApplyKeeps();
  void TearDown(Scene& scene);
  void SwitchSceneIfRequested();
  void BuildScene(const std::string& name);
  void DestroyNow(GameObject& object, bool sceneTeardown);
  void DestroyComponentNow(Component& component);
  void RunQuit();

  Services services_;
  std::shared_ptr<Clock> clock_;
  VirtualClock* virtual_ = nullptr;  // clock_, when it is a virtual one (asked twice a frame)
  std::shared_ptr<Time> time_ = std::make_shared<Time>();
  Layers layers_;
  std::unique_ptr<Prefs> prefs_;
  SceneManager scenes_{*this};
  std::unique_ptr<Scene> current_;
  Scene kept_{"DontDestroy", this};
  Scene* building_ = nullptr;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  double fixedAccumulator_ = 0;
  int nextHookId_ = 1;  // never reused, so a stale id removes nothing
};

// Shorthands used throughout the game.
inline void Destroy(GameObject* object) {
  if (object) object->runtime().Destroy(object);
}
inline void Destroy(Component* component) {
  if (component) component->runtime().Destroy(component);
}

}  // namespace hh
