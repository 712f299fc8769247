/*
 * Tests a member by running the load-time limits over the record and looking for the key among the
 * notices they return.
 */
#include "app/SaveValueRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "record/RecordLimits.h"
#include "record/UserLocalData.h"

std::optional<std::string> SaveValueRules::check(const UserLocalData& record, std::string_view key,
                                                 const RecordLimits& limits) {
  // hold may alter what it is given, so it gets a copy.
  UserLocalData held = record;
  const std::vector<RecordLimits::Notice> notices = limits.hold(held);
  const bool changed = std::any_of(notices.begin(), notices.end(),
                                   [&](const RecordLimits::Notice& n) { return n.key == key; });
  if (!changed) return std::nullopt;
  return fmt::format("\"{}\" must be {}", key, limits.rangeOf(key));
}
