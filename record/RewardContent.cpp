/*
 * Turns the reward JSON into a checked RewardContent, or stops at the first bad field with an
 * error that names it. load reads the file and hands its text to parse, which fills a fresh value
 * and returns it only once the wheel and the VIP section have passed. ContentField objects carry a
 * field's path alongside the JSON, so a failure inside a segment points at that segment.
 */
#include "record/RewardContent.h"

#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFolder.h"
#include "platform/core/JsonGuard.h"
#include "record/ContentField.h"
#include "record/GameContent.h"

using nlohmann::json;

namespace {
// In BonusItem order.
constexpr std::string_view kItemNames[] = {"Gold",      "Diamond",       "MoreGold",
                                           "ShootBall", "MoreShootBall", "TripleBall"};

BonusItem readItem(const json& segment, const ContentField& w) {
  auto it = segment.find("item");
  if (it == segment.end() || !it->is_string()) (w / "item").fail("is missing or not a name");
  const std::string name = it->get<std::string>();
  for (size_t i = 0; i < std::size(kItemNames); ++i) {
    // The match's position is cast straight to the enum: "TripleBall" at 5 becomes the BonusItem
    // of value 5, so reordering either list alone changes prizes without any error.
    if (name == kItemNames[i]) return static_cast<BonusItem>(i);
  }
  (w / "item")
      .fail(fmt::format("is {}, expected one of Gold, Diamond, MoreGold, ShootBall, "
                        "MoreShootBall, TripleBall",
                        JsonGuard::excerpt(name)));
}
}  // namespace

RewardContent RewardContent::load(const std::string& dir) {
  const std::string file = dir + "/" + kFileName;
  return parse(ContentField::readFile(file), file);
}

RewardContent RewardContent::parse(const std::string& text, const std::string& file) {
  const json doc = ContentField::parseDocument(text, file);
  const ContentField root(file, "");
  const ContentField w = root / "wheel";
  auto list = doc.find("wheel");
  if (list == doc.end() || !list->is_array() || list->size() != kSegmentCount)
    w.fail(fmt::format("is missing or not an array of {} segments", kSegmentCount));
  RewardContent content;
  for (size_t k = 0; k < content.wheel.size(); ++k) {
    const ContentField wk = w.at(k);
    const json& segment = (*list)[k];
    if (!segment.is_object()) wk.fail("must be an object");
    content.wheel[k].item = readItem(segment, wk);
    // The default of 0 lies below the minimum of 1, so it can stand for an absent amount, which
    // the next check rejects.
    content.wheel[k].amount = wk.readInt(segment, "amount", 0, 1, kMaxAmount);
    if (content.wheel[k].amount == 0) (wk / "amount").fail("is missing");
  }
  if (const json* vip = ContentField::member(doc, "vip")) {
    if (!vip->is_object()) (root / "vip").fail("must be an object");
    content.vipGold = (root / "vip").readInt(*vip, "gold", kVipGold, 1, kMaxAmount);
  }
  return content;
}

const RewardContent& RewardContent::shared() {
  // Built on the first call; if load throws, the static stays unset and the next call tries again.
  static const RewardContent content = load(ContentFolder::path());
  return content;
}
