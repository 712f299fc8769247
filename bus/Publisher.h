#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "bus/Deliver.h"
#include "bus/Value.h"

namespace Relay {

// Publishing from anywhere: packs up to three values (bool, int, float, double, a
// string, an enum or a Value) and hands them to the Deliver. The argument list lives
// on the stack; only strings past the short-string size allocate.
class Publisher {
 public:
  // Returns the number of subscription calls made. Exceptions of the delivery propagate.
  template <class... A>
  requires(sizeof...(A) <= 3) static int Publish(std::string_view topic, A&&... args) {
    const std::array<Value, sizeof...(A)> list{Value(std::forward<A>(args))...};
    return Deliver::Instance().Publish(topic, Args(list));
  }
};

}  // namespace Relay
