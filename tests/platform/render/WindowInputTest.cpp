// The window as an input source: SDL's mouse and finger events become pointer events with
// ids (the mouse 0, fingers 1, 2, ... whatever SDL's own finger ids are).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "support/RuntimeFixture.h"

namespace {

using WindowInputTest = testing_support::RuntimeFixture;

// Queues a mouse event as SDL would report it. Motion and button events live in different members
// of the SDL_Event union, so the type decides which one is filled; the button is ignored for
// motion.
void PushMouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  // SDL copies the event into its queue, so a local variable will do.
  SDL_PushEvent(&e);
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, where the
// mouse uses window points.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// Gives text such as "down 1 at 640,540", so that a whole sequence is compared at once and a
// mismatch is readable. Rounding to whole pixels absorbs float error.
std::string Describe(const rt::InputEvent& e) {
  const char* type = e.type == rt::InputEvent::Type::PointerDown ? "down"
                     : e.type == rt::InputEvent::Type::PointerUp ? "up"
                     : e.type == rt::InputEvent::Type::PointerMove ? "move"
                                                                   : "other";
  return std::string(type) + " " + std::to_string(e.pointer) + " at " + std::to_string(std::lround(e.position.x)) +
         "," + std::to_string(std::lround(e.position.y));
}

TEST_F(WindowInputTest, TheMouseIsPointerZeroAndEachFingerAPointerOfItsOwn) {
  rt::Window::Options options;
  options.hidden = true;
  std::unique_ptr<rt::Window> window = rt::Window::Open(options);
  ASSERT_TRUE(window);
  std::vector<rt::InputEvent> drained;
  window->Poll(drained);  // whatever the window said when it opened
  const int w = rt::Screen::width();
  const int h = rt::Screen::height();
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window->sdlWindow(), &windowW, &windowH);
  // On a high-density display a window point can cover several pixels; the expected positions
  // below do not scale, so the test needs the two to be equal.
  ASSERT_EQ(w, windowW) << "the test reads window points as pixels";

  // The order of the queue decides the ids: finger 9001 lands first and gets 1, finger 77 gets 2.
  // Lifting 9001 frees 1 while 2 is still held, so finger 123 gets 1.
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 20);
  PushFinger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f);
  PushMouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID);              // a touch posing as the mouse
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT);        // not the pointer's button
  PushFinger(SDL_FINGERUP, 9001, 0.75f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 123, 0.0f, 1.0f);                      // takes the id just freed
  PushMouse(SDL_MOUSEBUTTONUP, 110, 30);
  std::vector<rt::InputEvent> events;
  window->Poll(events);

  std::vector<std::string> seen;
  // Key events are passed over; another kind of event would show as "other" and fail the
  // comparison.
  for (const rt::InputEvent& e : events)
    if (e.type != rt::InputEvent::Type::KeyDown && e.type != rt::InputEvent::Type::KeyUp) seen.push_back(Describe(e));
  auto at = [](float x, float y) { return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y)); };
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  // Nine events go in and seven come out, as the touch mouse and the right button give none. The y
  // axis is turned over: 20 points below the top becomes fh - 20, a finger at 0.25 becomes 0.75 *
  // fh, and one at 1.0 becomes 0.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "down 0 at " + at(100, fh - 20),
                      "down 1 at " + at(0.5f * fw, 0.75f * fh),
                      "down 2 at " + at(0.25f * fw, 0.5f * fh),
                      "move 1 at " + at(0.75f * fw, 0.75f * fh),
                      "up 1 at " + at(0.75f * fw, 0.75f * fh),
                      "down 1 at " + at(0, 0),
                      "up 0 at " + at(110, fh - 30),
                  }));
}

}  // namespace
