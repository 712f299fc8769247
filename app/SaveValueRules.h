#pragma once
#include <optional>
#include <string>
#include <string_view>

class UserLocalData;

// What the game can hold in each member that `save set` may change: a member set out of its
// range is refused with a message naming the key and the range.
class SaveValueRules {
 public:
  // Null when the member named by key (as written on the command line: "gold",
  // "skill.BallNum.level") holds a value the game can use, else what is wrong.
  // levelCount is the number of shipped levels.
  [[nodiscard]] static std::optional<std::string> check(const UserLocalData& record,
                                                        std::string_view key, int levelCount);
};
