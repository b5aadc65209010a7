// UiService: lays out every active canvas, routes pointer events to the UI's pointer targets and
// draws the canvases through the render module's Painter2D in the frame's overlay stage. The engine
// context owns it.
//
// Routing: a pointer's down goes to the topmost UI object under it that takes hits (a Graphic with
// raycastTarget, or a PointerTarget such as the joystick's area), handled by the first enabled
// PointerTarget on that object or its parents; a control that is not interactable swallows it.
// That pointer's drags and up go to the same target, and a click follows when the up lands on it.
// Each pointer is routed on its own, so one finger can walk while another looks.
#pragma once

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/painter2d.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace hh {

class Component;
class GameObject;
class InputField;
class Joystick;
class RenderService;
class Runtime;

class UiService final : public PointerRouter {
 public:
  // The engine context builds it after input and makes it the input's pointer router.
  UiService(Runtime& runtime, RenderService& render) : runtime_(runtime), render_(render) {}

  // The Overlay step: the canvases drawn over the frame (nothing draws headless; layout still routes).
  void PaintOverlay();

  struct Node {
    GameObject* object;
    Rect rect;    // screen pixels, origin top-left
    float scale;  // screen pixels per reference unit of its canvas
    // The same with the object's own scale and its parents' (the smaller axis): text and borders
    // are drawn at it, so a control scaled down (a pop-in, ShrinkToFit) keeps its text inside it.
    float paintScale;
  };
  // Every active object under an active canvas, in drawing order (last on top).
  std::vector<Node> Layout() const;
  std::optional<Node> NodeOf(const GameObject& object) const;
  std::optional<Rect> ScreenRect(const GameObject& object) const;
  std::optional<Vec2> ScreenCenter(const GameObject& object) const;
  // The component (a PointerTarget) that a pointer going down here reaches; null for none.
  Component* TargetAt(Vec2 screenPosition) const;

  void Paint(Painter2D& painter) const;

  // The reader's text size, asked for on each draw: labels are drawn that many times larger as far as
  // their boxes hold (Text). None given: 1.
  void SetTextScale(std::function<float()> scale) { textScale_ = std::move(scale); }
  float TextScale() const { return textScale_ ? textScale_() : 1.0f; }

  InputField* Focused() const;
  void SetFocus(InputField* field);

  void Route(const PointerEvent& event) override;
  void AfterPointers() override;

  // The on-screen joysticks: the enabled ones, which the UI publishes every frame (a scan of all
  // components for them cost more than the rest of a level's frame), and the hold that drives them
  // from code.
  struct Sticks {
    std::vector<Ref<Joystick>> enabled;
    bool holding = false;
    Vec2 axes{0, 0};
  };
  Sticks& Joysticks() { return sticks_; }
  // Drives every joystick from code (the script's "move" step, the automated player) until
  // HoldJoysticks({0, 0}).
  void HoldJoysticks(Vec2 axes) {
    sticks_.holding = axes != Vec2(0, 0);
    sticks_.axes = axes;
  }

 private:
  void Walk(GameObject& object, const Rect& local, Vec2 s, Vec2 t, Vec2 screen, float scale,
            std::vector<Node>& out) const;

  Runtime& runtime_;
  RenderService& render_;
  std::map<int, Ref<Component>> pressed_;  // by pointer id
  Ref<InputField> focus_;
  std::function<float()> textScale_;
  Sticks sticks_;
};

}  // namespace hh
