/*
 * Builds a complete gameplay scene in code: a walled arena, the player, an enemy, eight levels'
 * data and the on-screen interface. Build lays down the world first, then makes the player and
 * enemy, because the level controller refers to them, and wires the interface last. Builder
 * creates the objects, SetField fills component fields by their scene names and Ui turns a
 * UIManager operation into a button action. Much of what is made starts inactive; GamePlayHandler
 * switches on the current level's share when play starts and after the intro.
 */
#include "game/gameplay/GameplayArena.h"

#include <array>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/input/first_person_player.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/look_pad.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/GameData.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/ObjectiveHandler.h"
#include "game/gameplay/TimerScript.h"
#include "game/gameplay/UIManager.h"
#include "game/gameplay/WatchVideos.h"
#include "game/mechanics/EnemyScript.h"
#include "game/mechanics/FinalChck.h"
#include "game/mechanics/GrabThingsScript.h"
#include "game/mechanics/PlayerManager.h"

namespace {

using hh::Color;
using hh::GameObject;
using hh::Vec2;
using hh::Vec3;

constexpr float kHalfSize = 25;  // world units from the centre to each wall
constexpr float kWallHeight = 3;
constexpr float kTimeLimit = 120;  // seconds, whole
constexpr int kLevels = 8;
// Must equal kCinematicLengths in GamePlayHandler.cpp, index by index: these set the length of
// each cut camera's Timeline, while GamePlayHandler waits by its own table. If the two differ, the
// intro is cut short or holds on after its timeline has ended.
const float kIntroLengths[kLevels] = {11.2f, 5.4f, 8.3f, 14.4f, 10.0f, 5.8f, 7.4f, 16.0f};

const Color kGround{0.16f, 0.2f, 0.17f, 1};
const Color kWall{0.32f, 0.3f, 0.36f, 1};
const Color kCrate{0.45f, 0.33f, 0.2f, 1};
const Color kEnemyColor{0.75f, 0.72f, 0.66f, 1};
const Color kGoldColor{1.0f, 0.78f, 0.3f, 1};
const Color kPanel{0.04f, 0.06f, 0.14f, 0.92f};
const Color kButton{0.9f, 0.62f, 0.22f, 1};
const Color kWhite{1, 1, 1, 1};

// The far corner's loop, well beyond the 30 m chase radius of level index 1 from the player's route;
// the middle loop for every other level.
const std::array<Vec3, 4> kFarLoop{Vec3{10, 0, 10}, Vec3{20, 0, 10}, Vec3{20, 0, 20}, Vec3{10, 0, 20}};
// Its nearest side, x = -8, is 12 units from the straight route between kPlayerStart and kFinish
// at x = -20, which is outside the AreaToChase of 7 set on the enemy below.
const std::array<Vec3, 4> kMiddleLoop{Vec3{-8, 0, -8}, Vec3{8, 0, -8}, Vec3{8, 0, 8}, Vec3{-8, 0, 8}};
// Start and finish share x = -20, so the route is a straight 40 units north along the west wall, 5
// units in from it.
const Vec3 kPlayerStart{-20, 0, -20};
const Vec3 kFinish{-20, 0, 20};

// Holds no state; it only shortens the creation calls. The objects are created in hh::World(), and
// the returned pointers serve for further wiring.
class Builder {
 public:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = hh::World().CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
  // The position is in world space even with a parent: the player's head is given kPlayerStart
  // plus 1.6 in height, although its parent already stands at kPlayerStart. The yaw is in degrees.
  GameObject* Place(const std::string& name, Vec3 at, float yaw = 0, GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yaw, 0});
    return o;
  }
  void Paint(GameObject* o, std::shared_ptr<hh::Mesh> mesh, Color color, bool isStatic = false) {
    auto* r = o->AddComponent<hh::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = hh::Material::Make(color);
    r->isStatic = isStatic;
  }
  // A solid box standing on the ground at `at` (its base), part of the navigation mesh's input.
  GameObject* Block(const std::string& name, Vec3 at, Vec3 size, Color color, bool walkable = false) {
    // Lifts the centre by half the height so that the given point is the base: a crate 1.5 high
    // gets its centre at 0.75, and the floor, 0.2 thick from -0.2, ends with its top at 0.
    GameObject* o = Place(name, at + Vec3{0, size.y / 2, 0});
    o->AddComponent<hh::BoxCollider>()->size = size;
    o->GetComponent<hh::BoxCollider>()->navWalkable = walkable;
    Paint(o, hh::Shapes::Box(size), color, true);
    return o;
  }
  GameObject* Camera(const std::string& name, Vec3 at, Vec3 lookAt, bool active, int depth = 0) {
    GameObject* o = Place(name, at);
    o->transform().LookAt(lookAt);
    o->AddComponent<hh::Camera>()->depth = depth;
    o->SetActive(active);
    return o;
  }

  // UI: a rectangle of `size` reference units at `pos` from the centre of its anchors.
  GameObject* Rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool active = true,
                   Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
    GameObject* o = Make(name, parent, active);
    auto* rect = o->AddComponent<hh::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // The size is added to the span of the anchors. With both anchors at one point it is the full
    // size; with anchors apart, as in Fill, zero means exactly the anchored span.
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(pos);
    return o;
  }
  GameObject* Fill(const std::string& name, GameObject* parent, Color color, bool active = true) {
    GameObject* o = Rect(name, parent, {0, 0}, {0, 0}, active, {0, 0}, {1, 1});
    o->AddComponent<hh::UiImage>()->color = color;
    return o;
  }
  hh::Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
                  float fontSize = 40) {
    auto* label = Rect(name, parent, pos, size)->AddComponent<hh::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = hh::TextAnchor::MiddleCenter;
    label->color = kWhite;
    return label;
  }
  hh::Button* Button(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos,
                     std::function<void()> onClick, Vec2 size = {360, 110}, bool active = true) {
    GameObject* o = Rect(name, parent, pos, size, active);
    o->AddComponent<hh::UiImage>()->color = kButton;
    auto* button = o->AddComponent<hh::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label("Label", o, text, {0, 0}, size, 38);
    return button;
  }
  GameObject* Panel(const std::string& name, GameObject* canvas, const std::string& title) {
    // Panels start hidden. The card is child 0, and buttons that callers add to the returned panel
    // follow it as siblings, not as its children.
    GameObject* panel = Fill(name, canvas, {0, 0, 0, 0.55f}, false);
    GameObject* card = Rect("Card", panel, {0, 0}, {900, 640});
    card->AddComponent<hh::UiImage>()->color = kPanel;
    Label("Title", card, title, {0, 220}, {860, 100}, 64);
    return panel;
  }
};

// Sets a designer field by its scene name through the component's field list, as a scene file would.
template <class C, class T>
void SetField(C& component, std::string_view name, T value) {
  // The visitor is compiled for every field type of the component; if constexpr drops the
  // assignment where T does not fit the slot. A name that matches no field, or one of an unfitting
  // type, is passed over in silence, so check the spelling against the component's Fields.
  auto visit = [&](std::string_view field, auto& slot) {
    if constexpr (std::is_assignable_v<decltype(slot)&, T>)
      if (field == name) slot = value;
  };
  component.Fields(visit);
}

// Calls an operation of the live panel manager or level controller; nothing once it is gone.
std::function<void()> Ui(void (UIManager::*op)()) {
  // UIManager::Instance is looked up at each press, not here, which lets the pause and help
  // buttons be wired before the UIManager is added to the canvas.
  return [op] {
    if (UIManager::Instance) (UIManager::Instance.Get()->*op)();
  };
}

void BuildWorld(Builder& b) {
  GameObject* moon = b.Place("Moonlight", {0, 20, 0});
  moon->transform().SetEulerAngles({50, -30, 0});
  auto* light = moon->AddComponent<hh::Light>();
  light->color = {0.7f, 0.78f, 1.0f, 1};
  light->intensity = 0.7f;
  auto* env = b.Make("Environment")->AddComponent<hh::RenderEnvironment>();
  env->ambient = {0.22f, 0.24f, 0.32f, 1};
  env->fog = hh::FogMode::Linear;
  // The arena's diagonal is about 70.7 units, so from one corner the opposite one has just reached
  // full fog.
  env->fogStart = 20;
  env->fogEnd = 70;

  const float wide = 2 * kHalfSize;
  b.Block("Floor", {0, -0.2f, 0}, {wide, 0.2f, wide}, kGround, /*walkable=*/true);
  b.Block("WallNorth", {0, 0, kHalfSize}, {wide, kWallHeight, 0.4f}, kWall);
  b.Block("WallSouth", {0, 0, -kHalfSize}, {wide, kWallHeight, 0.4f}, kWall);
  b.Block("WallEast", {kHalfSize, 0, 0}, {0.4f, kWallHeight, wide}, kWall);
  b.Block("WallWest", {-kHalfSize, 0, 0}, {0.4f, kWallHeight, wide}, kWall);
  // Placed clear of the patrol loops and the west route: the crate nearest the route spans x from
  // -15 to -13, while the route runs at -20.
  const Vec3 crates[] = {{-14, 0, 0}, {-3, 0, -14}, {5, 0, 3}, {14, 0, -10}, {-9, 0, 14}};
  for (size_t i = 0; i < std::size(crates); ++i) b.Block("Crate" + std::to_string(i), crates[i], {2, 1.5f, 2}, kCrate);
}

}  // namespace

bool GameplayArena::Build(hh::Scene&) {
  Builder b;
  // Has to precede the NameToLayer call that puts the enemy on this layer. GamePlayHandler later
  // moves the enemy to Default on levels other than index 0.
  hh::Layers::Define("Interactable");
  BuildWorld(b);

  // Player: feet at its origin, the head (main camera) as child 0 and the hand point under it.
  GameObject* player = b.Place("Player", kPlayerStart);
  player->SetTag("Player");
  auto* controller = player->AddComponent<hh::CharacterController>();
  controller->radius = 0.4f;
  controller->height = 1.8f;
  // Half the height, so the capsule's foot is at the player's origin; the enemy's 1.15 for a
  // height of 2.3 follows the same rule.
  controller->center = {0, 0.9f, 0};
  controller->navIgnore = true;
  player->AddComponent<hh::FirstPersonPlayer>();
  GameObject* head = b.Place("Head", kPlayerStart + Vec3{0, 1.6f, 0}, 0, player);
  head->SetTag("MainCamera");
  auto* mainCamera = head->AddComponent<hh::Camera>();
  b.Place("Hand", kPlayerStart + Vec3{0.3f, 1.3f, 0.5f}, 0, head);
  auto* manager = player->AddComponent<PlayerManager>();
  SetField(*manager, "speed", 12.0f);
  // GamePlayHandler::ActivePlayer moves the player to the level's start and switches it on after
  // the intro.
  player->SetActive(false);

  // Enemy: on its navigation agent, three children (the third is the close-up camera's look-at point).
  GameObject* enemy = b.Place("Enemy", {0, 0, 8}, 180);
  enemy->SetTag("Enemy");
  enemy->SetLayer(hh::Layers::NameToLayer("Interactable"));
  b.Paint(b.Place("Body", {0, 1.15f, 8}, 0, enemy), hh::Shapes::Capsule(0.4f, 2.3f), kEnemyColor);
  b.Place("Arms", {0, 1.6f, 8}, 0, enemy);
  b.Paint(b.Place("Face", {0, 2.45f, 8}, 0, enemy), hh::Shapes::Sphere(0.28f), {0.95f, 0.93f, 0.88f, 1});
  auto* capsule = enemy->AddComponent<hh::CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 2.3f;
  capsule->center = {0, 1.15f, 0};
  capsule->navIgnore = true;
  auto* body = enemy->AddComponent<hh::Rigidbody>();
  // Kinematic and without gravity, so physics forces do not move the body; its movement is left to
  // the scripts and the NavAgent.
  body->isKinematic = true;
  body->useGravity = false;
  enemy->AddComponent<hh::NavAgent>();
  enemy->AddComponent<hh::Animator>()->states = {"walk", "run", "attack", "dead"};
  GameObject* deadCam = b.Camera("DeadCam", {0, 1.6f, 0}, {0, 1.6f, 1}, false, 2);
  auto* enemyScript = enemy->AddComponent<EnemyScript>();
  SetField(*enemyScript, "AreaToChase", 7.0f);
  SetField(*enemyScript, "AreaToCatch", 1.5f);
  SetField(*enemyScript, "enemy", hh::Ref<hh::Rigidbody>(body));
  SetField(*enemyScript, "decisionDelay", 0.5f);
  SetField(*enemyScript, "objectToChase", hh::Ref<GameObject>(player));
  enemyScript->mainCamera = mainCamera;
  enemyScript->DeadCam = deadCam;
  enemy->SetActive(false);

  // Level controller and its level table.
  auto* level = b.Make("GamePlayHandler")->AddComponent<GamePlayHandler>();
  level->Player = player;
  level->Enemy = enemy;
  level->Gdata = &GameData::Shared();
  // This position is provisional: ActiveSafePlace moves the object to the level's Finish point
  // before showing it.
  GameObject* safePlace = b.Place("SafePlace", {0, 0, 0});
  safePlace->SetActive(false);
  auto* finishVolume = safePlace->AddComponent<hh::BoxCollider>();
  finishVolume->isTrigger = true;
  finishVolume->size = {3, 3, 3};
  // Half the box's height of 3, so the trigger stands on the ground over the gold marker, whose
  // 1.5 radius matches the box's half width.
  finishVolume->center = {0, 1.5f, 0};
  b.Paint(b.Place("Marker", {0, 0.05f, 0}, 0, safePlace), hh::Shapes::Cylinder(1.5f, 0.1f), kGoldColor);
  level->SafePlace = safePlace;
  level->Partical = b.Make("Partical", nullptr, false);

  GameObject* places = b.Make("LevelPlaces");
  const Vec3 treasures[] = {{-20, 0.5f, -6}, {-20, 0.5f, 6}, {0, 0.5f, 0}};
  // Sized once, before any row is referenced: growing the vector inside the loop could invalidate
  // the row reference.
  level->GameLevels.resize(kLevels);
  for (int i = 0; i < kLevels; ++i) {
    const std::string n = std::to_string(i);
    Level& row = level->GameLevels[static_cast<size_t>(i)];
    // Index 1 uses the far loop, with the enemy starting at its middle, (15, 0, 15), 35 units from
    // the route.
    const bool far = i == 1;
    row.Playerpos = b.Place("PlayerStart" + n, kPlayerStart, 0, places);
    row.EnemyPos = b.Place("EnemyStart" + n, far ? Vec3{15, 0, 15} : Vec3{0, 0, 8}, 180, places);
    row.SafePlace = b.Place("Finish" + n, kFinish, 0, places);
    row.Time = kTimeLimit;
    row.Objective = i == 6 ? "Steal at least one of the golden treasures and reach the glowing circle."
                           : "Sneak along the wall to the glowing circle without being caught.";
    // Each level has its own group, off until EnemyActive switches on the current one, so points
    // tagged Way from other levels stay inactive.
    GameObject* group = b.Make("Waypoints" + n);
    const auto& loop = far ? kFarLoop : kMiddleLoop;
    for (size_t w = 0; w < loop.size(); ++w) b.Place("Way" + std::to_string(w), loop[w], 0, group)->SetTag("Way");
    group->SetActive(false);
    row.Waypoints = group;
    // Index 6 matches the default counterLevel of CarriedItems, which shows the items found
    // against the size of LevelItems, here 3.
    if (i == 6) {
      for (size_t t = 0; t < std::size(treasures); ++t) {
        GameObject* item = b.Place("Treasure" + std::to_string(t), treasures[t]);
        item->SetTag("itemstoGrab");
        auto* trigger = item->AddComponent<hh::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1.2f;
        item->AddComponent<GrabThingsScript>();
        b.Paint(item, hh::Shapes::Sphere(0.3f), kGoldColor);
        item->SetActive(false);
        row.LevelItems.emplace_back(item);
      }
    }
    // Looks at the centre from outside the south wall. The sight line is still about 14.5 units up
    // where it crosses that wall, which is 3 high, so the wall does not block it.
    GameObject* cutCam = b.Camera("CutCam" + n, {0, 22, -38}, {0, 0, 0}, true, 1);
    cutCam->AddComponent<hh::Timeline>()->duration = kIntroLengths[i];
    cutCam->SetActive(false);
    // ActiveCutCams picks the camera by the current level's index, so the cameras must be added in
    // level order.
    level->CutCams.emplace_back(cutCam);
  }

  // The finish volume; its staging objects stand in for the real map's.
  auto* finish = safePlace->AddComponent<FinalChck>();
  finish->lvl3Partical = b.Make("Smoke", nullptr, false);
  finish->GasCaanActive = b.Make("GasCan", nullptr, false);
  finish->WrenchActive = b.Make("Wrench", nullptr, false);
  finish->AirPumpActive = b.Make("AirPump", nullptr, false);
  for (int c = 0; c < 3; ++c)
    finish->EndCam.emplace_back(b.Camera("EndCam" + std::to_string(c), kFinish + Vec3{3, 3, -3}, kFinish, false, 1));
  finish->lvl9Cam = b.Camera("lvl9Cam", kFinish + Vec3{0, 6, -8}, kFinish, false, 1);
  GameObject* driveAway = b.Make("lvl9TimeLine");
  driveAway->AddComponent<hh::Timeline>()->duration = 11;
  driveAway->SetActive(false);
  finish->lvl9TimeLine = driveAway;

  // Screen: the controls and the panels, under the names scripts tap.
  GameObject* canvas = b.Make("Canvas");
  canvas->AddComponent<hh::Canvas>();
  GameObject* controls = b.Rect("PlayerControlsUI", canvas, {0, 0}, {0, 0}, true, {0, 0}, {1, 1});
  // The anchors split the width in two: 0 to 0.5 for the stick and 0.5 to 1 for the look pad,
  // whatever the screen's shape.
  GameObject* stickArea = b.Rect("MoveStick", controls, {0, 0}, {0, 0}, true, {0, 0}, {0.5f, 1});
  GameObject* stickBase = b.Rect("Base", stickArea, {-180, -250}, {240, 240});
  stickBase->AddComponent<hh::UiImage>()->color = {1, 1, 1, 0.25f};
  GameObject* knob = b.Rect("Knob", stickBase, {0, 0}, {110, 110});
  knob->AddComponent<hh::UiImage>()->color = {1, 1, 1, 0.6f};
  auto* stick = stickArea->AddComponent<hh::Joystick>();
  stick->base = stickBase->GetComponent<hh::RectTransform>();
  stick->knob = knob->GetComponent<hh::RectTransform>();
  b.Rect("LookArea", controls, {0, 0}, {0, 0}, true, {0.5f, 0}, {1, 1})->AddComponent<hh::LookPad>();
  // A Ref and not the raw pointer goes into the button, so a press after the PlayerManager is gone
  // does nothing.
  hh::Ref<PlayerManager> grabber(manager);
  hh::GameObject* grabButton = &(b.Button(
                                      "GrabButton", controls, "Grab", {700, -250},
                                      [grabber] {
                                        if (grabber) grabber->GrabItem();
                                      },
                                      {220, 220}, false)
                                     ->gameObject());
  // Set this late because the button is made after the manager. It starts hidden.
  SetField(*manager, "GrabButton", hh::Ref<GameObject>(grabButton));
  b.Button("PauseButton", controls, "II", {860, 440}, Ui(&UIManager::OnGamePausePannelShow), {120, 120});
  hh::Button* helpButton = b.Button("HelpButton", controls, "?", {720, 440}, Ui(&UIManager::Help), {120, 120});
  b.Rect("cross", controls, {0, 0}, {12, 12})->AddComponent<hh::UiImage>()->color = {1, 1, 1, 0.8f};
  controls->SetActive(false);
  level->PlayerControlsUI = controls;

  GameObject* timerObject = b.Rect("Timer", canvas, {0, 470}, {300, 90}, false);
  auto* timer = timerObject->AddComponent<TimerScript>();
  timer->text = b.Label("TimerText", timerObject, "", {0, 0}, {300, 90}, 56);
  timer->text1 = b.Label("TimerText1", timerObject, "", {0, -60}, {300, 40}, 24);
  level->Timer = timerObject;

  auto* ui = canvas->AddComponent<UIManager>();
  ui->Gdata = &GameData::Shared();
  ui->TimerObject = timerObject;
  ui->Helpbtn = helpButton;

  GameObject* objective = b.Fill("ObjectivePannel", canvas, {0, 0, 0, 0.4f}, false);
  GameObject* objectiveCard = b.Rect("Card", objective, {0, 0}, {1100, 560});
  objectiveCard->AddComponent<hh::UiImage>()->color = kPanel;
  // At zero scale the card is invisible, so activating the panel alone shows just the dark
  // backing; the card must also be scaled up.
  objectiveCard->transform().localScale = {0, 0, 0};
  b.Label("Title", objectiveCard, "Objective", {0, 200}, {1000, 90}, 60);
  hh::Text* typed = b.Label("ObjectiveText", objectiveCard, "", {0, 40}, {1000, 200}, 40);
  hh::Text* whole = b.Label("ObjectiveFullText", objectiveCard, "", {0, -120}, {1000, 80}, 24);
  hh::Button* ok =
      b.Button("ObjectiveOKButton", objectiveCard, "OK", {0, -210}, Ui(&UIManager::ObjectPannelOKBtnClick));
  ui->ObjectivePannel = objective;
  auto* typewriter = b.Make("ObjectiveHandler", canvas)->AddComponent<ObjectiveHandler>();
  typewriter->_text = typed;
  typewriter->ObjDesText = whole;
  typewriter->letterPause = 0.03f;
  typewriter->OkButton = &ok->gameObject();

  GameObject* complete = b.Panel("LevelCompletePannel", canvas, "Level complete");
  // The next-level control is child 1 of the panel, after the card.
  b.Button("NextLevelButton", complete, "Next level", {0, -380}, Ui(&UIManager::OnNextLevel));
  // A button 110 high centred at -380 reaches up to -325, just under the card, whose lower edge is
  // at -320.
  b.Button("RestartButton", complete, "Restart", {-420, -380}, Ui(&UIManager::OnRestartLevel));
  b.Button("MainMenuButton", complete, "Main menu", {420, -380}, Ui(&UIManager::OnMainMenuButtonClick));
  ui->LevelCompletePannel = complete;

  GameObject* failed = b.Panel("LevelFailedPannel", canvas, "Caught!");
  b.Button("RestartButton", failed, "Restart", {-220, -380}, Ui(&UIManager::OnRestartLevel));
  b.Button("MainMenuButton", failed, "Main menu", {220, -380}, Ui(&UIManager::OnMainMenuButtonClick));
  ui->LevelFailedPannel = failed;

  GameObject* pause = b.Panel("PausePannel", canvas, "Paused");
  // These stay on the card: they are 140 apart with 30 between them, and the lowest ends at -275,
  // above the card's edge at -320.
  b.Button("ResumeButton", pause, "Resume", {0, 60}, Ui(&UIManager::OnGameResume));
  b.Button("RestartButton", pause, "Restart", {0, -80}, Ui(&UIManager::OnRestartLevel));
  b.Button("MainMenuButton", pause, "Main menu", {0, -220}, Ui(&UIManager::OnMainMenuButtonClick));
  ui->PausePannel = pause;

  ui->PuzzlePanel = b.Panel("PuzzlePanel", canvas, "Puzzle");
  // Unlike the other panels this one starts active; at y = 900 it lies above everything else on
  // the canvas.
  GameObject* help = b.Rect("HelpPanel", canvas, {0, 900}, {1200, 300});
  help->AddComponent<hh::UiImage>()->color = kPanel;
  ui->Helptext =
      b.Label("Helptext", help, "Left thumb walks, right thumb looks. Stay out of its sight.", {0, 0}, {1150, 260}, 36);
  ui->HelpPanel = help;

  GameObject* offerPanel = b.Fill("WatchVideoPannel", canvas, {0, 0, 0, 0.55f}, false);
  GameObject* offerCard = b.Rect("OfferCard", offerPanel, {0, 0}, {900, 640});
  offerCard->AddComponent<hh::UiImage>()->color = kPanel;
  b.Label("Title", offerCard, "Time is up! Watch a video for 80 more seconds?", {0, 160}, {860, 200}, 44);
  auto* offer = offerCard->AddComponent<WatchVideos>();
  offer->Watchvideo =
      &b.Button("WatchVideoButton", offerCard, "Watch", {-200, -180}, Ui(&UIManager::WatchVideoAd))->gameObject();
  hh::Ref<WatchVideos> offerRef(offer);
  offer->Nothanks = &(b.Button("NoThanksButton", offerCard, "No thanks", {200, -180}, [offerRef] {
                         if (offerRef) offerRef->ClosePanel();
                       })->gameObject());
  ui->WatchVideoPannel = offerPanel;
  // Declining with the closing animation loses the level.
  ui->OnLevelFailedEvent.AddListener(Ui(&UIManager::OnLevelFailedPannelShow));
  return true;
}

// Ties Build to this scene name, so it has to run before a scene of that name is opened.
void GameplayArena::Register(const std::string& name) { hh::World().Scenes().Register(name, &GameplayArena::Build); }
