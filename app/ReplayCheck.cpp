/*
 * Reduces a moment of the game to a small checkpoint and puts the difference between two of them
 * into words. Two hashes split the state: one covers what is on the field, the other the random
 * source, clocks, record and scene name. Next to them stand plain counts and the score, so that a
 * mismatch can be told in figures before falling back on which hash differs. What is hashed, and
 * in which order, must be the same when recording and when replaying.
 */
#include "app/ReplayCheck.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "record/UserLocalData.h"

namespace {
// FNV-1a, 64 bits, fed each value's bytes low byte first.
class Fnv {
 public:
  // Hashes the low bytes of v, as many as bytes says: 0x0102 with bytes 2 mixes in 0x02, then
  // 0x01.
  void add(uint64_t v, int bytes = 8) {
    for (int i = 0; i < bytes; ++i, v >>= 8) {
      m_value ^= v & 0xffu;
      m_value *= 0x100000001b3ull;
    }
  }
  // Floats go in by their bits, not their value, so even 0.0 and -0.0 hash differently and the
  // smallest drift shows.
  void add(float f) { add(std::bit_cast<uint32_t>(f), 4); }
  void add(double d) { add(std::bit_cast<uint64_t>(d)); }
  void add(Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(std::string_view s) {
    for (char c : s) add(static_cast<uint8_t>(c), 1);
  }
  [[nodiscard]] uint64_t value() const { return m_value; }

 private:
  uint64_t m_value = 0xcbf29ce484222325ull;
};

// Every ball's position and velocity, then every block's position and step speed, in list
// order; the list sizes go in first, so a lost ball changes the hash too.
uint64_t fieldHash(const GameMonitor& gm) {
  Fnv h;
  for (size_t n :
       {gm.listBall().size(), gm.listObstacle().size(), gm.listUnbreakableObstacle().size()})
    h.add(static_cast<uint64_t>(n));
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    // A null entry adds nothing here, but it was counted in the list's size above.
    if (!b) continue;
    h.add(b->transform().position());
    if (b->rBody) {
      h.add(b->rBody->velocity().x);
      h.add(b->rBody->velocity().y);
    }
  }
  for (const auto* list : {&gm.listObstacle(), &gm.listUnbreakableObstacle()}) {
    for (const Ref<ObstacleBehavior>& o : *list) {
      if (!o) continue;
      h.add(o->transform().position());
      h.add(o->moveSpeed);
    }
  }
  return h.value();
}

// The random source, both clocks and the time scale, the record's currencies and level, and
// the scene: what else the game's next frames depend on.
uint32_t stateHash(Engine& engine) {
  Fnv h;
  for (uint64_t word : Random::state()) h.add(word);
  h.add(Time::timeExact());
  h.add(Time::unscaledTimeExact());
  h.add(Time::timeScale());
  const UserLocalData& data = UserLocalData::getInstance();
  h.add(data.gold);
  h.add(data.diamond);
  h.add(static_cast<uint64_t>(data.currentLevel));
  if (engine.hasActiveScene()) h.add(engine.scene().name());
  // Folds the upper half into the lower, so all 64 bits have a say in the 32 that are kept.
  return static_cast<uint32_t>(h.value() ^ (h.value() >> 32));
}
}  // namespace

ReplayCheckpoint ReplayCheck::take(Engine& engine) {
  ReplayCheckpoint c;
  c.state = stateHash(engine);
  const GameMonitor* gm = engine.hasActiveScene() ? GameMonitor::in(engine.scene()) : nullptr;
  // Without a monitor the field's members keep their initial values; the state hash is still
  // compared.
  if (!gm) return c;
  c.field = fieldHash(*gm);
  c.balls = static_cast<uint32_t>(gm->listBall().size());
  c.blocks = static_cast<uint32_t>(gm->listObstacle().size());
  c.score = gm->score();
  return c;
}

std::string ReplayCheck::difference(const ReplayCheckpoint& recorded,
                                    const ReplayCheckpoint& replayed) {
  std::string out;
  // Adds a figure only when it changed: balls 11 recorded and 12 replayed give "balls 12 (recorded
  // 11)".
  const auto figure = [&out](const char* name, int64_t was, int64_t is) {
    if (was == is) return;
    if (!out.empty()) out += ", ";
    out += fmt::format("{} {} (recorded {})", name, is, was);
  };
  figure("balls", recorded.balls, replayed.balls);
  figure("blocks", recorded.blocks, replayed.blocks);
  figure("score", recorded.score, replayed.score);
  if (!out.empty()) return out;
  // Reached only when the counts and the score agree, so the hash alone tells of the difference.
  if (recorded.field != replayed.field) return "the balls' or blocks' positions or speeds";
  if (recorded.state != replayed.state)
    return "the random source, the game clock, the record's gold, diamonds or level, or the scene";
  return "nothing";
}
