#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "support/RuntimeFixture.h"

namespace {

class InputTest : public testing_support::RuntimeFixture {
 protected:
  // One frame, then what the frame's hooks saw of a key and the pointer.
  std::string Frame(rt::Key key = rt::Key::Space) {
    Frames(1);
    std::string s;
    s += rt::Input::GetKeyDown(key) ? "down " : "";
    s += rt::Input::GetKey(key) ? "held " : "";
    s += rt::Input::GetKeyUp(key) ? "up " : "";
    s += rt::Input::GetMouseButtonDown(0) ? "pdown " : "";
    s += rt::Input::GetMouseButton(0) ? "pheld " : "";
    s += rt::Input::GetMouseButtonUp(0) ? "pup " : "";
    return s;
  }
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  input.PressKey(rt::Key::Space);
  EXPECT_EQ(Frame(), "down held ");
  EXPECT_EQ(Frame(), "held ");
  input.PressKey(rt::Key::Space);  // a repeat while held is no new press
  EXPECT_EQ(Frame(), "held ");
  input.ReleaseKey(rt::Key::Space);
  EXPECT_EQ(Frame(), "up ");
  EXPECT_EQ(Frame(), "");
  input.TapKey(rt::Key::A);
  EXPECT_EQ(Frame(rt::Key::A), "down held ");
  EXPECT_EQ(Frame(rt::Key::A), "up ");
  EXPECT_EQ(Frame(), "");
  input.QueueAt(rt::Time::frameCount() + 2, {rt::InputEvent::Type::KeyDown, rt::Key::Escape, {}});
  EXPECT_EQ(Frame(rt::Key::Escape), "");
  EXPECT_EQ(Frame(rt::Key::Escape), "down held ");
}

TEST_F(InputTest, PointerPressAndReleaseWithItsPosition) {
  input.PointerDown({10, 20});
  EXPECT_EQ(Frame(), "pdown pheld ");
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{10, 20, 0}));
  input.PointerMove({30, 5});
  EXPECT_EQ(Frame(), "pheld ");
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{30, 5, 0}));
  input.PointerUp({31, 6});
  EXPECT_EQ(Frame(), "pup ");
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{31, 6, 0}));
  EXPECT_FALSE(rt::Input::GetMouseButtonDown(1));

  input.Click({100, 200});
  EXPECT_EQ(Frame(), "pdown pheld ");
  EXPECT_EQ(Frame(), "pup ");
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{100, 200, 0}));

  // A tap that starts and ends between two frames is still seen as both.
  input.PointerDown({1, 1});
  input.PointerUp({1, 1});
  EXPECT_EQ(Frame(), "pdown pup ");
}

TEST_F(InputTest, OutOfRangeKeyReadsAsNotPressed) {
  input.PressKey(rt::Key::Count);
  Frames(1);
  EXPECT_FALSE(rt::Input::GetKey(rt::Key::Count));
  EXPECT_FALSE(rt::Input::GetKeyDown(static_cast<rt::Key>(-1)));
}

}  // namespace
