/*
 * Rolls a pick-up through an ordered chain of draws. A later test runs only if the earlier ones
 * failed, so its real chance is slightly below its limit: a ball's coin comes at about 0.999 *
 * 0.95 * 0.1, or 9.5%. Reordering tests changes both these odds and the sequence of seeded draws.
 */
#include "play/field/DropRoll.h"

#include "platform/core/Random.h"

namespace {
constexpr int kBallDraws = 1000;
constexpr int kBulletDraws = 5000;
constexpr int kShootBallOdds = 50;
constexpr int kCoinOdds = 100;

bool below(int draws, int limit) {
  return Random::range(0, draws) < limit;
}
}  // namespace

std::optional<DropableType> DropRoll::forBall(int pushBackChance) {
  if (Random::range(0, kBallDraws) == 0) return DropableType::TripleBall;
  if (below(kBallDraws, kShootBallOdds)) return DropableType::ShootBall;
  if (below(kBallDraws, kCoinOdds)) return DropableType::Coin;
  if (below(kBallDraws, pushBackChance)) return DropableType::PushBack;
  return std::nullopt;
}

std::optional<DropableType> DropRoll::forBullet(int gunItemChanceLevel) {
  // Skill levels are held to UserLocalData::kMaxPlayableSkillLevel, so the products fit.
  const int c = gunItemChanceLevel;
  // Level 2 gives limits of 2, 100 and 200; level 0 makes them all 0, so nothing drops.
  if (below(kBulletDraws, c)) return DropableType::TripleBall;
  if (below(kBulletDraws, kShootBallOdds * c)) return DropableType::ShootBall;
  if (below(kBulletDraws, kCoinOdds * c)) return DropableType::Coin;
  return std::nullopt;
}
