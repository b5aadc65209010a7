// Components the scene tests load: one of every field kind, and a target for event lists.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/scene/event_list.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class Mood { Calm, Alert, Chasing };

struct Waypoint {
  hh::Vec3 at{0, 0, 0};
  float wait = 0;
  template <class V>
  void Fields(V& v) {
    v("at", at);
    v("wait", wait);
  }
};

struct Record;  // complete only where it is registered, as shared records are in the game

class Receiver : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("label", label);
  }
  void Ping() { calls.push_back("Ping"); }
  void SetVolume(float value) { calls.push_back("SetVolume " + std::to_string(value)); }
  void SetName(std::string value) { calls.push_back("SetName " + value); }
  void SetCount(int value) { calls.push_back("SetCount " + std::to_string(value)); }

  std::string label;
  std::vector<std::string> calls;
};

// Counts its lifecycle steps, to show what a load or a check runs.
class Counter : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("start", start);
  }
  void OnCreate() override { ++created; }
  void OnStart() override { ++started; }

  int start = 0;
  static inline int created = 0;
  static inline int started = 0;
};

struct Clip;  // an asset type, only declared where components name it

class Everything : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("count", count);
    v("speed", speed);
    v("precise", precise);
    v("title", title);
    v("maybe", maybe);
    v("mood", mood);
    v("offset", offset);
    v("at", at);
    v("around", around);
    v("turn", turn);
    v("tint", tint);
    v("numbers", numbers);
    v("route", route);
    v("other", other);
    v("receiver", receiver);
    v("anchor", anchor);
    v("record", record);
    v("clip", clip);
    v("targets", targets);
    v("onFire", onFire);
  }

  bool flag = false;
  int count = 0;
  float speed = 1;
  double precise = 0;
  std::string title;
  std::optional<std::string> maybe;
  Mood mood = Mood::Calm;
  hh::Vec2 offset{0, 0};
  hh::Vec3 at{0, 0, 0};
  hh::Vec4 around{0, 0, 0, 0};
  hh::Quat turn{1, 0, 0, 0};
  hh::Color tint;
  std::vector<int> numbers;
  std::vector<Waypoint> route;
  hh::Ref<hh::GameObject> other;
  hh::Ref<Receiver> receiver;
  hh::Transform* anchor = nullptr;
  Record* record = nullptr;
  std::shared_ptr<const Clip> clip;
  std::vector<hh::Ref<hh::GameObject>> targets;
  hh::EventList onFire;
};
