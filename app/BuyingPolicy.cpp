#include "app/BuyingPolicy.h"

#include <iterator>

void BuyingPolicy::restart() {
  m_toBuy.assign(std::begin(kWanted), std::end(kWanted));
  m_lastBuy.reset();
}

std::optional<SkillType> BuyingPolicy::next(const Shop& shop) {
  if (m_lastBuy) {
    const auto [skill, before] = *m_lastBuy;
    m_lastBuy.reset();
    m_toBuy.pop_front();
    // Bought: its turn comes again after the others. Too dear: it waits for the next screen.
    if (shop.level(skill) > before) m_toBuy.push_back(skill);
  }
  while (!m_toBuy.empty()) {
    const SkillType skill = m_toBuy.front();
    if (shop.sells(skill)) {
      m_lastBuy = {skill, shop.level(skill)};
      return skill;
    }
    m_toBuy.pop_front();
  }
  return std::nullopt;
}
