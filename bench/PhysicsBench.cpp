#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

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

// Arrows in flight as the game makes them (trigger boxes on dynamic bodies that do not turn
// by themselves, turned along their flight by code every frame) over a battlefield of
// enemy-sized solid boxes on a ground. Each arrow flies a circle: its velocity and its
// facing turn a little every step, so the field stays as crowded as at the start. Measured:
// the physics world's step alone (syncing what code moved, Box2D's step, the poses given
// back), not the trigger pass.
void BM_TurnedArrowsStep(benchmark::State& state) {
  rt::Log::SetEcho(false);
  rt::Runtime runtime;
  rt::PhysicsWorld& world = runtime.System<rt::PhysicsWorld>();
  constexpr int kGround = 8, kEnemy = 10, kArrow = 12;
  constexpr int kEnemies = 100;
  constexpr float kStep = 0.02f, kSpeed = 8.0f, kTurn = 2.0f;  // units/s, rad/s
  rt::GameObject& ground = runtime.CreateObject("ground");
  ground.layer = kGround;
  ground.transform().SetPosition({25.0f, -1.0f});
  ground.AddComponent<rt::BoxCollider2D>().size = {60.0f, 1.0f};
  for (int i = 0; i < kEnemies; ++i) {
    rt::GameObject& o = runtime.CreateObject("enemy");
    o.layer = kEnemy;
    o.transform().SetPosition(PlaceOf(i));
    o.AddComponent<rt::BoxCollider2D>().size = {2 * kHalfWidth, 2 * kHalfHeight};
  }
  struct Arrow {
    rt::Rigidbody2D* body;
    float heading;
  };
  std::vector<Arrow> arrows;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    rt::GameObject& o = runtime.CreateObject("arrow");
    o.layer = kArrow;
    o.transform().SetPosition({static_cast<float>(i % 50), static_cast<float>(i % 7)});
    auto& body = o.AddComponent<rt::Rigidbody2D>();
    body.SetFixedRotation(true);
    body.SetGravityScale(0.0f);
    auto& box = o.AddComponent<rt::BoxCollider2D>();
    box.size = {0.6f, 0.08f};
    box.isTrigger = true;
    arrows.push_back({&body, static_cast<float>(i) * 0.7f});
  }
  auto fly = [&] {
    for (Arrow& a : arrows) {
      a.heading += kTurn * kStep;
      a.body->SetVelocity({kSpeed * std::cos(a.heading), kSpeed * std::sin(a.heading)});
      a.body->transform().SetRotation(rt::Quaternion::Euler({0.0f, 0.0f, a.heading * 57.29578f}));
    }
    world.Step(kStep);
  };
  for (int i = 0; i < 20; ++i) fly();
  const rt::PhysicsWorld::Counters before = world.counters();
  for (auto _ : state) fly();
  const rt::PhysicsWorld::Counters after = world.counters();
  const double steps = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["boxes"] = after.boxes;
  state.counters["contacts"] = after.contacts;
  state.counters["placed_per_step"] = static_cast<double>(after.placements - before.placements) / steps;
  state.counters["pairs_per_step"] = static_cast<double>(after.pairsConsidered - before.pairsConsidered) / steps;
}
BENCHMARK(BM_TurnedArrowsStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
