#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawEntry.h"
#include "platform/ui/UiSystem.h"

namespace testing_support {

/// What a player would see wrong with the words on the screen of now, found on every text
/// widget that is drawn, whatever screen or panel shows it (so new labels, longer words in
/// another language or larger type are checked without a list to keep):
///
/// - words smaller than `minimumPixels` (the font's pixel size after best fit);
/// - words that stick out of their label's rectangle (wrapped onto too many lines, or one
///   word wider than the label);
/// - words that stick out of what they are drawn on: the smallest picture drawn before them
///   that holds their middle and is no smaller than their label (a card, a popup's frame, a
///   button's face);
/// - words that run into other words drawn on the same picture;
/// - words partly off the screen (words wholly off it, as on a map's other pages, are not
///   seen and not checked).
///
/// Each problem is one line naming the widget's path, its words and the rectangles in pixels.
class LayoutCheck {
 public:
  /// What the words are measured with, as the window draws them, without a window: a check
  /// needs no frame drawn, so a large phone screen costs no more than a small one.
  class Textures {
   public:
    Textures()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          cache_(renderer_) {}
    ~Textures() {
      if (renderer_) SDL_DestroyRenderer(renderer_);
      if (surface_) SDL_FreeSurface(surface_);
    }
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;
    bool ok() const { return renderer_ != nullptr && cache_.fontLoaded(); }
    rt::TextureCache& cache() { return cache_; }

   private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    rt::TextureCache cache_;
  };

  /// `checked`, when given, counts the words looked at (those on the screen).
  static std::vector<std::string> Problems(rt::TextureCache& textures, int minimumPixels = 12,
                                           int* checked = nullptr) {
    std::vector<std::string> problems;
    auto* ui = rt::Runtime::Current().FindSystem<rt::UiSystem>();
    if (!ui) return problems;
    const std::vector<rt::UiDrawEntry> drawn = ui->VisibleWidgets();
    const rt::Rect screen{0.0f, 0.0f, static_cast<float>(rt::Screen::width()), static_cast<float>(rt::Screen::height())};

    struct Words {
      const rt::UiDrawEntry* entry;
      rt::UiPainter::TextPlacement place;
      int on;  // index in `drawn` of the picture beneath, -1 for none
    };
    std::vector<Words> words;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const rt::UiDrawEntry& e = drawn[i];
      if (!e.text || e.text->text.empty()) continue;
      rt::UiPainter::TextPlacement place;
      if (!rt::UiPainter::PlaceText(textures, e, place)) continue;
      if (!Overlaps(place.words, screen, 0.0f)) continue;
      words.push_back({&e, place, Beneath(drawn, i, place.words, e.screenRect)});
    }
    if (checked) *checked += static_cast<int>(words.size());

    for (const Words& w : words) {
      const std::string name = Describe(*w.entry, w.place);
      if (w.place.pixelSize < minimumPixels)
        problems.push_back(name + " is " + std::to_string(w.place.pixelSize) + " px, below " +
                           std::to_string(minimumPixels));
      if (!Inside(w.place.words, w.entry->screenRect))
        problems.push_back(name + " leaves its label " + RectText(w.entry->screenRect));
      if (w.on >= 0 && !Inside(w.place.words, drawn[static_cast<size_t>(w.on)].screenRect))
        problems.push_back(name + " leaves " + Path(drawn[static_cast<size_t>(w.on)].graphic->gameObject()) + " " +
                           RectText(drawn[static_cast<size_t>(w.on)].screenRect));
      if (!Inside(w.place.words, screen)) problems.push_back(name + " leaves the screen");
    }
    for (size_t a = 0; a < words.size(); ++a)
      for (size_t b = a + 1; b < words.size(); ++b) {
        // A shadow repeats its label's words under them on purpose.
        if (words[a].on != words[b].on || words[a].entry->text->text == words[b].entry->text->text) continue;
        if (Overlaps(words[a].place.words, words[b].place.words, 1.0f))
          problems.push_back(Describe(*words[a].entry, words[a].place) + " runs into " +
                             Describe(*words[b].entry, words[b].place));
      }
    return problems;
  }

  /// The object's path from its root, for messages.
  static std::string Path(const rt::GameObject& object) {
    std::string path = object.name;
    for (const rt::Transform* t = object.transform().parent(); t; t = t->parent())
      path = t->gameObject().name + "/" + path;
    return path;
  }

 private:
  // A pixel of slack for rounding.
  static bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 1.0f && inner.xMax() <= outer.xMax() + 1.0f &&
           inner.yMin() >= outer.yMin() - 1.0f && inner.yMax() <= outer.yMax() + 1.0f;
  }
  static bool Overlaps(const rt::Rect& a, const rt::Rect& b, float slack) {
    return a.xMin() + slack < b.xMax() && b.xMin() + slack < a.xMax() && a.yMin() + slack < b.yMax() &&
           b.yMin() + slack < a.yMax();
  }
  static int Beneath(const std::vector<rt::UiDrawEntry>& drawn, size_t text, const rt::Rect& words, const rt::Rect& label) {
    const rt::Vector2 middle = words.center();
    int best = -1;
    float bestArea = 0.0f;
    for (size_t i = 0; i < text; ++i) {
      const rt::UiDrawEntry& e = drawn[i];
      if (!e.image || e.canvas != drawn[text].canvas || !e.screenRect.Contains(middle)) continue;
      const float area = e.screenRect.width * e.screenRect.height;
      if (area < label.width * label.height) continue;
      if (best < 0 || area < bestArea) best = static_cast<int>(i), bestArea = area;
    }
    return best;
  }
  static std::string RectText(const rt::Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "[%.0f,%.0f %.0fx%.0f]", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.width), static_cast<double>(r.height));
    return buffer;
  }
  static std::string Describe(const rt::UiDrawEntry& e, const rt::UiPainter::TextPlacement& place) {
    return Path(e.graphic->gameObject()) + " \"" + e.text->text + "\" " + RectText(place.words);
  }
};

}  // namespace testing_support
