#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/ScriptedInput.h"

namespace testing_support {

/// A fresh headless runtime per test: seeded random numbers, scripted input, a log that
/// records lines without echoing them, and helpers to step frames or seconds.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture() {
    rt::Log::SetEcho(false);
    runtime = std::make_unique<rt::Runtime>();
    rt::Random::InitState(12345);  // after: a new runtime starts the stream afresh
    runtime->SetInputSource(&input);
  }
  ~RuntimeFixture() override {
    runtime.reset();
    rt::Log::SetEcho(true);
  }

  void Frames(int n) { runtime->RunFrames(n); }
  void Seconds(float s) { runtime->RunSeconds(s); }
  rt::GameObject& Object(const std::string& name = "object") { return runtime->CreateObject(name); }

  rt::ScriptedInput input;
  std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace testing_support
