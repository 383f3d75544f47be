#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawEntry.h"

namespace rt {

class Graphic;

/// The interface's pointer routing and its draw list; one per runtime (runtime.ui()).
///
/// Routing runs once per frame right after the frame's input is read, before any start or
/// every-frame hook, so the interface takes this frame's presses first and the world's
/// hooks see only what it left (Input's world view, GetWorldPointerDown and the rest); it
/// runs at time scale 0 too, so a paused game still answers its buttons. Click and value
/// handlers therefore run at that step of the frame whose input holds the release.
///
/// Order, for drawing and for touches: root canvases by rising sorting order (ties in
/// creation order); within a canvas, depth first in sibling order, a parent before its
/// children. What is drawn later lies on top and is the first to take a touch.
class UiSystem {
 public:
  UiSystem();
  ~UiSystem();

  /// Routes every pointer, in id order. A press on a raycast target (of a canvas group that
  /// blocks raycasts) is taken by the interface (Input::TakeByInterface), whatever lies
  /// there; the first active, enabled button or slider on that graphic's object or a parent
  /// is the widget: an interactable one is armed by the press, dragged while the press is
  /// held, and clicked by a release over it. Each pointer arms its own widget. Also keeps
  /// the highlighted state, which follows the primary pointer.
  void RoutePointer();
  /// Forgets the armed and highlighted widgets.
  void SceneUnloaded();

  /// True when the pointer is over a raycast target of a drawn canvas (a widget that takes
  /// touches), whether or not it is a button. Computed from this frame's input on each call.
  bool IsPointerOverUi() const;
  /// The topmost graphic that takes touches at a screen point (pixels), or nullptr.
  /// Graphics whose canvas groups do not block raycasts are skipped; alpha plays no part.
  Graphic* RaycastTarget(Vector2 screenPoint) const;
  /// The button or slider that a touch at this point would reach, or nullptr (nothing
  /// there, or a graphic that belongs to no active, enabled widget). Whether it is
  /// interactable is for the caller to test.
  Selectable* SelectableAt(Vector2 screenPoint) const;
  /// Every widget to draw, in draw order: graphics that are enabled, on active objects of
  /// an active, enabled root canvas, with an effective alpha above 0.
  std::vector<UiDrawEntry> VisibleWidgets() const;
  /// The same into `out` (cleared first), so the drawing of every frame need not allocate.
  void VisibleWidgets(std::vector<UiDrawEntry>& out) const;
  /// The root canvases that are drawn, in draw order.
  std::vector<Canvas*> RootCanvases() const;
  /// The same into `out` (cleared first), so a walk of every frame need not allocate.
  void RootCanvases(std::vector<Canvas*>& out) const;
  /// The widget the held press of the primary pointer (or of pointer `pointerId`) began on,
  /// or nullptr.
  Selectable* pressed() const { return pressed(Input::primaryPointerId()); }
  Selectable* pressed(int pointerId) const;

  /// Every text label is drawn this many times its font size (1 unless set; the player's
  /// "larger text" makes it 1.25). Kept for the runtime's life, across scene loads.
  void SetTextScale(float scale) { textScale_ = scale > 0.0f ? scale : 1.0f; }
  float textScale() const { return textScale_; }

  /// Called by Canvas when it is enabled and disabled; the game does not need them.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  void SetHovered(Selectable* widget);
  void ClearPressed(int pointerId);
  void RoutePress(const Pointer& pointer);

  struct WalkLists;
  class Walked;
  std::vector<Handle<Canvas>> canvases_;
  float textScale_ = 1.0f;
  mutable std::vector<std::unique_ptr<WalkLists>> walkLists_;
  mutable size_t walksInProgress_ = 0;
  // The tints of the widgets' target graphics, gathered for each drawing.
  mutable std::vector<std::pair<const Graphic*, Color>> tints_;
  std::array<Handle<Selectable>, Input::kMaxPointers> pressed_;
  Handle<Selectable> hovered_;
};

}  // namespace rt
