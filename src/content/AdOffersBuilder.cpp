/*
 * Assembles a rewarded-video offer as a root widget with a reward label and a watch button beneath
 * it, and wires the button's press to the VideoAdItem on the root.
 */
#include "content/AdOffersBuilder.h"

#include "content/UiKit.h"
#include "game/ads/VideoAdItem.h"
#include "platform/core/GameObject.h"

namespace content {

VideoAdItem& AdOffersBuilder::VideoOffer(rt::Transform& parent, const std::string& name, rt::Vector2 position,
                                         float labelRise, float labelWidth) {
  constexpr rt::Vector2 kCentre{0.5f, 0.5f};
  rt::RectTransform& root = UiKit::Widget(parent, name, kCentre, position, {300, 92});
  auto& offer = root.gameObject().AddComponent<VideoAdItem>();
  // The label starts empty; the offer keeps pointers to it and to the button's object, both
  // children of the root that carries the offer.
  offer.rewardedTxt =
      &UiKit::Fit(UiKit::Label(root.transform(), "Reward", "", 30, kCentre, {0, labelRise}, {labelWidth, 44}, UiKit::kGold));
  rt::Button& watch = UiKit::TextButton(root.transform(), "WatchButton", rt::TextKey{"offer.watch"}, 36, UiKit::kGreen, kCentre, {0, 0},
                                        {260, 92});
  offer.but = &watch.gameObject();
  UiKit::Bind(watch, offer, [](VideoAdItem& item) { item.WatchVideoAd(); });
  return offer;
}

}  // namespace content
