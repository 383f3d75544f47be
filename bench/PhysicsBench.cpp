#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace {

// A battlefield's worth of colliders in a row (enemy-sized boxes, five rows of heights), and
// the line cast an arrow makes each frame, walking along the field. The runtime and Box2D
// alone get the same boxes and the same lines, so the two figures compare directly.
constexpr float kSpacing = 0.5f;
constexpr float kHalfWidth = 0.2f;
constexpr float kHalfHeight = 0.5f;

rt::Vector2 PlaceOf(int i) { return {static_cast<float>(i) * kSpacing, static_cast<float>(i % 5)}; }

struct Line {
  rt::Vector2 start, end;
};

// The next line of the walk; it starts over at the end of the field.
Line NextLine(float& x, int count) {
  Line line{{x, 10.0f}, {x + 0.3f, -10.0f}};
  x = x > static_cast<float>(count) * kSpacing ? 0.0f : x + 0.37f;
  return line;
}

void BM_LinecastAcrossTheField(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    rt::GameObject& o = runtime.CreateObject("enemy");
    o.transform().SetPosition(PlaceOf(i));
    o.AddComponent<rt::BoxCollider2D>().size = {2 * kHalfWidth, 2 * kHalfHeight};
  }
  float x = 0.0f;
  for (auto _ : state) {
    Line line = NextLine(x, count);
    auto hit = rt::Physics2D::Linecast(line.start, line.end);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_LinecastAcrossTheField)->Arg(50)->Arg(200)->Arg(1000);

// The nearest fixture along the line, as a Box2D program would ask for it.
class ClosestHit : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hit = fixture;
    this->point = point;
    this->normal = normal;
    return fraction;
  }
  b2Fixture* hit = nullptr;
  b2Vec2 point{}, normal{};
};

// The same line casts through Box2D's own world query over the same boxes: the floor the
// runtime's casts are measured against.
void BM_LinecastAcrossTheFieldBox2D(benchmark::State& state) {
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    b2BodyDef def;
    def.position.Set(PlaceOf(i).x, PlaceOf(i).y);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(kHalfWidth, kHalfHeight);
    body->CreateFixture(&box, 1.0f);
  }
  float x = 0.0f;
  for (auto _ : state) {
    Line line = NextLine(x, count);
    ClosestHit closest;
    world->RayCast(&closest, b2Vec2(line.start.x, line.start.y), b2Vec2(line.end.x, line.end.y));
    benchmark::DoNotOptimize(closest.hit);
  }
}
BENCHMARK(BM_LinecastAcrossTheFieldBox2D)->Arg(50)->Arg(200)->Arg(1000);

}  // namespace
