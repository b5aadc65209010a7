// Singleton<T>: find-or-create access to the one live component of type T (the sound manager). The
// first access takes the one in the runtime's loaded scenes, or makes one on a new object kept across
// scenes.
// Once any T is destroyed (normally at quit) no instance is handed out again.
// Depends on engine/core and the log.
#pragma once

#include "engine/core/runtime.h"
#include "engine/platform/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

template <class T>
class Singleton : public hh::Component {
 public:
  static inline bool applicationIsQuitting = false;

  static T* Instance(hh::Runtime& runtime) {
    if (applicationIsQuitting) {
      hh::Log::Warning("[Singleton] Instance '" + TypeName() +
                       "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> hold(_lock);
    if (_instance && &_instance->runtime() == &runtime) return _instance.Get();
    const auto found = runtime.FindObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
      hh::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
          "the scene might fix it.");
    } else if (found.empty()) {
      hh::GameObject* singleton = runtime.CreateObject();
      _instance = singleton->AddComponent<T>();
      singleton->SetName("(singleton) " + TypeName());
      runtime.KeepAcrossScenes(singleton);
      hh::Log::Info("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                    singleton->Name() + "' was created with Everlast.");
    } else {
      hh::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject().Name());
    }
    return _instance.Get();
  }

  void Create() {}

  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(T).name();
  }

  static inline hh::Ref<T> _instance;
  static inline std::mutex _lock;
};
