/*
 * Forwards to MiniRegex with the arguments swapped, letting its exceptions through.
 */
#include "bus/PatternMatch.h"

#include "bus/MiniRegex.h"

namespace Relay {

bool PatternMatch::IsMatch(std::string_view mask, std::string_view full) {
  return MiniRegex::IsMatch(full, mask);
}

}  // namespace Relay
