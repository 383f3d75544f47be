#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Vector2.h"
#include "platform/input/FingerSlots.h"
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

// Each finger keeps its own press; the primary pointer follows the first that pressed and
// keeps it until it lifts; between presses the hovering mouse takes it back.
TEST_F(InputTest, FingersArePointersOfTheirOwnAndThePrimaryFollowsTheFirstPress) {
  auto state = [](int id) {
    const rt::Pointer& p = rt::Input::pointer(id);
    return std::string(p.down ? "down " : "") + (p.held ? "held " : "") + (p.up ? "up " : "");
  };
  input.PointerDown({10, 10}, 1);
  input.PointerDown({20, 20}, 2);
  EXPECT_EQ(Frame(), "pdown pheld ");
  EXPECT_EQ(rt::Input::primaryPointerId(), 1);
  EXPECT_EQ(state(1), "down held ");
  EXPECT_EQ(state(2), "down held ");
  EXPECT_EQ(rt::Input::pointer(2).pressPosition, (rt::Vector2{20, 20}));

  input.PointerMove({25, 25}, 2);  // a second finger moving does not move the primary pointer
  input.PointerUp({11, 11}, 1);
  EXPECT_EQ(Frame(), "pup ");
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{11, 11, 0}));
  EXPECT_EQ(state(1), "up ");
  EXPECT_EQ(state(2), "held ");
  EXPECT_EQ(rt::Input::pointer(2).position, (rt::Vector2{25, 25}));

  // Finger 2 is still down but began beside the primary press: a new press takes the lead.
  input.PointerMove({300, 200}, rt::Input::kMouse);
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(rt::Input::primaryPointerId(), rt::Input::kMouse);
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vector3{300, 200, 0}));
  input.PointerUp({25, 25}, 2);
  input.PointerDown({5, 5}, 3);
  EXPECT_EQ(Frame(), "pdown pheld ");
  EXPECT_EQ(rt::Input::primaryPointerId(), 3);

  // Ids out of range are not pointers.
  input.PointerDown({1, 1}, rt::Input::kMaxPointers);
  input.PointerDown({1, 1}, -1);
  Frames(1);
  EXPECT_FALSE(rt::Input::pointer(rt::Input::kMaxPointers).held);
  EXPECT_FALSE(rt::Input::pointer(-1).held);
  rt::Input::TakeByInterface(-1);
  EXPECT_FALSE(rt::Input::PointerTakenByInterface(-1));
}

TEST(FingerSlotsTest, FingersGetTheSmallestFreeIdAndTheExtraOnesAreIgnored) {
  rt::FingerSlots slots;
  EXPECT_EQ(slots.Press(9001), 1);
  EXPECT_EQ(slots.Press(42), 2);
  EXPECT_EQ(slots.Press(9001), 1) << "a finger already down keeps its id";
  EXPECT_EQ(slots.Find(42), 2);
  EXPECT_EQ(slots.Release(9001), 1);
  EXPECT_EQ(slots.Find(9001), -1);
  EXPECT_EQ(slots.Release(9001), -1) << "a finger not down";
  EXPECT_EQ(slots.Press(7), 1) << "a lifted finger's id is given again";
  for (int64_t finger = 100; finger < 100 + rt::Input::kMaxPointers - 3; ++finger) EXPECT_GT(slots.Press(finger), 2);
  EXPECT_EQ(slots.Press(5000), -1) << "every finger id in use";
  EXPECT_EQ(slots.Find(5000), -1);
  EXPECT_EQ(slots.Release(42), 2);
  EXPECT_EQ(slots.Press(5000), 2);
}

TEST_F(InputTest, OutOfRangeKeyReadsAsNotPressed) {
  input.PressKey(rt::Key::Count);
  Frames(1);
  EXPECT_FALSE(rt::Input::GetKey(rt::Key::Count));
  EXPECT_FALSE(rt::Input::GetKeyDown(static_cast<rt::Key>(-1)));
}

}  // namespace
