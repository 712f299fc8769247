#pragma once
#include <optional>
#include <string>
#include <string_view>

class RecordLimits;
class UserLocalData;

// What `save set` may write: a member set to a value that the reader would change at the next
// load (RecordLimits::hold) is refused with a message naming the key and the range.
class SaveValueRules {
 public:
  // Null when the member named by key (as written on the command line: "gold",
  // "skill.BallNum.level") holds a value the game keeps as it is, else what is wrong. Other
  // members are not looked at: a file may already hold bad values elsewhere.
  [[nodiscard]] static std::optional<std::string> check(const UserLocalData& record,
                                                        std::string_view key,
                                                        const RecordLimits& limits);
};
