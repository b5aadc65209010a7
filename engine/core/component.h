// Component: behaviour attached to a game object, with the lifecycle steps the runtime calls:
// creation, enable, first frame, per frame, fixed step, late, trigger enter/stay/exit, after render,
// quit, disable, destroy. Also owns timed sequences and scheduled calls.
#pragma once

#include "engine/core/object.h"
#include "engine/core/sequence.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace hh {

class GameObject;
class Runtime;
class Transform;
class Collider;
class Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Runtime& runtime() const;  // its object's
  Time& time() const;        // its runtime's clock state
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle steps, overridden as needed.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The default per-frame steps mark themselves idle, so the loop skips them from then on.
  virtual void OnUpdate() { idleSteps_ |= kIdleUpdate; }
  virtual void OnFixedUpdate() { idleSteps_ |= kIdleFixed; }
  virtual void OnLateUpdate() { idleSteps_ |= kIdleLate; }
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnAfterRender() {}
  virtual void OnQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Timed sequences: run until their first wait now, then between frames. They end when this
  // component's object is deactivated or destroyed, or on StopAllSequences.
  void StartSequence(Sequence sequence);
  void StopAllSequences();

  // Calls scheduled by member, on game time.
  template <class T>
  void Invoke(void (T::*method)(), float delaySeconds) {
    Schedule(KeyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delaySeconds, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delaySeconds, float intervalSeconds) {
    Schedule(KeyOf(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delaySeconds,
             intervalSeconds);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    Cancel(KeyOf(method));
  }
  void CancelInvoke() { Cancel({}); }  // every call this component scheduled
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return Scheduled(KeyOf(method));
  }

  bool WasStarted() const { return started_; }

 private:
  friend class GameObject;
  friend class Runtime;
  static constexpr uint8_t kIdleUpdate = 1, kIdleFixed = 2, kIdleLate = 4;

  template <class M>
  static std::string KeyOf(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  void Schedule(std::string key, std::function<void()> call, float delay, float interval);
  void Cancel(const std::string& key);  // empty key: all
  bool Scheduled(const std::string& key) const;


  uint8_t idleSteps_ = 0;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
};

}  // namespace hh
