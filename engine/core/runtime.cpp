/*
 * Runs the frame: input, first-frame steps, fixed steps, updates, sequences and scheduled calls,
 * late updates, drawing, then destruction and scene changes. Requests that would pull objects away
 * from a running loop (destroy, keep, switch scene) are queued and carried out after the drawing
 * stages. The lists hold weak Refs or life tokens, so entries whose owner has died are noticed and
 * dropped. Callbacks may add to the lists being walked, so those loops go by index and sweep out
 * finished entries afterwards.
 */
#include "engine/core/runtime.h"

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace hh {

// A suspended coroutine whose handle the runtime owns and must destroy once. The owner pointer is
// only compared, and ownerLife tells whether that component still lives.
struct Runtime::Running {
  Sequence::Handle handle;
  Component* owner;
  std::weak_ptr<const char> ownerLife;
  // Frame of the last suspension; Ready uses it to put a wait off to a later frame.
  uint64_t suspendFrame;
  bool stopped = false;
};

struct Runtime::Call {
  Component* owner;
  std::weak_ptr<const char> ownerLife;
  std::string key;
  std::function<void()> call;
  // Game time at which the call is due.
  double next;
  float interval;  // below zero: once
  bool cancelled = false;
};

constexpr size_t kNotRunning = static_cast<size_t>(-1);

struct StepEntry {
  int id;
  std::string name;
  Runtime::Hook hook;
  // Read again before each call, so the flag it points to must outlive the step.
  const bool* busy;  // null: always
  bool alive = true;
};

struct TimedDestroy {
  Ref<GameObject> object;
  double at;
};

struct Runtime::Impl {
  std::vector<Running> sequences;
  std::vector<Call> calls;
  // Each stage's steps in run order. A step may add or remove steps while its stage runs: entries stay
  // where they are (removed ones are only marked until the stage next starts) and `cursor` follows
  // an insertion before the running step.
  std::array<std::vector<std::unique_ptr<StepEntry>>, static_cast<size_t>(Stage::COUNT)> steps;
  std::array<size_t, static_cast<size_t>(Stage::COUNT)> cursor = Unset();
  static std::array<size_t, static_cast<size_t>(Stage::COUNT)> Unset() {
    std::array<size_t, static_cast<size_t>(Stage::COUNT)> a;
    a.fill(kNotRunning);
    return a;
  }
  // Stages that hold removed entries, so the others skip the sweep.
  std::array<bool, static_cast<size_t>(Stage::COUNT)> removed{};
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<TimedDestroy> timedDestroys;
  std::vector<Ref<GameObject>> keepQueue;
  std::vector<Ref<Component>> pendingStart;
  // Components whose per-frame, fixed and late steps may do work, in creation order; a component
  // leaves a list once its step turned out to be the idle default.
  std::array<std::vector<Ref<Component>>, 3> stepLists;
  std::vector<std::function<bool(bool wait)>> holds;  // HoldStartSteps, oldest first
};


// The empty scene and the virtual clock let current_ and clock_ be used before a scene is built or
// a clock set.
Runtime::Runtime()
    : current_(std::make_unique<Scene>("Empty", this)), impl_(std::make_unique<Impl>()) {
  SetClock(std::make_shared<VirtualClock>());
}

Runtime::~Runtime() {
  // The services its steps ran are gone by now (the engine context tore the scenes down first).
  for (auto& list : impl_->steps) list.clear();
  TearDownScenes();
}

Prefs& Runtime::prefs() {
  if (!prefs_) prefs_ = Prefs::OfDataDir();
  return *prefs_;
}

void Runtime::TearDownScenes() {
  // Services forget the scene first, as on a scene switch, so no contact or event reaches a
  // component whose neighbours are already gone.
  RunSteps(Stage::SceneUnload);
  // The current scene goes before the kept one, so its components can still reach kept objects in
  // their last steps.
  TearDown(*current_);
  TearDown(kept_);
  // A stopped sequence normally waits for RunSequences to free it. No such pass is sure to follow
  // here, so the coroutine frames are freed directly.
  for (auto& r : impl_->sequences)
    if (r.handle) r.handle.destroy();
  impl_->sequences.clear();
  impl_->calls.clear();
  impl_->destroyQueue.clear();
  impl_->componentDestroyQueue.clear();
  impl_->timedDestroys.clear();
  impl_->keepQueue.clear();
  impl_->pendingStart.clear();
  for (auto& list : impl_->stepLists) list.clear();
}

void Runtime::SetClock(std::shared_ptr<Clock> clock) {
  clock_ = std::move(clock);
  // Borrowed from clock_, so the two must change together; null for any other kind of clock.
  virtual_ = dynamic_cast<VirtualClock*>(clock_.get());
}

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  // The parent's scene wins, then the scene being built, then the current one. Objects made by a
  // scene builder thus land in the new scene while the old one is still current.
  Scene* scene = parent && parent->GetScene() ? parent->GetScene() : (building_ ? building_ : current_.get());
  return scene->CreateObject(std::move(name), parent);
}

void Runtime::Destroy(GameObject* object) {
  if (!object || !object->IsAlive() || object->pendingDestroy_) return;
  // Marking the whole subtree stops its updates and hides it from lookups for the rest of the
  // frame. Only the top object is queued, since DestroyNow goes down through the children itself.
  std::function<void(GameObject&)> mark = [&mark](GameObject& o) {
    o.pendingDestroy_ = true;
    for (Transform* child : o.transform().Children()) mark(child->gameObject());
  };
  mark(*object);
  impl_->destroyQueue.emplace_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  // A component gets no pending mark and keeps running until ProcessDestroys. If it is queued
  // twice, the second Ref is null by the time it is reached.
  impl_->componentDestroyQueue.emplace_back(component);
}

void Runtime::DestroyAfter(GameObject* object, float gameSeconds) {
  if (!object) return;
  // Asked for at game time 10.0 with 2.5 seconds, the object goes at the end of the first frame
  // whose time is at least 12.5.
  impl_->timedDestroys.push_back({Ref<GameObject>(object), time_->Now() + gameSeconds});
}

void Runtime::KeepAcrossScenes(GameObject* object) {
  if (!object) return;
  // Keeping a child keeps its whole tree, because the root is what gets queued.
  impl_->keepQueue.emplace_back(&object->transform().Root().gameObject());
}

// Already true between the request and the move into the kept scene.
bool Runtime::IsKept(const GameObject* object) const {
  if (!object) return false;
  if (object->GetScene() == &kept_) return true;
  for (auto& k : impl_->keepQueue)
    if (k.Get() == &const_cast<GameObject*>(object)->transform().Root().gameObject()) return true;
  return false;
}

void Runtime::ApplyKeeps() {
  auto queue = std::move(impl_->keepQueue);
  impl_->keepQueue.clear();
  for (auto& ref : queue) {
    GameObject* root = ref.Get();
    if (!root || root->GetScene() == &kept_ || !root->GetScene()) continue;
    Scene* from = root->GetScene();
    // A scene owns its objects in one flat list, so each object of the tree is moved on its own.
    // The tree is listed in full before the first one moves.
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
      tree.push_back(o);
      for (Transform* c : o->transform().Children()) collect(&c->gameObject());
    };
    collect(root);
    for (GameObject* o : tree) kept_.Adopt(from->Take(o));
  }
}

int Runtime::AddStep(Stage stage, std::string name, Hook hook, std::string_view before, const bool* busy) {
  int id = nextHookId_++;
  const auto s = static_cast<size_t>(stage);
  auto& list = impl_->steps[s];
  // A name that matches no live step gives the end of the list, so the new step is appended.
  auto at = before.empty() ? list.end() : std::find_if(list.begin(), list.end(), [before](auto& e) {
    return e->alive && e->name == before;
  });
  const auto index = static_cast<size_t>(at - list.begin());
  list.insert(at, std::make_unique<StepEntry>(StepEntry{id, std::move(name), std::move(hook), busy}));
  // With the step at index 2 running, an insertion at 0, 1 or 2 shifts it to 3. The cursor moves
  // along, or that step would run a second time. A step inserted after it still runs in this pass.
  if (impl_->cursor[s] != kNotRunning && index <= impl_->cursor[s]) ++impl_->cursor[s];
  return id;
}

std::vector<std::string> Runtime::StepNames(Stage stage) const {
  std::vector<std::string> names;
  for (auto& e : impl_->steps[static_cast<size_t>(stage)])
    if (e->alive) names.push_back(e->name);
  return names;
}

void Runtime::RemoveHook(int id) {
  for (size_t s = 0; s < impl_->steps.size(); ++s)
    for (auto& e : impl_->steps[s])
      if (e->id == id && e->alive) {
        e->alive = false;
        impl_->removed[s] = true;
      }
}

void Runtime::RunSteps(Stage stage) {
  const auto s = static_cast<size_t>(stage);
  auto& list = impl_->steps[s];
  size_t& at = impl_->cursor[s];
  const size_t outer = at;  // a stage run from within its own steps resumes where it was
  // Sweeping is held back while this stage is already running further up the stack, since it would
  // free the running entry and shift the indices.
  if (impl_->removed[s] && outer == kNotRunning) {
    std::erase_if(list, [](auto& e) { return !e->alive; });
    impl_->removed[s] = false;
  }
  for (at = 0; at < list.size(); ++at) {
    // The entry sits behind a unique_ptr, so this reference holds even if the hook adds steps and
    // the list reallocates.
    StepEntry& e = *list[at];
    if (e.alive && (!e.busy || *e.busy)) e.hook();
  }
  at = outer;
}

void Runtime::RequestQuit() { quitRequested_ = true; }

// ---- lifecycle ----

void Runtime::RunCreation(GameObject& object) {
  auto& comps = object.components_;
  // OnCreate may attach more components to this object, which grows the vector and enters this
  // function again. Setting each flag before its step keeps the nested pass from repeating it.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsAlive() || object.pendingDestroy_ || !object.activeInHierarchy_) continue;
    if (!c->created_) {
      c->created_ = true;
      impl_->pendingStart.emplace_back(c);
      for (auto& list : impl_->stepLists) list.emplace_back(c);
      c->OnCreate();
    }
    // Everything is checked again because OnCreate may have disabled the component or deactivated
    // or destroyed its object.
    if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && object.activeInHierarchy_ && !object.pendingDestroy_) {
      c->enableCalled_ = true;
      c->OnEnable();
    }
  }
}

void Runtime::RunDeactivation(GameObject& object) {
  auto& comps = object.components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsAlive()) continue;
    // Sequences end with deactivation, but scheduled calls are left alone and go on firing while
    // the object is inactive.
    StopSequences(*c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  }
}

void Runtime::RunStartSteps() {
  auto& pending = impl_->pendingStart;
  // Components created by an OnStart join the end of the list and are started in this same pass.
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i].Get();
    if (!c || c->started_) continue;
    // Stays in the list, so OnStart comes in the first later pass that finds the component active
    // and enabled.
    if (!c->IsActiveAndEnabled() || c->owner_->pendingDestroy_) continue;
    c->started_ = true;
    c->OnStart();
  }
  std::erase_if(pending, [](const Ref<Component>& r) { return !r || r->started_; });
}

// Calls one per-frame step on each started, active component. The idle bit is set by the base
// version of the step, so an override that calls the base also drops out of the list for good.
void Runtime::RunComponents(void (Component::*step)(), uint8_t idleBit) {
  size_t which = idleBit == Component::kIdleUpdate ? 0 : idleBit == Component::kIdleFixed ? 1 : 2;
  auto& list = impl_->stepLists[which];
  bool compact = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].Get();
    if (!c || (c->idleSteps_ & idleBit)) {
      compact = true;
      continue;
    }
    GameObject* o = c->owner_;
    if (c->enabled_ && c->started_ && o->activeInHierarchy_ && !o->pendingDestroy_) (c->*step)();
  }
  // The erase waits for the end of the loop, where no step is running that could add to the list.
  if (compact)
    std::erase_if(impl_->stepLists[which], [idleBit](const Ref<Component>& r) { return !r || (r->idleSteps_ & idleBit); });
}

// Ends the component's timed work, then runs the closing steps. MarkDead comes last so that Refs
// to the component still resolve inside OnDisable and OnDestroy. The memory stays until the owner
// lets go of it.
void Runtime::DestroyComponentNow(Component& c) {
  StopSequences(c);
  Cancel(c, {});
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  if (c.created_) c.OnDestroy();
  c.MarkDead();
}

void Runtime::DestroyNow(GameObject& object, bool sceneTeardown) {
  if (!object.IsAlive()) return;
  object.pendingDestroy_ = true;
  // A copy, because each child takes itself off its parent as it goes. Children are destroyed
  // before this object's own components get their last steps.
  auto children = object.transform().Children();
  for (Transform* child : children) DestroyNow(child->gameObject(), sceneTeardown);
  for (auto& c : object.components_)
    if (c->IsAlive()) DestroyComponentNow(*c);
  object.MarkDead();
  // Done before the memory is released, so the parent keeps no pointer to a freed child.
  object.transform().DetachFromParent();
  if (Scene* scene = object.GetScene()) {
    std::unique_ptr<GameObject> owned = scene->Take(&object);
    owned.reset();
  }
}

void Runtime::TearDown(Scene& scene) {
  auto roots = scene.Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(**it, true);
}

void Runtime::ProcessDestroys() {
  double now = time_->Now();
  auto& timed = impl_->timedDestroys;
  for (size_t i = 0; i < timed.size(); ++i)
    if (timed[i].at <= now) Destroy(timed[i].object.Get());
  std::erase_if(timed, [now](const TimedDestroy& t) { return t.at <= now || !t.object; });

  // OnDisable and OnDestroy may ask for further destroys. Each round takes the queues out whole,
  // and the loop repeats until none are left.
  while (!impl_->destroyQueue.empty() || !impl_->componentDestroyQueue.empty()) {
    auto components = std::move(impl_->componentDestroyQueue);
    impl_->componentDestroyQueue.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject* owner = c->owner_;
      DestroyComponentNow(*c);
      // This is what frees the component; until here it was only marked dead.
      std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
    }
    auto objects = std::move(impl_->destroyQueue);
    impl_->destroyQueue.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o, false);
  }
}

// ---- sequences and scheduled calls ----

void Runtime::StartSequence(Component& owner, Sequence sequence) {
  // From here on this function holds the coroutine, so each early return has to destroy it.
  Sequence::Handle h = sequence.Release();
  if (!h) return;
  if (!owner.IsAlive() || !owner.owner_ || !owner.owner_->ActiveInHierarchy()) {
    Log::Warning("A timed sequence could not start because its object '" +
                 (owner.owner_ ? owner.owner_->Name() : std::string("?")) + "' is inactive");
    h.destroy();
    return;
  }
  h.promise().owner = &owner;
  // Runs up to the first wait within the caller's own call. A sequence that finishes without
  // waiting never enters the list.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  impl_->sequences.push_back(Running{h, &owner, owner.LifeToken(), time_->FrameCount()});
}

// Only marks, because the caller may be the very sequence being stopped, and destroying a running
// coroutine is not allowed. RunSequences frees it.
void Runtime::StopSequences(const Component& owner) {
  for (auto& r : impl_->sequences)
    if (r.owner == &owner) r.stopped = true;
}

static bool Ready(const Time& time, const WaitCondition& w, uint64_t suspendFrame) {
  using K = WaitCondition::Kind;
  if (w.kind == K::Child) return *w.childDone;
  // A sequence suspended in frame 7 resumes in frame 8 at the earliest, even if its wait is zero
  // seconds long. Waiting on a child is decided above, without this check.
  if (time.FrameCount() <= suspendFrame) return false;
  switch (w.kind) {
    case K::GameTime: return time.Now() >= w.until;
    case K::RealTime: return time.RealNow() >= w.until;
    case K::Until: return w.predicate && w.predicate();
    default: return true;
  }
}

void Runtime::RunSequences() {
  auto& list = impl_->sequences;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].stopped || list[i].ownerLife.expired()) {
      list[i].stopped = true;
      continue;
    }
    // Copied out because resuming may start other sequences and reallocate the list; later uses
    // index it afresh.
    Sequence::Handle h = list[i].handle;
    if (!Ready(*time_, h.promise().wait, list[i].suspendFrame)) continue;
    h.promise().wait = {};
    h.resume();
    if (h.done()) list[i].stopped = true;
    else list[i].suspendFrame = time_->FrameCount();
  }
  // Stopped and finished sequences are treated alike: both are flagged done and freed. The emptied
  // handle is what the erase below looks for.
  for (auto& r : list)
    if (r.stopped && r.handle) {
      *r.handle.promise().done = true;
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(list, [](const Running& r) { return !r.handle; });
}

// Scheduling the same key twice gives two independent calls, and Cancel takes off both. At time
// 4.0 with delay 1.5 and interval 0.5, the call is due at 5.5, 6.0, 6.5 and so on.
void Runtime::Schedule(Component& owner, std::string key, std::function<void()> call, float delay, float interval) {
  impl_->calls.push_back(Call{&owner, owner.LifeToken(), std::move(key), std::move(call), time_->Now() + delay, interval});
}

void Runtime::Cancel(const Component& owner, const std::string& key) {
  for (auto& c : impl_->calls)
    if (c.owner == &owner && (key.empty() || c.key == key)) c.cancelled = true;
}

bool Runtime::Scheduled(const Component& owner, const std::string& key) const {
  return std::any_of(impl_->calls.begin(), impl_->calls.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == &owner && (key.empty() || c.key == key);
  });
}

void Runtime::RunScheduledCalls() {
  auto& calls = impl_->calls;
  double now = time_->Now();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].cancelled || calls[i].ownerLife.expired()) {
      calls[i].cancelled = true;
      continue;
    }
    if (calls[i].next > now) continue;
    // Copied because the call may schedule others and reallocate the list it is stored in.
    auto fn = calls[i].call;
    // A one-time call is marked before it runs, so it no longer counts as scheduled and may
    // schedule itself again. A repeating one moves on from its due time rather than from now, so
    // late frames add no drift. An interval of zero runs once each frame.
    if (calls[i].interval < 0) calls[i].cancelled = true;
    else calls[i].next = calls[i].interval > 0 ? calls[i].next + calls[i].interval : now;
    fn();
  }
  std::erase_if(calls, [](const Call& c) { return c.cancelled; });
}

// ---- scenes ----

const std::string& SceneManager::CurrentName() const { return runtime_.CurrentScene().Name(); }

void Runtime::BuildScene(const std::string& name) {
  auto it = scenes_.builders_.find(name);
  if (it == scenes_.builders_.end()) {
    Log::Error("Scene '" + name + "' is not registered; staying in '" + current_->Name() + "'");
    return;
  }
  // The new scene is built in full while the old one stands, so a refusal leaves the current scene
  // untouched. While building_ is set, new objects without a parent in a scene go into the new
  // one.
  auto next = std::make_unique<Scene>(name, this);
  building_ = next.get();
  bool ok = it->second(*next);
  building_ = nullptr;
  if (!ok) {
    Log::Error("Scene '" + name + "' was refused; staying in '" + current_->Name() + "'");
    return;
  }
  RunSteps(Stage::SceneUnload);
  TearDown(*current_);
  current_ = std::move(next);
  // Every creation step of the scene runs before any first-frame step.
  auto& objects = current_->objects_;
  // Goes by index because a creation step may add objects to this list.
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* o = objects[i].get();
    if (o->activeInHierarchy_ && !o->pendingDestroy_) RunCreation(*o);
  }
  // Covers objects that asked to be kept while the scene was built or in their creation steps.
  ApplyKeeps();
  // A copy, so an observer may change the list of observers while it is being told.
  auto observers = scenes_.observers_;
  for (auto& observer : observers) observer(name);
}

void Runtime::SwitchSceneIfRequested() {
  if (!scenes_.pending_.empty()) {
    std::string name = std::move(scenes_.pending_);
    scenes_.pending_.clear();
    BuildScene(name);
    return;
  }
  if (auto async = scenes_.pendingAsync_) {
    // Zero means the request has not been seen yet. The first pass notes the frame and reports
    // half progress; the scene is built in the next pass, so at least one more frame is drawn
    // before the switch.
    if (scenes_.asyncRequestFrame_ == 0) {
      scenes_.asyncRequestFrame_ = time_->FrameCount();
      async->progress = 0.5f;
      return;
    }
    // Cleared before building, so that the new scene's creation steps can ask for another load.
    scenes_.pendingAsync_.reset();
    BuildScene(async->name);
    async->progress = 1.0f;
    async->isDone = true;
  }
}

// ---- the frame ----

void Runtime::HoldStartSteps(std::function<bool(bool wait)> ready) { impl_->holds.push_back(std::move(ready)); }

bool Runtime::Holding() const { return !impl_->holds.empty(); }

// Returns true if the frame was held. Holds are released in order and the first one not ready
// stops the check. A held frame still draws but skips input, updates, timers, destroys and scene
// switches.
bool Runtime::RunHeldFrame() {
  auto& holds = impl_->holds;
  if (holds.empty()) return false;
  const bool wait = Virtual() != nullptr;
  while (!holds.empty() && holds.front()(wait)) holds.erase(holds.begin());
  if (holds.empty()) return false;
  RunSteps(Stage::Render);
  RunSteps(Stage::Overlay);
  RunSteps(Stage::EndOfFrame);
  return true;
}

void Runtime::RunFrame() {
  time_->BeginFrame(clock_->Now());
  if (RunHeldFrame()) return;
  RunSteps(Stage::Input);
  // Run before the fixed steps so that components get OnStart ahead of their first OnFixedUpdate.
  // The second run below catches those created during the fixed steps, ahead of OnUpdate.
  RunStartSteps();

  // Time left over carries into the next frame. With a fixed step of 0.02, a frame of 0.05 runs
  // two steps and leaves 0.01.
  fixedAccumulator_ += time_->Delta();
  float frameDelta = time_->delta_;
  while (fixedAccumulator_ >= time_->FixedDelta()) {
    fixedAccumulator_ -= time_->FixedDelta();
    time_->inFixedStep_ = true;
    // Code run in a fixed step reads the fixed length as its delta; the frame's own value is put
    // back afterwards.
    time_->delta_ = time_->FixedDelta();
    RunComponents(&Component::OnFixedUpdate, Component::kIdleFixed);
    RunSteps(Stage::FixedStep);
    time_->inFixedStep_ = false;
    time_->delta_ = frameDelta;
  }

  RunStartSteps();
  RunComponents(&Component::OnUpdate, Component::kIdleUpdate);
  RunSequences();
  RunScheduledCalls();
  RunSteps(Stage::Timers);
  RunComponents(&Component::OnLateUpdate, Component::kIdleLate);
  RunSteps(Stage::Render);
  RunSteps(Stage::Overlay);
  RunSteps(Stage::EndOfFrame);
  ProcessDestroys();
  // Must come before the scene switch, which would otherwise destroy objects that asked to be kept
  // during this frame.
  ApplyKeeps();
  if (quitRequested_ && !quitDone_) RunQuit();
  SwitchSceneIfRequested();
}

void Runtime::RunQuit() {
  quitDone_ = true;
  // Inactive objects are included, but a component that never had OnCreate gets no OnQuit.
  ForEachComponent(true, [](Component* c) {
    if (c->created_) c->OnQuit();
  });
}

// Under a clock that is not virtual, realSeconds has no effect and the frames simply run.
void Runtime::Step(double realSeconds, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (auto* v = Virtual()) v->Advance(realSeconds);
    RunFrame();
  }
}

void Runtime::RunFor(double realSeconds, double frameSeconds) {
  // The small margin absorbs rounding. Ten steps of 0.1 add up to slightly less than 1.0, which
  // would otherwise cost an eleventh frame.
  double end = clock_->Now() + realSeconds - 1e-9;
  while (clock_->Now() < end) Step(frameSeconds);
}

// ---- lookups ----

void Runtime::ForEachObject(const std::function<void(GameObject*)>& f) const {
  // Kept objects come before those of the current scene, which settles who wins when a name or tag
  // is shared.
  for (const Scene* scene : {&kept_, static_cast<const Scene*>(current_.get())})
    for (size_t i = 0; i < scene->objects_.size(); ++i) {
      GameObject* o = scene->objects_[i].get();
      if (!o->pendingDestroy_) f(o);
    }
}

void Runtime::ForEachComponent(bool includeInactive, const std::function<void(Component*)>& f) const {
  ForEachObject([&](GameObject* o) {
    if (!includeInactive && !o->ActiveInHierarchy()) return;
    for (size_t j = 0; j < o->components_.size(); ++j)
      if (o->components_[j]->IsAlive()) f(o->components_[j].get());
  });
}

// Finds active objects only. A name with a slash is taken as a path and looked up in the current
// scene first, whereas a plain name is looked for among the kept objects first.
GameObject* Runtime::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    for (const Scene* scene : {static_cast<const Scene*>(current_.get()), &kept_})
      if (GameObject* o = scene->FindByPath(nameOrPath); o && o->ActiveInHierarchy()) return o;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* o) {
    if (!found && o->ActiveInHierarchy() && o->Name() == nameOrPath) found = o;
  });
  return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject* o) {
    if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
  });
  return out;
}

}  // namespace hh
