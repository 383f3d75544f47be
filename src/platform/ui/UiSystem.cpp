#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace rt {

namespace {

// What the canvas groups above an object give to drawing and touches. (Interaction is
// asked per widget, through CanvasGroup::AllowsInteraction, when the pointer reaches it.)
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

// One graphic met by the walk, in draw order.
struct Node {
  Graphic* graphic;
  Canvas* canvas;
  UiLayout::Frame frame;
  GroupState groups;
};

GroupState Combine(const GameObject& object, GroupState above) {
  GroupState own;
  bool ignoreParents = false;
  object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
    if (!g.enabled()) return;
    own.alpha *= g.alpha > 0.0f ? std::min(g.alpha, 1.0f) : 0.0f;
    own.blocksRaycasts = own.blocksRaycasts && g.blocksRaycasts;
    ignoreParents = ignoreParents || g.ignoreParentGroups;
  });
  if (ignoreParents) return own;
  return {above.alpha * own.alpha, above.blocksRaycasts && own.blocksRaycasts};
}

void Walk(GameObject& object, const UiLayout::Frame& frame, GroupState above, Canvas& canvas, std::vector<Node>& out) {
  const GroupState groups = Combine(object, above);
  object.ForEachComponent<Graphic>([&](Graphic& g) {
    if (g.enabled()) out.push_back({&g, &canvas, frame, groups});
  });
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.IsAlive() && c.activeSelf()) Walk(c, UiLayout::ChildFrame(c, frame), groups, canvas, out);
  }
}

void WalkAll(const std::vector<Canvas*>& canvases, std::vector<Node>& out) {
  out.clear();
  for (Canvas* canvas : canvases) {
    GameObject& root = canvas->gameObject();
    // Groups above the canvas object count too: a canvas may sit under a faded menu object.
    GroupState above;
    if (const Transform* parent = root.transform().parent()) {
      above.alpha = CanvasGroup::EffectiveAlpha(parent->gameObject());
      above.blocksRaycasts = CanvasGroup::AllowsRaycasts(parent->gameObject());
    }
    Walk(root, UiLayout::ScreenFrame(canvas->scaleFactor()), above, *canvas, out);
  }
}



// The first active, enabled widget on the graphic's object or a parent, up to its canvas.
Selectable* OwnerOf(const Graphic& graphic, const Canvas& canvas) {
  for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
    Selectable* found = nullptr;
    t->gameObject().ForEachComponent<Selectable>([&](Selectable& s) {
      if (!found && s.enabled()) found = &s;
    });
    if (found) return found;
    if (&t->gameObject() == &canvas.gameObject()) break;
  }
  return nullptr;
}

const Node* TopmostAt(const std::vector<Node>& nodes, Vector2 p) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->graphic->raycastTarget && it->groups.blocksRaycasts && it->frame.ScreenRect().Contains(p)) return &*it;
  return nullptr;
}

Vector2 PointerPosition() {
  const Vector3 p = Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

// The lists a walk fills, kept from one walk to the next so that the walks of every frame
// (the pointer's hover is looked up each frame) allocate nothing once they are big enough.
struct UiSystem::WalkLists {
  std::vector<Canvas*> canvases;
  std::vector<Node> nodes;
};

// One walk of the canvases: borrows a pair of lists for as long as it lives. A handler run
// between a walk and the use of its list may walk again: each walk in progress has its own.
class UiSystem::Walked {
 public:
  explicit Walked(const UiSystem& ui) : ui_(ui) {
    if (ui.walksInProgress_ == ui.walkLists_.size()) ui.walkLists_.push_back(std::make_unique<WalkLists>());
    lists_ = ui.walkLists_[ui.walksInProgress_++].get();
    ui.RootCanvases(lists_->canvases);
    WalkAll(lists_->canvases, lists_->nodes);
  }
  ~Walked() { --ui_.walksInProgress_; }
  Walked(const Walked&) = delete;
  Walked& operator=(const Walked&) = delete;
  const std::vector<Node>& nodes() const { return lists_->nodes; }
  const std::vector<Canvas*>& canvases() const { return lists_->canvases; }

 private:
  const UiSystem& ui_;
  WalkLists* lists_;
};

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

// ---- Canvases ----------------------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
  for (const auto& c : canvases_)
    if (c.Raw() == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return c.Raw() == &canvas || !c.Exists(); });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  RootCanvases(out);
  return out;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const auto& h : canvases_)
    if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

// ---- Queries -----------------------------------------------------------------------------

Graphic* UiSystem::RaycastTarget(Vector2 screenPoint) const {
  const Walked walked(*this);
  const Node* top = TopmostAt(walked.nodes(), screenPoint);
  return top ? top->graphic : nullptr;
}

Selectable* UiSystem::SelectableAt(Vector2 screenPoint) const {
  const Walked walked(*this);
  const Node* top = TopmostAt(walked.nodes(), screenPoint);
  return top ? OwnerOf(*top->graphic, *top->canvas) : nullptr;
}

Selectable* UiSystem::pressed(int pointerId) const {
  if (pointerId < 0 || pointerId >= Input::kMaxPointers) return nullptr;
  return pressed_[static_cast<size_t>(pointerId)].Get();
}

bool UiSystem::IsPointerOverUi() const { return RaycastTarget(PointerPosition()) != nullptr; }

std::vector<UiDrawEntry> UiSystem::VisibleWidgets() const {
  std::vector<UiDrawEntry> out;
  VisibleWidgets(out);
  return out;
}

namespace {
// The tints of the enabled widgets on `object` and its active children, in the order a search
// of the children lists them.
void GatherTints(const GameObject& object, std::vector<std::pair<const Graphic*, Color>>& tints) {
  object.ForEachComponent<Selectable>([&](const Selectable& s) {
    if (s.enabled())
      if (const Graphic* g = s.target()) tints.emplace_back(g, s.tintColor());
  });
  for (const Transform* child : object.transform().children()) {
    const GameObject& c = child->gameObject();
    if (c.IsAlive() && c.activeInHierarchy()) GatherTints(c, tints);
  }
}
}  // namespace

void UiSystem::VisibleWidgets(std::vector<UiDrawEntry>& out) const {
  out.clear();
  const Walked walked(*this);
  const std::vector<Canvas*>& canvases = walked.canvases();
  // The tint of a widget lands on the graphic it targets, which may sit on another object;
  // of two widgets targeting one graphic the later one counts.
  tints_.clear();
  for (Canvas* canvas : canvases)
    if (canvas->gameObject().activeInHierarchy()) GatherTints(canvas->gameObject(), tints_);

  for (const Node& n : walked.nodes()) {
    UiDrawEntry e;
    e.graphic = n.graphic;
    e.image = dynamic_cast<const Image*>(n.graphic);
    e.text = dynamic_cast<const Text*>(n.graphic);
    e.canvas = n.canvas;
    e.screenRect = n.frame.ScreenRect();
    e.color = n.graphic->color;
    const auto tint = std::find_if(tints_.rbegin(), tints_.rend(), [&](const auto& t) { return t.first == n.graphic; });
    if (tint != tints_.rend()) e.color = e.color * tint->second;
    e.color.a *= n.groups.alpha;
    e.pixelsPerUnit = std::fabs(n.frame.scale.y);
    if (e.text) e.textScale = textScale_;
    if (!(e.color.a > 0.0f)) continue;
    out.push_back(e);
  }
}

// ---- Routing -----------------------------------------------------------------------------

void UiSystem::SetHovered(Selectable* widget) {
  if (Selectable* old = hovered_.Get(); old && old != widget) old->pointerInside_ = false;
  hovered_.Reset(widget);
  // Set again each frame: a widget hidden and shown under a still pointer forgot it.
  if (widget) widget->pointerInside_ = true;
}

void UiSystem::ClearPressed(int pointerId) {
  Handle<Selectable>& slot = pressed_[static_cast<size_t>(pointerId)];
  Selectable* old = slot.Get();
  slot.Reset();
  if (!old) return;
  // Another finger may still hold the same widget down.
  for (const Handle<Selectable>& other : pressed_)
    if (other.Get() == old) return;
  old->pointerDown_ = false;
}

void UiSystem::RoutePointer() {
  SetHovered(SelectableAt(PointerPosition()));
  for (int id = 0; id < Input::kMaxPointers; ++id) {
    const Pointer& p = Input::pointer(id);
    if (p.down || p.up || (p.held && pressed_[static_cast<size_t>(id)])) RoutePress(p);
  }
}

void UiSystem::RoutePress(const Pointer& p) {
  Handle<Selectable>& slot = pressed_[static_cast<size_t>(p.id)];
  // A press and its release can arrive in one frame (a quick tap): the press comes first.
  if (p.down) {
    ClearPressed(p.id);
    const Walked walked(*this);
    if (const Node* top = TopmostAt(walked.nodes(), p.pressPosition)) {
      // Whatever takes touches there takes the press, a button or not, interactable or not.
      Input::TakeByInterface(p.id);
      Selectable* target = OwnerOf(*top->graphic, *top->canvas);
      if (target && target->IsInteractable()) {
        slot.Reset(target);
        target->pointerDown_ = true;
        target->OnPointerDown(p.pressPosition);
      }
    }
  } else if (Selectable* held = slot.Get(); held && (p.held || p.up)) {
    if (held->isActiveAndEnabled() && held->IsInteractable()) held->OnPointerDrag(p.position);
  }
  if (p.up) {
    // A handle, because the handlers above may have changed or destroyed the widgets.
    const Handle<Selectable> released(slot.Get());
    ClearPressed(p.id);
    if (Selectable* r = released.Get(); r && r->isActiveAndEnabled() && r->IsInteractable()) r->OnPointerUp();
    if (Selectable* r = released.Get(); r && r == SelectableAt(p.position) && r->isActiveAndEnabled() && r->IsInteractable())
      r->OnPointerClick();
  }
}

void UiSystem::SceneUnloaded() {
  for (int id = 0; id < Input::kMaxPointers; ++id) ClearPressed(id);
  SetHovered(nullptr);
  std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c.Exists(); });
}

}  // namespace rt
