#include "bot/LevelPlayer.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/first_person_player.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/LongButtonClick.h"
#include "game/mechanics/PlayerManager.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kMargin = 2.0f;        // world units kept beyond the chase radius
constexpr float kTightMargin = 0.8f;   // ... when no way keeps the full margin
constexpr double kPlanEvery = 0.4;     // game seconds between replannings
constexpr double kTapGap = 0.4;        // real seconds between two taps of one control
constexpr double kReadObjective = 2.5; // real seconds spent on the objective before closing it
constexpr float kPhotoReach = 14.0f;   // the photo ray reaches 15; room for aiming
constexpr double kLookoutKept = 12.0;  // game seconds a lookout is given before another is sought
constexpr double kThrowSettles = 3.5;  // real seconds until a throw has hit or come back
constexpr float kFlameSpeed = 18.0f;   // world units a second the flame leaves the hand at (900 over a 0.02 s step)
constexpr double kFrameLag = 0.05;     // game seconds from the aim to the flame's release
constexpr float kEye = 1.6f;           // world units above the feet
constexpr float kBodyCentre = 1.2f;
constexpr float kArrived = 1.2f;       // world units: close enough to step straight in
constexpr double kHoldSlack = 0.6;     // game seconds held beyond the required time
constexpr int kGrabAllLevel = 6;
constexpr float kGrabAllTime = 45;     // seconds left on the clock worth another item
constexpr double kItemPatience = 30;   // game seconds spent going for one item before trying another
constexpr float kBearingsAtMost = 4;   // game seconds stood still when play begins
constexpr double kOfferTapGap = 4.0;   // real seconds between two presses of WATCH VIDEO
constexpr double kVideoPatience = 2.5; // real seconds a pressed WATCH VIDEO is given to bring a video

bool Shown(const hh::Ref<hh::GameObject>& o) { return o && o->ActiveInHierarchy(); }

float Flat(hh::Vec3 a, hh::Vec3 b) { return glm::length(hh::Vec2{a.x - b.x, a.z - b.z}); }

hh::GameObject* HeadOf(hh::GameObject& player) {
  hh::Transform* head = player.transform().GetChild(0);
  return head ? &head->gameObject() : nullptr;
}

hh::Vec3 OnMesh(hh::NavService& nav, hh::Vec3 p) {
  if (auto mesh = nav.ForCurrentScene())
    if (auto q = mesh->NearestPoint(p, 3.0f)) return *q;
  return p;
}

// What the aiming ray from the eye would meet first: the target, or nothing in the way.
bool ClearSight(hh::PhysicsService& physics, hh::Vec3 eye, hh::Vec3 target) {
  hh::Vec3 to = target - eye;
  float length = glm::length(to);
  if (length < 1e-3f) return true;
  auto hit = physics.Raycast(eye, to / length, length);
  return !hit || hit->gameObject->CompareTag("Enemy") || hit->gameObject->CompareTag("Player") ||
         hit->distance >= length - 0.7f;
}

float WalkSpeed(hh::GameObject& player) {
  auto* walker = player.GetComponent<hh::FirstPersonPlayer>();
  return 0.92f * (walker ? walker->walkSpeed : 3.0f);  // a little slower than flat out: walls, turns
}

int LevelIndex() { return GameManager::instance ? GameManager::instance->LevelSelected : 0; }

}  // namespace

void LevelPlayer::Begin(Goal goal) {
  goal_ = goal;
  level_.Reset();
}

void LevelPlayer::Idle(ControlFinger& finger) {
  walker_.Halt();
  finger.ReleaseAll();
}

LevelPlayer::LevelPlayer(hh::Runtime& runtime, ControlFinger& fingers)
    : runtime_(&runtime), fingers_(&fingers), enemy_(runtime), planner_(runtime.nav()), walker_(runtime, fingers) {}

bool LevelPlayer::Due(double& next, double interval, bool realTime) const {
  double now = realTime ? runtime_->time().RealNow() : runtime_->time().Now();
  if (now < next) return false;
  next = now + interval;
  return true;
}

void LevelPlayer::Tick(ControlFinger& finger) {
  GamePlayHandler* level = GamePlayHandler::instance.Get();
  if (!level) return;
  if (level_.Get() != level) {  // a fresh attempt: everything learnt about the last one goes
    walker_.Halt();
    const Goal goal = goal_;
    *this = LevelPlayer(*runtime_, *fingers_);
    goal_ = goal;
    level_ = level;
  }
  UIManager* ui = UIManager::Instance.Get();
  if (ui && (Shown(ui->LevelCompletePannel) || Shown(ui->LevelFailedPannel))) return walker_.Halt();
  if (ui && Shown(ui->WatchVideoPannel)) {
    walker_.Halt();
    return Offer(finger);
  }
  if (finger.OnScreen("HoldButton") || finger.Holding("HoldButton")) {
    walker_.Halt();
    return Hold(finger);
  }
  if (ui && Shown(ui->ObjectivePannel)) {
    if (okAt_ < 0) okAt_ = runtime_->time().RealNow() + kReadObjective;
    else if (runtime_->time().RealNow() >= okAt_ && finger.Tap("ObjectiveOKButton")) okAt_ = std::numeric_limits<double>::max();
  }
  hh::GameObject* player = level->Player.Get();
  if (!player || !player->ActiveInHierarchy() || !Shown(level->PlayerControlsUI)) return walker_.Halt();

  enemy_.Observe();
  if (!surveyed_) {
    std::vector<hh::Vec3> points{player->transform().Position()};
    if (enemy_.Threat()) points.push_back(enemy_.Now());
    for (hh::GameObject* way : runtime_->FindAllWithTag("Way")) points.push_back(way->transform().Position());
    for (auto& item : level->CurrentLevel().LevelItems)
      if (item) points.push_back(item->transform().Position());
    if (level->SafePlace) points.push_back(level->SafePlace->transform().Position());
    for (hh::Vec3& p : points) p.y = player->transform().Position().y;
    planner_.Survey(points);
    surveyed_ = true;
    // A person takes a moment to get their bearings; its length comes from the game's seed, so runs
    // with different seeds meet the keeper at different points of its round.
    startAt_ = runtime_->time().Now() + hh::Random::Range(0.0f, kBearingsAtMost);
  }
  if (runtime_->time().Now() < startAt_) return walker_.Halt();
  // At the first shut door on its way: DOOR swings the house's doors open, and they stay open.
  if (!doorsOpened_ && finger.OnScreen("DoorButton") && Due(nextTap_, kTapGap, true) && finger.Tap("DoorButton"))
    doorsOpened_ = true;
  if (goal_ == Goal::Lose) Charge(*player);
  else Play(NextTask(*level, finger), *player, finger);
  walker_.Tick(*player, HeadOf(*player));
}

// The item whose clear way is the quickest; the nearest when none is clear.
hh::GameObject* LevelPlayer::ChooseItem(GamePlayHandler& level, hh::Vec3 from, const hh::GameObject* skip) {
  hh::GameObject* nearest = nullptr;
  hh::GameObject* quickest = nullptr;
  double soonest = std::numeric_limits<double>::max();
  planner_.Prepare(enemy_, enemy_.ChaseRadius() + kTightMargin, WalkSpeed(*level.Player));
  for (auto& candidate : level.CurrentLevel().LevelItems) {
    if (!Shown(candidate) || !candidate->CompareTag("itemstoGrab") || candidate.Get() == skip) continue;
    if (GrabThingsScript::CarriedByPlayer(*candidate)) continue;  // the flame in the hand
    hh::Vec3 at = candidate->transform().Position();
    if (!nearest || Flat(at, from) < Flat(nearest->transform().Position(), from)) nearest = candidate.Get();
    auto route = planner_.ToGoal(from, OnMesh(runtime_->nav(), at), 1.0);
    if (route && route->arrival < soonest) {
      soonest = route->arrival;
      quickest = candidate.Get();
    }
  }
  if (!quickest && !nearest && skip) return ChooseItem(level, from);  // it was the only one left
  return quickest ? quickest : nearest;
}

LevelPlayer::Aim LevelPlayer::NextTask(GamePlayHandler& level, ControlFinger& finger) {
  const int index = LevelIndex();
  const hh::Vec3 at = level.Player->transform().Position();
  const bool lost = noWaySince_ >= 0 && runtime_->time().Now() - noWaySince_ > 5.0;  // give another item a go
  // An item gone for too long without reaching it is left for another: its ways keep closing.
  const bool stale = item_ && runtime_->time().Now() - itemSince_ > kItemPatience;
  if (!Shown(item_) || !item_->CompareTag("itemstoGrab") || lost || stale) {
    item_ = ChooseItem(level, at, stale ? item_.Get() : nullptr);
    itemSince_ = runtime_->time().Now();
    noWaySince_ = -1;
  }
  hh::GameObject* item = item_.Get();
  const Aim wait{};
  const Aim grab = item ? Aim{Task::Grab, item, item->transform().Position()} : wait;
  const Aim finish =
      level.SafePlace ? Aim{Task::Finish, nullptr, level.SafePlace->transform().Position()} : wait;
  const bool taken = level.itemsCount >= 1;
  switch (index) {
    case 0:
      return level.camcheck ? Aim{Task::Photo, nullptr, enemy_.Now()} : grab;
    case 1:
      return finish;
    case 5:
      if (!taken) return grab;
      if (!cut_ && finger.OnScreen("RopeCutButton")) return Aim{Task::Cut};
      // To the gate: CUT shows within reach of the rope. Once pressed, the cut takes a few seconds.
      return level.itemCheck || !cut_ ? finish : wait;
    case kGrabAllLevel: {
      float left = TimerScript::instance ? TimerScript::instance->timeLeft : 0;
      return item && (!taken || left > kGrabAllTime) ? grab : finish;
    }
    case 7:  // the flame, the hit, the keys where the keeper burnt, then the car
      if (!taken) return grab;
      if (enemy_.Threat()) return Aim{Task::Throw, nullptr, enemy_.Now()};
      return level.itemsCount < 2 ? grab : finish;
    default:
      return taken ? finish : grab;
  }
}

void LevelPlayer::Play(const Aim& aim, hh::GameObject& player, ControlFinger& finger) {
  std::string name = std::to_string(static_cast<int>(aim.task));
  if (name != lastTask_) {  // a new task: plan for it at once
    lastTask_ = name;
    nextPlan_ = 0;
    refugeNext_ = false;
    walker_.Watch(std::nullopt);
  }
  const hh::Vec3 at = player.transform().Position();
  switch (aim.task) {
    case Task::Wait:
      return Head(at, 3.0, player);
    case Task::Cut:
      walker_.Halt();
      if (Due(nextTap_, kTapGap, true) && finger.Tap("RopeCutButton")) cut_ = true;
      return;
    case Task::Grab:
      if (finger.OnScreen("GrabButton")) {
        walker_.Halt();
        if (Due(nextTap_, kTapGap, true)) finger.Tap("GrabButton");
        return;
      }
      [[fallthrough]];
    case Task::Finish: {
      hh::Vec3 goal = OnMesh(runtime_->nav(), aim.place);
      if (Flat(at, goal) < kArrived) return walker_.Nudge(aim.place);  // the last step, off the mesh if need be
      return Head(goal, aim.task == Task::Grab ? 1.0 : 0.5, player);
    }
    case Task::Photo:
    case Task::Throw:
      return PhotoOrThrow(aim, player, finger);
  }
}

// A replanning that finds no clear way at either margin looks for a refuge on the next frame, with
// that frame's forecast: the mesh is asked for the ways to the spots once a frame at most.
void LevelPlayer::Head(hh::Vec3 goal, double dwell, hh::GameObject& player) {
  if (!refugeNext_ && !Due(nextPlan_, kPlanEvery)) return;
  const hh::Vec3 from = player.transform().Position();
  const float speed = WalkSpeed(player);
  if (!enemy_.Threat()) {
    refugeNext_ = false;
    return walker_.Follow(runtime_->nav().FindPath(from, goal));
  }
  std::optional<Route> route;
  if (!refugeNext_ && !enemy_.Chasing()) {
    planner_.Prepare(enemy_, enemy_.ChaseRadius() + kMargin, speed);
    route = planner_.ToGoal(from, goal, dwell, detour_);
    if (!route) {
      planner_.Prepare(enemy_, enemy_.ChaseRadius() + kTightMargin, speed);
      route = planner_.ToGoal(from, goal, dwell, detour_);
    }
    if (!route) {
      refugeNext_ = true;
      return;
    }
  }
  refugeNext_ = false;
  if (!route) planner_.Prepare(enemy_, enemy_.ChaseRadius() + (enemy_.Chasing() ? kMargin : kTightMargin), speed);
  Route way = route ? *route : planner_.Refuge(from);
  if (route) noWaySince_ = -1;
  else if (noWaySince_ < 0) noWaySince_ = runtime_->time().Now();
  detour_.reset();
  if (route && Flat(route->via, goal) > 0.5f && Flat(route->via, from) > 0.5f) detour_ = route->via;
  if (way.wait > 0.05 || way.path.size() < 2) walker_.Halt();
  else walker_.Follow(way.path);
}

void LevelPlayer::ChooseLookout(hh::Vec3 from, float reach, float margin) {
  lookout_.reset();
  if (!enemy_.Threat()) return;
  const float keepOut = enemy_.ChaseRadius() + margin;
  planner_.Prepare(enemy_, keepOut, WalkSpeed(*level_->Player));
  std::vector<hh::Vec3> candidates = planner_.Spots();
  candidates.push_back(from);
  double best = std::numeric_limits<double>::max();
  for (hh::Vec3 spot : candidates) {
    if (planner_.Closest(spot, 0, 60) > reach * 0.9f) continue;  // it never comes within reach of there
    std::vector<hh::Vec3> way = runtime_->nav().FindPath(from, spot);
    if (way.empty() || Flat(way.back(), spot) > 0.5f) continue;
    double arrive = 0;
    if (!planner_.Clear(way, 0, 0, 0, &arrive) || arrive >= best) continue;
    const hh::Vec3 eye = spot + hh::Vec3{0, kEye, 0};
    for (double t = arrive; t < std::min(best, arrive + 45); t += 0.3) {
      hh::Vec3 e = planner_.EnemyAt(t);
      float d = Flat(spot, e);
      if (d <= keepOut) break;  // it would come too close before the chance
      if (d <= reach * 0.9f && ClearSight(runtime_->physics(), eye, e + hh::Vec3{0, kBodyCentre, 0})) {
        best = t;
        lookout_ = spot;
        break;
      }
    }
  }
}

void LevelPlayer::PhotoOrThrow(const Aim& aim, hh::GameObject& player, ControlFinger& finger) {
  const bool photo = aim.task == Task::Photo;
  const hh::Vec3 at = player.transform().Position();
  hh::GameObject* head = HeadOf(player);
  const hh::Vec3 eye = head ? head->transform().Position() : at + hh::Vec3{0, kEye, 0};
  // A throw leads a walking keeper by the flame's flight; a photo is at once.
  const double flight = photo ? 0.0 : Flat(at, enemy_.Now()) / kFlameSpeed + kFrameLag;
  const hh::Vec3 centre = enemy_.At(flight) + hh::Vec3{0, kBodyCentre, 0};
  const float reach = photo ? kPhotoReach : throwReach_;
  // A throw carries little further than the keeper hears: it is taken from just outside its radius.
  const float margin = photo ? kMargin : kTightMargin;
  const float distance = Flat(at, enemy_.Now());
  const bool inSight = distance <= reach && ClearSight(runtime_->physics(), eye, centre);
  if (!photo) WatchThrow(player);
  const bool inFlight = thrownAt_ >= 0;
  walker_.Watch(inSight || inFlight ? std::optional<hh::Vec3>(centre) : std::nullopt);

  if (inSight && Due(nextTap_, photo ? 1.0 : kTapGap, true)) {
    if (photo && runtime_->time().Scale() > 0.5f && finger.OnScreen("PhotoButton")) finger.Tap("PhotoButton");
    if (!photo && !inFlight && walker_.AimError() < 2.5f && finger.Tap("FireButton")) {
      thrownAt_ = runtime_->time().RealNow();
      thrownFrom_ = at;
      thrownTo_ = 0;
      thrownAimedAt_ = distance;
    }
  }
  if (runtime_->time().Now() >= nextLookout_) {  // a lookout is kept a while: running between two helps nobody
    ChooseLookout(at, reach, margin);
    nextLookout_ = runtime_->time().Now() + (lookout_ ? kLookoutKept : 1.0);
  }
  planner_.Prepare(enemy_, enemy_.ChaseRadius() + margin, WalkSpeed(player));
  if ((inSight || inFlight) && !enemy_.Chasing() && planner_.Closest(at, 0, 2.0) > enemy_.ChaseRadius() + margin) {
    walker_.Halt();  // stand and take the chance
    return;
  }
  Head(lookout_ ? *lookout_ : at, 3.0, player);
}

void LevelPlayer::WatchThrow(hh::GameObject& player) {
  if (thrownAt_ < 0) return;
  auto* manager = player.GetComponent<PlayerManager>();
  if (manager && manager->Flame && runtime_->time().RealNow() - thrownAt_ < 1.4)
    thrownTo_ = std::max(thrownTo_, Flat(manager->Flame->transform().Position(), thrownFrom_));
  if (runtime_->time().RealNow() - thrownAt_ < kThrowSettles) return;
  thrownAt_ = -1;
  // Still there: the throw fell short or went wide; trust a shorter reach next time.
  // Never below what a lookout needs (beyond the keeper's hearing), or no throw would be tried again.
  const float least = enemy_.ChaseRadius() + kTightMargin + 1.0f;
  if (enemy_.Threat() && thrownTo_ > 0.5f && thrownTo_ < thrownAimedAt_)
    throwReach_ = std::max(least, thrownTo_ * 0.85f);
}

void LevelPlayer::Charge(hh::GameObject& player) {
  if (!enemy_.Threat() || !Due(nextPlan_, kPlanEvery)) return;
  std::vector<hh::Vec3> way = runtime_->nav().FindPath(player.transform().Position(), enemy_.Now());
  if (way.size() < 2) walker_.Nudge(enemy_.Now());
  else walker_.Follow(std::move(way));
}

void LevelPlayer::Hold(ControlFinger& finger) {
  if (holdDone_) return;
  if (!finger.Holding("HoldButton")) {
    if (!Due(nextTap_, kTapGap, true) || !finger.Press("HoldButton")) return;
    hh::GameObject* control = runtime_->Find("HoldButton");
    auto* hold = control ? control->GetComponentInParent<LongButtonClick>() : nullptr;
    if (!hold && control) hold = control->GetComponentInChildren<LongButtonClick>();
    holdUntil_ = runtime_->time().Now() + (hold ? hold->requiredHoldTime : 6.0f) + kHoldSlack;
    return;
  }
  if (runtime_->time().Now() < holdUntil_) return;
  finger.Release("HoldButton");
  holdDone_ = true;
}

// Watches the offered video; when a press brings none (nothing filled), declines, as a person would
// rather than pressing WATCH VIDEO for ever on a paused game.
void LevelPlayer::Offer(ControlFinger& finger) {
  if (ControlFinger::OverlayShowing()) {  // the video came and is playing
    watchPressedAt_ = -1;
    return;
  }
  if (declined_) return;  // the panel is closing
  const double now = runtime_->time().RealNow();
  if (watchPressedAt_ >= 0 && now - watchPressedAt_ >= kVideoPatience) {
    if (Due(nextTap_, kTapGap, true) && finger.Tap("NoThanksButton")) declined_ = true;
    return;
  }
  if (watchPressedAt_ < 0 && Due(nextTap_, kOfferTapGap, true) && finger.Tap("WatchVideoButton")) watchPressedAt_ = now;
}
