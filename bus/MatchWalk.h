#pragma once
#include <string_view>

namespace Relay {

// The topic matcher's general walk, element by element: runs of plain characters compared a
// word at a time, and every class read and checked as it comes. This is the reference: it
// reads every pattern MiniRegex::IsMatch takes and throws its errors, and the one-shot path
// in MiniRegex.cpp hands it whatever it does not decide itself; the two must agree on every
// text (the agreement tests and the topic_match fuzz target compare them).
class MatchWalk {
 public:
  // Whether pattern matches the whole of input, by the walk alone from the first character:
  // the answers and errors of MiniRegex::IsMatch.
  [[nodiscard]] static bool IsMatch(std::string_view input, std::string_view pattern);
  // The walk from the middle of both texts, where all before in and pat matched: in is before
  // inEnd, and pat is at a '*', '?' or '[' that starts an element. patBegin is the pattern's
  // first character, for the error messages.
  [[nodiscard]] static bool From(const char* in, const char* inEnd, const char* pat,
                                 const char* patEnd, const char* patBegin);
};

}  // namespace Relay
