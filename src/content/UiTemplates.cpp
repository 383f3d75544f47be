#include "content/UiTemplates.h"

#include "content/UiKit.h"
#include "game/fx/AutoDestroy.h"
#include "game/fx/RiseAndFade.h"
#include "game/fx/TextShadow.h"
#include "game/ui/level/FloatingText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

namespace {

void BuildFloatingText(rt::GameObject& root) {
  auto& rect = root.AddComponent<rt::RectTransform>();
  rect.sizeDelta = {420.0f, 64.0f};
  // The text is a passer-by: it must never take a touch meant for what lies under it.
  auto& group = root.AddComponent<rt::CanvasGroup>();
  group.interactable = false;
  group.blocksRaycasts = false;

  // The words sit in a child so their rise is an offset from the pinned point, which
  // FloatingText rewrites every frame. A dark copy behind them keeps them readable over the
  // pale sky.
  rt::RectTransform& body = UiKit::Widget(root.transform(), "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 64.0f});
  rt::Text& shadow = UiKit::Label(body.transform(), "Shadow", "", UiTemplates::kFloatingTextFontSize, {0.5f, 0.5f},
                                  {3.0f, -3.0f}, {420.0f, 64.0f});
  rt::Text& label = UiKit::Label(body.transform(), "Label", "", UiTemplates::kFloatingTextFontSize, {0.5f, 0.5f},
                                 {0.0f, 0.0f}, {420.0f, 64.0f});
  shadow.gameObject().AddComponent<TextShadow>().source = &label;

  auto& text = root.AddComponent<FloatingText>();
  text.floatingText = &label;
  text.defaultFontSize = UiTemplates::kFloatingTextFontSize;

  auto& look = root.AddComponent<RiseAndFade>();
  look.mover = &body;
  look.group = &group;
  look.riseDistance = 70.0f;
  look.riseTime = UiTemplates::kFloatingTextLifetime;
  look.fadeDelay = 0.55f;
  look.fadeDuration = 0.4f;

  auto& end = root.AddComponent<AutoDestroy>();
  end.onlyDisactive = true;
  end.destroyAfterTime = UiTemplates::kFloatingTextLifetime;
}

}  // namespace

void UiTemplates::Register(rt::TemplateRegistry& templates) { templates.Register(kFloatingText, BuildFloatingText); }

}  // namespace content
