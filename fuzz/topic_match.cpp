#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bus/IndexOutOfRangeError.h"
#include "bus/MatchWalk.h"
#include "bus/MiniRegex.h"
#include "bus/NotImplementedError.h"
#include "bus/PatternMatch.h"
#include "bus/TopicPattern.h"
#include "tests/bus/ReferenceMatcher.h"

// Input and pattern are split at the first tab (all input when there is none). The two
// named errors are expected results; any other exception escapes and is a finding, as
// is a crash, a disagreement with the step-by-step walk, or between the entry points
// (the bus's own walk and a subscription's sorted topic included).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t tab = text.find('\t');
  const std::string_view input = text.substr(0, tab);
  const std::string_view pattern = tab == std::string_view::npos ? "" : text.substr(tab + 1);

  const reference::Outcome fast =
      reference::outcomeOf([&] { return Relay::MiniRegex::IsMatch(input, pattern); });
  const reference::Outcome wrapped =
      reference::outcomeOf([&] { return Relay::PatternMatch::IsMatch(pattern, input); });
  const Relay::TopicPattern sorted(pattern);
  const reference::Outcome subscribed = reference::outcomeOf([&] { return sorted.Matches(input); });
  const reference::Outcome walked =
      reference::outcomeOf([&] { return Relay::MatchWalk::IsMatch(input, pattern); });
  const reference::Outcome slow =
      reference::outcomeOf([&] { return reference::isMatch(input, pattern); });
  if (fast != slow || fast != walked || fast != wrapped || fast != subscribed) std::abort();
  if (input == pattern && fast != reference::Outcome::Match) std::abort();
  return 0;
}
