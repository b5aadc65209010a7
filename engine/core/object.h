// Object identity and liveness, and Ref<T>: the weak handle every cross-object reference uses.
// A Ref tests false from the moment its object's destruction is carried out. Depends on std only.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace hh {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t Id() const { return id_; }
  // The token that Refs watch; reset when the object is destroyed.
  const std::shared_ptr<const char>& LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  void MarkDead() { life_.reset(); }

 private:
  std::shared_ptr<const char> life_;
  uint64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally as nullptr
  Ref(T* object) : ptr_(object) {  // NOLINT
    if (object && object->LifeToken()) life_ = object->LifeToken();
    else ptr_ = nullptr;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing a Ref whose object is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace hh
