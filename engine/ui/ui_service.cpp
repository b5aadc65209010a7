/*
 * Flattens the canvases into a list of nodes in drawing order; painting and pointer routing both
 * work from it. Painting walks the list forwards and hit testing walks it backwards, so the object
 * drawn last is the first to be pressed. Nothing is cached: each query lays the canvases out again
 * from the scene as it stands and the screen size held by the input module. Between events the
 * service remembers the pressed control of each pointer and the focused field.
 */
#include "engine/ui/ui_service.h"

#include "engine/core/runtime.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

PointerTarget* AsTarget(Component* c) {
  return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

bool TakesHits(const GameObject& object) {
  for (auto& c : object.Components()) {
    if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<PointerTarget*>(c.get())) return true;
  }
  return false;
}

// The right and bottom edges are left out: with x 0 and width 100, 99.5 is inside and 100 is not,
// so rectangles that touch never share a point.
bool Contains(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

bool IsRootCanvas(const Canvas& canvas) {
  for (Transform* t = canvas.transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace

void UiService::PaintOverlay() {
  if (!render_.GetRenderer()) return;  // nothing draws: layout is still there for routing
  // Layout reads the screen size from the input module, so it has to be set before Paint or the
  // nodes would be placed for the size set earlier.
  runtime_.input().SetScreenSize(render_.ScreenSize());
  Paint(render_.Painter());
}

// s and t map this object's local space into canvas units (canvas = s * local + t); scale maps
// canvas units to pixels.
void UiService::Walk(GameObject& object, const Rect& local, Vec2 s, Vec2 t, Vec2 screen, float scale,
                     std::vector<Node>& out) const {
  Vec2 a = s * Vec2(local.x, local.y) + t, b = s * Vec2(local.x + local.w, local.y + local.h) + t;
  Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  // Canvas units run upwards and pixels downwards, so the top edge comes from hi.y: with screen
  // height 1080, scale 2 and hi.y 70, the rectangle starts at 1080 - 140 = 940.
  out.push_back({&object, {lo.x * scale, screen.y - hi.y * scale, (hi.x - lo.x) * scale, (hi.y - lo.y) * scale}, scale,
                 scale * std::min(std::abs(s.x), std::abs(s.y))});
  for (Transform* child : object.transform().Children()) {
    GameObject& c = child->gameObject();
    if (!c.ActiveInHierarchy() || c.IsPendingDestroy()) continue;
    Rect childLocal = local;
    Vec2 cs = s, ct = t;
    if (auto* rt = c.GetComponent<RectTransform>()) {
      childLocal = rt->LocalRect(local);
      Vec2 pivot = rt->PivotInParent(local);
      Vec2 k(child->localScale.x, child->localScale.y);
      cs = s * k;
      // Chosen so that the pivot stays put under the object's own scale. With s 1, t 0, pivot 100
      // and k 0.5, ct is 50, so 100 maps to 50 + 50 = 100 while 120 maps to 110.
      ct = s * (pivot - k * pivot) + t;
    }
    Walk(c, childLocal, cs, ct, screen, scale, out);
  }
}

std::vector<UiService::Node> UiService::Layout() const {
  std::vector<Canvas*> canvases = runtime_.FindObjectsOfType<Canvas>();
  // Walk reaches a nested canvas as a child of its root; kept here as well, its objects would be
  // listed twice.
  std::erase_if(canvases, [](Canvas* c) { return !c->Enabled() || !IsRootCanvas(*c); });
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  Vec2 screen = runtime_.input().ScreenSize();
  std::vector<Node> out;
  for (Canvas* canvas : canvases)
    Walk(canvas->gameObject(), canvas->RectFor(screen), {1, 1}, {0, 0}, screen, canvas->ScaleFor(screen), out);
  return out;
}

std::optional<UiService::Node> UiService::NodeOf(const GameObject& object) const {
  for (const Node& n : Layout())
    if (n.object == &object) return n;
  return std::nullopt;
}

std::optional<Rect> UiService::ScreenRect(const GameObject& object) const {
  auto node = NodeOf(object);
  return node ? std::optional<Rect>(node->rect) : std::nullopt;
}

std::optional<Vec2> UiService::ScreenCenter(const GameObject& object) const {
  auto r = ScreenRect(object);
  if (!r) return std::nullopt;
  return Vec2(r->x + r->w / 2, r->y + r->h / 2);
}

Component* UiService::TargetAt(Vec2 p) const {
  std::vector<Node> nodes = Layout();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!Contains(it->rect, p) || !TakesHits(*it->object)) continue;
    // Climbing the parents lets a label inside a button press the button. The first enabled target
    // met decides, even when it refuses the pointer.
    for (Transform* t = &it->object->transform(); t; t = t->Parent())
      for (auto& c : t->gameObject().Components())
        if (PointerTarget* target = AsTarget(c.get())) return target->AcceptsPointer() ? c.get() : nullptr;
    return nullptr;  // a picture with nothing to press: it still keeps the tap from what lies beneath
  }
  return nullptr;
}

void UiService::Paint(Painter2D& painter) const {
  for (const Node& n : Layout()) {
    if (n.rect.w <= 0 || n.rect.h <= 0) continue;
    for (auto& c : n.object->Components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsAlive() && g->Enabled()) g->Paint(painter, n.rect, n.paintScale);
  }
}

InputField* UiService::Focused() const { return focus_.Get(); }
void UiService::SetFocus(InputField* field) { focus_ = field; }

void UiService::Route(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: {
      Component* target = TargetAt(e.position);
      // Pressing anything else, empty space included, ends the edit; pressing the focused field
      // again leaves it running.
      if (InputField* focused = focus_.Get(); focused && focused != target) focused->EndEdit();
      if (!target) return;
      pressed_[e.id] = target;
      AsTarget(target)->OnPointerDown(e);
      return;
    }
    case PointerPhase::Move: {
      auto it = pressed_.find(e.id);
      if (it == pressed_.end()) return;
      if (PointerTarget* target = AsTarget(it->second.Get()); target && target->AcceptsPointer()) target->OnDrag(e);
      return;
    }
    case PointerPhase::Up: {
      auto it = pressed_.find(e.id);
      if (it == pressed_.end()) return;
      Component* component = it->second.Get();
      pressed_.erase(it);
      PointerTarget* target = AsTarget(component);
      if (!target) return;
      target->OnPointerUp(e);
      // OnPointerUp may have disabled the control or changed the layout, so both are looked up
      // afresh before the click is sent.
      if (AsTarget(component) && TargetAt(e.position) == component) target->OnPointerClick(e);
      return;
    }
  }
}

void UiService::AfterPointers() {
  Joystick::PublishAll(sticks_.enabled);
}

}  // namespace hh
