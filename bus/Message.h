#pragma once
#include <string_view>

#include "bus/Value.h"

namespace Relay {

// One message on its way through a delivery, handed down by reference: a walk over many
// records passes one pointer instead of the four words of topic and arguments.
struct Message {
  std::string_view Topic;
  Args Arguments;
};

}  // namespace Relay
